// Binding, oriented sizes and extents, the drawing order, merging, the layer
// split, the overlap repair and the column commands.
#include "loadedit/blocklists.h"
#include "loadedit/drawingorder.h"
#include "loadedit/layersplit.h"
#include "loadedit/orientation.h"
#include "loadedit/recalculate.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::productRecord;

using Load = loadedit::testing::SmallLoad;

// Codes 15 and 24 fall back to 1 and 10 where no control face tells the variants apart. With a
// control face, code 15 is kept.
TEST(Orientation, ProductsWithoutAControlFaceTakeTheBaseOrientationOfTheirRow)
{
    Load l;
    CInnerType* free = l.add("000", 10, 20, 30, 0);
    CInnerType* faced = l.add("000", 10, 20, 30, 1);
    l.place(free, 0, 0, 0, 15);
    l.place(free, 0, 0, 0, 24);
    l.place(faced, 0, 0, 0, 15);

    NormalizeOrientations(l.load.products, l.blocks());

    EXPECT_EQ(l.blocks()[0]->orientation, 1);
    EXPECT_EQ(l.blocks()[1]->orientation, 10);
    EXPECT_EQ(l.blocks()[2]->orientation, 15);
}

TEST(Orientation, ExtentsFollowTheOrientationAndTheViewSide)
{
    Load l;
    CInnerType* t = l.add("000", 10, 20, 30, 1); // 100 x 200 x 300 units
    CItemBlock& b = l.place(t, 0, 0, 0, 9); // H, W, L along x, y, z
    b.countX = 2;

    l.load.viewSide = 3;
    UpdateBlockExtents(l.load, l.blocks());
    // Orientation 9 puts the height of 300 along x, and two of them take 600. Side 3 looks from
    // the other end, so the block at x = 0 lies at the far end of the 1000 long space, from 400 to
    // 1000.
    EXPECT_EQ(b.xMin, 1000 - 600);
    EXPECT_EQ(b.xMax, 1000);
    EXPECT_EQ(b.yMin, 500 - 200);
    EXPECT_EQ(b.zMax, 100);
    l.load.viewSide = 2;
    // From side 2 the first axis is the load's y, with one item of 200, and the second its x, with
    // two items of 300.
    const OrientedSize s = GetOrientedSize(b, b.orientation, 2);
    EXPECT_EQ((std::array{s.countU, s.countV, s.sizeU, s.sizeV}), (std::array{1, 2, 200, 300}));
    // A code above 24 gives a size of zero.
    EXPECT_EQ(GetOrientedSize(b, 25, 1).sizeU, 0);
}

TEST(Orientation, AMergedChildBlockBecomesOneItemOfAWholeBlockType)
{
    Load l;
    CInnerType* t = l.add("000", 10, 20, 30, 1);
    CItemBlock& b = l.place(t, 0, 0, 0, 2); // W, L, H
    b.countX = 3, b.countY = 2, b.countZ = 4;
    UpdateBlockExtents(l.load, l.blocks());
    CLoadModel::TypeList copies;

    CopyInnerTypesFromBlocks(copies, l.blocks());

    // An ASSERT, since copies[0] is read below.
    ASSERT_EQ(copies.size(), 1u);
    // The block now points into copies, so that list must live as long as the block uses the type.
    EXPECT_EQ(b.innerType, copies[0].get());
    EXPECT_EQ((std::array{b.countX, b.countY, b.countZ}), (std::array{1, 1, 1}));
    // Each dimension is multiplied by the count along its own axis. Orientation 2 has the width
    // along x, so 3 * 200 = 600, 2 * 100 = 200 and 4 * 300 = 1200.
    EXPECT_EQ((std::array{copies[0]->width, copies[0]->length, copies[0]->height}), (std::array{600, 200, 1200}));
    EXPECT_EQ(copies[0]->copiedCounts, (std::array<int32_t, 3>{3, 2, 4}));
    EXPECT_EQ(copies[0]->productNumber, 0);
}

// The picture shows the low-x ends, so the cylinder of the larger x centre is the
// farther one and is drawn first.
TEST(DrawingOrder, TheFartherOfTwoOverlappingStandingCylindersIsDrawnFirst)
{
    Load l;
    CInnerType* drum = l.add("200", 30, 30, 30, 1);
    // The drums are 300 across, so their centres are at x = 200 and 250. The nearer one is placed
    // first and the sort has to exchange them. The references stay valid because only the owning
    // pointers change places.
    CItemBlock& near = l.place(drum, 50, 0, 0);
    CItemBlock& far = l.place(drum, 100, 0, 0);
    l.load.projection = 1;
    l.load.viewSide = 1;

    SortBlocksForDrawing(l.load, l.blocks());

    EXPECT_EQ(l.blocks()[0].get(), &far);
    EXPECT_EQ(l.blocks()[1].get(), &near);
}

TEST(DrawingOrder, ASortedListStaysAndAPassCountsItsExchanges)
{
    Load l;
    CInnerType* t = l.add("000", 10, 10, 10, 1);
    // Placed from near to far, the reverse of the drawing order, so the first pass has exchanges
    // to count.
    l.place(t, 0, 0, 0);
    l.place(t, 200, 0, 0);
    l.place(t, 400, 0, 0);
    l.load.projection = 1;

    const int first = SortPass(l.load, l.blocks());
    const std::vector<CItemBlock*> sorted{l.blocks()[0].get(), l.blocks()[1].get(), l.blocks()[2].get()};

    EXPECT_GT(first, 0);
    // A pass that returns 0 means the list is in order, and it must leave the blocks where they
    // are.
    EXPECT_EQ(SortPass(l.load, l.blocks()), 0);
    EXPECT_EQ((std::vector<CItemBlock*>{l.blocks()[0].get(), l.blocks()[1].get(), l.blocks()[2].get()}), sorted);
    EXPECT_EQ(sorted[0]->x, 400); // far (high x) first
    EXPECT_FALSE(BlocksOverlap(*sorted[0], *sorted[1]));
}

// The first two blocks become one of two items. The third lies on it but is one item long, so the
// shapes differ and it stays alone. The pair of group 5 joins, and the two cylinders stay single:
// five blocks holding 2 + 1 + 2 + 1 + 1 = 7 items.
TEST(Merging, LikeNeighboursJoinAndOthersStayApart)
{
    Load l;
    CInnerType* t = l.add("000", 10, 10, 10, 1);
    CInnerType* drum = l.add("200", 10, 10, 10, 1);
    l.place(t, 0, 0, 0);
    l.place(t, 100, 0, 0);
    l.place(t, 0, 0, 100); // on the first, but the first is two long by then
    l.place(t, 300, 0, 0).group = 5;
    l.place(t, 400, 0, 0).group = 5;
    l.place(drum, 0, 200, 0);
    l.place(drum, 100, 200, 0);

    MergeBlocks(l.blocks());

    ASSERT_EQ(l.blocks().size(), 5u);
    EXPECT_EQ((std::array{l.blocks()[0]->countX, l.blocks()[0]->countZ}), (std::array{2, 1}));
    EXPECT_EQ(l.blocks()[2]->countX, 2); // the two of kept value 5
    EXPECT_EQ(l.blocks()[3]->countX, 1); // cylinders never merge
    EXPECT_EQ(CountBlockItems(l.blocks()), 7);
    // Exploding gives each item its own block again, seven in all.
    ExplodeBlocks(l.blocks());
    EXPECT_EQ(l.blocks().size(), 7u);
}

TEST(LayerSplit, APalletLayerAndALayerOnTopBecomeTwoLayers)
{
    Load l;
    CInnerType* tall = l.add("000", 50, 50, 50, 1);
    l.place(tall, 0, 0, 0);
    l.place(tall, 500, 0, 0);
    l.place(tall, 0, 0, 500);

    SplitIntoLayers(l.load);

    // The base counts as one of the three entries.
    ASSERT_EQ(l.load.layers.size(), 3u);
    EXPECT_EQ(l.blocks(1).size(), 2u);
    ASSERT_EQ(l.blocks(2).size(), 1u);
    // Heights are measured from the layer's own floor: the block placed at z = 500 starts at 0
    // once it has its own layer.
    EXPECT_EQ(l.blocks(2)[0]->zMin, 0);
}

// The two blocks on the floor end at 100 and 500, so there is no common level to split at. Even
// the block at z = 900, which touches none of the others, goes into the same layer.
TEST(LayerSplit, UnevenTopsTakeEveryRemainingBlockIntoOneLayer)
{
    Load l;
    CInnerType* low = l.add("000", 10, 10, 10, 1);
    CInnerType* high = l.add("000", 10, 10, 50, 1);
    l.place(low, 0, 0, 0);
    l.place(high, 200, 0, 0);
    l.place(low, 0, 0, 100);
    l.place(low, 0, 0, 900);

    SplitIntoLayers(l.load);

    ASSERT_EQ(l.load.layers.size(), 2u);
    EXPECT_EQ(l.blocks(1).size(), 4u);
}

TEST(OverlapRepair, ASmallOverlapIsPushedApartAndADeepOneStays)
{
    Load l;
    CInnerType* t = l.add("000", 10, 10, 10, 1);
    l.place(t, 0, 0, 0);
    l.place(t, 90, 0, 0); // one scale unit into the first
    l.place(t, 500, 0, 0);
    l.place(t, 550, 50, 50); // 50 units into it on every axis

    RepairOverlaps(l.load, l.blocks());

    // The overlap is 100 - 90 = 10 units, and the second block moves just far enough to touch the
    // first.
    EXPECT_EQ(l.blocks()[1]->x, 100);
    EXPECT_EQ(l.blocks()[1]->xMax, 200);
    EXPECT_EQ(l.blocks()[3]->x, 550);
    // The deep overlap is still there, but it does not count as repairable, so the call returns
    // false.
    EXPECT_FALSE(RepairOneOverlap(l.load, l.blocks()));
}

TEST(OverlapRepair, AChainOfSmallOverlapsIsPushedApartInTurn)
{
    Load l;
    CInnerType* t = l.add("000", 10, 10, 10, 1);
    // Three items in a row, each a little into the next: each push makes the next overlap.
    for (int i = 0; i < 3; ++i)
        l.place(t, 95 * i, 0, 0);

    // The items start at 0, 95 and 190. Pushing the second to 100 moves its end to 200 and deepens
    // the next overlap from 5 to 10, which is still small enough to push the third to 200.
    RepairOverlaps(l.load, l.blocks());

    EXPECT_EQ((std::array{l.blocks()[0]->x, l.blocks()[1]->x, l.blocks()[2]->x}), (std::array{0, 100, 200}));
}

TEST(Columns, StacksRiseStrictlyBelowTheMaximumAndShrinkToOneItem)
{
    Load l; // maximum load height 600
    CInnerType* t = l.add("000", 10, 10, 20, 1); // 200 high
    CItemBlock& b = l.place(t, 0, 0, 0);
    b.countX = 2, b.countY = 3;
    UpdateBlockExtents(l.load, l.blocks());

    ColumnsToMax(l.load);

    // The block of 2 by 3 is first broken into six separate stacks, one for each place on the
    // floor.
    ASSERT_EQ(l.blocks().size(), 6u);
    for (const auto& stack : l.blocks())
        EXPECT_EQ(stack->countZ, 2) << "a third item would reach 600 exactly";
    // Each stack goes back to one item of 200 units but stays a block of its own, so six items
    // remain.
    ColumnsToMin(l.load);
    for (const auto& stack : l.blocks())
        EXPECT_EQ(stack->zMax - stack->zMin, 200);
    EXPECT_EQ(CountBlockItems(l.blocks()), 6);
}

} // namespace
