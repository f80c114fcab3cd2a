/*
 * Checks how right-click items and view codes turn into a PictureCommand. The first test looks up
 * each handed-on menu name and index in the menus built on a bare main window; the second compares
 * the command's kind and view mode and needs no window.
 */
#include "results/picturecommands.h"

#include "results/resultsmenus.h"
#include "results/viewertables.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

using results::PictureCommand;

// A command that names a menu item the menus do not have would do nothing
// without a word: every item the right-click menu hands on is there.
TEST(PictureCommands, EveryMenuItemTheRightClickMenuHandsOnExists)
{
    QMainWindow window;
    const results::ResultsMenus menus(window);

    int handedOn = 0;
    // Items are numbered from 1, and kRightClickItems itself is the last one tried.
    for (int item = 1; item <= results::kRightClickItems; ++item) {
        const PictureCommand command = results::RightClickCommand(item);
        if (command.kind != PictureCommand::Kind::Trigger)
            continue;
        ++handedOn;
        QAction* target = menus.item(command.menu, command.index);
        ASSERT_NE(target, nullptr) << "item " << item << ": " << command.menu << "(" << command.index << ")";
        // An item that opens a submenu runs nothing when triggered, so handing on to one would be
        // as silent as a missing item.
        EXPECT_EQ(target->menu(), nullptr) << "item " << item << " hands on to a submenu";
    }
    // The exact number keeps the loop from passing when no item gives a Trigger. It has to change
    // along with the set of handed-on items.
    EXPECT_EQ(handedOn, 6);
}

TEST(PictureCommands, ViewCodesDrawOneOrAllPicturesOrStepTheBuildUp)
{
    struct Row {
        int16_t code;
        PictureCommand::Kind kind;
    };
    const Row rows[] = {{1, PictureCommand::Kind::Draw},     {25, PictureCommand::Kind::Draw},
                        {3, PictureCommand::Kind::BuildUp},  {21, PictureCommand::Kind::DrawAll},
                        {13, PictureCommand::Kind::None},    {0, PictureCommand::Kind::None}};
    for (const Row& row : rows) {
        const PictureCommand command = results::ViewListCommand(row.code);
        EXPECT_EQ(command.kind, row.kind) << "code " << row.code;
        // For None the view mode is left unchecked, as nothing is to be drawn with it.
        if (command.kind != PictureCommand::Kind::None) {
            EXPECT_EQ(command.viewMode, row.code);
        }
    }
    EXPECT_EQ(results::RightClickCommand(10).kind, PictureCommand::Kind::None); // the rotation submenu
    EXPECT_FALSE(results::RightClickCommand(13).chooseAgain);
}

} // namespace
