/*
 * Opens and closes the flaps of a carton in picture 1 and checks the table row that describes the
 * picture. Opening swaps diagram 101 for the open-flap diagram 201 and notes the replaced one in
 * the same row, which is how closing finds its way back. The tests reach this through the check
 * box, the right-click item and the click handler itself; a last one covers the rotation button's
 * panel.
 */
#include "openwindowtest.h"

#include "results/openflaps.h"
#include "results/picturebox.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <platform/screenshot.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>

namespace {

using namespace results;

class Flaps : public viewertest::OpenWindowTest {
protected:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        const GkHandle carton = FindDiagramOuter(101);
        const double sizes[] = {600, 400, 300};
        // The three sizes lie in consecutive properties: PropLength gets 600, the next 400 and the
        // one after 300.
        for (uint16_t i = 0; i < 3; ++i)
            common::SetDoubleProp(carton, static_cast<uint16_t>(common::PropLength + i), sizes[i]);
        diagramTable().setCell(1, DiagramTable::DiagramId, 101);
        // View mode 4 and percent 50 differ from what opening leaves, 1 and 0, so the reset can be
        // seen.
        diagramTable().setCell(1, DiagramTable::ViewMode, 4);
        diagramTable().setCell(1, DiagramTable::Percent, 50);
        m_window->pictureClick(1);
    }
    QCheckBox* flaps() const { return m_window->checkBox("chk3Oflaps"); }
    int32_t cell(int c) const { return diagramTable().cell(1, c); }
};

TEST_F(Flaps, OpeningReplacesTheDiagramAndClosingBringsItBack)
{
    common::SetWordProp(FindDiagramOuter(101), common::PropShowContent, 1);

    flaps()->setChecked(true);

    EXPECT_EQ(common::GetWordProp(FindDiagramOuter(101), common::PropShowContent), 0);
    EXPECT_EQ(cell(DiagramTable::DiagramId), 201);
    EXPECT_EQ(cell(DiagramTable::ViewMode), 1);
    EXPECT_EQ(cell(DiagramTable::OpenFlapsShown), 1);
    EXPECT_EQ(cell(DiagramTable::ReplacedDiagram), 101);
    EXPECT_EQ(cell(DiagramTable::Percent), 0);
    EXPECT_EQ(cell(DiagramTable::ContentShown), 0);
    const GkHandle diagram = FindDiagramOuter(201);
    ASSERT_GT(diagram, 0);
    EXPECT_EQ(GkOuterGetNumInners(diagram), 5);
    EXPECT_TRUE(flaps()->isChecked());
    platform::ui::saveScreenshot(*m_window, "results-open-flaps");

    // Opening again on the open-flap picture changes nothing but the view flag.
    m_window->setViewChanged(false);
    // The handler is called directly because the box is already checked, and checking it again
    // would send no signal.
    m_window->chk3OflapsClick(-1);
    EXPECT_TRUE(m_window->viewChanged());
    EXPECT_EQ(FindDiagramOuter(201), diagram);
    EXPECT_EQ(cell(DiagramTable::ReplacedDiagram), 101);

    // An orientation other than 0 shows that closing resets it and does not keep the one chosen
    // for the flaps.
    diagramTable().setCell(1, DiagramTable::ViewOrientation, 2);
    flaps()->setChecked(false);

    EXPECT_EQ(cell(DiagramTable::DiagramId), 101);
    EXPECT_EQ(cell(DiagramTable::OpenFlapsShown), 0);
    EXPECT_EQ(cell(DiagramTable::ViewOrientation), 0);
    EXPECT_EQ(cell(DiagramTable::ReplacedDiagram), 0);
    // Closing also removes the outers made for the picture, looked up once by diagram id and once
    // by key.
    EXPECT_EQ(FindDiagramOuter(201), 0);
    EXPECT_EQ(common::FindOuterByKey("nqFlapBoxZQ1"), 0);
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(Flaps, TheRightClickItemClosesTheFlaps)
{
    flaps()->setChecked(true);
    m_window->Pic3DMouseDown(1, 2);
    ASSERT_TRUE(m_window->menuItem("mnuRCitem", 9)->isVisible());
    ASSERT_TRUE(m_window->menuItem("mnuRCitem", 9)->isChecked());
    m_window->rightClickMenu()->hide();

    m_window->menuItem("mnuRCitem", 9)->trigger();

    EXPECT_EQ(cell(DiagramTable::DiagramId), 101);
    EXPECT_FALSE(flaps()->isChecked());
}

TEST_F(Flaps, ClosingWithoutOpenFlapsLeavesThePicture)
{
    // The box is already off, so the handler is called with 0 by hand; the percent of 50 must
    // survive.
    m_window->chk3OflapsClick(0);

    EXPECT_EQ(cell(DiagramTable::DiagramId), 101);
    EXPECT_EQ(cell(DiagramTable::Percent), 50);
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(Flaps, RotationButtonShowsOnlyTheRotationPanel)
{
    m_window->setViewChanged(false);

    m_window->cmdRotClick();

    // isVisibleTo tells whether a panel would show with the window, so the check works even while
    // the window itself is hidden.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m_window->viewPanel(i)->isVisibleTo(m_window), i == 3) << i;
    EXPECT_TRUE(m_window->viewChanged());
}

} // namespace
