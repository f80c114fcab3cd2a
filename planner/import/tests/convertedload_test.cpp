// The kernel load of a converted NL2 or M file: product outers with their trays,
// cans and bottles, colours, the problem outer, the pallet base by its name, the
// unit load's frame and items, the viewer data.
#include "conversionfixture.h"

#include "palletimport/convertedload.h"
#include "palletimport/filechoice.h"
#include "palletimport/palletloadconversion.h"

#include "common/colours.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/orientation.h"

#include <filesystem>

namespace fs = std::filesystem;
using importkit::PalletRecordFile;
using namespace palletimport;

namespace {

constexpr uint16_t kPlacedCount = common::PropProductPlacedCount;

// One product of the style code and size on a plain base, one item of it.
PalletRecordFile oneTray(const std::string& style, float length, float width, float height, bool metric = true)
{
    // Two products, so that an M file made from this does not count as a file of one product,
    // which has its own colours and viewer data. Only the first product is placed.
    PalletRecordFile f(metric);
    f.product("TRAY", style, length, width, height);
    f.product("OTHER", "000", 100, 100, 100);
    f.pallet("", 1200, 800, 150);
    f.load(1200, 800, 600);
    f.item(1);
    return f;
}

class ConvertedLoadTest : public ConversionTest {
protected:
    // The extension of the name decides which format is written and which conversion runs. A
    // failed assertion ends this helper but not the test that called it, so the checks after it
    // still run.
    void convert(const PalletRecordFile& f, const std::string& name = "pal3.nl2")
    {
        const bool nl2 = SourceKindOf(name) == SourceKind::Nl2;
        useRecords(nl2 ? f.nl2() : f.mFile(), name);
        ASSERT_TRUE(nl2 ? ConvertNl2File() : ConvertMFile()) << lastPrompt();
    }
    static int32_t colour(GkHandle outer, int face)
    {
        return common::GetLongProp(outer, static_cast<uint16_t>(common::PropFaceColorA + face));
    }
};

// The table is checked at indexes 0, 9 and 59. Sixty-two products then show what happens past
// index 59: product 61, index 60, is expected at 255 again, the value of index 0.
TEST_F(ConvertedLoadTest, ProductsTakeTheColourTableByTheirIndex)
{
    EXPECT_EQ(ProductColorByIndex(0), 255u);
    EXPECT_EQ(ProductColorByIndex(9), 16737095u);
    EXPECT_EQ(ProductColorByIndex(59), 16445670u);
    PalletRecordFile f;
    for (int i = 0; i < 62; ++i)
        f.product("P" + std::to_string(i + 1), "000", 100, 100, 100);
    // Only product 62 is placed, yet product 61 is checked as well: an outer and its colour do not
    // depend on an item in the load.
    f.item(62);

    convert(f);

    EXPECT_EQ(colour(find("nqInputboxXY61"), 0), 255);
    // Face 5 is the last of the six, and the colour is also expected in the imported-colour
    // property.
    EXPECT_EQ(colour(find("nqInputboxXY62"), 5), 65280);
    EXPECT_EQ(common::GetLongProp(find("nqInputboxXY62"), common::PropImportedColour), 65280);
}

// With a single product the first face is white and the second red. Adding a second product to the
// same records brings back the index table, where the first product has 255.
TEST_F(ConvertedLoadTest, AnMFileOfOneProductTakesThePerUserColours)
{
    PalletRecordFile one;
    one.product("CASE", "000", 100, 100, 100);
    one.item(1);
    convert(one, "one.M01");
    EXPECT_EQ(static_cast<uint32_t>(colour(find("nqInputboxXY1"), 0)), common::kWhite);
    EXPECT_EQ(static_cast<uint32_t>(colour(find("nqInputboxXY1"), 1)), common::kRed);
    EXPECT_EQ(common::GetWordProp(find("nqInputboxXY1"), common::PropFlag3238), 0);

    one.product("CASE 2", "000", 100, 100, 100);
    convert(one, "two.M02");

    EXPECT_EQ(colour(find("nqInputboxXY1"), 0), 255);
}

// The digits behind "100" are the counts 02, 03 and 01, so the 400 x 300 x 100 tray is divided
// into packs of 200 x 100 x 100, six in number.
TEST_F(ConvertedLoadTest, ABoxTrayHoldsAGridOfPrimaryPacks)
{
    convert(oneTray("100020301", 400, 300, 100));

    const GkHandle tray = find("nqInputboxXY1");
    EXPECT_EQ(common::GetWordProp(tray, common::PropObjectType), 3);
    EXPECT_EQ(common::GetWordProp(tray, common::PropShowFaceA), 0);
    // The tray has one inner, the contents outer, and the packs are inside that.
    const GkHandle contents = itemAt(tray, 0);
    ASSERT_EQ(text(contents, common::PropKey), "nqADP1");
    ASSERT_EQ(GkOuterGetNumInners(contents), 6);
    const GkHandle pack = itemAt(contents, 0);
    EXPECT_EQ(text(pack, common::PropKey), "nqPPDP1");
    EXPECT_EQ(number(pack, common::PropLength), 200);
    EXPECT_EQ(number(pack, common::PropWidth), 100);
    EXPECT_EQ(number(pack, common::PropHeight), 100);
    EXPECT_EQ(common::GetDWordProp(pack, common::PropFaceColorA + 11), 255u);
    // The packs run across the width first and then along the length: y goes 0, 100, 200 before x
    // moves to 200.
    const std::vector<std::vector<int32_t>> want = {{0, 0, 0},   {0, 100, 0},   {0, 200, 0},
                                                    {200, 0, 0}, {200, 100, 0}, {200, 200, 0}};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(positionAt(contents, k), want[static_cast<std::size_t>(k)]) << k;
}

// A tray of more packs than the kernel numbers in one outer, and the trays past the
// file's budget of 200,000 primary packs, stay empty.
TEST_F(ConvertedLoadTest, TraysBeyondTheirBoundsAreLeftEmpty)
{
    PalletRecordFile f;
    // 99 x 99 x 4 is 39,204 packs, more than the 32,767 a 16-bit sequence number can count.
    f.product("HUGE", "100999904", 99, 99, 4);
    // Each of these holds 99 x 99 x 3 = 29,403 packs. Six make 176,418 and stay within the budget;
    // the seventh would bring it to 205,821.
    for (int i = 0; i < 7; ++i)
        f.product("BIG", "100999903", 99, 99, 3);
    f.item(1);

    convert(f);

    EXPECT_EQ(GkOuterGetNumInners(find("nqInputboxXY1")), 0);
    // Product 7 is the sixth BIG tray, since HUGE is product 1. It is still filled, which also
    // shows that the packs of the empty HUGE tray are not counted against the budget.
    EXPECT_EQ(GkOuterGetNumInners(itemAt(find("nqInputboxXY7"), 0)), 29403);
    EXPECT_EQ(GkOuterGetNumInners(find("nqInputboxXY8")), 0);
}

// The wall per cent of the style code on the product's height, in the file's
// units; 1041 in millimetres.
TEST_F(ConvertedLoadTest, TheTrayWallIsItsPercentOfTheHeight)
{
    // The 030 at the end of the style code is 30 per cent, and 30 per cent of 150 is 45. In the
    // English file that is 45 inches, so the value in millimetres is 45 x 25.4 = 1143, while the
    // tray's own wall height stays 45.
    struct Case {
        const char* name;
        bool metric;
        double wall1041;
    } cases[] = {{"Metric", true, 45}, {"English", false, 1143}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        convert(oneTray("100000000   030", 400, 300, 150, c.metric));

        const GkHandle tray = find("nqInputboxXY1");
        EXPECT_DOUBLE_EQ(number(tray, common::PropWallHeight), c.wall1041);
        EXPECT_DOUBLE_EQ(number(tray, common::PropTrayWallHeight), 45);
        EXPECT_EQ(GkOuterGetNumInners(tray), 0); // no counts, no contents
        EXPECT_EQ(common::GetWordProp(find("nqUnitLoadMP1"), common::PropHideContent), 0); // a walled pack
    }
}

// No can script is written to the bottles folder here. The diameter is the smaller side of the 70
// x 80 cell, which leaves 10 free across the width.
TEST_F(ConvertedLoadTest, CansWithoutTheirScriptAreConesCentredInTheTray)
{
    convert(oneTray("101020101", 140, 80, 120)); // cells of 70 x 80 x 120

    const GkHandle contents = itemAt(find("nqInputboxXY1"), 0);
    ASSERT_EQ(GkOuterGetNumInners(contents), 2);
    const GkHandle can = itemAt(contents, 0);
    EXPECT_EQ(number(can, common::PropLength), 70);
    EXPECT_EQ(number(can, common::PropTopDiameter), 70);
    EXPECT_EQ(number(can, common::PropHeight), 120);
    // Sections come from a script, so a can without one has no inners.
    EXPECT_EQ(GkOuterGetNumInners(can), 0);
    EXPECT_EQ(positionAt(contents, 0), (std::vector<int32_t>{0, 5, 0})); // (80 - 70) / 2 free across
    EXPECT_EQ(positionAt(contents, 1), (std::vector<int32_t>{70, 5, 0}));
}

// Sections of BOT.NSF: a percentage, a value in parts per million, a blank colour.
TEST_F(ConvertedLoadTest, BottlesAreBuiltFromTheirScript)
{
    // A section gives its top diameter, bottom diameter and height as percentages, then its
    // colour. For a cell of 80 x 80 x 200 the first section is 60 per cent of 80 = 48 at the top,
    // 80 at the bottom, and 40 per cent of 200 = 80 high.
    ASSERT_TRUE(importkit::writeBottleScript(root() / "bottles/Bot.nsf",
                                             {{60, 100, 40, "255"}, {600000, 6000, 60, ""}}));

    convert(oneTray("102010101", 80, 80, 200));

    const GkHandle bottle = itemAt(itemAt(find("nqInputboxXY1"), 0), 0);
    // The file name is expected back as it is spelt in the folder.
    EXPECT_EQ(text(bottle, common::PropDescription), "Bot.nsf");
    EXPECT_EQ(text(bottle, common::PropShapePath), common::pathTable().BottleShapesFolder);
    ASSERT_EQ(GkOuterGetNumInners(bottle), 2);
    const GkHandle first = itemAt(bottle, 0), second = itemAt(bottle, 1);
    EXPECT_EQ(text(first, common::PropName), "BottleInner1");
    EXPECT_DOUBLE_EQ(number(first, common::PropTopDiameter), 48);
    EXPECT_DOUBLE_EQ(number(first, common::PropBottomDiameter), 80);
    EXPECT_DOUBLE_EQ(number(first, common::PropHeight), 80);
    EXPECT_EQ(common::GetDWordProp(first, common::PropFaceColorA), 255u);
    EXPECT_DOUBLE_EQ(number(second, common::PropTopDiameter), 48); // 600000 is 60 %
    EXPECT_DOUBLE_EQ(number(second, common::PropBottomDiameter), 0); // 6000 is 0.6 %, its whole part 0
    EXPECT_EQ(common::GetDWordProp(second, common::PropFaceColorA), common::kWhite);
    // The second section stands on the first, so it starts at the first one's height of 80.
    EXPECT_EQ(positionAt(bottle, 1)[2], 80);
}

// The same records are converted in both formats. The name, the product count and the load type
// are expected from either; the phrase, the first value, the flag and the wizard type belong to
// the NL2 file alone.
TEST_F(ConvertedLoadTest, TheProblemOuterHoldsTheNl2OrTheMProperties)
{
    PalletRecordFile f = oneTray("000", 100, 100, 100);
    f.records.input.setText(loadrecords::InputDataRecord::kNameText, 50, "Order 7");
    f.records.input.setInteger(loadrecords::InputDataRecord::kFirstValues, 7);
    f.setKindText("DPC");
    struct Case {
        const char* name;
        const char* file;
        bool nl2;
    } cases[] = {{"Nl2", "pal3.nl2", true}, {"MFile", "two.M02", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        convert(f, c.file);

        const GkHandle input = find("nqInput");
        EXPECT_EQ(text(input, common::PropProductName).substr(0, 7), "Order 7");
        EXPECT_EQ(common::GetWordProp(input, common::PropProductCount), 2);
        EXPECT_EQ(text(input, 5017), c.nl2 ? common::GetPhrase(3349) : "");
        EXPECT_EQ(common::GetWordProp(input, common::PropInputFirstValue), c.nl2 ? 7 : 0);
        EXPECT_EQ(common::GetWordProp(input, common::PropInputFlag5161), c.nl2 ? 1 : 0);
        // The status is compared, not the value: a read that falls back to 0 could not tell a
        // missing property from one that holds 0.
        int16_t kind = -1;
        EXPECT_EQ(GkGetShort(input, common::PropWizardType, &kind) == GK_FOUND, c.nl2);
        EXPECT_EQ(common::GetWordProp(slotLoad(), common::PropLoadType), 12);
    }
}

// Sets single fields of the product record and looks for them in the properties of the outer.
TEST_F(ConvertedLoadTest, TheProductDataMapsTheRecordsFields)
{
    PalletRecordFile f = oneTray("000", 400, 300, 200);
    loadrecords::ProductRecord& p = f.records.products[0];
    p.setText(loadrecords::ProductRecord::kNumberText, 2, "A1");
    p.setInteger(loadrecords::ProductRecord::kQuantity, 12);
    p.fill(loadrecords::ProductRecord::kPalletFlags, 1, 1);
    // The first and the sixth flag are set. Packed one bit to a flag, they give 1 + 32 = 33.
    p.fill(loadrecords::ProductRecord::kPalletFlags + 5, 1, 1);
    p.setInteger(loadrecords::ProductRecord::kValues + 4, 9); // the value at 217
    p.fill(loadrecords::ProductRecord::kText + 5, 1, 42); // the byte at 224

    convert(f);

    const GkHandle outer = find("nqInputboxXY1");
    EXPECT_EQ(text(outer, common::PropName), "TRAY");
    EXPECT_EQ(text(outer, common::PropTitle), "TRAY");
    EXPECT_EQ(text(outer, common::PropLabel), "A1");
    EXPECT_EQ(common::GetWordProp(outer, common::PropQuantity), 12);
    EXPECT_EQ(common::GetWordProp(outer, common::PropProductFlags), 33);
    EXPECT_EQ(common::GetWordProp(outer, 5167), 9);
    EXPECT_EQ(common::GetWordProp(outer, 5168), 42);
    // oneTray states no weight, so this is the weight the record kit gives a product by default.
    EXPECT_DOUBLE_EQ(number(outer, common::PropWeight), 10);
}

using PalletBaseTest = ConvertedLoadTest;

// The pallet of EURO.PA4 in the pallet-base folder, or the system folder's
// fallback: the style file's boards are 37 mm high, the shipped ones are not.
TEST_F(PalletBaseTest, AStyleFileIsFoundByNameElseTheFallbackIsUsed)
{
    // The board height of 37 is the mark of this file: finding it on the converted base shows
    // which style file was read.
    ASSERT_TRUE(importkit::writePalletStyleFile(root() / "palbase/EURO.PA4", 1000, 600, 37, true));
    struct Case {
        const char* name;
        const char* field;
        // Tells whether the named file is expected to be used. The extension and the case of the
        // letters do not matter, but a field with a slash or a backslash falls back even though
        // its last part names an existing file.
        bool own;
    } cases[] = {{"OwnFile", "EURO.PA4", true}, {"OwnFileWithoutExtension", "euro", true},
                 {"Missing", "GMA.PA4", false},  {"NotAPlainName", "palbase/EURO", false},
                 {"Backslash", "a\\EURO", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletRecordFile f(false);
        f.product("BOX", "000", 10, 10, 10);
        f.pallet(c.field, 48, 40, 6);
        f.item(1);

        convert(f);

        const GkHandle base = find("nqPalletBase1");
        // The length is converted from 48 inches to millimetres, while the nominal width keeps the
        // file's 40.
        EXPECT_DOUBLE_EQ(number(base, common::PropLength), 48 * 25.4);
        EXPECT_DOUBLE_EQ(number(base, common::PropNominalWidth), 40);
        ASSERT_GT(GkOuterGetNumInners(base), 0);
        const GkHandle board = itemAt(base, 0);
        // One comparison for both outcomes: the height must be 37 with the own file and must
        // differ from 37 with the fallback.
        EXPECT_EQ(number(board, common::PropHeight) == 37, c.own);
        EXPECT_EQ(text(board, common::PropKey), "");
        EXPECT_EQ(FindPalletStyleFile(ConversionRun{}, "x/y"), common::pathTable().SystemFolder + "US.PA4");
    }
}

// The style pallet is 1000 x 800 and the stated one 1200 x 800, so only the length is stretched,
// by 1.2: a board of 1000 becomes 1200 long. The second board stays at x 0.
TEST_F(PalletBaseTest, AStyleFilePalletIsScaledToTheStatedSize)
{
    ASSERT_TRUE(importkit::writePalletStyleFile(root() / "palbase/EURO.PA4", 1000, 800, 22));
    PalletRecordFile f;
    f.product("BOX", "000", 10, 10, 10);
    f.pallet("EURO", 1200, 800, 144);
    f.item(1);

    convert(f, "one.M01");

    const GkHandle base = find("nqPalletBase1");
    EXPECT_EQ(text(base, common::PropName), "EURO        "); // the field as stored
    ASSERT_EQ(GkOuterGetNumInners(base), 2);
    EXPECT_DOUBLE_EQ(number(itemAt(base, 0), common::PropLength), 1200);
    EXPECT_EQ(positionAt(base, 1), (std::vector<int32_t>{0, 600, 0}));
    // The overall height is the stated 144, not a height taken from the style file.
    EXPECT_DOUBLE_EQ(number(base, common::PropHeight), 144);
}

// Three names that lead to a plain base without boards from a style file. "0" hides the six faces
// and is not placed in the unit load, "123" shows the last three faces, and an empty name shows
// all six.
TEST_F(PalletBaseTest, ThePlainBasesByTheirNames)
{
    struct Case {
        const char* name;
        const char* field;
        std::vector<int16_t> faces;
        double height;
        std::string description;
        bool placed;
    } cases[] = {
        {"Zero", "0", {0, 0, 0, 0, 0, 0}, 144, common::GetPhrase(4522), false},
        {"OneTwoThree", "123", {0, 0, 0, 1, 1, 1}, 9, common::GetPhrase(5809), true},
        {"Empty", "", {1, 1, 1, 1, 1, 1}, 144, "no name", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletRecordFile f;
        f.product("BOX", "000", 10, 10, 10);
        f.pallet(c.field, 1200, 800, 144);
        // Stored for all three cases, but only "123" takes its height from it; the other two keep
        // the 144 of the pallet.
        f.palletValue(9, 9);
        f.item(1);

        convert(f);

        const GkHandle base = find("nqPalletBase1");
        EXPECT_EQ(common::GetWordProp(base, common::PropLevel), 50);
        EXPECT_EQ(common::GetLongProp(base, common::PropOutsideFaceColor), 65535);
        for (int face = 0; face < 6; ++face)
            EXPECT_EQ(common::GetWordProp(base, static_cast<uint16_t>(common::PropShowFaceA + face)),
                      c.faces[static_cast<std::size_t>(face)]);
        EXPECT_DOUBLE_EQ(number(base, common::PropHeight), c.height);
        EXPECT_EQ(text(base, common::PropDescription), c.description);
        // The base, where it is placed, is the first inner of the unit load, at sequence 0.
        EXPECT_EQ(itemAt(find("nqUnitLoadMP1"), 0) == base, c.placed);
    }
}

using UnitLoadTest = ConvertedLoadTest;

// The load is 50 larger than the pallet both ways, so the base is moved in by 25 and 25. With a
// length scale of 10, x 12345 is 1234.5 and goes to the even 1234; z 10 becomes 1 and stands on
// the base of 150, giving 151.
TEST_F(UnitLoadTest, TheBaseIsCentredUnderALargerLoadAndItemsAreScaledHalfToEven)
{
    PalletRecordFile f;
    f.product("BOX", "000", 100, 100, 100, 2.5f);
    f.pallet("", 1200, 800, 150, 20);
    f.load(1250, 850, 500);
    f.setLengthScale(10);
    f.item(1, 12345, 0, 10, 2);
    // Eleven more items beside the first make the twelve counted below.
    for (int i = 0; i < 11; ++i)
        f.item(1, 0, 0, 1000 + 1000 * i);

    convert(f);

    const GkHandle u = find("nqUnitLoadMP1");
    EXPECT_EQ(number(u, common::PropNominalLength), 1250);
    EXPECT_EQ(number(u, common::PropNominalWidth), 850);
    EXPECT_EQ(positionAt(u, 0), (std::vector<int32_t>{25, 25, 0}));
    EXPECT_EQ(positionAt(u, 1), (std::vector<int32_t>{1234, 0, 151}));
    int16_t orientation = -1;
    GkInnerGetOrientation(GkOuterGetInnerBySequence(u, 1), &orientation);
    EXPECT_EQ(orientation, loadrecords::MapOrientationToKernel(2));
    EXPECT_EQ(common::GetLongProp(find("nqSecondaryPackMP1"), kPlacedCount), 12);
    // Twelve boxes of 2.5 weigh 30; the unit load's own weight adds the 20 of the pallet and comes
    // to 50.
    EXPECT_DOUBLE_EQ(number(u, common::PropVehiclePlacedWeight), 30);
    EXPECT_DOUBLE_EQ(number(u, common::PropVehicleGrossItems), 30);
    EXPECT_DOUBLE_EQ(number(u, common::PropWeight), 50);
    EXPECT_EQ(common::GetLongProp(u, common::PropVehicleItemCount), 12);
    // The load height of 500 plus the base height of 150.
    EXPECT_EQ(number(u, common::PropNominalHeight), 650);
}

// Several products give the outer "nqViewerDP", a single one in an M file gives "nqViewerData";
// the two carry different properties.
TEST_F(UnitLoadTest, TheViewerDataOfSeveralProductsAndOfOne)
{
    convert(oneTray("000", 100, 100, 100));
    // The expected text is one blank followed by fifty fields of five characters, 251 in all.
    // Fields 8 and 9 hold 1 and the rest 0.
    std::string cells = " ";
    for (int field = 1; field <= 50; ++field)
        cells += field == 8 || field == 9 ? "    1" : "    0";
    const GkHandle several = find("nqViewerDP");
    EXPECT_EQ(text(several, common::PropViewerCells1), cells);
    EXPECT_EQ(cells.size(), 251u);
    EXPECT_EQ(text(several, common::PropViewerSolution), "");
    EXPECT_EQ(text(several, 8063), "0001");

    PalletRecordFile one;
    one.product("CASE", "000", 100, 100, 100);
    one.item(1);
    convert(one, "one.M01");

    const GkHandle single = find("nqViewerData");
    EXPECT_EQ(text(single, common::PropSolutionKey), "nqUnitLoadSP1");
    EXPECT_EQ(text(single, 5386), " 0");
    EXPECT_EQ(common::GetWordProp(single, common::PropViewerKind), 2);
}

} // namespace
