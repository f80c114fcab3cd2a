/*
 * Checks how a product's type code selects its phrase and its row colour, and how a colour splits
 * into bytes. The product helper builds a bare outer holding only type and face colour, so the
 * colour tests depend on nothing else in the product.
 */
#include "reports/producttext.h"

#include <gtest/gtest.h>

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>

namespace {

class ProductMarks : public reports_testkit::ReportsTest {
protected:
    static GkHandle product(int16_t type, int32_t faceColour)
    {
        const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
        common::SetWordProp(o, common::PropProductType, type);
        GkSetLong(o, common::PropFaceColorB, faceColour);
        return o;
    }
};

TEST_F(ProductMarks, TypeTextsNameEveryKnownCodeAndNoneForTheRest)
{
    struct Case {
        int16_t code;
        const char* text;
    };
    // Codes outside the known set, here 0 and 500, share the fallback phrase P756.
    const Case cases[] = {
        {1, "P787"},    {2, "P788"},    {3, "P789"},    {4, "P2619"},   {100, "P1326"},
        {201, "P2676"}, {202, "P3371"}, {203, "P3372"}, {204, "P3373"}, {301, "P1324"},
        {302, "P1325"}, {400, "P3458"}, {401, "P87"},   {0, "P756"},    {500, "P756"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(reports::ProductTypeText(c.code), c.text);
    }
}

TEST_F(ProductMarks, RowColourIsTheFaceColourForCasesAndWhiteOtherwise)
{
    buildFixture();

    EXPECT_EQ(reports::ProductColour(product(1, 0x123456)), 0x123456);
    EXPECT_EQ(reports::ProductColour(product(301, 0x00FF00)), 0x00FF00);
    // The colour is set on these two products as well, so white comes from the type and not from a
    // missing value. Handle 0 is also accepted and gives white.
    EXPECT_EQ(reports::ProductColour(product(500, 0x123456)), reports::kWhite);
    EXPECT_EQ(reports::ProductColour(product(400, 0x123456)), reports::kWhite);
    EXPECT_EQ(reports::ProductColour(0), reports::kWhite);
}

TEST(ColourByte, SplitsRedGreenBlueAndRefusesWhatIsNoColour)
{
    // Part 1 is the lowest byte, so 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    EXPECT_EQ(reports::GetColourByte(0x123456, 1), 0x56);
    EXPECT_EQ(reports::GetColourByte(0x123456, 2), 0x34);
    EXPECT_EQ(reports::GetColourByte(0x123456, 3), 0x12);
    EXPECT_EQ(reports::GetColourByte(0x123456, 0), -1);
    EXPECT_EQ(reports::GetColourByte(0x123456, 4), -1);
    EXPECT_EQ(reports::GetColourByte(-1, 1), -1);
    // 0x1000000 is one above the largest 24-bit colour; it is refused with -1 and not masked.
    EXPECT_EQ(reports::GetColourByte(0x1000000, 1), -1);
    EXPECT_EQ(reports::GetColourByte(0xFFFFFF, 3), 255);
}

} // namespace
