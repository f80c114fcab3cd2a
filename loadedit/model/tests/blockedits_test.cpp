// Editing one layer's blocks as the editing view's gestures do, with screen
// points of a plan drawn at one pixel a unit: picking, exploding, spreading,
// adding levels, turning, the shown count, and the hit tests and queries.
#include "loadedit/blockedits.h"
#include "loadedit/blockqueries.h"

#include "loadedit/blocklists.h"
#include "loadedit/loadmodel.h"
#include "loadedit/projection.h"
#include "loadedit/recalculate.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::Editing;
using loadedit::testing::Shape;
using loadedit::testing::shapeOf;

TEST(BlockEdits, PickingTheLeftTopItemLeavesTheLowerLevelTheRightItemAndThePickedOneLast)
{
    Editing e;
    CItemBlock* b = e.add(0, 0, 0, 2, 1, 2);

    // Screen (50, 450) is plan (50, 50), in the left column, where the upper item is met first.
    // Taking it out of the 2 x 1 x 2 block splits the rest into the full lower level and the item
    // to its right, so the four items end up in three blocks.
    CItemBlock* picked = PickItem(e.load, e.blocks(), b, 50, 450);

    ASSERT_EQ(e.blocks().size(), 3u);
    EXPECT_EQ(picked, e.blocks().back().get());
    EXPECT_EQ(shapeOf(*picked), (Shape{0, 0, 100, 1, 1, 1}));
    EXPECT_EQ(shapeOf(*e.blocks()[0]), (Shape{0, 0, 0, 2, 1, 1}));
    EXPECT_EQ(shapeOf(*e.blocks()[1]), (Shape{100, 0, 100, 1, 1, 1}));
    EXPECT_EQ(CountBlockItems(e.blocks()), 4);
}

TEST(BlockEdits, ExplodingOrSpreadingABlockOfAnotherListChangesNothing)
{
    Editing e;
    CItemBlock* b = e.add(0, 0, 0, 2, 1, 2);
    // An equal copy that is not in the list: the functions must go by the block's address, not by
    // its values.
    CItemBlock stranger = *b;

    EXPECT_FALSE(ExplodeBlock(e.blocks(), &stranger));
    EXPECT_FALSE(SpreadBlock(e.blocks(), &stranger, 400, 100));
    ASSERT_EQ(e.blocks().size(), 1u);

    // Two items of 100 spread over a length of 400 leave a gap of 200, so the second column starts
    // at 300. The new singles are listed column by column, from the bottom up.
    ASSERT_TRUE(SpreadBlock(e.blocks(), b, 400, 100));
    ASSERT_EQ(e.blocks().size(), 4u);
    EXPECT_EQ(shapeOf(*e.blocks()[0]), (Shape{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(shapeOf(*e.blocks()[1]), (Shape{0, 0, 100, 1, 1, 1}));
    EXPECT_EQ(shapeOf(*e.blocks()[2]), (Shape{300, 0, 0, 1, 1, 1})) << "the gap of 200 between the two";
}

TEST(BlockEdits, ALevelIsAddedOnlyBelowTheMaximumHeightAndClearOfOtherBlocks)
{
    Editing e;
    CItemBlock* b = e.add(0, 0, 0, 1, 1, 5);
    CItemBlock* overhead = e.add(300, 0, 350, 1, 1, 1);
    CItemBlock* under = e.add(300, 0, 0, 1, 1, 3);

    // Five levels of 100 grow to exactly 600, which is allowed; a refused call must leave the
    // block as it was.
    EXPECT_TRUE(AddStackLevel(e.load, *e.load.layers[1], *b));
    EXPECT_FALSE(AddStackLevel(e.load, *e.load.layers[1], *b)) << "700 above the 600 allowed";
    EXPECT_EQ(shapeOf(*b), (Shape{0, 0, 0, 1, 1, 6}));
    EXPECT_EQ(b->zMax, 600);
    // A fourth level would reach 400, but the block overhead starts at 350.
    EXPECT_FALSE(AddStackLevel(e.load, *e.load.layers[1], *under)) << "into the block above";
    EXPECT_EQ(under->zMax, 300);
    (void)overhead;
}

TEST(BlockEdits, TurningKeepsThePivotAndTurnsWithinTheGroupOfFour)
{
    struct Row {
        int pivot;
        int32_t x1, y1, x2, y2;
    };
    // A 3 x 1 block over x 100..400, y 100..150 turned to 1 x 3.
    const Row rows[] = {{0, 225, -25, 275, 275},
                        {1, 100, 100, 150, 400},
                        {2, 100, -150, 150, 150},
                        {3, 350, 100, 400, 400},
                        {4, 350, -150, 400, 150}};
    // The turned block is 50 by 300. Pivot 0 keeps the centre (250, 125), so x runs from 225 to
    // 275 and y from -25 to 275. Pivots 1 to 4 keep the corners (100, 100), (100, 150), (400, 100)
    // and (400, 150). Negative results show that turning does not push the block back onto the
    // floor.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pivot);
        Editing e;
        CItemBlock b = block(100, 400, 100, 150, 0, 100, e.box);
        b.countX = 3;

        RotateBlock(e.load, b, 1, row.pivot);

        EXPECT_EQ(b.orientation, 2);
        EXPECT_EQ(b.countX, 1);
        EXPECT_EQ(b.countY, 3);
        EXPECT_EQ((std::array<int32_t, 4>{b.xMin, b.yMin, b.xMax, b.yMax}),
                  (std::array<int32_t, 4>{row.x1, row.y1, row.x2, row.y2}));
        EXPECT_EQ((std::array<int32_t, 2>{b.x, b.y}), (std::array<int32_t, 2>{row.x1, row.y1}));
    }
    Editing e;
    CItemBlock b = block(0, 100, 0, 100, 0, 100, e.box, 21);
    // A third argument of 0 steps to the previous code and wraps within the group, where 1 above
    // stepped from 1 to 2.
    RotateBlock(e.load, b, 0, 1);
    EXPECT_EQ(b.orientation, 24) << "the previous code of the group 21 to 24";
    Recalculate(e.load, 0, 1);
    RotateBlock(e.load, b, 0, 1);
    EXPECT_EQ(b.orientation, 24) << "nothing outside the editing view";
}

TEST(BlockEdits, TheShownCountSnapsToBlockBoundaries)
{
    struct Row {
        int32_t before;
        int64_t request;
        int32_t shown;
    };
    // Blocks of 4 and 6 items: boundaries 1, 5 and 11.
    const Row rows[] = {{0, 7, 11}, {11, 7, 5}, {0, 50, 10}, {0, 5, 5},   {3, -1, 10},
                        {3, -2, 0}, {3, -3, 4}, {9, -3, 9},  {3, -4, 0}, {3, 0, 0}};
    // A request of 7 falls inside the second block, so the direction decides: coming from 0 it
    // goes up to 11, coming from 11 it goes down to 5. A request of 50 is held at the total of 10.
    // Among the negative requests, -1 shows all items, and -2 and -4 end at 0 from a count of 3,
    // while -3 goes from 3 to 4 but leaves 9 as it is.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.before) + " asked " + std::to_string(row.request));
        Editing e;
        e.add(0, 0, 0, 2, 2, 1);
        e.add(300, 0, 0, 3, 2, 1);
        e.load.shownItemCount = row.before;

        // The return value is the count before the change, not the new one.
        EXPECT_EQ(SetShownItemCount(e.load, row.request), row.before);

        EXPECT_EQ(e.load.shownItemCount, row.shown);
    }
}

TEST(BlockQueries, TheHitIsTheHighestTopAndOfEqualTopsTheOneNearerTheHead)
{
    Editing e;
    CItemBlock* low = e.add(0, 0, 0, 1, 1, 1);
    CItemBlock* high = e.add(0, 0, 100, 1, 1, 1);
    CItemBlock* first = e.add(500, 0, 0, 2, 1, 1);
    e.add(550, 0, 0, 1, 1, 1);

    EXPECT_EQ(HitTestBlock(e.load, e.blocks(), 50, 450), high);
    // With the two exchanged the higher one is still hit, so list order does not matter while the
    // tops differ.
    std::swap(e.blocks()[0], e.blocks()[1]);
    EXPECT_EQ(HitTestBlock(e.load, e.blocks(), 50, 450), high);
    // Both blocks at x 600 have their top at 100, so here the one added first wins.
    EXPECT_EQ(HitTestBlock(e.load, e.blocks(), 600, 450), first);
    EXPECT_EQ(HitTestBlock(e.load, e.blocks(), 900, 450), nullptr);
    // The far edge at 1000 still belongs to the floor; 1001 does not.
    EXPECT_TRUE(PointInFloor(e.load, 1000, 0));
    EXPECT_FALSE(PointInFloor(e.load, 1001, 10));
    (void)low;
}

TEST(BlockQueries, ACollidingBlockIsFoundWithHowFarItReachesIn)
{
    struct Row {
        const char* name;
        int32_t ax, bx, ay;
        bool found;
        int32_t penX, penY;
    };
    // The sign tells the side: a block over 0 to 100 reaches 40 into one starting at 60, while one
    // starting at 100 reaches -20 into one ending at 120. Equal y ranges give 0 for y, and blocks
    // that merely touch do not collide.
    const Row rows[] = {
        {"FromBelowX", 0, 60, 0, true, 40, 0},
        {"FromAboveX", 100, 20, 0, true, -20, 0},
        {"FromBelowXAndY", 0, 60, 30, true, 40, -70},
        {"Touching", 0, 100, 0, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Editing e;
        CItemBlock* b = e.add(row.bx, 0, 0, 1, 1, 1);
        CItemBlock* a = e.add(row.ax, row.ay, 0, 1, 1, 1);
        // Started at 9 to prove that both values are written, also when nothing is found.
        int32_t penX = 9, penY = 9;

        EXPECT_EQ(FindCollidingBlock(e.blocks(), *a, &penX, &penY), row.found ? b : nullptr);

        EXPECT_EQ(penX, row.penX);
        EXPECT_EQ(penY, row.penY);
        EXPECT_EQ(HasBlockAbove(e.blocks(), *a), row.found);
    }
    Editing e;
    e.add(950, 0, 0, 1, 1, 1);
    EXPECT_TRUE(AnyBlockOutsideArea(e.load, e.blocks()));
    // Moved back to x 900 to 1000: a block flush with the edge of the area is not outside it.
    e.blocks().back()->xMin -= 50, e.blocks().back()->xMax -= 50;
    EXPECT_FALSE(AnyBlockOutsideArea(e.load, e.blocks()));
}

} // namespace
