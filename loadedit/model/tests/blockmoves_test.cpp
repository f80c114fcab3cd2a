// Moving, stretching, sliding and settling a block as a drag and its release do,
// in a plan drawn at one pixel a unit.
#include "loadedit/blockmoves.h"

#include "loadedit/loadmodel.h"
#include "loadedit/recalculate.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::block;

// The editing view of the fixtures (k = 1).
struct Floor {
    Floor() { loadedit::testing::makeEditingView(load, {"000", "200"}); }
    CItemBlock& add(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t z1, int32_t z2, bool round = false)
    {
        // The flag doubles as the index: false takes the first product, true the second, which is
        // the round one of this fixture.
        blocks.push_back(std::make_unique<CItemBlock>(block(x1, x2, y1, y2, z1, z2, load.products[round].get())));
        return *blocks.back();
    }
    CLoadModel load;
    CLayer::BlockList blocks;
};

std::array<int32_t, 3> at(const CItemBlock& b)
{
    return {b.xMin, b.yMin, b.zMin};
}

TEST(MoveBlock, ABoxStopsTouchingWhatItRunsIntoAndAKeptOverlapStays)
{
    struct Row {
        const char* name;
        int32_t obstacleX1, obstacleX2, obstacleY1, dx;
        int32_t endX;
    };
    // In the first row the block would end at 190, 40 inside the obstacle at 150, so it backs off
    // from 90 to 50. In the second its x range, 200 to 300, lies wholly within the obstacle's 150
    // to 350 and it stays there. In the third the floor's length of 1000 leaves 900 as the last
    // place.
    const Row rows[] = {
        {"OverlapOfFortyBacksOff", 150, 250, 0, 90, 50},
        {"WithinTheObstaclesLengthStays", 150, 350, 50, 200, 200},
        {"ClampedToTheArea", 2000, 2100, 0, 5000, 900},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Floor f;
        CItemBlock& a = f.add(0, 100, 0, 100, 0, 100);
        f.add(row.obstacleX1, row.obstacleX2, row.obstacleY1, row.obstacleY1 + 200, 0, 100);
        int32_t dx = row.dx, dy = 0;

        MoveBlock(f.load, f.blocks, a, dx, dy, 0);

        EXPECT_EQ(a.xMin, row.endX);
        EXPECT_EQ(a.xMax, row.endX + 100);
        EXPECT_EQ(a.x, row.endX);
        // The step is handed back as 0 in all three rows, even where the block moved less than was
        // asked.
        EXPECT_EQ(dx, 0);
    }
}

TEST(MoveBlock, ARoundBlockTakesTheLargestHalvedStepThatMeetsNothing)
{
    Floor f;
    CItemBlock& a = f.add(0, 100, 0, 100, 0, 100, true);
    f.add(103, 203, 0, 100, 0, 100);
    int32_t dx = 9, dy = 0;

    // The step is halved in whole numbers, 9 to 4 to 2; at 2 the block ends at 102, just short of
    // the box at 103.
    MoveBlock(f.load, f.blocks, a, dx, dy, 0);

    EXPECT_EQ(a.xMin, 2) << "9 and 4 meet the box, 2 is free";
    EXPECT_EQ(dx, 0);
}

TEST(MoveBlock, ALiftedBlockIsSetOnTheHighestBlockItMeets)
{
    Floor f;
    CItemBlock& a = f.add(0, 100, 0, 100, 0, 100);
    f.add(200, 300, 0, 100, 0, 150);
    f.add(250, 350, 0, 100, 150, 250);
    int32_t dx = 220, dy = 0;

    // At x 220 to 320 the block meets both others, with tops at 150 and 250, and must take the
    // higher one. Unlike the moves along the floor above, this one leaves dx at 220.
    MoveBlock(f.load, f.blocks, a, dx, dy, 1);

    EXPECT_EQ(at(a), (std::array<int32_t, 3>{220, 0, 250}));
    EXPECT_EQ(a.zMax, 350);
    EXPECT_EQ(dx, 220);
}

TEST(DragBlockEdge, StretchingGrowsTheUnitsAndShrinkingStopsAtTheirSizes)
{
    struct Row {
        const char* name;
        int handle;
        int32_t dx;
        int32_t xMin, xMax;
    };
    // A 2 x 1 block of 100-unit items over x 300..500; a neighbour from x 530.
    const Row rows[] = {
        {"LeftHandleInwardStopsAtTheUnitSize", 3, 80, 300, 500},
        {"LeftHandleOutward", 3, -120, 180, 500},
        {"RightHandleOutwardStopsAtTheNeighbour", 4, 50, 300, 530},
        {"RightHandleInwardStopsAtTheUnitSize", 4, -50, 300, 500},
        {"TopHandleIgnoresX", 1, 50, 300, 500},
    };
    // Two items of 100 need a length of 200, which the block already has, so neither handle can
    // move inward. The left handle moves out freely to 180, the right one would reach 550 but
    // stops at the neighbour at 530, and the count stays 2 in each case.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Floor f;
        CItemBlock& a = f.add(300, 500, 0, 100, 0, 100);
        a.countX = 2;
        f.add(530, 630, 0, 100, 0, 100);
        int32_t dx = row.dx, dy = 0;

        DragBlockEdge(f.load, f.blocks, a, dx, dy, row.handle, 100, 100);

        EXPECT_EQ(a.xMin, row.xMin);
        EXPECT_EQ(a.xMax, row.xMax);
        EXPECT_EQ(a.countX, 2);
        EXPECT_EQ(a.x, a.xMin);
    }
}

TEST(SlideOffWeakSupport, ABlockOnACornerSlidesOffItAndOneOnEnoughStays)
{
    struct Row {
        const char* name;
        int32_t ax, ay, side; // the resting block's corner and size
        int32_t supportTop;
        std::array<int32_t, 3> end;
    };
    // The share is the supported part of the base: at 70 the overlap is 30 x 30 of 50 x 50, or 36
    // percent, and the block slides past the corner to the floor; at 60 it is 40 x 40, or 64
    // percent, and it stays. In the last two rows the support lies wholly under the block, and the
    // gap decides: 3 units still count and the block just drops to 97, while with 4 it is moved
    // aside as well.
    const Row rows[] = {
        {"ThirtySixPercentOffTheCorner", 70, 70, 50, 100, {100, 100, 0}},
        {"SixtyFourPercentStays", 60, 60, 50, 100, {60, 60, 100}},
        {"FourUnitsBelowIsNoSupport", 20, 20, 30, 96, {50, 50, 96}},
        {"ThreeUnitsBelowIsSupport", 20, 20, 30, 97, {20, 20, 97}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Floor f;
        f.add(0, 100, 0, 100, 0, row.supportTop);
        CItemBlock& a = f.add(row.ax, row.ax + row.side, row.ay, row.ay + row.side, 100, 100 + row.side);

        SlideOffWeakSupport(f.load, f.blocks, a);

        EXPECT_EQ(at(a), row.end);
        EXPECT_EQ(a.zMax - a.zMin, row.side);
    }
}

TEST(SettleBlock, ABlockComesDownOnTheHighestBlockBelowIt)
{
    Floor f;
    f.add(0, 100, 0, 100, 0, 120);
    f.add(50, 150, 0, 100, 0, 300);
    CItemBlock& a = f.add(80, 180, 0, 100, 500, 600);

    // The block spans x 80 to 180 and lies over both others, so it has to stop at the top of 300
    // and not fall through to 120.
    SettleBlock(f.load, f.blocks, a);

    EXPECT_EQ(at(a), (std::array<int32_t, 3>{80, 0, 300}));
    int32_t rest = 0;
    CItemBlock probe = block(0, 100, 0, 100, 400, 450, f.load.products[0].get());
    // Asked about a single support, the call reports its top through rest and also moves the probe
    // down onto it.
    EXPECT_TRUE(LowestRestOn(probe, *f.blocks[0], 50, rest, 400));
    EXPECT_EQ(rest, 120);
    EXPECT_EQ(probe.zMin, 120);
}

TEST(SettleBlock, AViewWithoutWidthSearchesNoWayAside)
{
    Floor f;
    f.load.rectWidth = 0;
    f.add(0, 100, 0, 100, 0, 100);
    // Half of the block hangs over the edge of its support, yet with rectWidth 0 it must stay
    // exactly where it is.
    CItemBlock& a = f.add(50, 150, 0, 100, 100, 200);

    SettleBlock(f.load, f.blocks, a);

    EXPECT_EQ(at(a), (std::array<int32_t, 3>{50, 0, 100}));
}

} // namespace
