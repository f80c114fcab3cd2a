// Whole-layer operations: moves by the centring and aligning table, mirrors with
// the items turned by their control face, and the layer stack's copy, reorder,
// new and delete with their refusals.
#include "loadedit/layerops.h"

#include "loadedit/blocklists.h"
#include "loadedit/recalculate.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::SmallLoad;

// A floor 2400 long and 1000 wide; one product 1001 x 100 x 100 units.
struct Floor : SmallLoad {
    // Sizes are given in tens of units: 100.1 becomes 1001 units. The odd length makes the halving
    // in the centring tests leave a remainder.
    Floor()
    {
        load.space.length = 2400;
        load.space.width = 1000;
        type = add("000", 100.1f, 10, 10, 1);
    }
    // Entry 0 is the base, so the default of 1 is the first item layer.
    CLayer& layer(std::size_t i = 1) { return *load.layers[i]; }
    // Recalculates before it measures, so a test can call it straight after a move and get extents
    // that match the new positions.
    BlocksExtent extent(std::size_t i = 1)
    {
        Recalculate(load, 1, 1);
        BlocksExtent e;
        GetBlocksExtent(layer(i).blocks, e);
        return e;
    }
    // Layers 1 to n - 1 of 100 units each (n entries with the base).
    void stack(std::size_t entries)
    {
        // Only ever adds entries; a stack that is already longer keeps its length.
        while (load.layers.size() < entries)
            load.layers.push_back(std::make_unique<CLayer>());
        // Starts at 1 and leaves the base empty. Each layer gets one unit 100 high, so stack(6)
        // has five filled layers and is 500 high.
        for (std::size_t i = 1; i < entries; ++i)
            place(type, 0, 0, 0, 1, i);
        load.currentLayer = int32_t(entries - 1);
    }
    CInnerType* type = nullptr;
};

TEST(LayerMoves, EachOperationMovesTheLayerByItsShift)
{
    struct Row {
        const char* name;
        void (*move)(CLoadModel&, CLayer&);
        int32_t xMin, yMin;
    };
    // The two blocks together span 1001 by 200 units, from (100, 300). Centring along x gives 1399
    // / 2 = 699, the half being dropped. The far ends are 2400 - 1001 = 1399 and 1000 - 200 = 800.
    // An operation along one axis must leave the other at 100 or 300.
    const Row rows[] = {
        {"CentreLayer", CentreLayer, 699, 400}, // (2400 - 1001) / 2 - 100 = 599; (1000 - 200) / 2 - 300
        {"CentreLayerAlong", CentreLayerAlong, 699, 300},
        {"CentreLayerAcross", CentreLayerAcross, 100, 400},
        {"LayerToMinX", LayerToMinX, 0, 300},
        {"LayerToMaxX", LayerToMaxX, 1399, 300},
        {"LayerToMaxY", LayerToMaxY, 100, 800},
        {"LayerToMinY", LayerToMinY, 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Floor f;
        f.place(f.type, 100, 300, 0);
        f.place(f.type, 100, 400, 0);

        row.move(f.load, f.layer());

        const BlocksExtent e = f.extent();
        EXPECT_EQ(e.xMin, row.xMin);
        // The far edges show that both blocks took the same shift and the layer kept its size.
        EXPECT_EQ(e.xMax, row.xMin + 1001);
        EXPECT_EQ(e.yMin, row.yMin);
        EXPECT_EQ(e.yMax, row.yMin + 200);
    }
}

TEST(LayerMoves, TheLeastXIsZeroAfterwardsWhateverTheBlockOrder)
{
    // The least x is the first block in one list and the last in the other, so a result taken from
    // either end of the list would miss zero in one of them.
    for (const std::array<int32_t, 3>& xs : {std::array<int32_t, 3>{0, 1100, 300}, {1100, 300, 50}}) {
        Floor f;
        for (int32_t x : xs)
            f.place(f.type, x, 0, 0);
        f.load.layers.push_back(std::make_unique<CLayer>());

        LayerToMinX(f.load, f.layer());
        Recalculate(f.load, 1, 1);

        EXPECT_EQ(f.layer().xMin, 0);
        EXPECT_EQ(f.layer(2).xMin, 0) << "a layer without blocks";
    }
}

TEST(LayerMoves, CentringAllLayersLeavesTheBase)
{
    Floor f;
    // The base and layer 1 hold the same block at the same place, so only the layer index can
    // explain a different result.
    f.place(f.type, 0, 0, 0, 1, 0);
    f.place(f.type, 0, 0, 0, 1, 1);

    CentreAllLayers(f.load);

    EXPECT_EQ(f.extent(0).xMin, 0);
    EXPECT_EQ(f.extent(1).xMin, 699);
}

TEST(Mirror, EveryCodeOfEveryControlFaceClass)
{
    // Codes 1 to 24 across x for classes 1, 2, 3, then across y.
    const int expected[24][6] = {
        {1, 1, 3, 1, 3, 1},    {2, 4, 2, 2, 2, 4},    {3, 3, 1, 3, 1, 3},    {4, 2, 4, 4, 4, 2},
        {5, 5, 7, 7, 5, 5},    {8, 6, 6, 6, 6, 8},    {7, 7, 5, 5, 7, 7},    {6, 8, 8, 8, 8, 6},
        {11, 9, 9, 9, 11, 9},  {10, 12, 10, 12, 10, 10}, {9, 11, 11, 11, 9, 11}, {12, 10, 12, 10, 12, 12},
        {1, 1, 1, 1, 3, 1},    {2, 4, 2, 2, 2, 2},    {3, 3, 3, 3, 1, 3},    {4, 2, 4, 4, 4, 4},
        {5, 5, 5, 5, 5, 5},    {6, 6, 6, 6, 6, 6},    {7, 7, 7, 7, 7, 7},    {8, 8, 8, 8, 8, 8},
        {9, 9, 9, 9, 11, 9},   {10, 12, 10, 10, 10, 10}, {11, 11, 11, 11, 9, 11}, {12, 10, 12, 12, 12, 12},
    };
    for (int code = 1; code <= 24; ++code) {
        for (int face = 0; face <= 6; ++face) {
            for (bool acrossX : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "code " << code << " face " << face << " x " << acrossX);
                // Faces 4, 5 and 6 share the columns of 1, 2 and 3; face 5, for example, is class
                // 2. Class 0 has no column, and its code stays as it is, even above 12.
                const int faceClass = face > 3 ? face - 3 : face;
                // The first three columns are across x and the next three across y. Code 14 with
                // face 5 across x reads row 13, column 1, which is 4.
                const int want = faceClass == 0 ? code : expected[code - 1][faceClass - 1 + (acrossX ? 0 : 3)];

                EXPECT_EQ(MirroredOrientation(code, face, acrossX), want);
            }
        }
    }
    EXPECT_EQ(MirroredOrientation(14, 5, true), 4);
    EXPECT_EQ(MirroredOrientation(14, 0, true), 14);
}

// The layer's blocks as (x1, x2, y1, y2, orientation), in order: the drawing
// order may change with the blocks' places.
std::vector<std::array<int32_t, 5>> rectangles(const CLayer& layer)
{
    std::vector<std::array<int32_t, 5>> r;
    for (const std::unique_ptr<CItemBlock>& b : layer.blocks)
        r.push_back({b->xMin, b->xMax, b->yMin, b->yMax, b->orientation});
    // Sorting by x1 first makes two lists comparable even when Recalculate has put the blocks in
    // another order.
    std::sort(r.begin(), r.end());
    return r;
}

TEST(Mirror, TwiceAcrossOneAxisGivesBackTheLayer)
{
    // The products cover control faces 1, 2 and 0, and the codes include one that a mirror
    // changes: code 9 with face 2 becomes 11 across y, and 11 becomes 9 again.
    Floor f;
    CInnerType* faced = f.add("000", 30, 20, 10, 2);
    CInnerType* free = f.add("000", 30, 20, 10, 0);
    f.place(f.type, 100, 50, 0, 3);
    f.place(faced, 1500, 600, 0, 9);
    f.place(faced, 1000, 300, 0, 6);
    f.place(free, 1800, 100, 0, 14);
    Recalculate(f.load, 1, 1);
    // Taken after Recalculate, as the later lists are, so that all of them hold extents worked out
    // the same way.
    const auto before = rectangles(f.layer());

    for (auto mirror : {MirrorLayerX, MirrorLayerY}) {
        mirror(f.load, f.layer());
        Recalculate(f.load, 1, 1);
        // Without this check a mirror that did nothing would pass the comparison below.
        EXPECT_NE(rectangles(f.layer()), before);
        mirror(f.load, f.layer());
        Recalculate(f.load, 1, 1);

        EXPECT_EQ(rectangles(f.layer()), before);
    }
}

TEST(Mirror, TheRectangleIsReflectedInTheFloor)
{
    Floor f;
    f.place(f.type, 100, 300, 0);

    MirrorLayerX(f.load, f.layer());

    // The old far edge, 100 + 1001 = 1101, becomes the near edge, so the new x is 1299 and not
    // 2400 - 100. In the same way y becomes 1000 - (300 + 100) = 600.
    EXPECT_EQ(f.layer().blocks[0]->x, 2400 - 1101);
    MirrorLayerY(f.load, f.layer());
    EXPECT_EQ(f.layer().blocks[0]->y, 1000 - 400);
}

TEST(LayerIsUneven, FlatTiersWithinThreeUnits)
{
    struct Row {
        const char* name;
        std::vector<CItemBlock> blocks;
        bool uneven;
    };
    CItemBlock twoHigh = block(0, 100, 0, 100, 0, 200);
    twoHigh.countZ = 2;
    // A difference of 3 between tops still counts as flat and 4 does not. The last row has equal
    // tops and is uneven only because one block starts at z = 1.
    const Row rows[] = {
        {"empty", {}, false},
        {"tops 1000 and 1003", {block(0, 100, 0, 100, 0, 1000), block(100, 200, 0, 100, 0, 1003)}, false},
        {"tops 1000 and 1004", {block(0, 100, 0, 100, 0, 1000), block(100, 200, 0, 100, 0, 1004)}, true},
        {"one block two high", {twoHigh}, true},
        {"a block above the floor", {block(0, 100, 0, 100, 0, 100), block(100, 200, 0, 100, 1, 100)}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLayer::BlockList list;
        for (const CItemBlock& b : row.blocks)
            list.push_back(std::make_unique<CItemBlock>(b));

        EXPECT_EQ(LayerIsUneven(list), row.uneven);
    }
}

TEST(LayerStack, NewLayerStopsAt256EntriesAndAtTheHeightLimit)
{
    Floor f;
    // A limit far above any height here, so that only the count of entries can refuse a layer.
    f.load.space.maxLoadHeight = 1 << 30;
    // Stops one short: the next NewLayer makes entry 256, whose index is 255.
    while (f.load.layers.size() < 255)
        f.load.layers.push_back(std::make_unique<CLayer>());

    EXPECT_TRUE(NewLayer(f.load).done);
    EXPECT_EQ(f.load.currentLayer, 255);
    const LayerEditResult full = NewLayer(f.load);
    EXPECT_FALSE(full.done);
    EXPECT_EQ(full.statusPhrase, 2037);
    EXPECT_EQ(f.load.layers.size(), 256u);

    // CopyLayer refuses a layer without blocks, so the top layer needs one before the copy.
    f.place(f.type, 0, 0, 0, 1, 255);
    EXPECT_TRUE(CopyLayer(f.load, f.layer(255)).done) << "no count check";
    EXPECT_EQ(f.load.layers.size(), 257u);

    Floor low;
    low.stack(6); // 500 units of the 600
    // The stack is exactly 500 high. NewLayer refuses when the height equals the limit and accepts
    // at 501, so the load must be strictly lower than the limit.
    low.load.space.maxLoadHeight = 500;
    EXPECT_EQ(NewLayer(low.load).statusPhrase, 2038);
    low.load.space.maxLoadHeight = 501;
    EXPECT_TRUE(NewLayer(low.load).done);
}

TEST(LayerStack, CopyGoesAboveTheLayerUnlessEmptyOrTooHigh)
{
    Floor f;
    f.stack(4); // 300 units
    // A second block in layer 1 widens it without raising it, and lets the copy be checked for
    // more than one block.
    f.place(f.type, 500, 0, 0, 1, 1);
    f.load.currentLayer = 1;
    // Entry 4 is the empty layer for the first refusal; it adds no height.
    f.load.layers.push_back(std::make_unique<CLayer>());

    const LayerEditResult empty = CopyLayer(f.load, f.layer(4));
    EXPECT_FALSE(empty.done);
    EXPECT_EQ(empty.statusPhrase, 0) << "a plain beep";

    // The copy would make the load 300 + 100 = 400 high. That is refused at 399 and accepted at
    // 400, so here, unlike in NewLayer, reaching the limit is allowed.
    f.load.space.maxLoadHeight = 399;
    EXPECT_EQ(CopyLayer(f.load, f.layer(1)).statusPhrase, 2036);
    EXPECT_EQ(f.load.layers.size(), 5u);

    f.load.space.maxLoadHeight = 400;
    // The layers are held by unique_ptr, so a layer keeps its address when another is inserted,
    // and the pointer tells the source from its copy.
    CLayer* original = &f.layer(1);
    EXPECT_TRUE(CopyLayer(f.load, f.layer(1)).done);
    EXPECT_EQ(f.load.layers.size(), 6u);
    EXPECT_EQ(&f.layer(1), original);
    EXPECT_EQ(f.layer(2).blocks.size(), 2u);
    EXPECT_EQ(f.layer(2).blocks[1]->x, 500);
    // The copied block points to the same product type; the type itself is not duplicated.
    EXPECT_EQ(f.layer(2).blocks[1]->innerType, f.type);
    EXPECT_EQ(f.load.currentLayer, 2);
}

TEST(LayerStack, MovesAndDeleteKeepTheCurrentLayerInTheStack)
{
    Floor f;
    f.stack(5);
    // Pointers follow the layers themselves, since their indexes change as they move.
    CLayer* top = &f.layer(4);
    CLayer* first = &f.layer(1);

    // The current layer is already the top one, so the move does nothing.
    MoveLayerUp(f.load);
    EXPECT_EQ(f.load.currentLayer, 4);
    EXPECT_EQ(&f.layer(4), top);
    f.load.currentLayer = 1;
    // Layer 1 cannot go down, because that would exchange it with the base.
    MoveLayerDown(f.load);
    EXPECT_EQ(f.load.currentLayer, 1);
    EXPECT_EQ(&f.layer(1), first);
    // The current index follows the moved layer, so the MoveLayerDown after it takes the same
    // layer back.
    MoveLayerUp(f.load);
    EXPECT_EQ(f.load.currentLayer, 2);
    EXPECT_EQ(&f.layer(2), first);
    MoveLayerDown(f.load);
    EXPECT_EQ(&f.layer(1), first);

    // Deleting the top entry, 4, leaves nothing at that index, so the current layer drops to 3.
    f.load.currentLayer = 4;
    DeleteLayer(f.load);
    EXPECT_EQ(f.load.layers.size(), 4u);
    EXPECT_EQ(f.load.currentLayer, 3);
    f.load.currentLayer = 1;
    // Two deletions take the four entries to two; the third is refused.
    DeleteLayer(f.load);
    DeleteLayer(f.load);
    EXPECT_EQ(f.load.layers.size(), 2u);
    DeleteLayer(f.load);
    EXPECT_EQ(f.load.layers.size(), 2u) << "the base and one layer stay";
    EXPECT_EQ(f.load.currentLayer, 1);
}

} // namespace
