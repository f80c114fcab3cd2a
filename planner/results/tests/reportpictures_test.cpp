/*
 * Drives the open results window through the making of container pictures for reports, first by
 * PrepareContainerContext and then by the preview menu. The contexts are found by key in the
 * current load: purpose 1 makes the export's, purpose 2 a container's order context, with four
 * more when picture 2 shows the four side views. Picture 2's row of the diagram table thus steers
 * the result, and the container's face properties change with it. A modal runner stands in for the
 * user at the preview dialogs.
 */
#include "openwindowtest.h"

#include "results/frmmvg.h"

#include "results/picturebox.h"
#include "results/storedsolution.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "reports_testkit/reportstest.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <testsupport/scopedenvironment.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace results;

// The empty ending stands for the order context itself, so side view s, counted from 0, has its
// letter at s + 1.
constexpr const char* kSides[] = {"", "a", "b", "c", "d"};

GkHandle contextByKey(const std::string& key)
{
    return GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
}

// The order context of container n and its four side views that exist.
int orderContexts(int n)
{
    // Gives 0 without contexts, 1 for a single view and 5 with the four side views.
    int found = 0;
    for (const char* side : kSides)
        found += contextByKey("nqContextOrder" + std::to_string(n) + side) > 0 ? 1 : 0;
    return found;
}

std::string faces(GkHandle outer)
{
    // One digit per face from A to F, read from six property ids in a row: "000001" means that
    // only face F is set.
    std::string text;
    for (uint16_t face = 0; face < 6; ++face)
        text += std::to_string(common::GetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face)));
    return text;
}

class ReportPictures : public viewertest::OpenWindowTest {
protected:
    void SetUp() override
    {
        OpenWindowTest::SetUp();
        // The tests prepare container 2 by number, so the fixture has to have it.
        ASSERT_GE(viewerState().ContainerCount, 2);
    }
    void TearDown() override
    {
        // The runners capture locals of their test by reference. They are taken out before the
        // window closes, so that no dialog can call one after those locals are gone.
        common::setModalRunner(nullptr);
        OpenWindowTest::TearDown();
    }
    GkHandle container(int n) const { return FindDiagramOuter(common::ContainerDiagramId(n)); }
};

TEST_F(ReportPictures, AContainerWithoutAVehicleOuterMakesNoContext)
{
    // One past the last container is a number without an outer, which the next line makes sure of.
    const int16_t missing = static_cast<int16_t>(viewerState().ContainerCount + 1);
    ASSERT_EQ(container(missing), 0);
    const QImage before = m_window->picture(7)->image();
    m_window->PrepareContainerContext(missing, 1);
    m_window->PrepareContainerContext(missing, 2);
    EXPECT_EQ(contextByKey("nqContextExportWPP"), 0);
    EXPECT_EQ(orderContexts(missing), 0);
    // A QImage's cache key changes when its pixels are altered, so an equal key also rules out a
    // redraw that happened to look the same.
    EXPECT_EQ(m_window->picture(7)->image().cacheKey(), before.cacheKey()); // nothing drawn
}

TEST_F(ReportPictures, ExportAndOrderContextsAreLabelledDrawnOnceAndReplacedOnTheNextCall)
{
    struct Case {
        int16_t purpose;
        int32_t pictureTwoMode;
        const char* key;
        int16_t projection;
    };
    const Case cases[] = {
        {1, 4, "nqContextExportWPP", 1}, // the export's picture ignores picture 2
        {2, 4, "nqContextOrder2", 0}, // top view as picture 2 shows it
        {2, 1, "nqContextOrder2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::to_string(c.pictureTwoMode));
        diagramTable().setCell(2, DiagramTable::ViewMode, c.pictureTwoMode);
        // All six faces are set first, so that the purposes can be told apart: the export leaves
        // 111111, the order picture clears A to C and leaves 000111.
        for (uint16_t face = 0; face < 6; ++face)
            common::SetWordProp(container(2), static_cast<uint16_t>(common::PropShowFaceA + face), 1);
        m_window->PrepareContainerContext(2, c.purpose);
        const GkHandle first = contextByKey(c.key);
        ASSERT_GT(first, 0);
        // The odd value marks the first context: had the second call just kept it, the factor
        // below would read 77 and not 10.
        common::SetWordProp(first, common::PropDrawingFactor, 77);
        m_window->PrepareContainerContext(2, c.purpose);
        const GkHandle again = contextByKey(c.key); // the first one is gone, so this is the new one
        ASSERT_GT(again, 0);
        EXPECT_EQ(common::GetWordProp(again, common::PropProjection), c.projection);
        EXPECT_EQ(common::GetWordProp(again, common::PropDrawingFactor), 10);
        EXPECT_EQ(GkContextGetFocusOuter(again), container(2));
        EXPECT_FALSE(common::GetStringProp(again, common::PropLabel1Text).empty());
        EXPECT_EQ(faces(container(2)), c.purpose == 1 ? "111111" : "000111");
        EXPECT_EQ(orderContexts(2), c.purpose == 1 ? 0 : 1);
        const PictureBox* offScreen = m_window->picture(7);
        EXPECT_FALSE(offScreen->isVisible());
        const QImage& drawn = offScreen->image();
        ASSERT_EQ(drawn.size(), QSize(200, 200));
        bool marked = false;
        for (int y = 0; y < drawn.height() && !marked; ++y)
            for (int x = 0; x < drawn.width() && !marked; ++x)
                marked = drawn.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_TRUE(marked) << "the container was drawn into the hidden picture";
        // With SCREENSHOT_DIR set the pictures are saved to be looked at; this has no effect on
        // the checks.
        if (const char* dir = std::getenv("SCREENSHOT_DIR"))
            drawn.save(QString("%1/report-picture-%2-%3.png").arg(dir).arg(c.purpose).arg(c.pictureTwoMode));
        // The second and third cases share a key, so the context is removed to let each start
        // without one.
        GkLoadDeleteContext(again);
    }
}

TEST_F(ReportPictures, WithFourSideViewsTheOrderContextHasItsQuartersAndOnlyFaceFClosed)
{
    // The four side views are asked for through picture 2's row, although it is container 1 that
    // is prepared.
    diagramTable().setCell(2, DiagramTable::ViewMode, 9);
    m_window->PrepareContainerContext(1, 2);
    EXPECT_EQ(orderContexts(1), 5);
    EXPECT_EQ(faces(container(1)), "000001");
    // Quarters of 100 x 100, two by two: the columns start at 3 and 103 and touch, while the rows
    // start at 5 and 115 and leave a gap of 10.
    const int lefts[] = {3, 103, 3, 103}, tops[] = {5, 5, 115, 115};
    for (int side = 0; side < 4; ++side) {
        const GkHandle context = contextByKey(std::string("nqContextOrder1") + kSides[side + 1]);
        SCOPED_TRACE(side);
        EXPECT_EQ(common::GetWordProp(context, common::PropViewOrientation), side);
        EXPECT_EQ(common::GetWordProp(context, common::PropProjection), 2);
        EXPECT_EQ(common::GetWordProp(context, common::PropViewLeft), lefts[side]);
        EXPECT_EQ(common::GetWordProp(context, common::PropViewTop), tops[side]);
        EXPECT_EQ(common::GetWordProp(context, common::PropViewWidth), 100);
        EXPECT_EQ(common::GetWordProp(context, common::PropViewHeight), 100);
        EXPECT_EQ(GkContextGetFocusOuter(context), container(1));
    }
}

TEST_F(ReportPictures, FullOrderPreviewComposesEveryContainerAndPutsTheWindowBack)
{
    // The spinner is moved before the values are remembered, so that putting back container 2
    // differs from ending on the first one.
    m_window->containerSpinner()->setValue(2);
    diagramTable().setCell(2, DiagramTable::ViewMode, 9);
    viewerState().ReportStyle = 2;
    const int16_t shownContainer = viewerState().CurrentContainer;
    const int16_t viewType = viewerState().iPRNSEL;
    const int spinner = m_window->containerSpinner()->value();
    const int16_t count = viewerState().ContainerCount;

    std::vector<int> duringPreview;
    int previews = 0;
    // The order contexts exist only while the preview is open, so they are counted inside the
    // runner and compared afterwards. Rejecting the dialog ends the preview.
    common::setModalRunner([&](QDialog& dialog) {
        ++previews;
        for (int n = 1; n <= count; ++n)
            duringPreview.push_back(orderContexts(n));
        EXPECT_EQ(viewerState().iPRNSEL, 12);
        dialog.reject();
    });
    m_window->menuItem("mnuPrevwOrder", 2)->trigger();

    EXPECT_EQ(previews, 1);
    EXPECT_EQ(duringPreview, std::vector<int>(static_cast<std::size_t>(count), 5));
    for (int n = 1; n <= count; ++n) {
        EXPECT_EQ(orderContexts(n), 0) << n;
        // The faces end as 000111, not as the 000001 that preparing the four side views sets.
        EXPECT_EQ(faces(container(n)), "000111") << n;
    }
    EXPECT_EQ(viewerState().CurrentContainer, shownContainer);
    EXPECT_EQ(viewerState().iPRNSEL, viewType);
    EXPECT_EQ(viewerState().FullOrderIndex, 0);
    EXPECT_EQ(m_window->containerSpinner()->value(), spinner);
    EXPECT_EQ(diagramTable().cell(2, DiagramTable::ViewMode), 9);
}

TEST_F(ReportPictures, CurrentLoadPreviewMakesNoOrderContexts)
{
    int previews = 0;
    common::setModalRunner([&](QDialog& dialog) {
        ++previews;
        dialog.reject();
    });
    // The report style is the same as in the full order test; here the menu's item 1 is triggered
    // in place of item 2.
    viewerState().ReportStyle = 2;
    m_window->menuItem("mnuPrevwOrder", 1)->trigger();
    EXPECT_EQ(previews, 1);
    for (int n = 1; n <= viewerState().ContainerCount; ++n)
        EXPECT_EQ(orderContexts(n), 0);
}

} // namespace
