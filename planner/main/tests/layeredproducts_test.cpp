#include "plannerfixture.h"

#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <set>

using namespace planner;
using namespace common;

namespace {

int32_t innerZ(GkHandle container, int index)
{
    int32_t x = 0, y = 0, z = 0;
    GkInnerGetPos(GkOuterGetInner(container, index), &x, &y, &z);
    return z;
}

} // namespace

class LayeredProductTest : public PlannerTest {
protected:
    void build(int16_t type, float height, int layers, int perLayer = 10)
    {
        setProductCount(1);
        setProduct(0, type, 1200, 1000, height, 500);
        productRecord(0).setText(loadrecords::ProductRecord::kStyleCode, 20, LayeredStyleCode(type, perLayer, layers));
        BuildLayeredProduct(0);
    }
};

TEST_F(LayeredProductTest, NoBaseSplitsTheWholeHeightIntoLayers)
{
    build(6, 1000, 4);

    const GkHandle block = outer("nqLayerBlock1");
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
    std::set<GkHandle> boards;
    for (int i = 0; i < GkOuterGetNumInners(pallet); ++i) {
        const GkHandle board = GkInnerGetOuter(GkOuterGetInner(pallet, i));
        boards.insert(board);
        EXPECT_EQ(GetStringProp(board, PropKey), "");
    }
    EXPECT_GE(boards.size(), 1u);
    for (int j = 1; j <= 3; ++j)
        for (const char* prefix : {"Board0", "Board1", "Board2"})
            EXPECT_EQ(outer(prefix + std::to_string(j)), 0);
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
    build(7, 100, 4);

    EXPECT_EQ(GetDoubleProp(outer("nqBuild1SP1"), PropHeight), 0);
    EXPECT_EQ(GetDoubleProp(outer("nqLayerBlock1"), PropHeight), 0);
}

TEST_F(LayeredProductTest, StyleCodeGroupsTheCounts)
{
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

    ShowProductLayers(1, true);

    EXPECT_TRUE(ProductLayersShown(1));
    EXPECT_EQ(GetWordProp(outer("nqLayerBlock1"), PropShowFaces), 0);
}
