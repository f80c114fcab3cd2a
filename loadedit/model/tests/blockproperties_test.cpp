// Properties of the block edits over seeded random layers of boxes and
// cylinders on several levels: items are neither made nor lost, blocks stay in
// the loading area, below the maximum height and clear of each other.
#include "loadedit/bandgathering.h"
#include "loadedit/blockedits.h"
#include "loadedit/blocklists.h"
#include "loadedit/blockmoves.h"
#include "loadedit/blockqueries.h"

#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::Shape;
using loadedit::testing::shapeOf;

using Item = std::tuple<const CInnerType*, int32_t, int32_t, int32_t>;

std::multiset<Item> itemsOf(const CLayer::BlockList& blocks)
{
    std::multiset<Item> items;
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        const int32_t ux = (b->xMax - b->xMin) / b->countX, uy = (b->yMax - b->yMin) / b->countY;
        const int32_t uz = (b->zMax - b->zMin) / b->countZ;
        for (int32_t i = 0; i < b->countX; ++i)
            for (int32_t j = 0; j < b->countY; ++j)
                for (int32_t k = 0; k < b->countZ; ++k)
                    items.emplace(b->innerType, b->xMin + i * ux, b->yMin + j * uy, b->zMin + k * uz);
    }
    return items;
}

std::vector<Shape> shapesOf(const CLayer::BlockList& blocks)
{
    std::vector<Shape> shapes;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        shapes.push_back(shapeOf(*b));
    return shapes;
}

// A random layer: on each 100-unit floor cell of a 1000 x 500 floor, nothing or a
// stack of one to three like 100-unit items of one of three products (the third
// a cylinder), merged as a read load is.
struct RandomLayer {
    explicit RandomLayer(unsigned seed) : random(seed)
    {
        loadedit::testing::makeEditingView(load, {"000", "000", "200"});
        load.space.maxLoadHeight = 500;
        std::uniform_int_distribution<int> product(0, 3), levels(1, 3);
        for (int32_t x = 0; x < 1000; x += 100)
            for (int32_t y = 0; y < 500; y += 100) {
                const int p = product(random);
                if (p == 3)
                    continue;
                const int n = levels(random);
                for (int k = 0; k < n; ++k)
                    blocks().push_back(std::make_unique<CItemBlock>(
                        block(x, x + 100, y, y + 100, 100 * k, 100 * (k + 1), load.products[std::size_t(p)].get())));
            }
        MergeBlocks(blocks());
    }
    CLayer::BlockList& blocks() { return load.layers[1]->blocks; }
    CItemBlock* pick()
    {
        return blocks()[std::uniform_int_distribution<std::size_t>(0, blocks().size() - 1)(random)].get();
    }
    // A screen point on the block's top face, in the plan at one pixel a unit.
    std::pair<int32_t, int32_t> onTop(const CItemBlock& b)
    {
        const int32_t x = std::uniform_int_distribution<int32_t>(b.xMin, b.xMax - 1)(random);
        const int32_t y = std::uniform_int_distribution<int32_t>(b.yMin + 1, b.yMax)(random);
        return {x, 500 - y};
    }
    // No two blocks collide, none reaches out of the area, and none above the
    // maximum load height when asked.
    bool clear(bool height = true) const
    {
        const CLayer::BlockList& list = load.layers[1]->blocks;
        return !AnyBlocksCollide(list) && !AnyBlockOutsideArea(load, list) &&
               (!height || std::all_of(list.begin(), list.end(), [&](const std::unique_ptr<CItemBlock>& b) {
                   return b->zMax <= load.space.maxLoadHeight;
               }));
    }
    std::mt19937 random;
    CLoadModel load;
};

constexpr unsigned kSeeds = 40;

TEST(BlockProperties, EditsThatRearrangeItemsKeepEveryItemWhereItWas)
{
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        RandomLayer l(seed);
        const std::multiset<Item> items = itemsOf(l.blocks());

        CItemBlock* b = l.pick();
        const auto [px, py] = l.onTop(*b);
        PickItem(l.load, l.blocks(), b, px, py);
        EXPECT_EQ(itemsOf(l.blocks()), items) << "picking";
        CItemBlock* spread = l.pick();
        ASSERT_TRUE(SpreadBlock(l.blocks(), spread, spread->xMax - spread->xMin, spread->yMax - spread->yMin));
        EXPECT_EQ(itemsOf(l.blocks()), items) << "spreading over its own size";
        ASSERT_TRUE(ExplodeBlock(l.blocks(), l.pick()));
        EXPECT_EQ(itemsOf(l.blocks()), items) << "exploding one";
        MergeBlocks(l.blocks());
        const std::vector<Shape> merged = shapesOf(l.blocks());
        EXPECT_EQ(itemsOf(l.blocks()), items) << "merging";
        MergeBlocks(l.blocks());
        EXPECT_EQ(shapesOf(l.blocks()), merged) << "a second merge";
        ExplodeBlocks(l.blocks());
        EXPECT_EQ(itemsOf(l.blocks()), items) << "exploding all";
        // Stacks and rows are made from singles, as a vehicle load inside another is.
        MergeStacks(l.blocks());
        MergeRows(l.blocks());
        EXPECT_EQ(itemsOf(l.blocks()), items) << "stacks and rows";
    }
}

TEST(BlockProperties, GatheringKeepsTheNumberOfItems)
{
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        RandomLayer l(seed);
        const std::size_t count = itemsOf(l.blocks()).size();
        CItemBlock* seedBlock = l.pick();
        if (seedBlock->innerType->style == 200)
            continue;
        const auto [px, py] = l.onTop(*seedBlock);
        const int32_t w = std::uniform_int_distribution<int32_t>(6, 400)(l.random);
        const int32_t h = std::uniform_int_distribution<int32_t>(6, 300)(l.random);

        GatherBand(l.load, l.blocks(), seedBlock, {px, py, px + w, py - h});

        EXPECT_EQ(itemsOf(l.blocks()).size(), count);
        EXPECT_FALSE(AnyBlocksCollide(l.blocks()));
    }
}

// A walking move keeps an overlap its step ends in along a whole side of the
// other block (the restriction check reports it); a lifted block is set clear.
TEST(BlockProperties, MovesDragsAndReleasesKeepBlocksInTheAreaAndALiftedOneClear)
{
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        RandomLayer l(seed);
        std::uniform_int_distribution<int32_t> step(-300, 300);
        for (int round = 0; round < 9; ++round) {
            CItemBlock* b = l.pick();
            int32_t dx = step(l.random), dy = step(l.random);
            if (round % 3 == 2) {
                const int32_t ux = (b->xMax - b->xMin) / b->countX, uy = (b->yMax - b->yMin) / b->countY;
                DragBlockEdge(l.load, l.blocks(), *b, dx, dy, 1 + round % 8, ux, uy);
            } else {
                MoveBlock(l.load, l.blocks(), *b, dx, dy, round % 3);
            }
            const bool lifted = round % 3 == 1 && !FindCollidingBlock(l.blocks(), *b);
            SlideOffWeakSupport(l.load, l.blocks(), *b);

            EXPECT_FALSE(AnyBlockOutsideArea(l.load, l.blocks())) << "round " << round;
            if (lifted) {
                EXPECT_FALSE(FindCollidingBlock(l.blocks(), *b)) << "round " << round;
            }
        }
    }
}

TEST(BlockProperties, TurningBackRestoresAndLevelsStayBelowTheMaximum)
{
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        RandomLayer l(seed);
        CItemBlock* b = l.pick();
        const Shape before = shapeOf(*b);
        const int32_t xMax = b->xMax, yMax = b->yMax, orientation = b->orientation;

        RotateBlock(l.load, *b, 1, 1);
        RotateBlock(l.load, *b, 0, 1);

        EXPECT_EQ(shapeOf(*b), before);
        EXPECT_EQ(b->xMax, xMax);
        EXPECT_EQ(b->yMax, yMax);
        EXPECT_EQ(b->orientation, orientation);
        while (AddStackLevel(l.load, *l.load.layers[1], *l.pick()))
            ;
        EXPECT_TRUE(l.clear());
    }
}

} // namespace
