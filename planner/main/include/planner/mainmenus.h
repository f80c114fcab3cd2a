#pragma once
// The main window's menus other than File and its twelve toolbar buttons: each
// item with its phrase and its handler. Items whose windows belong to subsystems
// not built yet have handlers that do nothing.

#include <functional>
#include <string>
#include <vector>

namespace planner {

class frmZQtab;

struct MenuItem {
    int phrase; // 0: a separator
    const char* suffix; // appended to the phrase ("..." or "?")
    std::function<void(frmZQtab&)> action;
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

} // namespace planner
