#pragma once
// The main window's menus other than File and its twelve toolbar buttons: each
// item with its phrase and its handler. Items whose windows belong to subsystems
// not built yet have handlers that do nothing.

#include <functional>
#include <string>
#include <vector>

namespace planner {

class MainForm;

enum class ItemShown {
    Always,
    Never, // kept in its place, so that the later items keep their numbers
    WithDebugSwitch, // [ZQCALC] "DebugExcelFile" = 1
};

struct MenuItem {
    int phrase; // 0: a separator; -1: no phrase, text is the whole caption ("&&" a plain "&")
    const char* text; // appended to the phrase ("..." or "?")
    std::function<void(MainForm&)> action; // none for a separator and an item still to come
    ItemShown shown = ItemShown::Always;
    std::vector<MenuItem> submenu{}; // an item with a submenu has no action
};
struct MenuBar {
    int phrase;
    std::vector<MenuItem> items;
};
// Menus 1 to 8 of the menu bar, in order.
const std::vector<MenuBar>& mainMenus();
// Buttons 1 to 12.
const std::vector<MenuItem>& toolbarButtons();
std::string ItemCaption(const MenuItem& item);
bool ItemVisible(const MenuItem& item);

// The addresses of the Internet menu: the product's page, the news page and the
// home page.
inline constexpr const char* kProductPage = "https://www.cargovane.example/product/";
inline constexpr const char* kNewsPage = "https://www.cargovane.example/news/";
inline constexpr const char* kHomePage = "https://www.cargovane.example/";

// Tools item 7: Calculate Only with the calculation's debug script written, the
// flag cleared again however the calculation ends.
void CalculateWithDebugScript(MainForm& window);

} // namespace planner
