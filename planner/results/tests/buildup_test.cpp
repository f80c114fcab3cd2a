/*
 * Tests the four-picture build-up and side views of the results window, the way back to the
 * standard layout and the panel that steps through placements. The tests act through menu items,
 * buttons and window methods, then check the shared viewer state, the diagram table's cells and
 * what the kernel says it drew. Comparing the cells with the drawn counts shows that a stop was
 * not merely stored but reached the picture.
 */
#include "openwindowtest.h"

#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"
#include "results/viewsetup.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <platform/screenshot.h>

#include <QAction>
#include <QImage>
#include <QFrame>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include <array>

namespace {

using namespace results;

// Adds lookups by picture number to the open window, with pictures and containers counted from 1.
class BuildUp : public viewertest::OpenWindowTest {
protected:
    GkHandle container(int n) const { return common::FindOuterByKey("nqCargoVane" + std::to_string(n)); }
    // Container 1 filled up to count placements of its first product.
    void fillFirstContainer(int count)
    {
        // The product comes from the first placement, so the container must already hold one. The
        // new placements all get the same zero arguments, which is enough for tests that count and
        // do not look at the picture.
        const GkHandle truck = container(1);
        const GkHandle item = GkInnerGetOuter(GkOuterGetInner(truck, 0));
        while (GkOuterGetNumInners(truck) < count)
            GkOuterNewInner(truck, 0, 0, 0, 0, item);
    }
    static int32_t cell(int n, int c) { return diagramTable().cell(n, c); }
    // Asks the outer that the picture draws, found by its key, and so reports the result of the
    // last drawing rather than the cell's value.
    static int16_t drawnOf(int n)
    {
        return GkOuterGetNumInnersDrawn(common::FindOuterByKey("nqSSTL" + std::to_string(n)));
    }
    static std::string caption(int n)
    {
        const std::string key = "nqContextP" + std::to_string(n);
        return common::GetStringProp(GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey),
                                     common::PropCaptionText);
    }
    // Finds a row by the view mode stored with the item, since row numbers and view modes need not
    // match. Returns -1 when the list lacks the mode.
    int rowOfView(int viewMode) const
    {
        for (int row = 0; row < m_window->viewList()->count(); ++row)
            if (m_window->viewList()->item(row)->data(Qt::UserRole).toInt() == viewMode)
                return row;
        return -1;
    }
};

// With 40 placements the quarters come out whole: picture 3 stands for 75 percent and stops at 30.
// The caption must carry the same three numbers as the cells.
TEST_F(BuildUp, FourPicturesDrawAQuarterHalfThreeQuartersAndAllOfTheirCaptionsCount)
{
    loadFirstContainerInRows(40);

    m_window->menuItem("mnuBuild", 1)->trigger();

    EXPECT_EQ(viewerState().DiagramType, 6);
    EXPECT_EQ(viewerState().PictureCount, 4);
    EXPECT_EQ(viewerState().iPRNSEL, 9);
    EXPECT_EQ(viewerState().BuildupMode, 1);
    EXPECT_EQ(m_window->currentPicture(), 1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(cell(n, DiagramTable::DiagramId), 1);
        EXPECT_EQ(cell(n, DiagramTable::ViewMode), 3);
        EXPECT_EQ(cell(n, DiagramTable::SequenceStop), 10 * n);
        EXPECT_EQ(cell(n, DiagramTable::ItemsShown), 10 * n);
        EXPECT_EQ(cell(n, DiagramTable::Percent), 25 * n);
        EXPECT_EQ(cell(n, DiagramTable::BuildupTotal), 40);
        EXPECT_EQ(drawnOf(n), 10 * n);
        EXPECT_EQ(caption(n), BuildUpCaption(25 * n, 10 * n, 40));
        EXPECT_TRUE(m_window->picture(n)->isVisibleTo(m_window));
    }
    platform::ui::saveScreenshot(*m_window, "results-window-build-up");
}

// A share of nothing is 0, yet the stop is held at 1; the shown and total counters stay at 0.
TEST_F(BuildUp, AContainerWithoutPlacementsGivesStopsOfOneAndCountersOfNought)
{
    DeleteAllInners(container(1));

    m_window->ShowBuildUpViews();

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(cell(n, DiagramTable::SequenceStop), 1);
        EXPECT_EQ(cell(n, DiagramTable::ItemsShown), 0);
        EXPECT_EQ(cell(n, DiagramTable::BuildupTotal), 0);
        EXPECT_EQ(drawnOf(n), 0);
    }
}

// The sides are view modes 22 to 25 in picture order, captioned with phrases 2635 to 2638.
TEST_F(BuildUp, FourSideViewsShowTheCurrentContainerFromEachSide)
{
    loadFirstContainerInRows(40);
    m_window->menuItem("mnuSides", 1)->trigger();

    EXPECT_EQ(viewerState().DiagramType, 6);
    EXPECT_EQ(viewerState().BuildupMode, 2);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(cell(n, DiagramTable::DiagramId), 1);
        EXPECT_EQ(cell(n, DiagramTable::ViewMode), 21 + n);
        EXPECT_EQ(caption(n), common::GetPhrase(2634 + n));
    }
    platform::ui::saveScreenshot(*m_window, "results-window-side-views");
}

// The fixture's cartons are coloured on their front face only, and container 1
// is drawn in the fast manner: sides 2 to 4 look at white faces on a white
// picture, so only their outlines show the placements.
TEST_F(BuildUp, EverySideViewShowsThePlacementsAlsoWhereTheyAreWhite)
{
    viewerState().FastPrintSwitch = -1;
    loadFirstContainerInRows(40);
    m_window->ShowAllSideViews();
    std::array<QImage, 4> loaded;
    for (int n = 1; n <= 4; ++n)
        loaded[n - 1] = m_window->picture(n)->image();

    // The second pass draws the same views of the emptied container, so a differing pixel comes
    // from the placements. The images saved above are copies and survive the redrawing.
    DeleteAllInners(container(1));
    m_window->ShowAllSideViews();

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QImage& empty = m_window->picture(n)->image();
        // Must hold before the loops, which read both images with the size of the empty one.
        ASSERT_EQ(empty.size(), loaded[n - 1].size());
        int differing = 0;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                differing += empty.pixel(x, y) != loaded[n - 1].pixel(x, y) ? 1 : 0;
        EXPECT_GT(differing, 100); // the 40 cartons' edges at the least
    }
}

// Covers three cases in turn: restoring when nothing was switched, restoring the saved choices,
// and restoring after the container changed and one four-picture view replaced another.
TEST_F(BuildUp, RestoreBringsBackTheStandardPicturesOrTheCurrentObjectsAfterASwitchInLayoutSix)
{
    const int32_t firstId = cell(1, DiagramTable::DiagramId), secondId = cell(2, DiagramTable::DiagramId);
    // A mode set by hand shows later whether the choice itself came back and not merely a default.
    diagramTable().setCell(2, DiagramTable::ViewMode, 4);

    // The window is still in layout 4 here, so restoring must leave the changed view mode alone.
    m_window->RestoreViews();
    EXPECT_EQ(viewerState().DiagramType, 4);
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 4);

    m_window->ShowBuildUpViews();
    // Entry 1 holds the first picture's diagram id and entry 4 the second picture's view mode, as
    // they were before the switch.
    EXPECT_EQ(m_window->savedPictureChoices()[1], firstId);
    EXPECT_EQ(m_window->savedPictureChoices()[4], 4);
    m_window->menuItem("mnuBV", 2)->trigger();
    EXPECT_EQ(viewerState().DiagramType, 4);
    EXPECT_EQ(viewerState().PictureCount, 2);
    EXPECT_EQ(viewerState().iPRNSEL, 10);
    EXPECT_EQ(viewerState().BuildupMode, 0);
    EXPECT_EQ(cell(1, DiagramTable::DiagramId), firstId);
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), secondId);
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 4);

    viewerState().CurrentContainer = 2;
    m_window->ShowBuildUpViews();
    // Going from build-up to side views stays inside layout 6. The restore that follows gives the
    // current product and container 2 in view mode 0, not the choices saved earlier.
    m_window->ShowAllSideViews();
    m_window->mnuSidesClick(2);
    EXPECT_EQ(cell(1, DiagramTable::DiagramId), common::ProductDiagramId(viewerState().CurrentProduct));
    EXPECT_EQ(cell(2, DiagramTable::DiagramId), common::ContainerDiagramId(2));
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 0);
}

// Menu items 4 to 7 map to view modes 22 to 25, an offset of 18, and picture 2 must stay the
// current one throughout.
TEST_F(BuildUp, SideItemsOfTheRightClickMenuTurnTheCurrentPictureToThatSide)
{
    m_window->pictureClick(2);
    for (int item = 4; item <= 7; ++item) {
        SCOPED_TRACE(item);
        m_window->menuItem("mnuSV", item)->trigger();
        EXPECT_EQ(cell(2, DiagramTable::ViewMode), item + 18);
        EXPECT_EQ(m_window->currentPicture(), 2);
    }
    // Item 1 of the same menu opens all four sides instead of turning one picture.
    m_window->menuItem("mnuSV", 1)->trigger();
    EXPECT_EQ(viewerState().BuildupMode, 2);
}

TEST_F(BuildUp, TheViewMenuOffersBuildUpAndSideViewsAsSubmenus)
{
    QAction* build = m_window->menuItem("mnuView", 11);
    QAction* sides = m_window->menuItem("mnuView", 12);

    ASSERT_NE(build->menu(), nullptr);
    ASSERT_NE(sides->menu(), nullptr);
    // Action positions count from 0 and menu items from 1, so position 0 is item 1 here and
    // position 1 is item 2 below.
    EXPECT_EQ(build->menu()->actions().value(0), m_window->menuItem("mnuBuild", 1));
    EXPECT_EQ(sides->menu()->actions().value(1), m_window->menuItem("mnuSides", 2));
    for (int item : {2, 6, 7, 14, 16})
        EXPECT_EQ(m_window->menuItem("mnuView", item)->menu(), nullptr) << item;
}

// Choosing view mode 3 for a picture opens its panel at stop 1 and disables the toolbar, the
// format button and the other picture until the panel closes.
TEST_F(BuildUp, TheStepPanelStepsThePictureAndLocksTheRestOfTheWindowMeanwhile)
{
    fillFirstContainer(40);
    m_window->pictureClick(2);
    const int row = rowOfView(3);
    ASSERT_GE(row, 0);

    m_window->viewList()->setCurrentRow(row);

    EXPECT_TRUE(m_window->viewPanel(2)->isVisibleTo(m_window));
    EXPECT_FALSE(m_window->toolbar()->isEnabled());
    EXPECT_FALSE(m_window->formatButton()->isEnabled());
    EXPECT_FALSE(m_window->picture(1)->isEnabled());
    EXPECT_TRUE(m_window->picture(2)->isEnabled());
    EXPECT_EQ(cell(2, DiagramTable::SequenceStop), 1);
    EXPECT_EQ(drawnOf(2), 1);
    EXPECT_EQ(m_window->stepCaption().toStdString(),
              common::GetPhrase(3863) + "     (1 " + common::GetPhrase(1024) + " 40)");
    // Each pair is a button and the stop expected after it, starting from 1. Button 6 goes five
    // on, 2 one back, 4 to the end, 3 one on, 5 five back and 1 to the start. The second 40 checks
    // that stepping on at the end stays there.
    const std::pair<int, int> clicks[] = {{6, 6}, {6, 11}, {2, 10}, {4, 40}, {3, 40}, {5, 35}, {1, 1}};
    for (auto [button, stop] : clicks) {
        SCOPED_TRACE(button);
        m_window->stepButton(button)->click();
        EXPECT_EQ(cell(2, DiagramTable::SequenceStop), stop);
        EXPECT_EQ(drawnOf(2), stop);
    }

    // Moves from 1 to 6, so that closing can be seen to keep the stop reached, along with view
    // mode 3.
    m_window->stepButton(6)->click();
    m_window->stepCloseButton()->click();
    EXPECT_FALSE(m_window->viewPanel(2)->isVisibleTo(m_window));
    EXPECT_TRUE(m_window->toolbar()->isEnabled());
    EXPECT_TRUE(m_window->picture(1)->isEnabled());
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), 3);
    EXPECT_EQ(cell(2, DiagramTable::SequenceStop), 6);
}

// Jumps to the last stop first, so that the return to stop 1 is a real change. Unlike closing,
// cancelling also gives up the step view for the list's first row.
TEST_F(BuildUp, CancellingTheStepPanelGoesBackToTheCornerView)
{
    m_window->pictureClick(2);
    m_window->viewList()->setCurrentRow(rowOfView(3));
    m_window->stepButton(4)->click();

    m_window->stepCancelButton()->click();

    EXPECT_FALSE(m_window->viewPanel(2)->isVisibleTo(m_window));
    EXPECT_TRUE(m_window->formatButton()->isEnabled());
    EXPECT_EQ(m_window->viewList()->currentRow(), 0);
    EXPECT_EQ(cell(2, DiagramTable::ViewMode), m_window->viewList()->item(0)->data(Qt::UserRole).toInt());
    EXPECT_EQ(cell(2, DiagramTable::SequenceStop), 1);
}

// Switching layout with the panel open must unlock the window as closing would. All four pictures
// are checked, not just those the new layout shows, since one left disabled would turn up in a
// later layout.
TEST_F(BuildUp, LeavingTheLayoutEndsTheStepPanel)
{
    m_window->pictureClick(2);
    m_window->viewList()->setCurrentRow(rowOfView(3));

    m_window->menuItem("mnuBV", 1)->trigger();

    EXPECT_FALSE(m_window->viewPanel(2)->isVisibleTo(m_window));
    EXPECT_TRUE(m_window->toolbar()->isEnabled());
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(m_window->picture(n)->isEnabled()) << n;
}

} // namespace
