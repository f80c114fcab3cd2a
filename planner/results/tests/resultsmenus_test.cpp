#include "results/resultsmenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Without the results window: the menus built into a bare main window, their
// items run placeholders until wired, and the toolbar runs the items its keys
// name, a disabled item too.
TEST(ResultsMenus, PlaceholdersRecordTheirNameUntilACommandIsWired)
{
    QMainWindow window;
    results::ResultsMenus menus(window);
    std::vector<std::string> recorded;
    menus.wirePlaceholders({"mnuFile"}, [&](const std::string& name) { recorded.push_back(name); });
    QAction* copy = menus.item("mnuEdit", 1);
    ASSERT_NE(copy, nullptr);

    copy->trigger();
    int runs = 0;
    menus.wire(copy, [&] { ++runs; });
    copy->trigger();

    EXPECT_EQ(recorded, (std::vector<std::string>{"mnuEdit(1)"}));
    EXPECT_EQ(runs, 1);
    const std::vector<std::string> left = menus.placeholderItems();
    EXPECT_EQ(std::count(left.begin(), left.end(), "mnuEdit(1)"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "mnuEdit(3)"), 1);
    // The skipped menu's items and the items that open a submenu run nothing.
    EXPECT_EQ(std::count(left.begin(), left.end(), "mnuFile(4)"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "mnuFile(12)"), 0);
    EXPECT_NE(menus.item("mnuFile", 12)->menu(), nullptr);
}

TEST(ResultsMenus, AToolbarButtonRunsTheItemItsKeyNamesAndTheSteppingButtonsNothing)
{
    QMainWindow window;
    results::ResultsMenus menus(window);
    std::vector<std::string> ran;
    for (const auto& [menu, index] : {std::pair{"mnuFile", 4}, std::pair{"mnuView", 6}})
        menus.wire(menus.item(menu, index), [&ran, menu = std::string(menu), index = index] {
            ran.push_back(menu + "(" + std::to_string(index) + ")");
        });
    ASSERT_EQ(menus.button(2)->data().toString(), "Save");
    ASSERT_EQ(menus.button(5)->data().toString(), "Product Name/Code");
    ASSERT_EQ(menus.button(12)->data().toString(), "Next Soln");
    menus.item("mnuView", 6)->setEnabled(false);

    menus.runButton(2);
    menus.runButton(5);
    menus.runButton(12);
    menus.runButton(99);

    EXPECT_EQ(ran, (std::vector<std::string>{"mnuFile(4)", "mnuView(6)"}));
    EXPECT_EQ(menus.button(99), nullptr);
    EXPECT_EQ(menus.toolbar()->actions().size(), 20);
    EXPECT_EQ(window.menuBar()->actions().size(), 10);
}

} // namespace
