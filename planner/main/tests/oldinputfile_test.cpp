/*
 * Checks what reading a saved binary input file leaves in the planner's global state. Most tests
 * build records in memory with products(), turn them into a file with write(), pass its path to
 * ReadLoadFile2 and then look at the load records, the product count, the path table and the
 * current file names. Two tests call the vehicle name and shape type conversions directly, without
 * a file. The file lies under the scratch root, so the fixture's SetUp has to run before write().
 */
#include "plannerfixture.h"

#include "planner/calculation.h"
#include "planner/inputrecords.h"
#include "planner/oldinputfile.h"

#include "calc/trucktab.h"
#include "calc/vehiclemodel.h"

#include "common/pathtable.h"

#include "loadrecords/recordfile.h"
#include "loadrecords/records.h"

#include <fstream>

namespace fs = std::filesystem;
using namespace planner;
using loadrecords::ProductRecord;

namespace {

class OldInputFileTest : public PlannerTest {
protected:
    void SetUp() override
    {
        // root() is an empty path until the base SetUp has run, so the truck folder can only be
        // made after it.
        PlannerTest::SetUp();
        fs::create_directories(root() / "trucks");
        common::pathTable().RavoZererFolder = (root() / "trucks").string() + "/";
    }
    // An input file of n products in the current layout unless older, version given.
    std::string write(const loadrecords::LoadRecords& given, int16_t version = 4)
    {
        loadrecords::LoadRecords r = given;
        auto bytes = loadrecords::WriteRecordFile(r, loadrecords::WriteOptions{});
        // A negative count becomes 0 here; cast directly to size_t it would turn into a huge
        // number.
        const std::size_t n = static_cast<std::size_t>(std::max<int16_t>(0, r.input.productCount()));
        // The bytes come out in the current layout and the version is stamped in afterwards. Only
        // byte 6 is replaced, so the version must fit in one byte.
        bytes[6] = static_cast<uint8_t>(version);
        // Sets the length a file of this version has with n products, which drops whatever the
        // writer put behind that point.
        bytes.resize(loadrecords::RecordFileSize(version, n, 0, loadrecords::ProductRows::Standard,
                                                 loadrecords::ItemRows::Plain));
        const std::string path = (root() / "old.C01").string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. A second call in the same test replaces the first
        // file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static loadrecords::LoadRecords products(int n, const std::string& codes = "000020304")
    {
        loadrecords::LoadRecords r;
        r.input.setText(loadrecords::InputDataRecord::kLayoutTag, 4, "LBV3");
        // Lower case going in; the version 2 test finds "M" after the read, together with Units 0.
        r.input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, "m");
        r.input.setInteger(loadrecords::InputDataRecord::kProductCount, static_cast<int16_t>(n));
        r.products.resize(static_cast<std::size_t>(n));
        for (auto& p : r.products) {
            p.setText(ProductRecord::kStyleCode, 20, codes);
            // Three singles of four bytes each, at kMetric, kMetric + 4 and kMetric + 8.
            for (int k = 0; k < 3; ++k)
                p.setSingle(ProductRecord::kMetric + 4 * static_cast<std::size_t>(k), 100);
        }
        return r;
    }
};

TEST_F(OldInputFileTest, VehicleNamesFollowTheNulRule)
{
    // The length 12 is passed because a string built from the bare literal would end at the first
    // NUL. A NUL in first place gives an empty name, a later one ends the name and ".LSC" is
    // added, and twelve characters without a NUL come back unchanged, trailing blank included.
    EXPECT_EQ(OldInputVehicleName(std::string("\0BOX40.LSC  ", 12)), "");
    EXPECT_EQ(OldInputVehicleName(std::string("Reefer\0\0\0\0\0\0", 12)), "Reefer.LSC");
    EXPECT_EQ(OldInputVehicleName("TRAILER.LSC "), "TRAILER.LSC ");
}

TEST_F(OldInputFileTest, ShapeTypesComeFromTheTypeCodes)
{
    const std::pair<const char*, int16_t> cases[] = {{"000", 0}, {"002", 2}, {"101", 3}, {"200", 4},
                                                     {"303", 8}, {"400", 5}, {"999", 0}};
    for (const auto& [codes, type] : cases)
        EXPECT_EQ(ShapeTypeFromCodes(codes), type) << codes;
}

TEST_F(OldInputFileTest, AVersionTwoFileReadsWithZeroAxlesAndBlankRules)
{
    auto r = products(2);
    // A value that must not survive: the records hold 1234 when written as version 2, yet the read
    // has to leave 0.
    r.axles.setValue(1, 1234);
    r.vehicle.setText(loadrecords::VehicleRecord::kShortName, 12, std::string("Reefer\0\0\0\0\0\0", 12));

    ASSERT_TRUE(ReadLoadFile2(write(r, 2)));

    const auto& now = loadrecords::loadRecords();
    EXPECT_EQ(now.axles.value(1), 0.0f);
    EXPECT_EQ(now.rules[1].text(0, 10), std::string(10, '\0'));
    EXPECT_EQ(calc::currentFileNames().VehicleFile, "Reefer.LSC");
    // products() sets no product number, and records count from 0 while numbers count from 1, so
    // record 1 is number 2.
    EXPECT_EQ(productRecord(1).integer(ProductRecord::kNumber), 2);
    EXPECT_EQ(ProductCount(), 2);
    EXPECT_EQ(common::pathTable().Units, 0);
    EXPECT_EQ(now.input.text(loadrecords::InputDataRecord::kUnitsLetter, 1), "M");
    EXPECT_GT(outer("nqInputBox2"), 0);
}

TEST_F(OldInputFileTest, AnOlderLayoutIsBroughtUpToDate)
{
    auto r = products(1, "000020304");
    // write() keeps version 4 here; the tag is what differs from "LBV3", and the read replaces it.
    r.input.setText(loadrecords::InputDataRecord::kLayoutTag, 4, "OLD ");
    r.input.setWizardOptions("2xxxxxxxxxxx");

    ASSERT_TRUE(ReadLoadFile2(write(r)));

    const auto& now = loadrecords::loadRecords();
    EXPECT_EQ(now.input.wizardOptions(), "000130115000");
    // The code text given is only nine characters long, so characters 16 to 18 are filled in by
    // the read.
    EXPECT_EQ(productRecord(0).styleCode().substr(16, 3), "024");
    EXPECT_EQ(productRecord(0).integer(ProductRecord::kOrientCode), 3);
    EXPECT_EQ(now.input.text(loadrecords::InputDataRecord::kLayoutTag, 4), "LBV3");
}

TEST_F(OldInputFileTest, TwoHundredFiftyProductsLeaveTwoHundred)
{
    ASSERT_TRUE(ReadLoadFile2(write(products(250))));

    // The limit has to show in all three places, because the global count, the count in the input
    // record and the size of the product array are stored separately.
    EXPECT_EQ(ProductCount(), 200);
    EXPECT_EQ(loadrecords::loadRecords().input.productCount(), 200);
    EXPECT_EQ(loadrecords::loadRecords().products.size(), 200u);
}

TEST_F(OldInputFileTest, AVehicleNameOutsideTheFolderIsReplaced)
{
    for (const char* name : {"../../x.LSC", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        auto r = products(1);
        r.vehicle.setText(loadrecords::VehicleRecord::kShortName, 12, name);

        ASSERT_TRUE(ReadLoadFile2(write(r)));

        const std::string chosen = calc::currentFileNames().VehicleFile;
        EXPECT_EQ(chosen.find('/'), std::string::npos);
        // rfind with position 0 tests for a prefix. The read still succeeds, with a name beginning
        // "Truck_" in place of the stored one.
        EXPECT_EQ(chosen.rfind("Truck_", 0), 0u);
    }
}

TEST_F(OldInputFileTest, AVersionOutsideTwoToFourChangesNothing)
{
    // Marks the records that are open before the read; a refused file must leave this name in
    // place and show one message.
    productRecord(0).setText(ProductRecord::kName, 12, "Kept");

    EXPECT_FALSE(ReadLoadFile2(write(products(3), 5)));

    EXPECT_EQ(productRecord(0).text(ProductRecord::kName, 4), "Kept");
    EXPECT_EQ(messages().size(), 1u);
}

} // namespace
