#pragma once
// The results window's menu bar, toolbar and right-click menu, built from the
// caption table: every item is addressed by its menu and index as the captions
// name them, every toolbar button by its place (1-20). Until a command is wired
// to it, an item runs a placeholder that records its name.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace results {

class ResultsMenus {
public:
    // The dynamic property of an item that still runs the placeholder command.
    static constexpr const char* kPlaceholder = "placeholderCommand";

    // Builds the menus into the window's menu bar and the toolbar into the
    // window; the window owns every menu and action made.
    explicit ResultsMenus(QMainWindow& window);
    ResultsMenus(const ResultsMenus&) = delete;
    ResultsMenus& operator=(const ResultsMenus&) = delete;

    // Null where the menu has no such item (or there is no such button).
    QAction* item(const std::string& menu, int index) const;
    QAction* button(int index) const;
    QMenu* menu(const std::string& name) const;
    QMenu* rightClick() const { return m_rightClick; }
    QToolBar* toolbar() const { return m_toolbar; }
    // Adds an item built later (the custom reports' list) under its name.
    void addItem(const std::string& menu, int index, QAction* item);

    // Gives every item made so far but those of the skipped menus, the menu
    // bar's and those that open a submenu the placeholder: record(name) with
    // name "menu(index)".
    void wirePlaceholders(const std::vector<std::string>& skipped, const std::function<void(const std::string&)>& record);
    // The item's command, in place of its placeholder. Connections are made in
    // the window's name, so that the window's own disconnects reach them.
    void wire(QAction* action, std::function<void()> run);
    // The items that still run the placeholder, as "menu(index)".
    std::vector<std::string> placeholderItems() const;

    // The items' and the buttons' texts from the caption table.
    void applyCaptions();
    // Save, Print, Help (the window's topic), Close and Quit on the desktop's keys.
    void setStandardShortcuts();

    // An item's command, run as its click runs it, also while the item is
    // disabled or hidden (the toolbar and the right-click menu reach it so).
    void runItem(const std::string& menu, int index);
    // A toolbar button's command: the menu item its key names; the
    // solution-stepping buttons do nothing.
    void runButton(int index);

private:
    void buildToolbar();
    void buildMenus();
    void buildMenuBar();

    QMainWindow& m_window;
    QToolBar* m_toolbar = nullptr;
    std::vector<QAction*> m_buttons; // 1-20
    std::map<std::string, QMenu*> m_menus;
    std::map<std::pair<std::string, int>, QAction*> m_items;
    QMenu* m_rightClick = nullptr;
};

} // namespace results
