// Gathering like singles under a rubber band into one block, in a plan drawn at
// one pixel a unit: the plan point (x, y) is the screen point (x, 500 - y).
#include "loadedit/bandgathering.h"

#include "loadedit/blocklists.h"
#include "loadedit/recalculate.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::Shape;
using loadedit::testing::shapeOf;

// An editing view with a block list of its own. The list holds its blocks by unique_ptr, so a
// pointer returned by add stays good while further blocks are added.
struct Band {
    Band() { loadedit::testing::makeEditingView(load, {"000", "000"}); }
    // Adds a row of nx items along x, each 100 long; the width and height stay at one item.
    CItemBlock* add(int32_t x, int32_t y, int32_t z, int32_t nx = 1, int product = 0)
    {
        CItemBlock b = block(x, x + 100 * nx, y, y + 100, z, z + 100, load.products[std::size_t(product)].get());
        b.countX = nx;
        blocks.push_back(std::make_unique<CItemBlock>(b));
        return blocks.back().get();
    }
    // Singles of 100 x 100 x 100 over nx x ny x nz from the origin.
    void grid(int nx, int ny, int nz)
    {
        for (int k = 0; k < nz; ++k)
            for (int i = 0; i < nx; ++i)
                for (int j = 0; j < ny; ++j)
                    add(100 * i, 100 * j, 100 * k);
    }
    CItemBlock* at(int32_t x, int32_t y, int32_t z)
    {
        // Matches the exact lower corner, so a block whose corner has moved is not found and the
        // result is null.
        for (auto& b : blocks)
            if (b->xMin == x && b->yMin == y && b->zMin == z)
                return b.get();
        return nullptr;
    }
    CLoadModel load;
    CLayer::BlockList blocks;
};

TEST(GatherBand, LikeSinglesUnderTheBandBecomeOneBlockAnchoredAtThePressedItem)
{
    struct Row {
        const char* name;
        int nx, ny, nz;
        Shape gathered;
    };
    const Row rows[] = {
        {"ThreeByTwoOnTheFloor", 3, 2, 1, {0, 0, 0, 3, 2, 1}},
        {"ThreeByTwoOnTwoLevels", 3, 2, 2, {0, 0, 0, 3, 2, 2}},
        {"ALoneSingle", 1, 1, 1, {0, 0, 0, 1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Band b;
        b.grid(row.nx, row.ny, row.nz);
        // Pressed on the item of the smallest x and the largest y, at the top.
        CItemBlock* seed = b.at(0, 100 * (row.ny - 1), 100 * (row.nz - 1));

        // The first corner lies on the pressed item. With ny 2 the band runs from screen y 350 to
        // 490, which is plan y 150 down to 10, and x 50 to 280 reaches into all three columns. The
        // gathered shape starts at the origin, although the seed is the item of the largest y on
        // the top level.
        CItemBlock* result = GatherBand(b.load, b.blocks, seed, {50, 450 - 100 * (row.ny - 1), 280, 490});

        ASSERT_EQ(b.blocks.size(), 1u);
        ASSERT_EQ(result, b.blocks.front().get());
        EXPECT_EQ(shapeOf(*result), row.gathered);
        // No item may be lost or doubled: 3 x 2 x 2 singles must still count 12 inside the one
        // block.
        EXPECT_EQ(CountBlockItems(b.blocks), row.nx * row.ny * row.nz);
    }
}

TEST(GatherBand, OtherProductsStayAndABlockOnlyPartlyUnderTheBandIsCut)
{
    Band b;
    CItemBlock* seed = b.add(0, 0, 0, 4);
    b.add(0, 200, 0, 1, 1);

    // The second corner is above the first, so the band arrives upside down. It covers x 50 to 180
    // and plan y 50 to 310: two of the four columns, and the other product as well, which must
    // still be left alone.
    CItemBlock* result = GatherBand(b.load, b.blocks, seed, {50, 450, 180, 190});

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(shapeOf(*result), (Shape{0, 0, 0, 2, 1, 1}));
    // The two gathered items, the two columns cut off at x 200, and the single of the other
    // product: 2 + 2 + 1 = 5 items.
    ASSERT_EQ(b.blocks.size(), 3u);
    EXPECT_EQ(CountBlockItems(b.blocks), 5);
    ASSERT_NE(b.at(0, 200, 0), nullptr);
    EXPECT_EQ(b.at(0, 200, 0)->innerType, b.load.products[1].get());
    ASSERT_NE(b.at(200, 0, 0), nullptr);
    EXPECT_EQ(shapeOf(*b.at(200, 0, 0)), (Shape{200, 0, 0, 2, 1, 1})) << "the columns beyond the band";
}

TEST(GatherBand, ARowLongerThanTheGridIsCutAtThirtyTwoAndNoItemIsLost)
{
    Band b;
    // Forty items of 20 make a row 800 long, and the band to x 900 covers it all. The result takes
    // 32 of them, up to x 640, and the other eight must survive without overlapping it.
    for (int32_t i = 0; i < 40; ++i) {
        CItemBlock single = block(20 * i, 20 * i + 20, 0, 100, 0, 100, b.load.products[0].get());
        b.blocks.push_back(std::make_unique<CItemBlock>(single));
    }
    CItemBlock* seed = b.blocks.front().get();

    CItemBlock* result = GatherBand(b.load, b.blocks, seed, {5, 450, 900, 490});

    ASSERT_NE(result, nullptr);
    EXPECT_EQ(shapeOf(*result), (Shape{0, 0, 0, 32, 1, 1}));
    EXPECT_EQ(CountBlockItems(b.blocks), 40);
    EXPECT_FALSE(AnyBlocksCollide(b.blocks));
}

TEST(GatherBand, NothingHappensOutsideTheEditingView)
{
    Band b;
    b.grid(2, 1, 1);
    CItemBlock* seed = b.blocks.front().get();
    // Leaves the editing view that the fixture set up; the seed then comes back as it was and the
    // two singles stay apart.
    Recalculate(b.load, 0, 1);

    EXPECT_EQ(GatherBand(b.load, b.blocks, seed, {50, 450, 180, 490}), seed);
    EXPECT_EQ(b.blocks.size(), 2u);
}

} // namespace
