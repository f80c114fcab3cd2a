/*
 * Checks the models built for layered pallet products: layer heights, base weights, style codes
 * and the fitting of a pallet base to a footprint. The fixture's build() enters one product with
 * its counts in the style code and calls BuildLayeredProduct, and the tests then look up the
 * resulting outers by key: nqBuild for the load, nqLayerBlock for the stack, a name ending in SP1
 * for a layer and one ending in Pb for the base. Sizes are read as doubles and positions as whole
 * numbers, so sums of the two are compared with a tolerance of 1 along the footprint.
 */
#include "plannerfixture.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/palletpattern.h"
#include "testsupport/scratchfolder.h"

#include <algorithm>
#include <set>
#include <string>

using namespace planner;
using namespace common;

namespace {

// The height at which the inner with this index, counted from 0, sits in its container. The kernel
// hands back three coordinates, and x and y are dropped.
int32_t innerZ(GkHandle container, int index)
{
    int32_t x = 0, y = 0, z = 0;
    GkInnerGetPos(GkOuterGetInner(container, index), &x, &y, &z);
    return z;
}

// Every board of a fitted pallet base lies inside the base (length x width, the
// base's height), the on-side boards flat in their layer (width upright), and the
// boards reach both edges.
void expectBoardsInsideBase(GkHandle pallet, double length, double width)
{
    const double height = GetDoubleProp(pallet, PropHeight);
    std::set<int16_t> orientations;
    double reachX = 0, reachY = 0;
    for (int i = 0; i < GkOuterGetNumInners(pallet); ++i) {
        const GkHandle inner = GkOuterGetInner(pallet, i);
        const GkHandle board = GkInnerGetOuter(inner);
        // Starts at -1, so a board whose orientation was not filled in would end up in the set and
        // fail the check at the end.
        int16_t o = -1;
        GkInnerGetOrientation(inner, &o);
        orientations.insert(o);
        const double l = GetDoubleProp(board, PropLength), w = GetDoubleProp(board, PropWidth),
                     h = GetDoubleProp(board, PropHeight);
        // 0 as it stands, 1 turned flat, 12 on its side (width upright, height along y).
        const double ex = o == 1 ? w : l, ey = o == 1 ? l : o == 12 ? h : w, ez = o == 12 ? w : h;
        int32_t x = 0, y = 0, z = 0;
        GkInnerGetPos(inner, &x, &y, &z);
        SCOPED_TRACE("board " + std::to_string(i) + " orientation " + std::to_string(o));
        EXPECT_GE(std::min({x, y, z}), 0);
        // Allows 1 for the rounding of positions to whole numbers. The height below gets no such
        // allowance.
        EXPECT_LE(x + ex, length + 1);
        EXPECT_LE(y + ey, width + 1);
        EXPECT_LE(z + ez, height);
        reachX = std::max(reachX, x + ex);
        reachY = std::max(reachY, y + ey);
    }
    // Staying inside is not enough, as boards huddled in one corner would pass. The furthest ends
    // must also meet the length and the width.
    EXPECT_NEAR(reachX, length, 1);
    EXPECT_NEAR(reachY, width, 1);
    // Both turns must occur and no other, so a base without on-side boards fails too.
    EXPECT_EQ(orientations, (std::set<int16_t>{0, 12}));
}

} // namespace

class LayeredProductTest : public PlannerTest {
protected:
    void build(int16_t type, float height, int layers, int perLayer = 10)
    {
        setProductCount(1);
        setProduct(0, type, 1200, 1000, height, 500);
        // The counts go in through the style code only. BuildLayeredProduct reads them from there
        // and fills the shape record, so the code has to be set before the call.
        productRecord(0).setText(loadrecords::ProductRecord::kStyleCode, 20, LayeredStyleCode(type, perLayer, layers));
        BuildLayeredProduct(0);
    }
};

TEST_F(LayeredProductTest, NoBaseSplitsTheWholeHeightIntoLayers)
{
    build(6, 1000, 4);

    const GkHandle block = outer("nqLayerBlock1");
    // 1000 over 4 layers gives 250 each, so the fourth layer begins at 3 x 250 = 750.
    EXPECT_EQ(GetDoubleProp(outer("nqBuild1SP1"), PropHeight), 250);
    EXPECT_EQ(GetDoubleProp(block, PropHeight), 1000);
    EXPECT_EQ(innerZ(outer("nqBuild1"), 0), 0);
    ASSERT_EQ(GkOuterGetNumInners(block), 4);
    EXPECT_EQ(innerZ(block, 3), 750);
    EXPECT_EQ(outer("nqBuild1Pb"), 0);
    EXPECT_EQ(GetWordProp(outer("nqInputBox1"), PropProductType), 202);
}

TEST_F(LayeredProductTest, BlockBaseLiftsTheLayerBlock)
{
    build(7, 1150, 5);

    // The block base takes 150 of the 1150, and the remaining 1000 over 5 layers gives 200.
    EXPECT_EQ(GetDoubleProp(outer("nqBuild1SP1"), PropHeight), 200);
    EXPECT_EQ(innerZ(outer("nqBuild1"), 1), 150);
    EXPECT_EQ(GetDoubleProp(outer("nqBuild1Pb"), PropWeight), 25);
    EXPECT_EQ(shapeRecord(0).LayersPerLoad, 5);
    EXPECT_EQ(shapeRecord(0).ProductsPerLayer, 10);
}

TEST_F(LayeredProductTest, DefaultPalletWeightsByTypeAndUnits)
{
    build(8, 500, 2);
    EXPECT_EQ(GetDoubleProp(outer("nqBuild1Pb"), PropWeight), 1);

    build(5, 1500, 3);
    EXPECT_EQ(GetDoubleProp(outer("nqBuild1Pb"), PropWeight), 25);

    // Weights and sizes are in inch units from here, so the same pallet type gets 50 where it got
    // 25 in metric.
    SetProgramUnits(1);
    build(5, 60, 3);
    EXPECT_EQ(GetDoubleProp(outer("nqBuild1Pb"), PropWeight), 50);
}

TEST_F(LayeredProductTest, PalletBaseIsFittedWithOneOuterPerBoardAndTurn)
{
    build(5, 1500, 3);

    const GkHandle pallet = outer("nqBuild1Pb");
    ASSERT_GT(pallet, 0);
    EXPECT_EQ(GetDoubleProp(pallet, PropLength), 1200);
    EXPECT_EQ(GetDoubleProp(pallet, PropWidth), 1000);
    // A set, because several inners may share one board outer.
    std::set<GkHandle> boards;
    for (int i = 0; i < GkOuterGetNumInners(pallet); ++i) {
        const GkHandle board = GkInnerGetOuter(GkOuterGetInner(pallet, i));
        boards.insert(board);
        EXPECT_EQ(GetStringProp(board, PropKey), "");
    }
    EXPECT_GE(boards.size(), 1u);
    // Tries the nine keys Board01 to Board23. The boards used in the fitting must have lost their
    // keys, or a later lookup by key could find them.
    for (int j = 1; j <= 3; ++j)
        for (const char* prefix : {"Board0", "Board1", "Board2"})
            EXPECT_EQ(outer(prefix + std::to_string(j)), 0);
}

// The shipped pallet, fitted to footprints larger and smaller than its own, keeps every
// board inside the base: on-side boards lie flat in their layer (width upright), none
// stands out of the base's height or past its edges, and the boards reach both edges.
TEST_F(LayeredProductTest, FittedPalletBoardsStayInsideTheBase)
{
    struct Case {
        float length, width;
    };
    for (const Case c : {Case{1200, 1000}, Case{600, 400}, Case{1500, 1200}}) {
        SCOPED_TRACE(std::to_string(c.length) + " x " + std::to_string(c.width));
        setProductCount(1);
        setProduct(0, 5, c.length, c.width, 1500, 500);
        productRecord(0).setText(loadrecords::ProductRecord::kStyleCode, 20, LayeredStyleCode(5, 10, 3));
        BuildLayeredProduct(0);

        const GkHandle pallet = outer("nqBuild1Pb");
        ASSERT_GT(pallet, 0);
        // The height stays 144 for every footprint: fitting scales length and width only.
        EXPECT_EQ(GetDoubleProp(pallet, PropHeight), 144);
        expectBoardsInsideBase(pallet, c.length, c.width);
    }
}

// The example analysis's pallet load is saved with its fitted base: its boards lie
// inside the base as a fresh fit lays them.
TEST_F(LayeredProductTest, TheShippedExamplesPalletBoardsStayInsideTheBase)
{
    ASSERT_TRUE(OpenInputData((sourceDir() / "data/site/examples/example.NLF").string()));

    const GkHandle pallet = outer("nqBuild3Pb");

    ASSERT_GT(pallet, 0);
    expectBoardsInsideBase(pallet, 1200, 800);
}

// A pallet whose boards stand plain, turned and on their side: each turn gets its own
// scaled clone of the board, and no keyed leftover remains.
TEST_F(LayeredProductTest, FittingScalesEachTurnOfABoardOnItsOwnAxes)
{
    platform::pallet::PalletPattern pattern;
    pattern.layers = {{1, 0}, {1, platform::pallet::kKindOnSide}, {1, 0}};
    pattern.heights = {0, 20, 220, 240};
    // One board in each layer: plain, on its side, and in the third layer turned flat. The middle
    // layer is 200 high, from 20 to 220, because the board's width of 200 stands upright there.
    pattern.parts = {{2, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    pattern.types = {{1000, 200, 20}};
    testsupport::ScratchFolder folder("palletfit");
    folder.write("fit.PA4", *platform::pallet::formatPalletPattern(pattern, false));
    const GkHandle pallet = GkLoadNewPalletOuter(currentLoad(), folder.file("fit.PA4").c_str(), 0);
    ASSERT_GT(pallet, 0);

    FitPalletToFootprint(pallet, 500, 2000); // sx = 0.5, sy = 2

    struct Expected {
        int16_t orientation;
        double length, width, height;
    };
    // The factor follows the axis each side lies on. Plain: 1000 x 0.5 and 200 x 2. On its side:
    // the upright width stays 200 and the height along y becomes 20 x 2 = 40. Turned: the length
    // lies along y, 1000 x 2, and the width along x, 200 x 0.5.
    const Expected rows[] = {{0, 500, 400, 20}, {12, 500, 200, 40}, {1, 2000, 100, 20}};
    ASSERT_EQ(GkOuterGetNumInners(pallet), 3);
    for (int i = 0; i < 3; ++i) {
        // Taken by sequence and not by index, so that the rows match the order of the layers.
        const GkHandle inner = GkOuterGetInnerBySequence(pallet, static_cast<int16_t>(i));
        const GkHandle board = GkInnerGetOuter(inner);
        int16_t o = -1;
        GkInnerGetOrientation(inner, &o);
        EXPECT_EQ(o, rows[i].orientation);
        EXPECT_EQ(GetDoubleProp(board, PropLength), rows[i].length) << i;
        EXPECT_EQ(GetDoubleProp(board, PropWidth), rows[i].width) << i;
        EXPECT_EQ(GetDoubleProp(board, PropHeight), rows[i].height) << i;
    }
    for (const char* prefix : {"Board01", "Board11", "Board21"})
        EXPECT_EQ(outer(prefix), 0);
}

TEST_F(LayeredProductTest, NoLayersGiveABuildWithoutBlock)
{
    build(7, 1000, 0);

    EXPECT_GT(outer("nqBuild1"), 0);
    EXPECT_EQ(outer("nqLayerBlock1"), 0);
    EXPECT_EQ(outer("nqBuild1SP1"), 0);
}

TEST_F(LayeredProductTest, HeightNotAboveTheBaseLeavesLayersFlat)
{
    // A height of 100 is less than the base of 150. Dividing the rest would give -50 / 4 = -12.5,
    // so the layer height is held at 0.
    build(7, 100, 4);

    EXPECT_EQ(GetDoubleProp(outer("nqBuild1SP1"), PropHeight), 0);
    EXPECT_EQ(GetDoubleProp(outer("nqLayerBlock1"), PropHeight), 0);
}

TEST_F(LayeredProductTest, StyleCodeGroupsTheCounts)
{
    // In these codes the third character is the type less 5, followed by three digits for the
    // products in a layer and three for the layers. Here that is 0, 012 and 005, and the layer
    // count comes again further on.
    EXPECT_EQ(LayeredStyleCode(5, 12, 5), "30001200500000510010");
    EXPECT_EQ(LayeredStyleCode(8, 3, 14), "30300301400001430010");
    setProductCount(1);
    shapeRecord(0).ProductType = 6;
    shapeRecord(0).ProductsPerLayer = 7;
    shapeRecord(0).LayersPerLoad = 2;

    BuildProductStyleCode();

    EXPECT_EQ(productRecord(0).styleCode(), "30100700200000200010");
    EXPECT_EQ(productRecord(0).integer(loadrecords::ProductRecord::kRecordKind), 4);
}

TEST_F(LayeredProductTest, ShowingLayersOpensTheBlock)
{
    build(6, 1000, 4);
    EXPECT_FALSE(ProductLayersShown(1));
    EXPECT_EQ(GetWordProp(outer("nqLayerBlock1"), PropShowFaces), 1);

    // Takes the product number from 1, not the index. Showing the layers means switching off the
    // faces of the block around them.
    ShowProductLayers(1, true);

    EXPECT_TRUE(ProductLayersShown(1));
    EXPECT_EQ(GetWordProp(outer("nqLayerBlock1"), PropShowFaces), 0);
}
