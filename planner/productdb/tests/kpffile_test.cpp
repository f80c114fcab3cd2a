// The product text file: the export byte for byte against files written by hand
// from the layout's tables, the import's checks and log, both layouts, and a
// round trip through a new database.

#include "productdbfixture.h"
#include "windowfixture.h"

#include "productdb/kpffile.h"

#include "calc/vehiclemodel.h"

#include "common/phrases.h"

#include "platform/files.h"
#include "platform/text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

namespace productdb::testing {
namespace {

// One product of each group of keys, as the export's tables give each file.
const char* const kRows =
    "INSERT INTO Products (Identifier, Name, ProductDesc, Label, SKUCode, Location, Colour, UnitofMeasure, Length, "
    "Width, Height, TrayWallHeight, Weight, ProductType, ShapeName, Sequence, OrientCode, PriorityCode, "
    "StackRestriction, ControlFace, LayersPerLoad, ProductsPerLayer, Link, Quantity, Pieces) VALUES "
    "(1, 'Box', 'Carton', 'BX', 'S1', NULL, 255, 0, 600, 400, 300, 0, 12.5, 0, NULL, 1, 3, 1, 9999, 0, 0, 0, NULL, "
    "20, NULL), "
    "(2, 'Tray', NULL, 'TR', '', 'Dock', 65280, 1, 10, 5, 4, 12.6, 1.04, 3, NULL, 2, 7, 3, 5, 6, 0, 0, NULL, 0, 0), "
    "(3, 'Drum', 'Drum', 'DR', 'S3', 'Yard', 8421376, 0, 585, 585, 880, 0, 210, 4, NULL, 1, 1, 1, 2, 1, 0, 0, NULL, 8, 1), "
    "(4, 'Layers', 'On pallet', 'LY', 'S4', 'Dock', 3329330, 0, 1200, 800, 1000, 0, 450, 6, NULL, 1, 3, 1, 2, 0, 4, 12, "
    "NULL, 6, 0), "
    "(5, 'Pallet', 'Object', 'PL', 'S5', 'Dock', 3329330, 0, 1219, 1016, 1200, 0, 600, 9, NULL, 1, 3, 1, 1, 0, 0, 0, "
    "'UsLoad.ZQP', 2, 0), "
    "(6, 'Display', 'Shape', 'DT', 'S6', 'Aisle', 3329330, 0, 400, 300, 150, 100, 3, 100, 'Tray.nsf', 1, 9, 1, 9999, 2, 0, "
    "0, NULL, 30, 0)";

// Written by hand from the key tables: the written order, each type's keys only.
const char* const kExpected = "[INFO]\r\nNumProducts=6\r\n"
                              "[1]\r\nField #1=Box\r\nField #2=BX\r\nField #3=1\r\nField #5=255\r\n"
                              "Field #6=600.0000\r\nField #7=400.0000\r\nField #8=300.0000\r\nField #9=12.5\r\n"
                              "Field #11=Carton\r\nField #13=M\r\nField #14=\r\nField #15=1\r\nField #16=3\r\n"
                              "Field #17=1\r\nField #18=9999\r\nField #19=S1\r\nField #23= \r\nField #24=20\r\n"
                              "Field #25=0\r\n"
                              "[2]\r\nField #1=Tray\r\nField #2=TR\r\nField #3=4\r\nField #5=65280\r\n"
                              "Field #6=10.0000\r\nField #7=5.0000\r\nField #8=4.0000\r\nField #10=13\r\n"
                              "Field #9=1.0\r\nField #11=\r\nField #13=E\r\nField #14=C\r\nField #15=2\r\n"
                              "Field #16=4\r\nField #17=3\r\nField #18=5\r\nField #19=\r\nField #23=Dock\r\n"
                              "Field #24=0\r\nField #25=0\r\n"
                              "[3]\r\nField #1=Drum\r\nField #2=DR\r\nField #3=5\r\nField #5=8421376\r\n"
                              "Field #6=585.0000\r\nField #7=585.0000\r\nField #8=880.0000\r\nField #9=210.0\r\n"
                              "Field #11=Drum\r\nField #13=M\r\nField #14=A\r\nField #15=1\r\nField #16=3\r\n"
                              "Field #17=1\r\nField #18=2\r\nField #19=S3\r\nField #23=Yard\r\nField #24=8\r\n"
                              "Field #25=1\r\n"
                              "[4]\r\nField #1=Layers\r\nField #2=LY\r\nField #3=7\r\nField #5=3329330\r\n"
                              "Field #6=1200.0000\r\nField #7=800.0000\r\nField #8=1000.0000\r\nField #9=450.0\r\n"
                              "Field #11=On pallet\r\nField #13=M\r\nField #14=\r\nField #15=1\r\nField #16=3\r\n"
                              "Field #17=1\r\nField #18=2\r\nField #19=S4\r\nField #20=12\r\nField #21=4\r\n"
                              "Field #23=Dock\r\nField #24=6\r\nField #25=0\r\n"
                              "[5]\r\nField #1=Pallet\r\nField #2=PL\r\nField #3=12\r\nField #5=3329330\r\n"
                              "Field #6=1219.0000\r\nField #7=1016.0000\r\nField #8=1200.0000\r\nField #9=600.0\r\n"
                              "Field #11=Object\r\nField #13=M\r\nField #14=\r\nField #15=1\r\nField #16=3\r\n"
                              "Field #17=1\r\nField #18=1\r\nField #19=S5\r\nField #22=UsLoad.ZQP\r\n"
                              "Field #23=Dock\r\nField #24=2\r\nField #25=0\r\n"
                              "[6]\r\nField #1=Display\r\nField #2=DT\r\nField #3=10\r\nField #4=Tray.nsf\r\n"
                              "Field #5=3329330\r\nField #6=400.0000\r\nField #7=300.0000\r\nField #8=150.0000\r\n"
                              "Field #10=100\r\nField #9=3.0\r\nField #11=Shape\r\nField #13=M\r\nField #14=B\r\n"
                              "Field #15=1\r\nField #16=9\r\nField #17=1\r\nField #18=9999\r\nField #19=S6\r\n"
                              "Field #23=Aisle\r\nField #24=30\r\nField #25=0\r\n";

// Adds the product text file to the window fixture: helpers to store the sample rows, export them,
// and put a file in place for the import. Opening a file with the shell is caught and recorded, so
// tests can check which log would have been shown without starting a program.
class KpfTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_opened.clear();
        openWithShellHook() = [this](const std::string& path) { m_opened.push_back(path); };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        openWithShellHook() = nullptr;
        WindowTest::TearDown();
    }
    void fixtureRows()
    {
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        ASSERT_FALSE(db.execute(kRows));
    }
    // Exports the whole table, with the count taken from the same recordset that supplies the
    // rows.
    std::string exported()
    {
        Database db;
        EXPECT_TRUE(OpenProductDatabase(db, path()));
        Recordset products;
        EXPECT_FALSE(db.openTable("Products", nullptr, products));
        return KpfExportDocument(products, static_cast<int>(products.recordCount())).text();
    }
    // A file to import, in the private folder, as the KPF path.
    std::string kpf(const std::string& name, const std::string& text)
    {
        const std::string file = common::pathTable().PrivateFolder + name;
        EXPECT_TRUE(platform::files::writeAtomic(file, text));
        // ImportKpfFile takes no argument and finds its file through these shared names, so this
        // helper has to run before each import of a new file.
        calc::currentFileNames().KpfPath = file;
        calc::currentFileNames().KpfName = name;
        return file;
    }
    // The text after the header must bring its own line ends, since sections are simply joined one
    // after another.
    static std::string section(int n, const std::string& keys)
    {
        return "[" + std::to_string(n) + "]\r\n" + keys;
    }
    // A good box product's keys, with extra ones first (the first match wins).
    static std::string box(const std::string& first = {})
    {
        return first + "Field #1=Box\r\nField #3=1\r\nField #6=10\r\nField #7=5\r\nField #8=4\r\nField #9=2\r\n"
                       "Field #13=M\r\n";
    }
    std::string logText(const std::string& file)
    {
        // A missing log reads as a text of its own, so a test can tell it from a log that exists
        // but is empty.
        return platform::files::readText(ImportLogPath(file), 1 << 20).value_or("<no log>");
    }

    std::vector<std::string> m_opened;
};

// Product 2 shows most of the conversions: the tray wall 12.6 is written as 13, the weight 1.04 as
// 1.0, unit 1 as E, type 3 as 4, orientation 7 as 4 and control face 6 as C. Field #10 stands
// before Field #9, so the order of the keys is part of the check.
TEST_F(KpfTest, TheExportWritesEachTypesKeysInTheirOrder)
{
    fixtureRows();
    common::regionalSymbols().DecimalSign = ","; // files use "." whatever the regional sign

    EXPECT_EQ(exported(), kExpected);
}

TEST_F(KpfTest, AnEmptyRecordsetGivesTheCountAlone)
{
    EXPECT_EQ(exported(), "[INFO]\r\nNumProducts=0\r\n");
}

// Covers two ways a write can fail: a folder already has the target's name, and the folder around
// the target is read-only.
TEST_F(KpfTest, ATargetThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    platform::ini::Document kpf;
    kpf.writeString("INFO", "NumProducts", "0");
    const std::string folder = common::pathTable().PrivateFolder + "locked/";
    std::filesystem::create_directories(folder + "taken.KPF");
    // A file inside keeps the folder from being empty, so it can't simply be replaced, and shows
    // afterwards that nothing was removed.
    ASSERT_TRUE(platform::files::writeAtomic(folder + "taken.KPF/inside", "kept"));
    ASSERT_TRUE(platform::files::writeAtomic(folder + "old.KPF", "old"));

    EXPECT_FALSE(WriteKpfFile(folder + "taken.KPF", kpf)); // a folder stands in its place
    ::chmod(folder.c_str(), 0500);
    // The result is only stored here. An assertion that left the test at this point would leave
    // the folder read-only and hinder its removal.
    const bool written = WriteKpfFile(folder + "old.KPF", kpf);
    ::chmod(folder.c_str(), 0700);

    // At least one and not exactly two, because the second write succeeds for root and then gives
    // no message.
    ASSERT_GE(messages().size(), 1u);
    EXPECT_NE(messages()[0].prompt.find(folder + "taken.KPF"), std::string::npos);
    EXPECT_EQ(platform::files::readText(folder + "taken.KPF/inside", 100).value_or(""), "kept");
    if (::geteuid() != 0) { // root writes into a read-only folder
        EXPECT_FALSE(written);
        EXPECT_EQ(platform::files::readText(folder + "old.KPF", 100).value_or(""), "old");
    }
}

// The rows go out to text, the table is emptied and the text is read back. The result is compared
// with the same rows inserted directly into a second database, allowing for what the layout rounds
// or leaves out.
TEST_F(KpfTest, ExportAndImportGiveBackEveryFieldTheLayoutCarries)
{
    fixtureRows();
    // The export has to happen before the table is emptied below.
    const std::string file = kpf("round.KPF", exported());
    // The order matters: the comparison below picks its exceptions by index, with 11 the tray
    // wall, 12 the weight, 16 the orientation, and 20 and 21 the layers. A field added in the
    // middle shifts them. Pieces is not compared.
    const std::string fields = "Identifier, Name, ProductDesc, Label, SKUCode, Location, Colour, UnitofMeasure, Length, "
                               "Width, Height, TrayWallHeight, Weight, ProductType, ShapeName, Sequence, OrientCode, "
                               "PriorityCode, StackRestriction, ControlFace, LayersPerLoad, ProductsPerLayer, Link, "
                               "Quantity";
    {
        Database db;
        ASSERT_TRUE(OpenProductDatabase(db, path()));
        ASSERT_FALSE(db.execute("DELETE FROM Products"));
    }

    ASSERT_TRUE(ImportKpfFile());

    // Read before the current database is switched below, as stored() follows the current one.
    const auto rows = stored(fields);
    ASSERT_EQ(rows.size(), 6u);
    std::vector<std::vector<Value>> expected;
    {
        // The expected values come from a fresh database and not from the literals, so they have
        // been through the same column types as the imported ones.
        SetCurrentProductDatabase(common::pathTable().UserDatabaseFolder, "Fixture.MDB");
        ASSERT_FALSE(CreateProductDatabase(path()));
        fixtureRows();
        expected = stored(fields);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + " field " + std::to_string(f));
            const Value& a = rows[r][f];
            const Value& b = expected[r][f];
            if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b)) {
                // The first row's NULL Location is written as a single blank, so untrimmed text
                // would differ.
                EXPECT_EQ(platform::text::trim(platform::db::asText(a)), platform::text::trim(platform::db::asText(b)));
            } else if (f == 11) { // the tray wall is written as a whole number
                EXPECT_EQ(platform::db::asNumber(a), std::round(platform::db::asNumber(b)));
            } else if (f == 12) { // the weight with one decimal
                // 1.04 is written as 1.0 and comes back 0.04 lower, within half of the last
                // written decimal.
                EXPECT_NEAR(platform::db::asNumber(a), platform::db::asNumber(b), 0.05);
            } else if ((f == 20 || f == 21) && r != 3) { // the layout carries layers of layered products only
                // The sample rows other than the fourth hold 0 here, but the import gives 1 when
                // the keys are absent. Only the fourth row gets its 4 layers of 12 back.
                EXPECT_EQ(platform::db::asNumber(a), 1);
            } else if (f == 16 && platform::db::asNumber(b) == 1) { // an old orientation comes back as 3
                // The drum's orientation 1 is written as file code 3, which reads back as 3.
                EXPECT_EQ(platform::db::asNumber(a), 3);
            } else {
                EXPECT_EQ(platform::db::asNumber(a), platform::db::asNumber(b));
            }
        }
    // A clean import has no log to show.
    EXPECT_TRUE(m_opened.empty());
}

// The second section has no name and a length of 0, and both faults are logged under the one
// product heading. The import still returns true, because the sections around it were added.
TEST_F(KpfTest, FaultsGoToTheLogAndTheGoodSectionsAreAdded)
{
    const std::string file =
        kpf("three.KPF", "[INFO]\r\nNumProducts=3\r\n" + section(1, box()) +
                             section(2, "Field #3=1\r\nField #6=0\r\nField #7=5\r\nField #8=4\r\nField #9=2\r\n"
                                        "Field #13=M\r\n") +
                             section(3, box()));

    EXPECT_TRUE(ImportKpfFile());

    // The line of 100 dashes follows the faulty section because another section comes after it.
    EXPECT_EQ(logText(file), "Product #2 - [2]\r\n*** Field #1 - " + common::GetPhrase(3397) + " ***\r\n*** Field #6 - " +
                                 common::GetPhrase(3407) + " ***\r\n" + std::string(100, '-') + "\r\n");
    EXPECT_EQ(stored("Name").size(), 2u);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3430));
    EXPECT_EQ(m_opened, std::vector<std::string>{ImportLogPath(file)});
}

// Each case puts one or two keys in front of a good box product and checks the single column they
// affect. The result is a stored row each time: values out of range are replaced and do not cause
// a refusal.
TEST_F(KpfTest, ReadingRulesOfTheCurrentLayout)
{
    struct Case {
        const char* name;
        std::string keys;
        std::string field; // of the stored row
        double expected;
    };
    // The colour limit is 16777215, so 16777216 is one too many and gives 33023. Likewise a
    // stacking limit of 10000 becomes 9999, and a quantity of -4 becomes 0. File code 4 gives
    // orientation 7, the reverse of what the export does with product 2. The cylinder's width of 0
    // is no fault, as it is overwritten by the length of 10.
    const std::vector<Case> cases{
        {"a cylinder takes its length as width", box("Field #3=5\r\nField #7=0\r\n"), "Width", 10},
        {"units in small letters", box("Field #13=m\r\n"), "UnitofMeasure", 0},
        {"inches", box("Field #13=e\r\n"), "UnitofMeasure", 1},
        {"colour code 3 is a palette entry", box("Field #5=3\r\n"), "Colour", 16776960},
        {"a colour beyond RGB", box("Field #5=16777216\r\n"), "Colour", 33023},
        {"control face C", box("Field #14=C\r\n"), "ControlFace", 6},
        {"an empty control face", box("Field #14=\r\n"), "ControlFace", 0},
        {"file code 3", box("Field #16=3\r\n"), "OrientCode", 3},
        {"file code 8", box("Field #16=8\r\n"), "OrientCode", 3},
        {"file code 4", box("Field #16=4\r\n"), "OrientCode", 7},
        {"comma decimals", box("Field #6=12,5\r\n"), "Length", 12.5},
        {"point decimals", box("Field #6=12.5\r\n"), "Length", 12.5},
        {"a sequence out of range", box("Field #15=0\r\n"), "Sequence", 1},
        {"a stacking limit out of range", box("Field #18=10000\r\n"), "StackRestriction", 9999},
        {"a negative quantity", box("Field #24=-4\r\n"), "Quantity", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Database db;
            ASSERT_TRUE(OpenProductDatabase(db, path()));
            // Without this the earlier cases' rows would remain and rows[0] would belong to the
            // first of them.
            ASSERT_FALSE(db.execute("DELETE FROM Products"));
        }
        kpf("one.KPF", "[INFO]\r\nNumProducts=1\r\n" + section(1, c.keys));

        ASSERT_TRUE(ImportKpfFile());

        const auto rows = stored(c.field);
        ASSERT_EQ(rows.size(), 1u);
        // Compared at float precision, since sizes are stored in Single columns.
        EXPECT_FLOAT_EQ(platform::db::asNumber(rows[0][0]), c.expected);
    }
}

// The import returns false when no product was added. A missing or zero count stops it before a
// log is written, while faults inside sections are written to the log and summed up in one
// message.
TEST_F(KpfTest, RefusedFilesAndSectionsAddNothing)
{
    struct Case {
        const char* name;
        std::string text;
        std::string prompt; // the one message
        std::string log; // "": none
    };
    const std::string faulty = "Product #1 - [1]\r\n*** Field #13 - " + common::GetPhrase(4796) + " ***\r\n";
    // The missing section shows the order of the checks: the name, then the units, then the sizes
    // and the weight. The weight's line says "Field 9" without the number sign, and the logs are
    // compared character by character.
    const std::vector<Case> cases{
        {"no count", "[INFO]\r\nNumProducts=0\r\n" + section(1, box()),
         common::GetPhrase(4794) + "\n[info]\nNumProducts=", ""},
        {"no [INFO]", section(1, box()), common::GetPhrase(4794) + "\n[info]\nNumProducts=", ""},
        {"units X", "[INFO]\r\nNumProducts=1\r\n" + section(1, box("Field #13=X\r\n")), common::GetPhrase(3430),
         faulty},
        {"a missing section fails at its name", "[INFO]\r\nNumProducts=1\r\n",
         common::GetPhrase(3430), "Product #1 - [1]\r\n*** Field #1 - " + common::GetPhrase(3397) +
                                      " ***\r\n*** Field #13 - " + common::GetPhrase(4795) + " ***\r\n*** Field #6 - " +
                                      common::GetPhrase(3407) + " ***\r\n*** Field #7 - " + common::GetPhrase(3405) +
                                      " ***\r\n*** Field #8 - " + common::GetPhrase(3404) + " ***\r\n*** Field 9 - " +
                                      common::GetPhrase(3403) + " ***\r\n"},
        {"an old file without its count", "[INFO]\r\nNum Of Data=0\r\n",
         common::GetPhrase(4794) + "\n[info]\nNumProducts=", ""},
    };
    // The index goes into the file name, so each case has a log path of its own. With a shared
    // name, a log from an earlier case could turn up where none is expected.
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        // Starts the messages afresh, as exactly one is expected in each case.
        answerWith({});
        const std::string file = kpf("bad" + std::to_string(k) + ".KPF", c.text);

        EXPECT_FALSE(ImportKpfFile());

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].prompt, c.prompt);
        EXPECT_EQ(logText(file), c.log.empty() ? "<no log>" : c.log);
        EXPECT_TRUE(stored("Name").empty());
    }
}

// Sections 1 and 3 are both good, but only one row is stored, because the count of 2 ends the
// reading before the third. The faulty section is the last one read, so no line of dashes follows
// it.
TEST_F(KpfTest, OnlyTheLastSectionFaultyLeavesNoTrailingSeparatorAndSectionsBeyondTheCountAreIgnored)
{
    const std::string file = kpf("last.KPF", "[INFO]\r\nNumProducts=2\r\n" + section(1, box()) +
                                                 section(2, box("Field #9=0\r\n")) + section(3, box()));

    EXPECT_TRUE(ImportKpfFile());

    EXPECT_EQ(logText(file), "Product #2 - [2]\r\n*** Field 9 - " + common::GetPhrase(3403) + " ***\r\n");
    EXPECT_EQ(stored("Name").size(), 1u);
}

// The count key "Num Of Data" instead of "NumProducts" selects the old layout, in which the field
// numbers mean other things: Field #8 is the length here and the height in the current one.
TEST_F(KpfTest, TheOldLayoutTakesCentimetresAndATrayWallShare)
{
    const std::string keys = "Field #1=Old\r\nField #2=Old one\r\nField #7=C\r\nField #8=12.5\r\nField #9=5\r\n"
                             "Field #10=20\r\nField #11=3\r\nField #21=2\r\nField #26=25\r\nField #12=7\r\n";
    kpf("old.KPF", "[INFO]\r\nNum Of Data=1\r\n" + section(1, keys));

    ASSERT_TRUE(ImportKpfFile());

    const auto rows = stored("Length, Height, TrayWallHeight, UnitofMeasure, ProductType, OrientCode, Sequence");
    ASSERT_EQ(rows.size(), 1u);
    // Centimetres become millimetres: 12.5 gives 125, and the height of 20 gives 200.
    EXPECT_FLOAT_EQ(platform::db::asNumber(rows[0][0]), 125);
    EXPECT_FLOAT_EQ(platform::db::asNumber(rows[0][1]), 200);
    // The tray wall is a percentage of the height: 25 percent of 200 is 50.
    EXPECT_FLOAT_EQ(platform::db::asNumber(rows[0][2]), 50);
    EXPECT_EQ(platform::db::asNumber(rows[0][3]), 0);
    EXPECT_EQ(platform::db::asNumber(rows[0][5]), 3);
    EXPECT_EQ(platform::db::asNumber(rows[0][6]), 1); // the database's default

    answerWith({});
    const std::string missing = kpf("gone.KPF", "[INFO]\r\nNum Of Data=1\r\n");
    EXPECT_FALSE(ImportKpfFile());
    // Searching with rfind from position 0 only tests how the log begins, so the later faults of
    // the missing section are left open. The name is reported as Field #2 in this layout, not as
    // Field #1.
    EXPECT_EQ(logText(missing).rfind("Product #1 - [1]\r\n*** Field #2 - " + common::GetPhrase(3397) + " ***\r\n", 0), 0u);
}

// Creating the database also makes it the current one, so the import that follows fills the new
// file. The caller has to remove it again when that import fails.
TEST_F(KpfTest, ANewDatabaseTakesAFreeNameAndGoesWhenTheImportFails)
{
    // Takes the name the new database would get, which forces the numbered one.
    std::filesystem::copy_file(path(), common::pathTable().UserDatabaseFolder + "goods.MDB");
    kpf("goods.KPF", "[INFO]\r\nNumProducts=1\r\n" + section(1, box()));

    ASSERT_TRUE(CreateKpfImportDatabase());

    EXPECT_EQ(common::pathTable().ProductDatabaseFile, "goods_(1).MDB");
    EXPECT_TRUE(ImportKpfFile());
    EXPECT_EQ(stored("Name").size(), 1u);

    kpf("empty.KPF", "[INFO]\r\n");
    ASSERT_TRUE(CreateKpfImportDatabase());
    // Kept before the deletion, since path() depends on which database is current.
    const std::string created = path();
    EXPECT_FALSE(ImportKpfFile());
    DeleteFailedImportDatabase();
    EXPECT_FALSE(std::filesystem::exists(created));
}

} // namespace
} // namespace productdb::testing

namespace productdb::testing {
namespace {

// Gives the tests that drive the window their own suite name while keeping the file helpers and
// the shell hook.
class KpfWindowTest : public KpfTest {};

// Two of the three rows have type 0, so exporting the listed rows gives 2 and exporting the whole
// table gives 3. The full export must put the search back afterwards, or the window would go on
// showing a different set of rows.
TEST_F(KpfWindowTest, TheListedRowsOrTheWholeTableAreExportedAndTheSearchComesBack)
{
    addRows({{"a", 0}, {"b", 4}, {"c", 0}});
    frmProdDB& w = open();
    w.LastSQL = {"SELECT * FROM Products WHERE ProductType = ?", {int64_t(0)}, "ProductType = 0"};
    ASSERT_TRUE(w.ExecLastSearch(w.LastSQL));
    const std::string file = common::pathTable().PrivateFolder + "out.KPF";
    // Reads the file again at each call. The fallback of -1 can't be mistaken for a count of rows.
    auto count = [&] { return platform::ini::Document::read(file)->getInt("INFO", "NumProducts", -1); };

    // The dialog's answer is queued before each command and used up by it, so the second export
    // needs one of its own.
    m_dialogs->answer({0, {}, file, 1});
    w.ExportKpfClick(false);
    EXPECT_EQ(count(), 2);
    m_dialogs->answer({0, {}, file, 1});
    w.ExportKpfClick(true);

    EXPECT_EQ(count(), 3);
    EXPECT_EQ(w.iNumRecords, 2); // back on the search
    EXPECT_EQ(w.LastSQL.text, "ProductType = 0");
    EXPECT_EQ(m_dialogs->requests().back().initDir, common::pathTable().PrivateFolder);
}

// Three imports of the same file build on each other: a new database that is declined, a new one
// that is accepted, and an import into the one then current.
TEST_F(KpfWindowTest, ImportAsNewDatabaseAsksWhetherToWorkWithIt)
{
    addRows({{"old"}});
    frmProdDB& w = open();
    const std::string file = kpf("Goods.KPF", "[INFO]\r\nNumProducts=1\r\n" + section(1, box()));
    const std::string folder = common::pathTable().UserDatabaseFolder;

    m_dialogs->answer({0, {}, file, 1});
    answerWith({common::IDNO});
    w.ImportKpfClick(true);

    // After No the window stays on the database it had, with its one row.
    EXPECT_EQ(common::pathTable().ProductDatabaseFile, "Cat.MDB");
    EXPECT_TRUE(std::filesystem::exists(folder + "Goods.MDB")); // No keeps the new file
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt, common::GetPhrase(3277) + " Goods.MDB " + common::GetPhrase(3278));
    EXPECT_EQ(messages()[0].title, common::GetPhrase(1618));
    EXPECT_EQ(w.grid().rows(), 1);

    m_dialogs->answer({0, {}, file, 1});
    answerWith({common::IDYES});
    w.ImportKpfClick(true);

    // The declined Goods.MDB is still there, so the second import has to take the next free name.
    EXPECT_EQ(common::pathTable().ProductDatabaseFile, "Goods_(1).MDB");
    // Accepting also stores the name in the user's settings, not just in the path table.
    EXPECT_EQ(platform::ini::getString(common::pathTable().UserSettingsPath, "ZQProductDB", "Filename", "", 99),
              "Goods_(1).MDB");
    EXPECT_EQ(w.grid().rows(), 1);
    EXPECT_EQ(w.rememberedRow(), 1);

    m_dialogs->answer({0, {}, file, 1});
    // With false no database is created and no question asked: the product joins the one already
    // in Goods_(1).MDB, which makes two.
    w.ImportKpfClick(false); // into the current one
    EXPECT_EQ(w.grid().rows(), 2);
}

} // namespace
} // namespace productdb::testing
