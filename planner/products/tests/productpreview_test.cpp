// Rebuilding a product for the dialog's preview: the image on the old outer is
// kept, an exported outer is reused, script types go through their scripts.

#include "products/productpreview.h"

#include "plannerfixture.h"

#include "planner/inputrecords.h"
#include "planner/productkeys.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include <fstream>

using namespace products;

// Each test starts with one product, index 0 with key number 1, and a folder holding a picture
// file and a .dsh file that names it as FaceA.
class ProductPreviewTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        planner::SetProgramUnits(0);
        setProductCount(1);
        planner::CurrentProductIndex() = 0;
        const std::string images = root().string() + "/images/";
        std::filesystem::create_directories(images);
        // These bytes are plain text, so no test here can depend on the picture being decoded.
        std::ofstream(images + "box.png") << "not a real picture";
        std::ofstream(images + "Crate.dsh") << "[DSH]\r\nVersion=1\r\nFaceA=box.png\r\n";
        IwSetDSHDir(images.c_str());
    }
    void TearDown() override
    {
        // The folder is set through a call that takes no load or handle, so it is reset here
        // rather than left for the next test.
        IwSetDSHDir(nullptr);
        PlannerTest::TearDown();
    }
    static GkHandle productOuter() { return common::FindOuterByKey(planner::ProductKey(1)); }
    // The outers keyed as product 1, counted by taking them away one by one.
    static int outersOfProduct()
    {
        int count = 0;
        // Each pass deletes the outer it found and searches again, so two outers under the same
        // key count as 2. The limit of 10 ends the loop if a deletion has no effect. Afterwards
        // the product has no outer, so call this last.
        for (GkHandle o = productOuter(); o > 0 && count < 10; o = productOuter(), ++count)
            GkLoadDeleteOuter(o);
        return count;
    }
};

TEST_F(ProductPreviewTest, ARebuildKeepsTheImageOfTheOldOuter)
{
    for (int16_t type : {0, 3, 4}) {
        SCOPED_TRACE(type);
        setProduct(0, type, 400, 300, 200);
        GkHandle before = RebuildProductForPreview(0, type, "");
        ASSERT_EQ(GkOuterSetImageWrap(before, "CRATE.DSH", 2), GK_OK);
        common::SetWordProp(before, common::PropFaceStyle, 4);
        // Image name and face style were put on the outer alone, while this change is in the
        // record. The second rebuild can therefore find those two only on the outer it replaces.
        planner::shapeRecord(0).Colour = 255;

        const GkHandle after = RebuildProductForPreview(0, type, "");

        // A different handle shows that the outer was replaced and not edited, so the two
        // properties below had to be carried over.
        EXPECT_NE(after, before);
        EXPECT_EQ(common::GetStringProp(after, common::PropImageFile), "CRATE.DSH");
        EXPECT_EQ(common::GetWordProp(after, common::PropFaceStyle), 4);
    }
}

TEST_F(ProductPreviewTest, AnExportedBoxOrCylinderKeepsItsOuterAndTakesTheNewSize)
{
    for (int16_t type : {0, 4}) {
        SCOPED_TRACE(type);
        setProduct(0, type, 400, 400, 200);
        const GkHandle first = RebuildProductForPreview(0, type, "");
        // This mark makes the difference to the test above: with it the second rebuild must return
        // the same handle.
        common::SetWordProp(first, common::PropExported, 1);
        setProduct(0, type, 500, 500, 300);

        const GkHandle second = RebuildProductForPreview(0, type, "");

        EXPECT_EQ(second, first);
        EXPECT_DOUBLE_EQ(common::GetDoubleProp(second, common::PropHeight), 300);
        EXPECT_DOUBLE_EQ(common::GetDoubleProp(second, common::PropWidth), 500);
        // Counting rules out a second outer left beside the reused one. It also removes the outer,
        // so type 4 starts without the one of type 0.
        EXPECT_EQ(outersOfProduct(), 1);
    }
}

TEST_F(ProductPreviewTest, AScriptTypeNoScriptListHoldsIsToldAndBuildsNothing)
{
    setProduct(0, 10, 400, 300, 200);

    EXPECT_EQ(RebuildProductForPreview(0, 10, "NoSuchScript"), 0);

    ASSERT_EQ(messages().size(), 1u);
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // test and the rest of the message is free.
    EXPECT_EQ(messages()[0].prompt.rfind(common::GetPhrase(1086) + " ( NoSuchScript ) ", 0), 0u);
    EXPECT_EQ(productOuter(), 0);
}

TEST_F(ProductPreviewTest, PiecesComeFromTheArrangementCounts)
{
    // With no arrangement outer in the load the count is 0, not 1.
    EXPECT_EQ(getNoPieces(1), 0);
    const GkHandle arrangement = GkLoadNewBoxOuter(common::currentLoad());
    // The 1 that ends the key is the product number given to getNoPieces.
    common::SetStringProp(arrangement, common::PropKey, "nqAZQ1");
    common::SetWordProp(arrangement, common::PropArrangementX, 3);
    common::SetWordProp(arrangement, common::PropArrangementY, 2);
    common::SetWordProp(arrangement, common::PropArrangementZ, 2);

    // 3 x 2 x 2 pieces along the three axes make 12.
    EXPECT_EQ(getNoPieces(1), 12);
}
