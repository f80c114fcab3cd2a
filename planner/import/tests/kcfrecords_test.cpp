// The records an accepted KCF file gives: the input-data file impKCF.KCF against
// a hand-written fixture, the fields that depend on the file's units and style
// codes, and the product rows stored in a database.

#include "kcffixture.h"

#include "hexfixture.h"

#include "palletimport/kcffile.h"

#include "productdb/location.h"
#include "productdb/productcodes.h"
#include "productdb/productdatabase.h"

#include "calc/vehiclemodel.h"

#include "loadrecords/recordfile.h"

#include "common/pathtable.h"

#include "platform/files.h"
#include "platform/text.h"

#include <bit>
#include <filesystem>

using namespace palletimport;
using kcftest::kcfText;
using kcftest::productLines;
using loadrecords::ProductRecord;
namespace fs = std::filesystem;

namespace {

const std::string kEnglish = "10002,\"E\",\"Input text\",\"Order seven\",\"Carried text\"";
// 480 inches make 12192 mm. The axle and product lines below are in inches and pounds too, so they
// are used together with the units line above.
const std::string kEnglishVehicle = "20001,3,480,96,102,6000,60000,472,92,100,0,0,0,10,10";
const std::string kEnglishAxles = "20003,40,440,30000,30000,3000,3000,1,2,3,160,320";
const std::string kEnglishProduct = "30011,0,7,48,40,40,55,0,10,1,3,1,9999,0";

// Gives the seven fields that follow the code of a second line. The name is repeated in the
// description, SKU and location, so a field taken from the wrong product shows up.
std::string secondLine(const std::string& name, const std::string& style, const std::string& file = "",
                       const std::string& label = "LBL")
{
    return "\"" + name + "\",\"" + style + "\",\"" + file + "\",\"Desc " + name + "\",\"" + label + "\",\"SKU " +
           name + "\",\"Loc " + name + "\"";
}

// Products 1 to n of one style each, the first line as in the valid file.
std::string productFile(const std::vector<std::string>& styles)
{
    std::string products;
    for (std::size_t k = 1; k <= styles.size(); ++k) {
        const std::string name = "P" + std::to_string(k);
        // The value checks refuse style 400 without a file under LAFILE, so styles starting with 4
        // are given one.
        products += productLines(static_cast<int>(k), "0,7,1200,800,1000,25.5,0,10,1,3,1,9999,0",
                                 secondLine(name, styles[k - 1], styles[k - 1][0] == '4' ? "PAL.ZQP" : ""));
    }
    // The valid file's own product lines are dropped and the count is set to match, so the
    // products run from 1 to n without a gap.
    return kcfText({{"30000", "30000," + std::to_string(styles.size())}, {"30011", ""}, {"30012", ""}}) + products;
}

// Needs an accepted import first, which sets LoadFilePath and builds the records written here. An
// unreadable file gives an empty vector, so the callers' size checks or at() fail.
std::vector<uint8_t> writtenFile()
{
    const std::string& path = productdb::kcfImportState().LoadFilePath;
    EXPECT_TRUE(WriteKcfLoadFile(path));
    return platform::files::readAll(path).value_or(std::vector<uint8_t>{});
}

// Puts four bytes together, lowest first: 00 00 C8 C2 gives 0xC2C80000, which is -100. An offset
// past the end throws from at().
float singleAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes.at(at + static_cast<std::size_t>(i));
    return std::bit_cast<float>(v);
}

// Offsets from 0 of the vehicle record and the first product in the written file; the numbers
// added to them below count within the record.
constexpr std::size_t kVehicle = 1490, kFirstProduct = 1773;

} // namespace

TEST_F(KcfTest, OneProductFileIsWrittenByteForByte)
{
    choose(kcfText());
    ASSERT_TRUE(ImportKcfFile());

    const std::vector<uint8_t> bytes = writtenFile();

    const auto expected = readHexFixtureFile((sourceDir() / "planner/import/tests/fixtures/kcf-order7.hex").string());
    // 2283 bytes don't depend on the number of products and each product adds 370, so one product
    // gives 2653.
    ASSERT_EQ(bytes.size(), 2653u);
    // Stops at the first different byte with its offset in the trace, since one shifted field
    // could make all later bytes differ.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(bytes[i], expected[i]);
    }
    EXPECT_EQ(singleAt(bytes, kVehicle + 139), -100.0f); // (11800 - 12000) / 2
}

TEST_F(KcfTest, UnitsAndStyleCodesDecideTheRecordFields)
{
    choose(kcfText({{"10002", kEnglish}, {"20001", kEnglishVehicle}, {"20003", kEnglishAxles}, {"30011", kEnglishProduct}}));
    ASSERT_TRUE(ImportKcfFile()) << shownProblems();
    const std::vector<uint8_t> english = writtenFile();
    EXPECT_EQ(english.at(360 + 103), 'E');
    // The length is stored both as entered, 480, and in millimetres, 480 x 25.4 = 12192.
    EXPECT_EQ(singleAt(english, kVehicle + 203), 480.0f);
    EXPECT_EQ(singleAt(english, kVehicle + 123), 12192.0f);
    // The comparison is exact, so the factor must be this very one: 6000 x 0.453597 is 2721.582,
    // while 0.45359237 would give 2721.554 and fail.
    EXPECT_EQ(singleAt(english, kVehicle + 135), 6000 * 0.453597f);
    EXPECT_EQ(singleAt(english, kFirstProduct + 151), 48.0f);
    EXPECT_EQ(singleAt(english, kFirstProduct + 135), 48 * 25.4f);

    choose(kcfText({{"10002", "10002,\"C\",\"Input text\",\"Order seven\",\"Carried text\""}, {"10004", ""}}));
    ASSERT_TRUE(ImportKcfFile());
    const std::vector<uint8_t> metric = writtenFile();
    // C is a second letter for metric and is written as M. The dropped remark becomes 250 blanks.
    EXPECT_EQ(metric.at(360 + 103), 'M');
    EXPECT_EQ(std::string(metric.begin() + 360 + 262, metric.begin() + 360 + 512), std::string(250, ' '));
    EXPECT_EQ(std::string(metric.begin() + kFirstProduct + 75, metric.begin() + kFirstProduct + 83),
              std::string("LABEL\0\0\0", 8)); // the label's first 5 characters, 80 to 82 not set

    choose(productFile({"30001002000000000000", "20000000000000000000", "40101002000000000000",
                        "00100000000000000000", "40001002000000000000", "10000000000005000000"}));
    ASSERT_TRUE(ImportKcfFile()) << shownProblems();
    // The first three characters of the style decide the kind: 300 and 400 give 5, 200 gives 1,
    // 401 gives 6, and 001 and 100 give 2.
    const std::vector<int16_t> kinds{5, 1, 6, 2, 5, 2};
    ASSERT_EQ(kcfRecords().products.size(), kinds.size());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(kcfRecords().products[k].integer(ProductRecord::kRecordKind), kinds[k]);
        EXPECT_EQ(kcfRecords().products[k].integer(ProductRecord::kNumber), 0);
    }
    EXPECT_EQ(writtenFile().size(), 2283u + 370u * 6);
}

// 999 is the highest number that the three digits of a product code can hold.
TEST_F(KcfTest, NineHundredNinetyNineProductsReadBack)
{
    std::vector<std::string> styles(999, "00100000000000000000");
    choose(productFile(styles));
    // Cuts the output, since a list could hold lines for each of the 999 products.
    ASSERT_TRUE(ImportKcfFile()) << shownProblems().substr(0, 500);

    const std::vector<uint8_t> bytes = writtenFile();

    // 2283 + 370 x 999 = 371913.
    EXPECT_EQ(bytes.size(), 371913u);
    loadrecords::LoadRecords back;
    ASSERT_TRUE(loadrecords::ReadRecordFile(bytes, back, loadrecords::ReadOptions{}).read());
    ASSERT_EQ(back.products.size(), 999u);
    EXPECT_EQ(back.input.productCount(), 999);
    // The last product is compared as a whole record, which a wrong record length or offset
    // anywhere before it would upset.
    EXPECT_EQ(back.products[998], kcfRecords().products[998]);
    EXPECT_EQ(platform::text::trim(back.products[998].text(ProductRecord::kName, 12)), "P999");
    EXPECT_EQ(back.rules.size(), 999u);
    EXPECT_EQ(back.sections, kcfRecords().sections);
}

TEST_F(KcfTest, ProgramRecordsGetTodaysDateAndTheImportKeepsNone)
{
    // Zeroes the date first, so a date set by the import shows as a change.
    loadrecords::loadRecords().summary.fill(loadrecords::LoadSummary::kDate, 20, 0);
    choose(kcfText());

    ASSERT_TRUE(ImportKcfFile());

    EXPECT_NE(loadrecords::loadRecords().summary.text(loadrecords::LoadSummary::kDate, 20), std::string(20, '\0'));
    // The import's own summary keeps zero bytes and its vehicle record blanks. Today's date in the
    // written records would make the byte comparison with the fixture fail on another day.
    EXPECT_EQ(kcfRecords().summary.text(loadrecords::LoadSummary::kDate, 20), std::string(20, '\0'));
    EXPECT_EQ(kcfRecords().vehicle.text(loadrecords::VehicleRecord::kDate, 10), std::string(10, ' '));
}

class KcfRowsTest : public KcfTest {
protected:
    void SetUp() override
    {
        KcfTest::SetUp();
        fs::create_directories(root() / "db");
        calc::currentFileNames().ProductDatabaseFolder = (root() / "db").string() + "/";
        productdb::ReloadPasswordSetting();
    }
    // The rows of the database at path, in stored order.
    static std::vector<std::vector<platform::db::Value>> rowsOf(const std::string& path)
    {
        platform::db::Database db;
        // open and execute hand back an error, so false means success.
        EXPECT_FALSE(platform::db::Database::open(path, platform::db::Key::Password, db));
        std::vector<std::vector<platform::db::Value>> rows;
        // The checks use these columns by position: 0 is Name, 16 ProductType, 20 Identifier and
        // 22 Sequence. Ordering by rowid makes row 0 product 1.
        EXPECT_FALSE(db.execute("SELECT Name, ProductDesc, Label, SKUCode, Location, Colour, UnitofMeasure, Length, "
                                "Width, Height, Weight, OrientCode, PriorityCode, StackRestriction, LoadCode, "
                                "ControlFace, ProductType, TrayWallHeight, ProductsPerLayer, LayersPerLoad, "
                                "Identifier, Quantity, Sequence FROM Products ORDER BY rowid",
                                {}, &rows));
        return rows;
    }
};

TEST_F(KcfRowsTest, ProductsBecomeRowsOfANewDatabaseWithTheFieldMap)
{
    // The two lines added at the end replace those of product 3. Its LAGR2, LAGR1, LAGR3, LAGR5
    // and LAMIN are 2, 3, 4, 77 and 5, all different, so a swapped column is noticed, and its
    // label is empty.
    choose(productFile({"30001002000000000000", "10100000000005000000", "00100000000000000000"}) +
           "30031,0,7,1200,800,1000,25.5,2,10,1,3,4,77,5\r\n" + "30032," +
           secondLine("Blank", "00100000000000000000", "", "") + "\r\n");
    ASSERT_TRUE(ImportKcfFile()) << shownProblems();
    productdb::SetCurrentProductDatabase(calc::currentFileNames().ProductDatabaseFolder, "Orders.MDB");

    // Works on the current database, so the name has to be set before this call; the products then
    // go into the same one.
    ASSERT_TRUE(CreateKcfImportDatabase());
    ASSERT_TRUE(StoreKcfProducts());

    const auto rows = rowsOf(productdb::CurrentProductDatabasePath());
    ASSERT_EQ(rows.size(), 3u);
    using platform::db::asNumber;
    using platform::db::asText;
    // Name and description keep their padding to 12 and 25 characters, while label, SKU and
    // location come without trailing blanks.
    EXPECT_EQ(asText(rows[0][0]), "P1          ");
    EXPECT_EQ(asText(rows[0][1]), platform::text::padFixed("Desc P1", 25));
    EXPECT_EQ(asText(rows[0][2]), "LBL");
    EXPECT_EQ(asText(rows[0][3]), "SKU P1");
    EXPECT_EQ(asText(rows[0][4]), "Loc P1");
    int32_t seven = 7;
    EXPECT_EQ(asNumber(rows[0][5]), productdb::ColourCodeToRgb(seven));
    EXPECT_EQ(asNumber(rows[0][5]), productdb::PaletteColourByIndex(7)); // entry 8 of the table
    EXPECT_EQ(asNumber(rows[0][6]), 0);
    EXPECT_EQ(asNumber(rows[0][7]), 1200);
    EXPECT_EQ(asNumber(rows[0][10]), 25.5);
    EXPECT_EQ(asNumber(rows[0][16]), 5); // style 300
    EXPECT_EQ(asNumber(rows[0][18]), 10); // positions 4-6
    EXPECT_EQ(asNumber(rows[0][19]), 20); // positions 7-9
    EXPECT_EQ(asNumber(rows[0][17]), 0);
    EXPECT_EQ(asNumber(rows[0][20]), 1);
    EXPECT_EQ(asNumber(rows[1][16]), 3); // style 101
    EXPECT_EQ(asNumber(rows[1][17]), 500); // 1000 x 50 %
    EXPECT_EQ(asNumber(rows[1][18]), 0); // the table's default
    EXPECT_EQ(asNumber(rows[1][20]), 2);
    EXPECT_EQ(asNumber(rows[2][11]), 3);
    EXPECT_EQ(asNumber(rows[2][12]), 4);
    EXPECT_EQ(asNumber(rows[2][13]), 77);
    EXPECT_EQ(asNumber(rows[2][14]), 5);
    EXPECT_EQ(asNumber(rows[2][15]), 2);
    EXPECT_TRUE(platform::db::isNull(rows[2][2])); // a blank label is stored as Null
    EXPECT_EQ(asNumber(rows[2][21]), 0); // quantity and sequence are not stored
    EXPECT_EQ(asNumber(rows[2][22]), 1);
}

TEST_F(KcfRowsTest, EnglishProductsJoinTheCurrentDatabaseInInchesAndPounds)
{
    const std::string path = (root() / "db" / "Current.MDB").string();
    productdb::SetCurrentProductDatabase(calc::currentFileNames().ProductDatabaseFolder, "Current.MDB");
    ASSERT_TRUE(CreateKcfImportDatabase());
    choose(kcfText({{"10002", kEnglish}, {"20001", kEnglishVehicle}, {"20003", kEnglishAxles}, {"30011", kEnglishProduct}}));
    ASSERT_TRUE(ImportKcfFile());
    ASSERT_TRUE(StoreKcfProducts());

    // A second store adds the product again instead of replacing it: two rows, and the new one has
    // identifier 2.
    ASSERT_TRUE(StoreKcfProducts());

    const auto rows = rowsOf(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(platform::db::asNumber(rows[1][6]), 1);
    // The row keeps the 48 inches and 55 pounds as entered, and unit 1 marks them as such; metric
    // rows have 0.
    EXPECT_EQ(platform::db::asNumber(rows[1][7]), 48);
    EXPECT_EQ(platform::db::asNumber(rows[1][10]), 55);
    EXPECT_EQ(platform::db::asNumber(rows[1][20]), 2);
}

TEST_F(KcfRowsTest, ADatabaseThatCannotBeOpenedStoresNothing)
{
    const std::string path = (root() / "db" / "Broken.MDB").string();
    // The file exists but holds plain text, so it is the opening that fails and not a missing
    // path.
    ASSERT_TRUE(platform::files::writeAtomic(path, std::string("not a database")));
    productdb::SetCurrentProductDatabase(calc::currentFileNames().ProductDatabaseFolder, "Broken.MDB");
    choose(kcfText());
    // The import itself is still accepted, since the database is needed only when the products are
    // stored.
    ASSERT_TRUE(ImportKcfFile());

    EXPECT_FALSE(StoreKcfProducts());

    // The failed store must leave the file as it was and not put a new database in its place.
    EXPECT_EQ(platform::files::readText(path).value_or(""), "not a database");
    EXPECT_FALSE(messages().empty()); // the open said why
}
