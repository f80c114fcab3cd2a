/*
 * Drives the rotation menu of an open results window and checks that a quarter turn reaches three
 * places: the picture's row in diagramTable(), its context in the load and the window's changed
 * flag. The context is found by a key made from the picture number, and the build-up view is the
 * mode that a turn must keep.
 */
#include "openwindowtest.h"

#include "results/picturebox.h"
#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <QAction>
#include <QRadioButton>

namespace {

using namespace results;

class Rotation : public viewertest::OpenWindowTest {};

TEST_F(Rotation, TurningDrawsTheCornerViewAtTheQuarterTurnUnlessThePictureShowsTheBuildUp)
{
    const int16_t n = m_window->currentPicture();
    const std::string key = "nqContextP" + std::to_string(n);
    struct Case {
        int32_t viewMode;
        int item;
        int32_t expectedMode;
    };
    // Menu items count from 1 and orientations from 0, so {2, 2, 1} means that view mode 2 turned
    // by item 2 ends in mode 1 at orientation 1. The last row is the build-up: its orientation
    // changes too, but mode 3 stays.
    const Case cases[] = {{2, 2, 1}, {1, 4, 1}, {11, 3, 1}, {3, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewMode) + "/" + std::to_string(c.item));
        pendingCommands().clear();
        // Cleared in each round, or the flag set by the round before would satisfy the check.
        m_window->setViewChanged(false);
        diagramTable().setCell(n, DiagramTable::ViewMode, c.viewMode);
        m_window->menuItem("mnuRotate", c.item)->trigger();
        EXPECT_EQ(diagramTable().cell(n, DiagramTable::ViewOrientation), c.item - 1);
        EXPECT_EQ(diagramTable().cell(n, DiagramTable::ViewMode), c.expectedMode);
        EXPECT_TRUE(m_window->viewChanged());
        const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
        ASSERT_GT(context, 0);
        EXPECT_EQ(common::GetWordProp(context, common::PropViewOrientation), c.item - 1);
        if (c.expectedMode == 1) {
            EXPECT_EQ(common::GetWordProp(context, common::PropProjection), 1);
        }
    }
}

TEST_F(Rotation, EachQuarterTurnOptionNamesItsAngleAsTheMenuDoes)
{
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const auto* option = m_window->findChild<QRadioButton*>(QString("Opt3Rot(%1)").arg(i));
        ASSERT_NE(option, nullptr);

        EXPECT_FALSE(option->text().isEmpty());
        EXPECT_EQ(option->text(), m_window->menuItem("mnuRotate", i)->text());
    }
}

TEST_F(Rotation, ABuildUpPictureWithoutItsContextIsToldAndLeftAsItWas)
{
    const int16_t n = m_window->currentPicture();
    const std::string key = "nqContextP" + std::to_string(n);
    GkLoadDeleteContext(GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey));
    diagramTable().setCell(n, DiagramTable::ViewMode, 3);
    const QImage before = m_window->picture(n)->image();
    m_window->menuItem("mnuRotate", 2)->trigger();
    ASSERT_EQ(m_box->shown().size(), 1u);
    // Equal cache keys mean the picture still holds the same image data; a redrawn image would
    // differ here even with identical pixels.
    EXPECT_EQ(m_window->picture(n)->image().cacheKey(), before.cacheKey());
    EXPECT_EQ(diagramTable().cell(n, DiagramTable::ViewMode), 3);
}

} // namespace
