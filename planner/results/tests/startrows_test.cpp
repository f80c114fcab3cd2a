/*
 * Checks how the rows of diagramTable() are prepared before the results window shows its pictures.
 * FillViewerStartRows chooses a layout and fills the rows, LoadStartRows checks the objects they
 * name, and ResetRowsForLayout empties the rows for a newly chosen layout. They share
 * viewerState(), where the layout, the picture count and the current container are kept.
 */
#include "results/startrows.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "reports_testkit/reportstest.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

namespace {

using results::DiagramTable;

class StartRowsTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        results::viewerState().CurrentContainer = 1;
    }
    static int32_t cell(int16_t n, int c) { return results::diagramTable().cell(n, c); }
};

// A stored layout outside 1-7 opens as the standard one; pictures past the
// fourth show the first container.
TEST_F(StartRowsTest, AStoredSolutionOpensInItsLayoutOrTheStandardOne)
{
    results::FillViewerStartRows(9);
    EXPECT_EQ(results::viewerState().DiagramType, 4);
    EXPECT_EQ(results::viewerState().PictureCount, results::PictureLayoutTable::pictureCount(4));

    results::FillViewerStartRows(7);

    const int16_t count = results::viewerState().PictureCount;
    ASSERT_EQ(count, results::PictureLayoutTable::pictureCount(7));
    for (int16_t n = 5; n <= count; ++n) {
        EXPECT_EQ(cell(n, DiagramTable::DiagramId), 1) << n;
        EXPECT_EQ(cell(n, DiagramTable::ViewMode), 1) << n;
    }
}

TEST_F(StartRowsTest, AMissingObjectGivesWayAndOneWithoutItsRecordStopsTheStart)
{
    results::FillViewerStartRows(4);
    results::diagramTable().setCell(3, DiagramTable::DiagramId, common::ProductDiagramId(3)); // not in the order

    // An empty result means that the start may go on: the row naming a product outside the order
    // is tolerated.
    EXPECT_EQ(results::LoadStartRows(), std::nullopt);

    const GkHandle first = results::FindDiagramOuter(common::ContainerDiagramId(1));
    common::SetStringProp(first, common::PropObjectRecord, "");
    // An object that exists but has an empty record does stop the start, and the result is that
    // object's key.
    EXPECT_EQ(results::LoadStartRows(), common::GetStringProp(first, common::PropKey));
}

TEST_F(StartRowsTest, ANewLayoutClearsTheOldRowsAndShowsTheCurrentContainerWhereNothingIs)
{
    results::FillViewerStartRows(4);
    // A leftover turn in row 1; the 0 expected below shows that the reset clears old view settings
    // and not just the object shown.
    results::diagramTable().setCell(1, DiagramTable::ViewOrientation, 3);
    // The layout is set directly, since both calls below take it from the shared state and not as
    // an argument.
    results::viewerState().DiagramType = 6;

    results::SetLayoutPrintSelection();
    results::ResetRowsForLayout();

    EXPECT_EQ(results::viewerState().iPRNSEL, 8);
    EXPECT_EQ(results::viewerState().PictureCount, results::PictureLayoutTable::pictureCount(6));
    EXPECT_EQ(cell(1, DiagramTable::ViewOrientation), 0);
    for (int16_t n = 1; n <= results::viewerState().PictureCount; ++n)
        EXPECT_EQ(cell(n, DiagramTable::DiagramId), common::ContainerDiagramId(1)) << n;
}

} // namespace
