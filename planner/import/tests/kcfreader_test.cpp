// The KCF reader: syntax faults and missing records as the problem list shows
// them, the values the field readers give, and the value checks on the built
// records, each as a table over small hand-written files.

#include "kcffixture.h"

#include "palletimport/kcffile.h"

#include "productdb/location.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/text.h"

#include <filesystem>

#include <functional>

using namespace palletimport;
using kcftest::kcfText;
using kcftest::productLines;

namespace {

// The exact line the problem list carries for a record that is there but can't be read. CR LF ends
// it, so an expected list is built by joining such lines.
std::string faulty(const std::string& code, const std::string& file = "ORDER7.KCF")
{
    return "Invalid record in \"" + file + "\":  Record:" + code + "\r\n";
}

std::string missing(const std::string& code, const std::string& file = "ORDER7.KCF")
{
    return "Missing record in \"" + file + "\":  Record:" + code + "\r\n";
}

// What a text without a usable record gives. 10004 is left out because the remark is optional, and
// no product line is listed because no product count was read.
std::string allHeadersMissing()
{
    std::string list;
    for (const char* code : {"10001", "10002", "10003", "20001", "20002", "20003", "30000"})
        list += missing(code);
    return list;
}

// One input text and the whole problem list expected for it; an empty list means the text is
// accepted.
struct ProblemCase {
    const char* name;
    std::string text;
    std::string problems;
};

} // namespace

TEST_F(KcfTest, CodesAndStatusIndexesMapBothWays)
{
    const std::vector<std::pair<std::string, int>> table{
        {"10001", 2001}, {"10004", 2004}, {"30000", 2008}, {"30011", 1},  {"30012", 1001}, {"39992", 1999},
        {"30001", 0},    {"30010", 0},    {"30013", 0},    {"10005", 0},  {"2000x", 0},    {"", 0},
        {"40011", 0},    {"3001", 1},
    };
    for (const auto& [code, index] : table) {
        SCOPED_TRACE(code);
        EXPECT_EQ(KcfCodeToIndex(code), index);
        // The short code 3001 is read as 30011, so index 1 can't lead back to it and the way back
        // is checked for full codes only.
        if (index != 0 && code.size() == 5) {
            EXPECT_EQ(KcfIndexToCode(index), code);
        }
    }
    // These indexes lie outside the ranges in use: 1000 falls between the first lines, 1 to 999,
    // and the second lines from 1001, and 2009 is one past the index 2008 of record 30000.
    EXPECT_EQ(KcfIndexToCode(0), "");
    EXPECT_EQ(KcfIndexToCode(1000), "");
    EXPECT_EQ(KcfIndexToCode(2009), "");
}

// Compares whole lists, so a missing, extra or misplaced line fails the case. DelimitersCutShort,
// for instance, expects 10001 as faulty and then the missing records by rising code.
TEST_F(KcfTest, ProblemListNamesEveryFaultyAndMissingRecordInOrder)
{
    // A later line of a record overrides an earlier one. In GoodLineAfterAFaultyOne the comment
    // line's place at the top takes 30000,x and the valid 30000 further down still wins, while an
    // appended 30000,x makes the record faulty. The product count decides which product lines
    // matter: with 2 products the absent 30022 is reported, but the faulty 30031 is passed over.
    const std::vector<ProblemCase> table{
        {"EmptyFile", "", allHeadersMissing()},
        {"CommentsOnly", "* a comment\r\n\r\nREM 10001\r\n   \r\n", allHeadersMissing()},
        {"ValidFile", kcfText(), ""},
        {"WithoutRemark", kcfText({{"10004", ""}}), ""},
        {"DelimitersCutShort", "10001,.\r\n",
         faulty("10001") + missing("10002") + missing("10003") + missing("20001") + missing("20002") +
             missing("20003") + missing("30000")},
        // With "," or a tab as its decimal sign, the product's "25.5" is faulty as well.
        {"DelimiterTwice", kcfText({{"10001", "10001,,\""}}), faulty("10001") + faulty("30011")},
        {"TabAsDelimiter", kcfText({{"10001", "10001,\t\""}}), faulty("10001") + faulty("30011")},
        {"MissingClosingQuote", kcfText({{"10002", "10002,\"M\",\"Input text\",\"Order seven"}}), faulty("10002")},
        {"TextNotQuoted", kcfText({{"20002", "20002,\"\",Box 40"}}), faulty("20002")},
        {"EmptyNumber", kcfText({{"20001", "20001,3,12000,,2600,3000,30000,11800,2350,2500,0,0,0,1000,2000"}}),
         faulty("20001")},
        {"FieldMissingAtLineEnd", kcfText({{"20001", "20001,3,12000,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000"}}),
         faulty("20001")},
        {"BlankAfterFraction", kcfText({{"30011", "30011,0,7,1200,800,1000,25.5 ,0,10,1,3,1,9999,0"}}),
         faulty("30011")},
        {"BlankAfterInteger", kcfText({{"30011", "30011,0 ,7,1200,800,1000,25.5,0,10,1,3,1,9999,0"}}),
         faulty("30011")},
        {"SignInNumber", kcfText({{"30011", "30011,0,7,-1200,800,1000,25.5,0,10,1,3,1,9999,0"}}), faulty("30011")},
        {"IntegerOutOfRange", kcfText({{"30011", "30011,0,7,1200,800,1000,25.5,0,10,1,3,1,30001,0"}}),
         faulty("30011")},
        {"IntegerBeyond16Bits", kcfText({{"30011", "30011,0,7,1200,800,1000,25.5,0,10,1,3,1,99999999999,0"}}),
         faulty("30011")},
        {"NumberOutOfRange", kcfText({{"20001", "20001,3,10000001,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000,2000"}}),
         faulty("20001")},
        {"UnknownUnitsLetter", kcfText({{"10002", "10002,\"X\",\"Input text\",\"Order seven\",\"Carried text\""}}),
         faulty("10002")},
        {"VehicleTypeOne", kcfText({{"20001", "20001,1,12000,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000,2000"}}),
         faulty("20001")},
        {"VehicleTypeTwo", kcfText({{"20001", "20001,2,12000,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000,2000"}}),
         faulty("20001")},
        {"ProductCountZero", kcfText({{"30000", "30000,0"}}), faulty("30000")},
        {"SecondLineOfSecondProductMissing",
         kcfText({{"30000", "30000,2"}},
                 {"30021,0,7,1200,800,1000,25.5,0,10,1,3,1,9999,0", "30031,this line is faulty"}),
         missing("30022")},
        {"LastLineOfARecordWins", kcfText({}, {"30000,x"}), faulty("30000")},
        {"GoodLineAfterAFaultyOne", kcfText({{"00000", "30000,x"}}), ""},
        {"ProductCodeCutShort", kcfText({}, {"3001"}), faulty("30011")},
        {"ProductNumberZeroIgnored", kcfText({}, {"30001,garbage"}), ""},
        {"ProductLinesInAnyOrder", kcfText({{"30011", ""}}, {"30011,0,7,1200,800,1000,25.5,0,10,1,3,1,9999,0"}), ""},
        {"ProductLineBeforeTheDelimiters",
         "30012,\"Drum\",\"00100000000000000000\",\"\",\"Drum 200 l\",\"L\",\"S\",\"A\"\r\n" +
             kcfText({{"30012", ""}}),
         faulty("30012")}, // read before "10001" declared the delimiters
    };
    for (const ProblemCase& c : table) {
        SCOPED_TRACE(c.name);
        // ParseKcfText works on the text alone and uses the name for its messages, so no file has
        // to be written here.
        EXPECT_EQ(ParseKcfText(c.text, "ORDER7.KCF").problems, c.problems);
    }
}

TEST_F(KcfTest, FieldReadersGiveTheirValues)
{
    // Each case brings its checks as a function, since the cases look at different fields of the
    // values.
    struct ValueCase {
        const char* name;
        std::string text;
        std::function<void(const KcfValues&)> expect;
        bool complete = true; // a whole file, read without problems
    };
    const std::vector<ValueCase> table{
        {"ValidFile", kcfText(),
         [](const KcfValues& v) {
        // Record 10001 declares these three characters, and the fields of the records after it are
        // split by them.
        EXPECT_EQ(v.separator, ',');
        EXPECT_EQ(v.decimalSign, '.');
        EXPECT_EQ(v.quote, '"');
        EXPECT_EQ(v.units, "M");
        // The description is held at its fixed width of 25, so the expected text has to be padded
        // as well.
        EXPECT_EQ(v.description, platform::text::padFixed("Order seven", 25));
        EXPECT_EQ(v.remark, platform::text::padFixed("Deliver before noon", 250));
        // Index 12 is the thirteenth field after the code, 2000 in the valid file.
        EXPECT_EQ(v.vehicle[12], 2000.0f);
        // Index 10 is SECTION23X, the eleventh field of 20003.
        EXPECT_EQ(v.axles[10], 8000.0f);
        EXPECT_EQ(v.productCount, 1);
        // Products are indexed by the number in their code, so 30011 and 30012 fill products[1].
        EXPECT_EQ(v.products[1].weight, 25.5f);
        // The stack value is the twelfth field, LAGR5, and not LAMAX with its 10.
        EXPECT_EQ(v.products[1].stack, 9999);
        EXPECT_EQ(v.products[1].label, "LABEL123");
        EXPECT_EQ(v.products[1].location, platform::text::padFixed("Aisle 4", 22));
         }},
        {"WithoutRemark", kcfText({{"10004", ""}}),
         [](const KcfValues& v) { EXPECT_EQ(platform::text::trim(v.remark), ""); }},
        {"TextCutToItsWidth", kcfText({{"20002", "20002,\"ABCDEFGHIJKLMNOP\",\"Box 40\""}}),
         [](const KcfValues& v) {
        // Sixteen letters are cut to the 12 this field holds, and no problem is listed for it.
        EXPECT_EQ(v.vehicleFile, "ABCDEFGHIJKL");
        EXPECT_EQ(v.vehicleName, platform::text::padFixed("Box 40", 25));
         }},
        {"CharactersAfterTheClosingQuoteIgnored", kcfText({{"20002", "20002,\"\" ignored,\"Box 40\"xyz"}}),
         [](const KcfValues& v) { EXPECT_EQ(v.vehicleName, platform::text::padFixed("Box 40", 25)); }},
        {"EmptyIntegerReadsZero", kcfText({{"30011", "30011,,7,1200,800,1000,25.5,0,10,1,3,1,,0"}}),
         [](const KcfValues& v) {
        // An empty integer field is accepted and reads as 0, unlike the empty number in 20001,
        // which the problem table expects as faulty.
        EXPECT_EQ(v.products[1].number, 0);
        EXPECT_EQ(v.products[1].stack, 0);
         }},
        {"BlanksBetweenIntegerDigits", kcfText({{"30011", "30011,0,7,1 2.5,800 ,.5,5.,0,10,1,3,1,9999,0"}}),
         [](const KcfValues& v) {
        // Blanks in a number are skipped as long as no fraction digit has been read: "1 2.5" gives
        // 12.5 and "800 " gives 800. A blank behind the fraction, as in "25.5 ", makes the record
        // faulty.
        EXPECT_EQ(v.products[1].length, 12.5f);
        EXPECT_EQ(v.products[1].width, 800.0f);
        // Digits may be left out on one side of the decimal sign: ".5" is 0.5 and "5." is 5.
        EXPECT_EQ(v.products[1].height, 0.5f);
        EXPECT_EQ(v.products[1].weight, 5.0f);
         }},
        {"BlanksAndTabsBetweenFields", kcfText({{"30000", "30000, \t 1"}, {"20002", "20002 \"\" ,\t\"Box 40\""}}),
         [](const KcfValues& v) {
        // Blanks and tabs ahead of a value are skipped, and after the code of 20002 a blank even
        // stands in for the separator.
        EXPECT_EQ(v.productCount, 1);
        EXPECT_EQ(v.vehicleName, platform::text::padFixed("Box 40", 25));
         }},
        {"OtherDelimiters", "10001;,'\r30011;0;7;1200;800;1000;25,5;0;10;1;3;1;9999;0\r20002;'B'; 'Box 40'",
         [](const KcfValues& v) {
        // Here 10001 makes the semicolon the separator and the comma the decimal sign, so 25,5 is
        // one value of 25.5. The text has only three records, so the case is marked incomplete.
        EXPECT_EQ(v.products[1].weight, 25.5f);
        EXPECT_EQ(v.vehicleName, platform::text::padFixed("Box 40", 25));
         },
         false},
        {"MetricLetterC", kcfText({{"10002", "10002,\"C\",\"Input text\",\"Order seven\",\"Carried text\""}}),
         [](const KcfValues& v) { EXPECT_EQ(v.units, "C"); }},
        {"LastLineOfARecordWins", kcfText({}, {"30000,3"}),
         [](const KcfValues& v) { EXPECT_EQ(v.productCount, 3); },
         false},
    };
    for (const ValueCase& c : table) {
        SCOPED_TRACE(c.name);
        const KcfReading reading = ParseKcfText(c.text, "ORDER7.KCF");
        // Incomplete texts do have problems, for instance a product count of 3 with the lines of a
        // single product. The reading returns the values along with the problems, so they can
        // still be checked.
        if (c.complete) {
            EXPECT_EQ(reading.problems, "");
        }
        c.expect(reading.values);
    }
}

// The three line ends must give the same status for the records, and not merely an empty problem
// list.
TEST_F(KcfTest, CarriageReturnAloneAndWithLineFeedReadTheSame)
{
    const KcfReading crlf = ParseKcfText(kcfText({}, {}, "\r\n"), "ORDER7.KCF");
    const KcfReading cr = ParseKcfText(kcfText({}, {}, "\r"), "ORDER7.KCF");
    const KcfReading lf = ParseKcfText(kcfText({}, {}, "\n"), "ORDER7.KCF");

    EXPECT_EQ(crlf.problems, "");
    EXPECT_EQ(cr.problems, "");
    EXPECT_EQ(lf.problems, "");
    EXPECT_EQ(cr.status, crlf.status);
    EXPECT_EQ(lf.status, crlf.status);
    EXPECT_EQ(cr.values.products[1].location, crlf.values.products[1].location);
    EXPECT_EQ(cr.values.vehicle, crlf.values.vehicle);
}

// Goes through ImportKcfFile, which puts the whole list into a single message: seven missing
// records still give one prompt.
TEST_F(KcfTest, ProblemsAreShownOnceAsCriticalUnderImportKcf)
{
    choose("");

    EXPECT_FALSE(ImportKcfFile());

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].title, "Import KCF");
    EXPECT_EQ(messages()[0].icon, common::MB_ICONCRITICAL);
    EXPECT_EQ(messages()[0].buttons, common::MB_OK);
    EXPECT_EQ(messages()[0].prompt, allHeadersMissing());
    // The state is filled in even though the file is refused, with the input kind and with the
    // path of the load file in the temporary folder.
    EXPECT_EQ(productdb::kcfImportState().InputKind, "C**");
    EXPECT_EQ(productdb::kcfImportState().LoadFilePath, common::pathTable().TempFolder + "impKCF.KCF");
}

// Removing the file after the choice leaves a path in the state with nothing behind it. The import
// has to return false with a read error, and not with the list of missing records that an empty
// file gives.
TEST_F(KcfTest, FileGoneAfterItWasChosenEndsWithOneMessageNamingIt)
{
    const std::string path = choose(kcfText());
    std::filesystem::remove(path);

    EXPECT_FALSE(ImportKcfFile());

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, "The KCF file could not be read:\r\n" + path);
}

// Runs the value checks through ImportKcfFile on files whose syntax is accepted. Several cases
// come in pairs, one value at the limit that must pass and one just beyond it that must be
// reported.
TEST_F(KcfTest, ValueChecksReportEachFailureWithItsKeywordAndRecord)
{
    // These lines name the load file taken from record 10003 and not the KCF file, hence the
    // default ORDER7.C01.
    auto value = [](const std::string& keyword, const std::string& record, const std::string& name = "ORDER7.C01") {
        return "Invalid value: " + keyword + " -- " + name + ":  Record: " + record + "\r\n";
    };
    const std::string badPath = "Invalid load file path in \"ORDER7.KCF\":  Record:10003\r\n";
    // choose writes the KCF file at this very path before the import, so a load path below it
    // names a file where a folder is needed.
    const std::string folderIsAFile = (root() / "Loads" / "ORDER7.KCF").string();
    const std::string ldfile = "10003,\"C:\\Loads\\ORDER7.C01\",";
    // The inside is 2000 long and 2500 wide, and the % gives way to the inside height. The product
    // built by first is 3000 x 100 x 100, so it can only stand upright: a height of 3500 takes it,
    // and with 2900 no direction is long enough.
    const std::string vehicleForDims = "20001,3,12000,2500,4000,3000,30000,2000,2500,%,0,0,0,1000,2000";
    auto withHeight = [&](const std::string& h) {
        std::string line = vehicleForDims;
        line.replace(line.find('%'), 1, h);
        return line;
    };
    // Only the style differs from the valid second line, so a reported problem comes from the
    // style or from what it demands, such as a file for style 400.
    auto second = [](const std::string& style) {
        return "30012,\"Drum\",\"" + style + "\",\"\",\"Drum 200 l\",\"LABEL123\",\"SKU-1\",\"Aisle 4\"";
    };
    // Takes the fields from LAGR2 on; the long side of 3000 is what the two cases with a changed
    // inside height depend on.
    auto first = [](const std::string& faceAndOn) { return "30011,0,7,3000,100,100,25.5," + faceAndOn; };
    // With the letter E sizes are inches and weights are pounds, so the vehicle, axle and product
    // lines are replaced together with the units line.
    const std::string english = "10002,\"E\",\"Input text\",\"Order seven\",\"Carried text\"";
    const std::string englishVehicle = "20001,3,100,90,100,6000,60000,98,88,95,0,0,0,10,10";
    const std::string englishProduct = "30011,0,7,12,8,10,25.5,0,10,1,3,1,9999,0";
    // The lines go to kcfText as replacements by record code. The problems are the complete
    // prompt, or empty when the file must be accepted.
    struct CheckCase {
        const char* name;
        std::map<std::string, std::string> lines;
        std::string problems;
        std::string fileName = "ORDER7.KCF";
    };
    // Weights may be 1 kg over: axles of 15000 + 15000 accept a laden weight of 30001 and refuse
    // 30002, and pre-weights of 3001 pass against a tare of 3000 where 3002 fail. A thirteenth
    // value of 2501, with an inside height of 2500, is reported under LBMAXLW. The tray styles
    // hold 050 and 120 in positions 13 to 15, and 120 is refused. The English axle at 102.4 is
    // past the length of 100 and past the second axle at 100, which gives two lines.
    const std::vector<CheckCase> table{
        {"ValidFile", {}, ""},
        {"LoadFileInAMissingFolderWithLowerCaseExtension", {{"10003", "10003,\"D:\\Nowhere\\order7.c99\",\"011031100000\""}}, ""},
        {"LoadFileWithoutAFolder", {{"10003", "10003,\"ORDER7.C01\",\"011031100000\""}}, ""},
        {"LoadFileWithSlashes", {{"10003", "10003,\"/no/such/ORDER7.C01\",\"011031100000\""}}, ""},
        {"LoadFileOfAnotherKind", {{"10003", "10003,\"C:\\Loads\\ORDER7.N01\",\"011031100000\""}}, badPath},
        {"LoadFileWithAWildcard", {{"10003", "10003,\"C:\\Loads\\ORDER*.C01\",\"011031100000\""}},
         badPath},
        {"LoadFileWithAQuestionMark", {{"10003", "10003,\"C:\\Lo?ds\\ORDER7.C01\",\"011031100000\""}},
         badPath},
        {"LoadFileFolderNamesAFile", {{"10003", "10003,\"" + folderIsAFile + "/ORDER7.C01\",\"011031100000\""}},
         badPath},
        {"KcfFileWithoutADot", {}, value("LDFILE", "10003"), "ORDER7"},
        {"BlankDescription", {{"10002", "10002,\"M\",\"Input text\",\"\",\"Carried text\""}}, value("PDSDESC", "10002")},
        {"BlankLoadingOptions", {{"10003", ldfile + "\"\""}}, value("LDPAR", "10003") + value("LDPAR", "10003")},
        {"LoadDirectionFour", {{"10003", ldfile + "\"011041100000\""}}, ""},
        {"LoadDirectionFive", {{"10003", ldfile + "\"011051100000\""}}, value("LDPAR", "10003")},
        {"PriorityZero", {{"10003", ldfile + "\"011031000000\""}}, value("LDPAR", "10003")},
        {"OverhangOfTwoDigits", {{"10003", ldfile + "\"011031199990\""}}, ""},
        {"LadenWeightOneKgAboveTheAxles",
         {{"20001", "20001,3,12000,2400,2600,3000,30001,11800,2350,2500,0,0,0,1000,2000"}}, ""},
        {"LadenWeightTwoKgAboveTheAxles",
         {{"20001", "20001,3,12000,2400,2600,3000,30002,11800,2350,2500,0,0,0,1000,2000"}},
         value("AXLEMAXWGT1+2", "20003")},
        {"PreWeightsOneKgAboveTheTare", {{"20003", "20003,1000,11000,15000,15000,1500,1501,1,2,3,4000,8000"}}, ""},
        {"PreWeightsTwoKgAboveTheTare", {{"20003", "20003,1000,11000,15000,15000,1500,1502,1,2,3,4000,8000"}},
         value("AXLEPREWGT1+2", "20003")},
        {"TareAboveLadenWeight", {{"20001", "20001,3,12000,2400,2600,3000,2999,11800,2350,2500,0,0,0,1000,2000"}},
         value("LBMAXLW", "20001")},
        {"InsideLengthAboveTheLength",
         {{"20001", "20001,3,12000,2400,2600,3000,30000,12001,2350,2500,0,0,0,1000,2000"}}, value("LBDIM1", "20001")},
        {"ThirteenthAboveTheHeightLimit",
         {{"20001", "20001,3,12000,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000,2501"}},
         value("LBMAXLW", "20001")},
        {"VehicleFileNamed", {{"20002", "20002,\"BOX40.LSC\",\"Box 40\""}}, value("LBFILE", "20002")},
        {"AxlesSwapped", {{"20003", "20003,11000,1000,15000,15000,1500,1500,1,2,3,4000,8000"}},
         value("AXLEPOS2", "20003")},
        {"SectionColourAbove20", {{"20003", "20003,1000,11000,15000,15000,1500,1500,21,2,20.5,4000,8000"}},
         value("SECTION1COLOR", "20003")},
        {"SectionsSwapped", {{"20003", "20003,1000,11000,15000,15000,1500,1500,1,2,3,8000,4000"}},
         value("SECTION23X", "20003")},
        {"StandingOnEndFits", {{"20001", withHeight("3500")}, {"30011", first("0,10,1,3,1,9999,0")}}, ""},
        {"TooTallInEveryOrder", {{"20001", withHeight("2900")}, {"30011", first("0,10,1,3,1,9999,0")}},
         "The product does not fit the vehicle in any direction: DIMS -- ORDER7.C01:  Record: 30011\r\n"},
        {"ControlFaceSix", {{"30011", "30011,0,7,1200,800,1000,25.5,6,10,1,3,1,9999,0"}}, ""},
        {"ControlFaceThree", {{"30011", "30011,0,7,1200,800,1000,25.5,3,10,1,3,1,9999,0"}}, value("LAGR2", "30011")},
        {"SequenceZero", {{"30011", "30011,0,7,1200,800,1000,25.5,0,10,0,3,1,9999,0"}}, value("LAGR4", "30011")},
        {"ColourAbove20", {{"30011", "30011,0,21,1200,800,1000,25.5,0,10,1,3,1,9999,0"}}, value("LACOLOR", "30011")},
        {"ZeroHeight", {{"30011", "30011,0,7,1200,800,0,25.5,0,10,1,3,1,9999,0"}}, value("LADIM3", "30011")},
        {"LayeredStyleEndingInZero", {{"30012", second("30001002000000000000")}}, ""},
        {"LayeredStyleEndingInABlank", {{"30012", second("3000100200000000000")}}, value("LATYPE", "30012")},
        {"TrayStyleAt50Percent", {{"30012", second("10000000000005000000")}}, ""},
        {"TrayStyleAt120Percent", {{"30012", second("10000000000012000000")}}, value("LATYPE", "30012")},
        {"UnknownStyle", {{"30012", second("50000000000000000000")}}, value("LATYPE", "30012")},
        {"BlankStyle", {{"30012", second("")}}, value("LATYPE", "30012")},
        {"PalletLoadStyleWithoutItsFile", {{"30012", second("40001002000000000000")}}, value("LAFILE", "30012")},
        {"BlankName", {{"30012", "30012,\"\",\"00100000000000000000\",\"\",\"\",\"\",\"\",\"\""}},
         value("LANAME", "30012")},
        {"EnglishFileInItsUnits", {{"10002", english}, {"20001", englishVehicle},
          {"20003", "20003,10,100,30000,30000,1000,1000,1,2,3,40,60"}, {"30011", englishProduct}}, ""},
        {"EnglishAxleBeyondTheLength", {{"10002", english}, {"20001", englishVehicle},
          {"20003", "20003,102.4,100,30000,30000,1000,1000,1,2,3,40,60"}, {"30011", englishProduct}},
         value("AXLEPOS1", "20003") + value("AXLEPOS2", "20003")},
    };
    for (const CheckCase& c : table) {
        SCOPED_TRACE(c.name);
        choose(kcfText(c.lines), c.fileName);
        // Messages pile up over the cases, so each case counts from here.
        const std::size_t before = messages().size();

        const bool accepted = ImportKcfFile();

        EXPECT_EQ(accepted, c.problems.empty());
        // The problems of a file share one message, so the two LDPAR lines of BlankLoadingOptions
        // still add only one.
        EXPECT_EQ(messages().size(), before + (c.problems.empty() ? 0 : 1));
        if (!c.problems.empty()) {
            EXPECT_EQ(messages().back().prompt, c.problems);
        }
    }
}

TEST_F(KcfTest, ChecksKeepTheLoadFilePartsAndCorrectNothing)
{
    // Two things differ from the valid file: the load file's folder doesn't exist, which is
    // allowed, and the section colour 21 is out of range, which gets the file refused.
    choose(kcfText({{"10003", "10003,\"D:\\Nowhere\\order7.c99\",\"011031100000\""},
                    {"20003", "20003,1000,11000,15000,15000,1500,1500,21,2,3,4000,8000"}}));

    EXPECT_FALSE(ImportKcfFile());

    const auto& state = productdb::kcfImportState();
    EXPECT_EQ(state.LoadFileNamePart, "order7.c99");
    // The folder D:\Nowhere doesn't exist, so the private folder takes its place, while the name
    // part keeps its lower case.
    EXPECT_EQ(state.LoadFileFolderPart, common::pathTable().PrivateFolder);
    EXPECT_EQ(kcfRecords().sections.integer(2), 0); // a colour outside 0 to 20 is held as 0
    // The values as read keep the 21, so the reading still shows what the file said after the
    // record has dropped it.
    EXPECT_EQ(kcfReading().values.axles[6], 21.0f);
}

// Checks that a product number of two digits reaches the message correctly: the first line of
// product 12 is record 30121.
TEST_F(KcfTest, AProblemInAFileOfManyProductsNamesItsLine)
{
    std::string products;
    for (int k = 2; k <= 12; ++k)
        products += productLines(k, "0,7,1200,800,1000,25.5,0,10,1,3,1,9999,0",
                                 "\"P" + std::to_string(k) + "\",\"00100000000000000000\",\"\",\"\",\"\",\"\",\"\"");
    // The valid file supplies product 1 and the loop products 2 to 12. The extra 30121 comes last
    // and so replaces product 12's first line; its tenth field, LAGR1, is 99.
    choose(kcfText({{"30000", "30000,12"}}) + products + "30121,0,7,1200,800,1000,25.5,0,10,1,99,1,9999,0\r\n");

    EXPECT_FALSE(ImportKcfFile());

    EXPECT_EQ(shownProblems(), "Invalid value: LAGR1 -- ORDER7.C01:  Record: 30121\r\n");
}
