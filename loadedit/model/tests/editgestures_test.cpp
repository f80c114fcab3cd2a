// The editing view's gestures run on the model through the block operations:
// Page Up until a level fails, the round block exploded after it, Left and Right
// through the five pivots, Delete of levels and of the whole block, the mouse
// step, and the releases after a handle drag (with and without Ctrl) and after a
// move (sliding, settling and merging all but the selection).
#include "loadedit/editgestures.h"

#include "loadedit/blocklists.h"
#include "loadedit/blockmoves.h"
#include "loadedit/loadmodel.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::Editing;
using loadedit::testing::Shape;
using loadedit::testing::shapeOf;

TEST(EditGestures, PageUpAddsLevelsUntilOneFails)
{
    Editing e;
    CItemBlock* low = e.add(0, 0, 0, 1, 1, 1);
    CItemBlock* full = e.add(500, 0, 0, 1, 1, 6);
    CItemBlock* under = e.add(200, 0, 0, 1, 1, 2);
    e.add(200, 0, 300, 1, 1, 1); // one level free above under

    EXPECT_EQ(AddStackLevels(e.load, e.layer(), *low), 5);
    EXPECT_EQ(low->countZ, 6);
    EXPECT_EQ(low->zMax, 600);
    EXPECT_EQ(AddStackLevels(e.load, e.layer(), *full), 0); // not even one fits: the view beeps
    EXPECT_EQ(full->countZ, 6);
    EXPECT_EQ(AddStackLevels(e.load, e.layer(), *under), 1);
    EXPECT_EQ(under->zMax, 300);
}

TEST(EditGestures, ARoundBlockIsExplodedAfterALevelIsAdded)
{
    Editing e;
    CItemBlock* drums = e.add(0, 0, 0, 2, 1, 1, e.round);
    CItemBlock* boxes = e.add(500, 0, 0, 2, 1, 1);
    AddStackLevels(e.load, e.layer(), *drums);
    AddStackLevels(e.load, e.layer(), *boxes);

    EXPECT_FALSE(ExplodeRoundBlock(e.layer(), boxes));
    EXPECT_TRUE(ExplodeRoundBlock(e.layer(), drums));

    EXPECT_EQ(e.layer().blocks.size(), 13u); // 12 single drums and the box block
    EXPECT_EQ(CountBlockItems(e.layer().blocks), 24);
}

TEST(EditGestures, TurningKeepsTheFirstPivotThatFitsOrNone)
{
    struct Row {
        const char* name;
        int direction;
        bool walled; // a row of boxes along the block's far side
        bool turned;
        Shape end;
    };
    // A 3 x 1 block at the floor's corner: about its centre it would reach below
    // y 0, so the turn stands at pivot 1, its lower left corner kept.
    const Row rows[] = {
        {"RightAtPivotOne", 1, false, true, {0, 0, 0, 1, 3, 1}},
        {"LeftAtPivotOne", 0, false, true, {0, 0, 0, 1, 3, 1}},
        {"NoPivotFitsAndTheBlockStays", 1, true, false, {0, 0, 0, 3, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Editing e;
        CItemBlock* b = e.add(0, 0, 0, 3, 1, 1);
        if (row.walled)
            e.add(0, 100, 0, 10, 1, 1);
        const int before = b->orientation;

        EXPECT_EQ(TurnSelectedBlock(e.load, e.layer(), *b, row.direction), row.turned);

        EXPECT_EQ(shapeOf(*b), row.end);
        EXPECT_EQ(b->orientation != before, row.turned);
        EXPECT_EQ(b->xMax - b->xMin, 100 * row.end.nx);
    }
}

TEST(EditGestures, DeleteTakesLevelsAndTheWholeBlockAtItsHeight)
{
    Editing e;
    CItemBlock* b = e.add(0, 0, 0, 2, 1, 3);

    EXPECT_FALSE(DeleteLevels(e.layer(), *b, 1));
    EXPECT_EQ(b->countZ, 2);
    EXPECT_EQ(b->zMax, 200);
    EXPECT_TRUE(DeleteLevels(e.layer(), *b, 2));
    EXPECT_TRUE(e.layer().blocks.empty());
}

TEST(EditGestures, AMouseStepIsTakenToUnitsAndAMoveClampedTo2000)
{
    Editing e;
    e.load.rectWidth = 500; // the drawing is 1000 wide: two units a pixel

    EXPECT_EQ(PixelsToUnits(e.load, 7), 14);
    EXPECT_EQ(ClampMoveStep(PixelsToUnits(e.load, 1250)), 2000);
    EXPECT_EQ(ClampMoveStep(-2500), -2000);
    EXPECT_EQ(ClampMoveStep(1999), 1999);
    e.load.rectWidth = 0;
    EXPECT_EQ(PixelsToUnits(e.load, 7), 7);
}

TEST(EditGestures, AHandleDragReleasedSpreadsTheItemsOrWithCtrlSetsTheCounts)
{
    struct Row {
        const char* name;
        int handle;
        int32_t dx;
        bool ctrl;
        std::vector<Shape> end;
    };
    // A 2 x 1 block of 100-unit items over x 300..500.
    const Row rows[] = {
        {"RightWithoutCtrlSpreads", 4, 150, false, {{300, 0, 0, 1, 1, 1}, {550, 0, 0, 1, 1, 1}}},
        {"RightWithCtrlCountsKeepTheLeftSide", 4, 150, true, {{300, 0, 0, 3, 1, 1}}},
        {"LeftWithCtrlCountsKeepTheRightSide", 3, -150, true, {{200, 0, 0, 3, 1, 1}}},
        {"LeftWithoutCtrlSpreadsFromTheNewEdge", 3, -150, false, {{150, 0, 0, 1, 1, 1}, {400, 0, 0, 1, 1, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Editing e;
        CItemBlock* b = e.add(300, 0, 0, 2, 1, 1);
        const DragStart start = DragStartOf(*b, row.handle);
        int32_t dx = row.dx, dy = 0;
        DragBlockEdge(e.load, e.layer().blocks, *b, dx, dy, row.handle, start.unitX, start.unitY);

        ReleaseHandleDrag(e.layer(), *b, start, row.ctrl);

        std::vector<Shape> end;
        for (const auto& x : e.layer().blocks)
            end.push_back(shapeOf(*x));
        EXPECT_EQ(end, row.end);
        EXPECT_EQ(CountBlockItems(e.layer().blocks), row.ctrl ? 3 : 2);
        for (const auto& x : e.layer().blocks)
            EXPECT_EQ(x->xMax - x->xMin, 100 * x->countX);
    }
}

TEST(EditGestures, AMoveReleasedSlidesSettlesAndMergesAllButTheSelection)
{
    Editing e;
    e.add(0, 0, 0, 1, 1, 1); // the weak support
    CItemBlock* moved = e.add(70, 70, 100, 1, 1, 1);
    e.add(600, 0, 0, 1, 1, 1);
    e.add(700, 0, 0, 1, 1, 1);

    ReleaseMove(e.load, e.layer(), *moved);

    ASSERT_EQ(e.layer().blocks.size(), 3u);
    EXPECT_EQ(moved->zMin, 0);
    EXPECT_GE(moved->xMin, 100);
    EXPECT_EQ(moved->countX * moved->countY * moved->countZ, 1); // the selection stays apart
    EXPECT_EQ(CountBlockItems(e.layer().blocks), 4);
    bool merged = false;
    for (const auto& b : e.layer().blocks)
        merged = merged || (b->countX == 2 && b->xMin == 600);
    EXPECT_TRUE(merged);
}

} // namespace
