// View geometry: the zoom that fits a drawing, the projections to the screen and
// back from the editing view's plan, and when a recalculation does its work.
#include "loadedit/projection.h"
#include "loadedit/recalculate.h"

#include "loadedit/loadmodel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace loadedit;

// A space of its own sizes in a rectangle of the editing view.
void setSpace(CLoadModel& load, int32_t length, int32_t width, int32_t height)
{
    // Only the sizes are set; the zoom and drawing sizes derived from them follow at the next
    // Recalculate.
    load.space.length = length;
    load.space.width = width;
    load.space.height = height;
}

TEST(Geometry, FitZoomWithAZeroSideIsOneToOneAndKeepsThePreviousZoom)
{
    CLoadModel load;
    load.zoom = {3, 5, 1024};

    // A zero side would leave nothing to divide by, so the zoom falls back to 1/1, and the old
    // zoom is still saved first.
    FitZoom(load, 0, 500, 1000, 1000);

    EXPECT_EQ(load.zoom, (std::array<int32_t, 3>{1, 1, 1}));
    EXPECT_EQ(load.previousZoom, (std::array<int32_t, 3>{3, 5, 1024}));
}

TEST(Geometry, ADrawingTwiceAsWideAsItsRectangleFitsAlongXAndIsCentredVertically)
{
    CLoadModel load;
    setSpace(load, 2000, 500, 100);
    load.rectMode1 = {0, 0, 1000, 1000};

    // zoom holds the x and y numerators over a common denominator: 1000 / 2000 gives 2^19 / 2^20
    // and 1000 / 500 gives 2^21 / 2^20. The smaller ratio, 1/2, serves both axes. The drawing is
    // then 250 high, with (1000 - 250) / 2 = 375 above it, so y 0 lands at 375 + 250 = 625.
    Recalculate(load, 1, 1);

    // The finest denominator whose products stay below 2^30 is 2^20.
    EXPECT_EQ(load.zoom, (std::array<int32_t, 3>{524288, 2097152, 1048576}));
    EXPECT_EQ(ProjectToScreen(load, 0, 0, 0), (ScreenPoint{0, 625}));
    EXPECT_EQ(ProjectToScreen(load, 2000, 500, 0), (ScreenPoint{1000, 375}));
}

TEST(Geometry, EachProjectionMapsAPointAsWorkedByHand)
{
    struct Row {
        const char* name;
        int projection;
        bool direct;
        ScreenPoint expected;
    };
    // A 2000 x 800 x 600 space at 30 degrees: ax 1732, ay 1000, bx 692, by 400,
    // drawing height 2000; the point (1000, 400, 300), zoom 1/1, not centred.
    const Row rows[] = {
        {"ThreeD", 1, false, {1212, 1000}}, {"Side", 2, false, {1000, 300}}, {"Plan", 3, false, {1000, 400}},
        {"End", 4, false, {400, 300}},      {"PlanDirect", 3, true, {1007, 409}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLoadModel load;
        setSpace(load, 2000, 800, 600);
        load.embedded = 1;
        load.chosenProjection = row.projection;
        load.rectMode0 = {7, 9, 107, 109};
        Recalculate(load, 0, 1);
        // Set after Recalculate, which would replace it with the zoom fitted to the 100 x 100
        // rectangle.
        load.zoom = {1, 1, 1};
        load.directDrawing = row.direct ? 1 : 0;

        EXPECT_EQ(ProjectToScreen(load, 1000, 400, 300), row.expected);
    }
}

TEST(Geometry, ThePlanHasYGrowingUpwardAndASecondViewSideSwapsTheLengths)
{
    CLoadModel load;
    setSpace(load, 12000, 2400, 2600);
    load.embedded = 1;
    load.chosenProjection = 3;
    Recalculate(load, 0, 1);
    load.zoom = {1, 1, 1};
    // The height of 700 plays no part in a plan; y 0 lies at the bottom, at 2400.
    EXPECT_EQ(ProjectToScreen(load, 0, 0, 700), (ScreenPoint{0, 2400}));

    load.chosenViewSide = 2;
    Recalculate(load, 0, 1);

    EXPECT_EQ(load.Lv, 2400);
    EXPECT_EQ(load.Wv, 12000);
    EXPECT_EQ(load.drawingWidth, 2400);
    EXPECT_EQ(load.drawingHeight, 12000);
}

TEST(Geometry, ScreenToPlanUndoesThePlanProjectionToAPixel)
{
    CLoadModel load;
    setSpace(load, 12000, 2400, 2600);
    load.rectMode1 = {20, 30, 820, 430};
    load.directDrawing = 1;
    Recalculate(load, 1, 1);

    // The drawing fits at 800 / 12000, so a pixel spans 15 units, and whole-number rounding on the
    // way there and back may cost one pixel.
    for (int32_t sx = 40; sx < 800; sx += 37) {
        for (int32_t sy = 130; sy < 330; sy += 23) {
            const ScreenPoint plan = ScreenToPlan(load, sx, sy);
            const ScreenPoint back = ProjectToScreen(load, plan.x, plan.y, 0);
            EXPECT_LE(std::abs(back.x - sx), 1) << sx << ", " << sy;
            EXPECT_LE(std::abs(back.y - sy), 1) << sx << ", " << sy;
        }
    }
}

TEST(Geometry, ARecalculationForTheModeItHasWaitsToBeForced)
{
    CLoadModel load;
    setSpace(load, 1000, 500, 300);
    load.rectMode1 = {0, 0, 100, 100};
    Recalculate(load, 1, 1);
    load.rectMode1 = {0, 0, 300, 200};

    // The mode is unchanged and nothing forces the work, so the new rectangle goes unnoticed. Code
    // that changes a rectangle or a size must pass 1 as the last argument.
    Recalculate(load, 1, 0);
    EXPECT_EQ(load.rectWidth, 100);
    Recalculate(load, 1, 1);
    EXPECT_EQ(load.rectWidth, 300);
}

TEST(Geometry, AChildLoadKeepsItsChosenSideInTheEditingView)
{
    CLoadModel parent, child;
    child.childFlag = 1;
    child.chosenViewSide = 3;
    parent.chosenViewSide = 3;

    // Mode 1 shows the plan whatever projection was chosen. A load that is no child is also put
    // back to side 1, although 3 was chosen.
    Recalculate(child, 1, 1);
    Recalculate(parent, 1, 1);

    EXPECT_EQ(child.viewSide, 3);
    EXPECT_EQ(parent.viewSide, 1);
    EXPECT_EQ(child.projection, 3);
}

TEST(Geometry, AnEmptySpaceProjectsEveryPointToTheCorner)
{
    // The sizes stay at zero while the rectangles are real, so the corner comes from the empty
    // space and not from an empty window.
    CLoadModel load;
    load.rectMode0 = {0, 0, 640, 480};
    load.rectMode1 = {0, 0, 640, 480};
    for (int projection = 1; projection <= 4; ++projection) {
        SCOPED_TRACE(projection);
        load.chosenProjection = projection;
        Recalculate(load, 0, 1);

        EXPECT_EQ(ProjectToScreen(load, 100, 200, 300), (ScreenPoint{}));
    }
    // ScreenToPlan works on the editing view, hence the change to mode 1.
    Recalculate(load, 1, 1);
    EXPECT_EQ(ScreenToPlan(load, 320, 240), (ScreenPoint{}));
}

} // namespace
