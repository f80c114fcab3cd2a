/*
 * Checks that the models in the scene keep the right numbers when products are deleted, moved or
 * rebuilt. A model is found by a key that carries its product number, such as nqInputBox2 or
 * nqBuild4Pb, and outer() returns 0 once no model has that key. Numbers in keys and in the delete
 * and move calls count from 1, whereas the product records and the build calls count from 0, so
 * BuildProductModel(3) makes nqInputBox4.
 */
#include "plannerfixture.h"

#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/productdelete.h"
#include "planner/productmodels.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

using namespace planner;
using namespace common;

class ProductDeleteTest : public PlannerTest {
protected:
    // Products 1 and 2 boxes, 3 a cylinder, 4 a layered load on a block base.
    void buildFour()
    {
        setProductCount(4);
        setProduct(0, 0, 100, 100, 100);
        setProduct(1, 1, 200, 200, 200);
        setProduct(2, 4, 300, 300, 300);
        setProduct(3, 7, 1200, 1000, 1150);
        // The style code has to be in the record before the loop below builds the layered model.
        productRecord(3).setText(loadrecords::ProductRecord::kStyleCode, 20, LayeredStyleCode(7, 10, 5));
        for (int i = 0; i < 4; ++i)
            BuildProductModel(i);
    }
    // The delete command's renumbering of the models behind the deleted one.
    void deleteProduct(int n)
    {
        DeleteProductModel(n, true);
        // Runs upwards so that each target number is already free: with four products, deleting 2
        // moves 3 to 2 and then 4 to 3. The count drops only afterwards, because the loop still
        // needs the old one. The helper itself shifts no product records.
        for (int k = n + 1; k <= ProductCount(); ++k)
            MoveProductModel(k, k - 1);
        --ProductCount();
    }
};

TEST_F(ProductDeleteTest, DeletingTheSecondOfFourRenumbersEveryModelBehindIt)
{
    buildFour();

    deleteProduct(2);

    EXPECT_EQ(GetWordProp(outer("nqInputBox1"), PropProductType), 1);
    // Former product 3, the cylinder: input type 4 appears as 100 in the model. The layered load,
    // type 7, appears as 203 and is now number 3.
    EXPECT_EQ(GetWordProp(outer("nqInputBox2"), PropProductType), 100);
    EXPECT_EQ(GetWordProp(outer("nqInputBox3"), PropProductType), 203);
    EXPECT_EQ(outer("nqInputBox4"), 0);
    for (const char* key : {"nqBuild3", "nqBuild3Pb", "nqBuild3SP1", "nqLayerBlock3"})
        EXPECT_GT(outer(key), 0) << key;
    for (const char* key : {"nqBuild4", "nqBuild4Pb", "nqBuild4SP1", "nqLayerBlock4"})
        EXPECT_EQ(outer(key), 0) << key;
}

TEST_F(ProductDeleteTest, RebuildingALayeredProductLeavesNoStaleParts)
{
    buildFour();
    // Keeps the handle of the first build, because after the rebuild the key no longer leads to
    // it.
    const GkHandle oldBuild = outer("nqBuild4");

    BuildProductModel(3);
    DeleteProductModel(4, false);

    // Deleting by the old handle must fail, which shows that the outer is gone. Had the rebuild
    // left it beside the new one, a single delete by key could have missed one of the two.
    EXPECT_EQ(GkLoadDeleteOuter(oldBuild), GK_BAD_OUTER);
    for (const char* key : {"nqInputBox4", "nqBuild4", "nqBuild4Pb", "nqBuild4SP1", "nqLayerBlock4"})
        EXPECT_EQ(outer(key), 0) << key;
}

TEST_F(ProductDeleteTest, MovedLayerBlockAnswersToItsNewNumber)
{
    buildFour();
    deleteProduct(1);

    // The layered load was number 4 and became 3 when product 1 went. Showing its layers must
    // reach the block under the new key and set its face display to 0.
    ShowProductLayers(3, true);

    EXPECT_EQ(GetWordProp(outer("nqLayerBlock3"), PropShowFaces), 0);
}

TEST_F(ProductDeleteTest, ArrangementGoesWithTheProductButNotWithARebuild)
{
    setProductCount(1);
    setProduct(0, 0, 100, 100, 100);
    BuildBoxProduct(0);
    const GkHandle arrangement = GkLoadNewBoxOuter(currentLoad());
    SetStringProp(arrangement, PropKey, "nqAZQ1");

    // The second build of the same product is the rebuild; the arrangement added by hand has to
    // outlast it and go only with the delete below.
    BuildBoxProduct(0);
    EXPECT_GT(outer("nqAZQ1"), 0);

    DeleteProductModel(1, true);
    EXPECT_EQ(outer("nqAZQ1"), 0);
    EXPECT_EQ(outer("nqInputBox1"), 0);
}

TEST_F(ProductDeleteTest, SlaveLoadMovesLikeAPalletLoad)
{
    for (int n : {1, 2}) {
        const GkHandle product = GkLoadNewBoxOuter(currentLoad());
        SetStringProp(product, PropKey, "nqInputBox" + std::to_string(n));
        // The type is set directly on bare outers, so no product record or model build is
        // involved.
        SetWordProp(product, PropProductType, 401);
    }
    const GkHandle build = GkLoadNewBoxOuter(currentLoad());
    SetStringProp(build, PropKey, "nqBuild2");
    DeleteProductModel(1, true);

    MoveProductModel(2, 1);

    EXPECT_GT(outer("nqInputBox1"), 0);
    // The same handle under the new key: the build is renamed, not made again.
    EXPECT_EQ(outer("nqBuild1"), build);
}

TEST_F(ProductDeleteTest, BuildLayersAreDeletedUpToTheFirstMissingNumber)
{
    // Number 3 is left out, so deletion stops there and layer 4 stays.
    for (int i : {1, 2, 4}) {
        const GkHandle layer = GkLoadNewBoxOuter(currentLoad());
        SetStringProp(layer, PropKey, "nqBuild1Layer" + std::to_string(i));
        SetWordProp(layer, PropLevel, 375);
    }

    DeleteBuildLayers(1);

    EXPECT_EQ(outer("nqBuild1Layer1"), 0);
    EXPECT_EQ(outer("nqBuild1Layer2"), 0);
    EXPECT_GT(outer("nqBuild1Layer4"), 0);
}

TEST_F(ProductDeleteTest, MissingProductIsNeitherDeletedNorMoved)
{
    // There is a build numbered 5 but no nqInputBox5. Without the product's box, neither call may
    // touch the build, so it keeps both its handle and its key.
    const GkHandle other = GkLoadNewBoxOuter(currentLoad());
    SetStringProp(other, PropKey, "nqBuild5");

    DeleteProductModel(5, true);
    MoveProductModel(5, 4);

    EXPECT_EQ(outer("nqBuild5"), other);
}
