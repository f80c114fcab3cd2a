// Converting the pallet program's NL2 and M00-M99 files: the kinds, the saved
// kernel file and the import source, the refusals and their message, the M files'
// versions and old layout, and how the result opens in the checks.
#include "conversionfixture.h"

#include "palletimport/palletloadconversion.h"
#include "palletimport/loadfileviewerimport.h"
#include "palletimport/loadfileviewerrows.h"
#include "palletimport/palletloadfile.h"

#include "planner/inputmodel.h"
#include "planner/palletimport.h"

#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/files.h"

#include <QProcess>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using importkit::PalletRecordFile;
using namespace palletimport;

namespace {


// Builds NL2 and M files from records, converts them through the import source and checks the
// result by key, by opening it as a pallet load, or as the text that dump gets from an outside
// tool. useRecords makes the bytes the source. A successful conversion saves a kernel file of the
// same name in the temporary folder and makes that the source, so a test that converts again has
// to call useRecords again. The two formats differ on failure: an NL2 file whose unit load cannot
// be built saves nothing and keeps its source, while an unreadable M file leaves an empty load as
// the new source.
std::string dump(const std::string& file)
{
    QProcess process;
    process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file)});
    // Waits at most ten seconds for the tool; if it does not start, the text returned is empty.
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

// Two products, three items on a plain base of 1200 x 800.
PalletRecordFile twoProducts(bool metric = true)
{
    PalletRecordFile f(metric);
    f.product("BOX A", "000", 400, 300, 200, 12);
    f.product("BOX B", "000", 200, 200, 100, 4);
    f.pallet("0", 1200, 800, 150);
    f.load(1200, 800, 600);
    f.item(1, 0, 0, 0);
    // Positions are scaled by 10: 4000 is 400, where BOX A ends, and 6000 is 600, where the first
    // BOX B of length 200 ends.
    f.item(2, 4000, 0, 0);
    f.item(2, 6000, 0, 0);
    f.setLengthScale(10);
    return f;
}

TEST(Nl2Kind, TheCharacterIsTestedBeforeTheText)
{
    struct Case {
        const char* name;
        char character;
        const char* text;
        int16_t kind;
    } cases[] = {
        {"OneIsKind1EvenWithLsu", '1', "LSU", 1}, {"TwoIsKind3", '2', "DPC", 3}, {"ThreeIsKind4", '3', "", 4},
        {"LsuIsKind4", ' ', "LSU", 4},           {"DpcIsKind0", ' ', "DPC", 0}, {"AnythingElseIsKind2", '9', "XYZ", 2},
    };
    // Characters '1', '2' and '3' settle the kind as 1, 3 and 4 whatever the text says. With
    // another character the text decides: LSU gives 4, DPC gives 0, anything else 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletRecordFile f;
        f.setKindCharacter(c.character);
        f.setKindText(c.text);

        EXPECT_EQ(Nl2KindOf(f.records), c.kind);
    }
}

using Nl2ConversionTest = ConversionTest;

// The kind chooses the frame (first: the larger of the load and k = 14; second:
// the load when it reaches k = 14, else k = 17) and the description letters.
TEST_F(Nl2ConversionTest, TheKindChoosesTheFrameAndTheDescription)
{
    struct Case {
        const char* name;
        char character;
        double length;
        const char* description;
    } cases[] = {{"FirstKind", '1', 1200, "1 CE"}, {"SecondKind", '2', 1300, "1 LE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletRecordFile f = twoProducts();
        f.setKindCharacter(c.character);
        // This replaces the load of 1200 set by twoProducts. The first kind takes the larger of
        // 1100 and 1200, so 1200. For the second, 1100 does not reach 1200, so the value at 17
        // applies, 1300.
        f.load(1100, 800, 600);
        f.palletValue(14, 1200);
        f.palletValue(17, 1300);
        useRecords(f.nl2(), "pal3.nl2");

        ASSERT_TRUE(ConvertNl2File());

        // The MP1 key belongs to a file with several products; the one-product files below give
        // nqUnitLoadSP1.
        const GkHandle u = find("nqUnitLoadMP1");
        EXPECT_EQ(number(u, common::PropNominalLength), c.length);
        EXPECT_EQ(text(u, common::PropLoadDescription), c.description);
        // The kind is written to the unit load and to the input outer, and both must agree with
        // Nl2Kind().
        EXPECT_EQ(common::GetWordProp(u, common::PropWizardType), Nl2Kind());
        EXPECT_EQ(common::GetWordProp(find("nqInput"), common::PropWizardType), Nl2Kind());
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(Nl2ConversionTest, TheConvertedFileReplacesOneOfTheSameNameAndBecomesTheSource)
{
    const std::string source = useRecords(twoProducts().nl2(), "Pal3.nl2");
    // Leaves a file of the same name where the conversion will save, to show that it is
    // overwritten.
    std::ofstream(tempFile("Pal3.nl2")) << "older";

    ASSERT_TRUE(ConvertNl2File());

    EXPECT_EQ(planner::ImportSource().Path, tempFile("Pal3.nl2"));
    // The dump finds a key, so the file is now a kernel file and no longer the text "older".
    EXPECT_NE(dump(tempFile("Pal3.nl2")).find("nqUnitLoadMP1"), std::string::npos);
    EXPECT_TRUE(fs::exists(source));
    EXPECT_TRUE(OpenPalletLoadFile()) << lastPrompt();
    EXPECT_EQ(planner::ImportSource().LoadType, 12);
}

TEST_F(Nl2ConversionTest, ASourceInTheTemporaryFolderIsNotReplacedByItsConversion)
{
    const std::vector<uint8_t> bytes = twoProducts().nl2();
    ASSERT_TRUE(importkit::writeBytes(tempFile("pal3.nl2"), bytes));
    // The source is set by hand because it must lie in the temporary folder, which makes the
    // source path and the save path the same.
    planner::ImportSource().Path = tempFile("pal3.nl2");
    planner::ImportSource().Name = "pal3.nl2";

    EXPECT_FALSE(ConvertNl2File());

    // A missing file compares as an empty vector, so the check would fail rather than throw.
    EXPECT_EQ(platform::files::readAll(tempFile("pal3.nl2")).value_or(std::vector<uint8_t>{}), bytes);
    EXPECT_EQ(planner::ImportSource().Path, tempFile("pal3.nl2"));
    EXPECT_EQ(lastPrompt(), common::GetPhrase(3572));
}

TEST_F(Nl2ConversionTest, AFileWithoutItemsOrWithoutFileIsFalseWithoutAMessage)
{
    PalletRecordFile noItems;
    // A product but no item: there is nothing to build, which is not treated as an error to
    // report.
    noItems.product("BOX A", "000", 400, 300, 200);
    useRecords(noItems.nl2(), "empty.nl2");

    EXPECT_FALSE(ConvertNl2File());

    EXPECT_TRUE(messages().empty());
    // Although the result is false, the file was saved and the source moved to it, unlike the
    // cases that show 3572.
    EXPECT_EQ(planner::ImportSource().Path, tempFile("empty.nl2"));
    EXPECT_TRUE(fs::exists(tempFile("empty.nl2")));

    // The second half names a source that does not exist; it is just as silent.
    planner::ImportSource().Path = (root() / "Loads/none.nl2").string();
    planner::ImportSource().Name = "none.nl2";
    EXPECT_FALSE(ConvertNl2File());
    EXPECT_TRUE(messages().empty());
}

// Every way the unit load cannot be built: 3572, nothing saved, the source kept.
TEST_F(Nl2ConversionTest, AUnitLoadThatCannotBeBuiltShows3572AndSavesNothing)
{
    struct Case {
        const char* name;
        // Each case builds its bytes when called, inside the loop and under its own trace.
        std::function<std::vector<uint8_t>()> bytes;
    } cases[] = {
        {"NoProductsButFiveItems",
         [] {
             PalletRecordFile f;
             for (int i = 0; i < 5; ++i)
                 f.item(1);
             return f.nl2();
         }},
        {"LengthScaleZero",
         [] {
             PalletRecordFile f = twoProducts();
             f.setLengthScale(0);
             return f.nl2();
         }},
        {"ItemNamingProductNPlusOne",
         [] {
             PalletRecordFile f = twoProducts();
             // Items name products counting from 1, so with two products 3 is the first number
             // past the end.
             f.item(3);
             return f.nl2();
         }},
        {"ItemPlacingAProductWithoutSize",
         [] {
             PalletRecordFile f = twoProducts();
             // Here product 3 does exist, but all its sizes are 0, so the item has nothing to
             // place.
             f.product("EMPTY", "000", 0, 0, 0);
             f.item(3);
             return f.nl2();
         }},
        {"NegativeItemCount",
         [] {
             PalletRecordFile f = twoProducts();
             f.setCounts(2, -3);
             return f.nl2();
         }},
        {"CutInsideTheItems",
         [] {
             std::vector<uint8_t> bytes = twoProducts().nl2();
             // In all 69 bytes come off the end. Product 0 names nothing, since the numbers start
             // at 1, so the item is refused like one past the end.
             bytes.resize(bytes.size() - 39 - 30); // the last item's product reads as 0
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = useRecords(c.bytes(), "bad.nl2");
        // The messages pile up over the cases, so each case compares with the count it started
        // from.
        const std::size_t shown = messages().size();

        EXPECT_FALSE(ConvertNl2File());

        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back().prompt, common::GetPhrase(3572));
        EXPECT_EQ(messages().back().title, common::GetPhrase(2643));
        EXPECT_FALSE(fs::exists(tempFile("bad.nl2")));
        EXPECT_EQ(planner::ImportSource().Path, source);
    }
}

TEST_F(Nl2ConversionTest, EveryProductTakesTodaysDate)
{
    PalletRecordFile f = twoProducts();
    // A fixed old date, so that a date copied from the record would fail the check.
    f.records.products[0].setDate("01/02/99");
    useRecords(f.nl2(), "pal3.nl2");

    ASSERT_TRUE(ConvertNl2File());

    EXPECT_EQ(text(find("nqInputboxXY1"), common::PropDate), planner::TodaysDate());
}

using MFileConversionTest = ConversionTest;

TEST_F(MFileConversionTest, AVersionTwoFileConvertsLikeAVersionFourOne)
{
    const PalletRecordFile f = twoProducts();
    useRecords(f.mFile(4), "load.M04");
    ASSERT_TRUE(ConvertMFile());
    // Both conversions save under the same name, so the first result has to be dumped before the
    // second replaces it.
    const std::string four = dump(tempFile("load.M04"));
    useRecords(f.mFile(2), "load.M04");

    ASSERT_TRUE(ConvertMFile());

    EXPECT_EQ(dump(tempFile("load.M04")), four);
    // Rules out that the two dumps are equal only because neither holds a unit load.
    EXPECT_NE(four.find("nqUnitLoadMP1"), std::string::npos);
}

TEST_F(MFileConversionTest, AFileThatCannotBeReadShows3572AndSavesItsEmptyLoad)
{
    // The tests in this file convert versions 1 to 4; 0 and 5 lie just outside at either end.
    for (int16_t version : {0, 5}) {
        SCOPED_TRACE(version);
        useRecords(twoProducts().mFile(version), "load.M05");
        const std::size_t shown = messages().size();

        EXPECT_FALSE(ConvertMFile());

        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back().prompt, common::GetPhrase(3572));
        // The source moves to the saved file even though the conversion failed, and that file
        // holds no nqInput.
        EXPECT_EQ(planner::ImportSource().Path, tempFile("load.M05"));
        EXPECT_EQ(dump(tempFile("load.M05")).find("nqInput"), std::string::npos);
    }
}

TEST_F(MFileConversionTest, OldLayoutProductsAreUpgradedBeforeTheBuild)
{
    struct Case {
        const char* name;
        const char* style;
        int16_t orientation;
        const char* pieces;
        // For the second case, 102 is followed by 03, 04 and 05, and 3 x 4 x 5 = 60 gives the
        // pieces text 060. In the first case the third count is blank, and the text is 000.
        int16_t wantOrientation;
    } cases[] = {{"Code100WithBlankCount", "1000203", 0, "000", 3}, {"Code102", "102030405", 5, "060", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PalletRecordFile f = twoProducts();
        std::string style = c.style;
        // Blanks fill the style code up to the 20 characters that are written to the record.
        style.resize(20, ' ');
        f.records.products[0].setText(loadrecords::ProductRecord::kStyleCode, 20, style);
        f.records.products[0].setInteger(loadrecords::ProductRecord::kOrientCode, c.orientation);
        useRecords(f.mFile(3, true), "old.M10");
        ConversionRun run;

        // The file is read separately because ConvertMFile does not hand out its records. It has
        // to come first: the conversion points the source at the converted file, which is no
        // longer an M file.
        ASSERT_EQ(ReadMFile(planner::ImportSource().Path, run), FileRead::Read);
        ASSERT_TRUE(ConvertMFile());

        // After the upgrade the pieces stand in the three characters from offset 16 of the style
        // code.
        EXPECT_EQ(run.product(0).styleCode().substr(16, 3), c.pieces);
        EXPECT_EQ(run.product(0).integer(loadrecords::ProductRecord::kRecordKind), 2);
        // The same values must reach the kernel file, which shows that the upgrade ran before the
        // input outers were made.
        EXPECT_EQ(common::GetWordProp(find("nqInputboxXY1"), common::PropRecordKind), 2);
        EXPECT_EQ(common::GetWordProp(find("nqInputboxXY1"), common::PropProductOrientCode), c.wantOrientation);
    }
}

TEST_F(MFileConversionTest, OneProductOpensAsAPalletLoadAndTwoAsAnOrderFulfilment)
{
    PalletRecordFile one;
    one.product("CASE", "000", 400, 300, 200);
    one.pallet("", 1200, 800, 150);
    one.load(1200, 800, 400);
    one.item(1);
    one.item(1, 4000);
    useRecords(one.mFile(), "one.M01");

    ASSERT_TRUE(ConvertMFile());
    ASSERT_TRUE(OpenPalletLoadFile()) << lastPrompt();
    GkHandle unitLoad = 0;
    ASSERT_TRUE(SelectPalletLoadToImport(unitLoad)) << lastPrompt();
    EXPECT_EQ(text(unitLoad, common::PropKey), "nqUnitLoadSP1");
    // Both items name the same product, so the load type is 1; the two products of the next file
    // give 12.
    EXPECT_EQ(planner::ImportSource().LoadType, 1);
    EXPECT_NE(find("nqSecondaryPackSP1"), 0);

    useRecords(twoProducts().mFile(), "two.M02");
    ASSERT_TRUE(ConvertMFile());
    ASSERT_TRUE(OpenPalletLoadFile()) << lastPrompt();
    EXPECT_EQ(planner::ImportSource().LoadType, 12);
    const GkHandle orderLoad = find("nqUnitLoadMP1");
    EXPECT_EQ(GkOuterGetNumInners(orderLoad), 3); // the "0" base is not placed
    EXPECT_EQ(common::GetLongProp(orderLoad, common::PropVehicleItemCount), 3);
}

TEST_F(MFileConversionTest, AnMFileAfterAnNl2FileOfKind3StillGetsKind0)
{
    PalletRecordFile nl2 = twoProducts();
    nl2.setKindCharacter('2');
    useRecords(nl2.nl2(), "pal3.nl2");
    ASSERT_TRUE(ConvertNl2File());
    // The kind outlives the conversion that set it. This makes sure it really is 3 before the M
    // file is converted, or the final check for 0 would show nothing.
    ASSERT_EQ(Nl2Kind(), 3);
    PalletRecordFile m;
    m.product("CASE", "000", 400, 300, 200);
    m.item(1);
    useRecords(m.mFile(), "one.M01");

    ASSERT_TRUE(ConvertMFile());

    // Without a kind the description is just "1 C", while the NL2 files above end in E.
    EXPECT_EQ(text(find("nqUnitLoadSP1"), common::PropLoadDescription), "1 C");
    EXPECT_EQ(common::GetWordProp(find("nqUnitLoadSP1"), common::PropWizardType), 0);
}

// What the viewer does with a chosen file: the conversion, then the import of its
// pallet load, the object file read back and the grid's rows, one per product.
TEST_F(MFileConversionTest, ConvertedFilesGoThroughTheViewersImport)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Rows are counted per product: the file has three items but two products, hence 2.
        std::size_t rows;
    } cases[] = {{"pal3.nl2", twoProducts().nl2(), 2}, {"two.M02", twoProducts().mFile(1, true), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useRecords(c.bytes, c.name);

        ASSERT_TRUE(ConvertChosenSource()) << lastPrompt();
        ASSERT_TRUE(OpenPalletLoadFile()) << lastPrompt();
        // Two products open with load type 12 in the tests above, yet such a converted file does
        // not count as an order-fulfilment file here and takes the pallet-load import.
        EXPECT_FALSE(IsOrderFulfilmentFile());
        GkHandle unitLoad = 0;
        ASSERT_TRUE(ImportPalletLoad(unitLoad)) << lastPrompt();
        // The grid rows are made from the object file, so what the import wrote must be read back
        // first.
        ReloadCleanPalletLoadFile();

        const auto rows = ViewerGridRows(ViewerMode::PalletLoad);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[0].cells.at(1), "BOX A");
        EXPECT_TRUE(messages().empty());
    }
}

} // namespace
