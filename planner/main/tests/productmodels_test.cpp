/*
 * Builds product models from hand-filled records and reads them back from the geometry kernel, and
 * checks the colour, file name and type code helpers used around them. A typical case sets the
 * product count, fills one product record and its shape record, calls a Build function and then
 * reads properties of the outer found under "nqInputBox1". The records, the unit setting and the
 * collected messages are shared state reached through functions, so a case sets up what it depends
 * on before it builds. Failures are checked by what stays behind: the fallback model, the single
 * message, or the untouched old model.
 */
#include "plannerfixture.h"

#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/productcolours.h"
#include "planner/productmodels.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/shapetemplates.h"

#include <fstream>

using namespace planner;
using namespace common;

class ProductModelTest : public PlannerTest {};

TEST_F(ProductModelTest, ProductWithoutOwnColourTakesThePaletteByIndex)
{
    // With 61 products the last index is 60, and that product must get the colour of product 0
    // again, so the palette repeats.
    setProductCount(61);
    // Only product 2 has a colour of its own, which must win over the palette entry for index 2.
    shapeRecord(2).Colour = 0x123456;

    EXPECT_EQ(ProductPaletteColour(60, 0), ProductPaletteColour(0, 0));
    EXPECT_EQ(ProductPaletteColour(0, 0), 0xffu);
    EXPECT_EQ(ProductPaletteColour(1, 0), 0xff00u);
    EXPECT_EQ(ProductPaletteColour(2, 0), 0x123456u);
    // The expected number is 33023, or 0x80ff: the low byte is 255 and the next one 128.
    EXPECT_EQ(ProductPaletteColour(4, 15), 255u + 256u * 128u);
}

TEST_F(ProductModelTest, BoxProductCarriesCommonSettingsKindAndColour)
{
    setProductCount(1);
    setProduct(0, 1, 400, 300, 200);

    BuildBoxProduct(0);

    const GkHandle box = outer("nqInputBox1");
    EXPECT_EQ(GetWordProp(box, PropLevel), 650);
    // The model does not store the product type itself but its kind: type 1 becomes 2, the same
    // pairing as the second row in KindAndTypeMapsAgree.
    EXPECT_EQ(GetWordProp(box, PropProductType), 2);
    EXPECT_EQ(GetDoubleProp(box, PropLength), 400);
    EXPECT_EQ(GetDoubleProp(box, PropNominalHeight), 200);
    // The face colours have consecutive property ids starting at face A, so an offset of 5 reaches
    // the sixth face.
    EXPECT_EQ(GetLongProp(box, PropFaceColorA + 5), 0xff);
    // The build also writes the colour it chose back into the shape record. 0xff is the palette
    // entry for index 0.
    EXPECT_EQ(shapeRecord(0).Colour, 0xff);
    EXPECT_EQ(GetWordProp(box, PropShowFaceA), 1);
}

TEST_F(ProductModelTest, TrayWallsAreNoHigherThanTheTrayAndItsTopIsOpen)
{
    setProductCount(1);
    setProduct(0, 3, 400, 300, 100);
    // The wall of 150 is higher than the tray of 100, so the build has to cut it down to 100.
    shapeRecord(0).TrayWallMetric = 150;

    BuildBoxProduct(0);

    EXPECT_EQ(GetDoubleProp(outer("nqInputBox1"), PropWallHeight), 100);
    EXPECT_EQ(GetWordProp(outer("nqInputBox1"), PropShowFaceA), 0);
}

TEST_F(ProductModelTest, EnglishCylinderHasItsDiametersInMillimetres)
{
    // Unit setting 1 means the sizes are in inches while the model is in millimetres: 10 x 25.4 =
    // 254, 8 x 25.4 = 203.2 and 20 x 25.4 = 508. The nominal height is the exception and stays at
    // the 20 that was entered.
    SetProgramUnits(1);
    setProductCount(1);
    shapeRecord(0).ProductType = 4;
    SetInputSize(productRecord(0), {10, 8, 20, 5});

    BuildCylinderProduct(0);

    const GkHandle cone = outer("nqInputBox1");
    EXPECT_EQ(GetWordProp(cone, PropProductType), 100);
    EXPECT_DOUBLE_EQ(GetDoubleProp(cone, PropTopDiameter), 254);
    EXPECT_DOUBLE_EQ(GetDoubleProp(cone, PropBottomDiameter), 203.2);
    EXPECT_DOUBLE_EQ(GetDoubleProp(cone, PropHeight), 508);
    EXPECT_DOUBLE_EQ(GetDoubleProp(cone, PropNominalHeight), 20);
}

TEST_F(ProductModelTest, VTrayWithoutWallHeightGetsOneUnitAndAMissingScriptIsReported)
{
    SetProgramUnits(1);
    setProductCount(1);
    // Type 100 becomes kind 301. No wall height is set here, so the model gets one inch, which is
    // 25.4 mm.
    shapeRecord(0).ProductType = 100;
    shapeRecord(0).ShapeScript = "nowhere.nsf";

    BuildTrayProduct(0);

    EXPECT_EQ(GetWordProp(outer("nqInputBox1"), PropProductType), 301);
    EXPECT_DOUBLE_EQ(GetDoubleProp(outer("nqInputBox1"), PropWallHeight), 25.4);
    // The script's name is kept as the description even though the script cannot be found.
    EXPECT_EQ(GetStringProp(outer("nqInputBox1"), PropDescription), "nowhere.nsf");
    ASSERT_EQ(messages().size(), 1u);
}

TEST_F(ProductModelTest, UnknownShapeScriptBuildsAPlainBoxWithOneMessage)
{
    setProductCount(1);
    setProduct(0, 0, 100, 100, 100);

    BuildShapeProduct("missing");

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "Fatal Error ! Shape File ( missing )");
    // Kind 1 is the plain box, the counterpart of product type 0.
    EXPECT_EQ(GetWordProp(outer("nqInputBox1"), PropProductType), 1);
}

TEST_F(ProductModelTest, RebuildReplacesTheWholeModel)
{
    setProductCount(1);
    setProduct(0, 0, 100, 100, 100);
    BuildBoxProduct(0);
    const GkHandle first = outer("nqInputBox1");

    BuildBoxProduct(0);

    EXPECT_NE(outer("nqInputBox1"), first);
    // A different handle alone would not prove that the old model is gone. Deleting it must fail
    // with a bad handle, which shows that the rebuild removed it instead of adding a second model
    // beside it.
    EXPECT_EQ(GkLoadDeleteOuter(first), GK_BAD_OUTER);
}

TEST_F(ProductModelTest, ObjectFileNameGetsOneZqpExtension)
{
    // The file is stored in capitals. A name that differs only in case must still find it and come
    // back in the spelling used on disk, while a name without a match only gets the extension.
    std::ofstream(root() / "private/LOAD7.ZQP") << "x";
    struct Case {
        const char* name;
        const char* given;
        const char* after;
        bool exists;
    };
    const Case cases[] = {
        {"plain name", "LOAD7", "LOAD7.ZQP", true},
        {"upper extension", "LOAD7.ZQP", "LOAD7.ZQP", true},
        {"another case", "load7.zqp", "LOAD7.ZQP", true},
        {"missing", "load8", "load8.ZQP", false},
        {"empty", "", ".ZQP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.given;
        // The name is changed in place, so this call has to come before the comparison of the
        // name.
        EXPECT_EQ(ObjectFileExists(name), c.exists);
        EXPECT_EQ(name, c.after);
    }
}

TEST_F(ProductModelTest, AnObjectFileThatCannotBeAddedKeepsTheProductAndSaysSo)
{
    // The file exists but holds a single letter, so it passes the search by name and fails only
    // when it is loaded.
    std::ofstream(root() / "private/LOAD7.ZQP") << "x";
    setProductCount(1);
    setProduct(0, 0, 100, 100, 100);
    BuildBoxProduct(0);
    const GkHandle model = outer("nqInputBox1");
    std::string name = "LOAD7";

    EXPECT_FALSE(ReplaceProductWithObjectFile(0, name));

    // The same handle means that the old model was not deleted before the new one was known to
    // load.
    EXPECT_EQ(outer("nqInputBox1"), model);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, GetPhrase(4381) + " LOAD7.ZQP " + GetPhrase(9616));
    EXPECT_EQ(messages()[0].title, GetPhrase(1695));
}

TEST_F(ProductModelTest, KindAndTypeMapsAgree)
{
    struct Row {
        int16_t kind, productType, recordKind, fileCode;
    };
    const Row rows[] = {
        {1, 0, 2, 1},      {2, 1, 2, 2},    {3, 2, 2, 3},     {4, 3, 2, 4},   {100, 4, 1, 5},
        {201, 5, 5, 6},    {202, 6, 6, 7},  {203, 7, 7, 8},   {204, 8, 8, 9}, {301, 100, 2, 10},
        {302, 101, 2, 11}, {400, 9, 5, 12}, {401, 10, 5, 13},
    };
    // Each row is followed through the maps in both directions. For kind 100 that is type 4,
    // record kind 1 and file code 5, and file code 5 leads back to type 4.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(KindCodeToProductType(row.kind), row.productType);
        EXPECT_EQ(ProductRecordKind(row.kind), row.recordKind);
        EXPECT_EQ(ProductTypeToFileCode(row.productType), row.fileCode);
        EXPECT_EQ(FileCodeToProductType(row.fileCode), row.productType);
        EXPECT_EQ(productTypeCode(row.kind).productType, row.productType);
    }
    // An unknown kind falls back to type 0, which is also the proper answer for kind 1, so callers
    // cannot tell the two apart by the result. An unknown type gives file code 0, which no row
    // uses.
    EXPECT_EQ(KindCodeToProductType(999), 0);
    EXPECT_EQ(productTypeCode(999).index, 1);
    EXPECT_EQ(FileCodeToProductType(1), 0);
    EXPECT_EQ(ProductTypeToFileCode(55), 0);
}

TEST_F(ProductModelTest, NewProductGetsTheDatabaseDefaults)
{
    setProductCount(3);
    CurrentProductIndex() = 2;

    InitNewProduct();

    const auto& record = productRecord(2);
    // Product indexes start at 0 but the number shown starts at 1, so index 2 reads as 3, padded
    // with a blank to two characters.
    EXPECT_EQ(record.text(loadrecords::ProductRecord::kNumberText, 2), "3 ");
    EXPECT_EQ(record.integer(loadrecords::ProductRecord::kStackRestriction), 9999);
    EXPECT_EQ(record.integer(loadrecords::ProductRecord::kSequence), 1);
    EXPECT_EQ(record.integer(loadrecords::ProductRecord::kOrientCode), 3);
    EXPECT_EQ(shapeRecord(2).Colour, 255 + 256 * 128);
}
