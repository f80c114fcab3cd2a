/*
 * Draws rows of the diagram table into picture boxes without a window. show() writes row 1,
 * DrawDiagramPicture or RedrawAtBoxSize acts on that row, and the tests then compare the returned
 * outcome, the box's pixels and the kernel context kept for the picture. The row has to be written
 * before each draw, since the calls get only the picture's number and the boxes.
 */
#include "results/picturedrawing.h"

#include "results/picturebox.h"
#include "results/viewertables.h"
#include "results/viewerstate.h"

#include "reports_testkit/fixtureload.h"
#include "reports_testkit/reportstest.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <gtest/gtest.h>

namespace {

using results::DiagramTable;
using results::PictureDrawn;

class PictureDrawingTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        // The load is put into the fixture's objects, so buildFixture has to come first.
        reports_testkit::loadFixtureInRows(fixture());
        box.resize(320, 240);
        scratch.resize(200, 200);
    }
    void show(int32_t diagramId, int32_t viewMode)
    {
        results::diagramTable().setCell(1, DiagramTable::DiagramId, diagramId);
        results::diagramTable().setCell(1, DiagramTable::ViewMode, viewMode);
    }
    int nonWhitePixels() const
    {
        // Counts the pixels that differ from opaque white; 0 means the picture is blank.
        const QImage& image = box.image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        return count;
    }
    GkHandle contextOfPicture1() const
    {
        // Picture 1's context is found in the current load by its key, so a context made anew
        // under the same key would show up as another handle.
        return GkLoadFindContextByString(common::currentLoad(), "nqContextP1", common::PropKey);
    }

    results::PictureBox box{1};
    results::PictureBox scratch{7};
};

// Without a window: what a picture's row asks for is drawn, skipped or missed,
// and the outcome tells the window what its controls show.
TEST_F(PictureDrawingTest, APicturesRowIsDrawnSkippedOrMissedAndSaysSo)
{
    struct Row {
        const char* name;
        int32_t diagramId;
        int32_t viewMode;
        PictureDrawn::Result result;
        bool rotationReset;
        bool drawn;
    };
    // Missing and Skipped both leave the box blank, but only Skipped leaves the rotation in the
    // row alone.
    const Row rows[] = {
        {"a container's corner view", common::ContainerDiagramId(1), 1, PictureDrawn::Result::Drawn, true, true},
        {"its four side views", common::ContainerDiagramId(1), 9, PictureDrawn::Result::FourSides, true, true},
        {"a product not in the order", common::ProductDiagramId(3), 1, PictureDrawn::Result::Missing, true, false},
        {"the view that draws nothing", common::ContainerDiagramId(1), 13, PictureDrawn::Result::Skipped, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(row.diagramId, row.viewMode);
        // A turn of 2 is stored first so that a reset can be seen: the row reads 0 afterwards
        // where the rotation was reset and still 2 where the view was skipped.
        results::diagramTable().setCell(1, DiagramTable::ViewOrientation, 2);
        // An empty drawing goes into the box first, so that the pixels counted below come from
        // this row and not from the four side views of an earlier one.
        box.drawWith([](GkDevice) {});

        const PictureDrawn drawn = results::DrawDiagramPicture(1, box, scratch);

        EXPECT_EQ(drawn.result, row.result);
        EXPECT_EQ(drawn.diagramId, row.diagramId);
        EXPECT_EQ(drawn.rotationReset, row.rotationReset);
        EXPECT_EQ(results::diagramTable().cell(1, DiagramTable::ViewOrientation), row.rotationReset ? 0 : 2);
        EXPECT_EQ(nonWhitePixels() > 0, row.drawn);
    }
}

// Grown, a drawn picture keeps its context and is drawn again at the new size;
// the four side views build theirs anew, so they are drawn afresh.
TEST_F(PictureDrawingTest, ADrawnPictureRedrawsAtItsNewSizeThroughItsContext)
{
    show(common::ContainerDiagramId(1), 1);
    ASSERT_EQ(results::DrawDiagramPicture(1, box, scratch).result, PictureDrawn::Result::Drawn);
    const GkHandle context = contextOfPicture1();
    box.resize(480, 360);

    EXPECT_EQ(results::RedrawAtBoxSize(1, box), results::SizeRedraw::Done);

    // The same handle as before the resize shows that the context was kept, not replaced.
    EXPECT_EQ(contextOfPicture1(), context);
    // The image fills the area inside the box's frame, which can be smaller than the 480 x 360 of
    // the box.
    EXPECT_EQ(box.image().size(), box.contentsRect().size());
    EXPECT_GT(nonWhitePixels(), 0);
    // Only the row changes here and nothing is drawn in between: the answer follows the row's view
    // mode, Afresh for 9 and Nothing for 13.
    show(common::ContainerDiagramId(1), 9);
    EXPECT_EQ(results::RedrawAtBoxSize(1, box), results::SizeRedraw::Afresh);
    show(common::ContainerDiagramId(1), 13);
    EXPECT_EQ(results::RedrawAtBoxSize(1, box), results::SizeRedraw::Nothing);
}

} // namespace
