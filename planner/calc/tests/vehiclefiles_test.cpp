/*
 * Checks how vehicle files are named, written, listed and read back, using real files in the
 * vehicle folder and a real settings file. Two sets of records take part: loadRecords() holds the
 * current vehicle, from which a new file is made and which a read fills, while
 * vehicleFileRecords() is what WriteVehicleFile saves. A test sets values in one of them, calls
 * the function and then looks at the folder, the settings or the records. The list follows the
 * folder unless UseTruckList selects the numbered names under TrucksUsed, so settings must be
 * written before RefreshTruckList runs.
 */
#include "calc/vehiclefiles.h"

#include "calc/vehiclemodel.h"
#include "calcfixture.h"

#include <common/pathtable.h>
#include <loadrecords/numbers.h>
#include <loadrecords/records.h>
#include <platform/ini.h>
#include <platform/wildcard.h>

#include <filesystem>

namespace {

using namespace calc;
namespace fs = std::filesystem;

class VehicleFiles : public CalcTest {
protected:
    loadrecords::VehicleRecord& current() { return loadrecords::loadRecords().vehicle; }

    // A vehicle file with that description and inside length in the vehicle folder.
    void makeVehicle(const std::string& name, const std::string& description, float length = 12000)
    {
        // These records are shared and outlive the call. Without the reset, values of the vehicle
        // made before would end up in this file, and the height would not be 0 as a later test
        // expects.
        auto& work = loadrecords::vehicleFileRecords();
        work = loadrecords::LoadRecords{};
        work.vehicle.setText(loadrecords::VehicleRecord::kDescription, 25, description);
        work.vehicle.setValue(0, length);
        // ASSERT_TRUE in a helper leaves the helper and not the calling test, so after a failed
        // write the test still runs on.
        ASSERT_TRUE(WriteVehicleFile(name));
    }
    void setting(const std::string& section, const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(platform::ini::writeString(settings(), section, key, value));
    }
    std::vector<std::string> vehicleFolderFiles() { return platform::wildcard::list(folder("trucks"), "*"); }
    std::string description(const std::string& name)
    {
        loadrecords::LoadRecords scratch;
        loadrecords::ReadRecordFileAt(folder("trucks") + name, scratch, loadrecords::kTruckRecordRead);
        return loadrecords::TrimBlanks(scratch.vehicle.text(loadrecords::VehicleRecord::kDescription, 25));
    }
};

TEST_F(VehicleFiles, NamesComeFromTheDescriptionOrTheFirstFreeTruckNumber)
{
    struct Case {
        const char* name;
        const char* given;
        const char* description;
        const char* expected;
    } cases[] = {
        {"PlainNameKept", "Box40.LSC", "Reefer", "Box40.LSC"},
        {"BlankInNameTakesTheDescription", "My truck", "Reefer", "Reefer.LSC"},
        {"BlankInDescriptionTakesAFreeNumber", "My truck", "Reefer 40ft", "Truck_1.LSC"},
        {"NextFreeNumber", "My truck", "", "Truck_2.LSC"},
        {"ParentFolder", "../x.LSC", "../x", "Truck_3.LSC"},
        {"Separator", "a/b.LSC", "a/b", "Truck_4.LSC"},
        {"AbsolutePath", "/tmp/x.LSC", "/tmp/x", "Truck_5.LSC"},
        {"DriveLetter", "C:x.LSC", "C:x", "Truck_6.LSC"},
        {"TooLongForAName", "My truck", "LongDescription", "Truck_7.LSC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current().setText(loadrecords::VehicleRecord::kDescription, 25, c.description);
        current().setValue(0, 13600);
        std::string name = c.given;

        // The name goes in by reference and comes back as the one settled on, which must also be
        // the one in currentFileNames().
        ASSERT_TRUE(EnsureVehicleFile(name));

        EXPECT_EQ(name, c.expected);
        EXPECT_TRUE(fs::exists(folder("trucks") + c.expected));
        EXPECT_EQ(currentFileNames().VehicleFile, c.expected);
    }
    for (const std::string& file : vehicleFolderFiles())
        EXPECT_TRUE(loadrecords::TrimBlanks(file).find('/') == std::string::npos);
    EXPECT_FALSE(fs::exists(folder("trucks") + "../x.LSC"));
    EXPECT_FALSE(fs::exists("/tmp/x.LSC"));
}

TEST_F(VehicleFiles, ANewFileIsTheTemplateWithTheCurrentVehicle)
{
    current().setValue(0, 13600);
    current().setValue(1, 2480);
    current().setValue(2, 2700);
    current().setValue(3, 7000);
    current().setValue(9, 2650);
    current().setValue(10, 24000);
    std::string name = "Trailer.LSC";

    ASSERT_TRUE(EnsureVehicleFile(name));

    const auto bytes = fs::file_size(folder("trucks") + name);
    EXPECT_EQ(bytes, 2283u);
    // The read replaces the current record, so the checks below test what the file gives back and
    // not the numbers set above.
    ASSERT_TRUE(ReadTruckRecord(folder("trucks") + name, false).read());
    const auto& v = current();
    // Values 14, 13, 11 and 20 were not set by the test. They follow from values 0, 10 and 1, and
    // value 20 is the length in inches: 13600 / 25.4 is about 535.43.
    EXPECT_EQ(v.value(14), 13600.0f);
    EXPECT_EQ(v.value(13), 24000.0f);
    EXPECT_EQ(v.value(11), 2480.0f);
    EXPECT_FLOAT_EQ(v.value(20), 13600 / 25.4f);
    EXPECT_EQ(v.integer(loadrecords::VehicleRecord::kAvailable), 32000);
    const auto& a = loadrecords::loadRecords().axles;
    EXPECT_EQ(a.integer(0), 2);
    // The default axles stand at 15 and 85 percent of the length: 13600 * 0.15 = 2040 and 13600 -
    // 2040 = 11560. Value 13 is half the empty weight, 7000 / 2, and value 9 is half of 24000.
    EXPECT_EQ(a.value(1), 2040.0f);
    EXPECT_EQ(a.value(2), 11560.0f);
    EXPECT_EQ(a.value(13), 3500.0f);
    EXPECT_EQ(a.value(9), 12000.0f);
    // The header keeps the first eight characters of the file name, here with the dot, and the
    // extension padded with blanks to six.
    EXPECT_EQ(loadrecords::loadRecords().header.text(10, 8), "Trailer.");
    EXPECT_EQ(loadrecords::loadRecords().header.text(0, 6), "LSC   ");
}

TEST_F(VehicleFiles, SectionBoundariesSplitTheLengthInThree)
{
    // The first boundary is a third of the length rounded up, and the second is the length less
    // the first. For 13600 that is 4533.33, so 4534, and then 13600 - 4534 = 9066; the middle
    // section takes up the rounding.
    const float cases[][3] = {{13600, 4534, 9066}, {13602, 4534, 9068}, {3000, 1000, 2000}, {3001, 1001, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        loadrecords::vehicleFileRecords().vehicle.setValue(0, c[0]);

        SetNewFileSections();

        const auto& s = loadrecords::vehicleFileRecords().sections;
        EXPECT_EQ(s.value(1), c[1]);
        EXPECT_EQ(s.value(2), c[2]);
        // Integers and floats are numbered separately: integer 2 is 2 while value 2 is the second
        // boundary.
        EXPECT_EQ(s.integer(0), 3);
        EXPECT_EQ(s.integer(2), 2);
        EXPECT_EQ(s.integer(12), 2);
    }
}

TEST_F(VehicleFiles, TheListComesFromTheFolderOrFromTrucksUsed)
{
    // The files are made while the list is not in use, so writing them adds no names to
    // TrucksUsed.
    makeVehicle("Box20.LSC", "20ft box");
    makeVehicle("Box40.LSC", "40ft box");
    makeVehicle("Trailer.LSC", "Trailer");
    makeVehicle("Trailer1.LSC", "Trailer one");

    RefreshTruckList();
    ASSERT_EQ(vehicleList().LastIndex(), 3);
    EXPECT_EQ(vehicleList().Rows[0].FileName, "Box20.LSC");
    EXPECT_EQ(loadrecords::TrimBlanks(vehicleList().Rows[2].Description), "Trailer");

    setting("UseList", "UseTruckList", "1");
    setting("TrucksUsed", "ActiveTrucks", "0");
    RefreshTruckList();
    EXPECT_EQ(vehicleList().LastIndex(), 3); // an empty list counts as none

    setting("TrucksUsed", "ActiveTrucks", "4");
    setting("TrucksUsed", "1", "trailer.lsc"); // another case than the file
    setting("TrucksUsed", "2", "Missing.LSC");
    setting("TrucksUsed", "3", "../Box20.LSC");
    setting("TrucksUsed", "4", "Trailer1.LSCab"); // 14 characters: read as 12
    RefreshTruckList();
    // Two of the four entries remain: one has no file and one points out of the folder. Rows keep
    // the spelling of the setting and close the gaps, so entry 4 becomes row 1.
    ASSERT_EQ(vehicleList().LastIndex(), 1);
    EXPECT_EQ(vehicleList().Rows[0].FileName, "trailer.lsc");
    EXPECT_EQ(vehicleList().Rows[1].FileName, "Trailer1.LSC");
    EXPECT_EQ(loadrecords::TrimBlanks(vehicleList().Rows[1].Description), "Trailer one");
}

// Each name was once a read of the whole settings file: a count of two
// thousand million held the program for hours.
TEST_F(VehicleFiles, AHugeListCountCostsOnlyTheNamesWritten)
{
    makeVehicle("Box20.LSC", "20ft box");
    makeVehicle("Box40.LSC", "40ft box");
    setting("UseList", "UseTruckList", "1");
    setting("TrucksUsed", "ActiveTrucks", "2000000000");
    setting("TrucksUsed", "1999999999", "Box40.LSC");
    setting("TrucksUsed", "7", "Box20.LSC");

    RefreshTruckList();

    // Entry 7 was written after entry 1999999999 but comes first, so rows follow the entry numbers
    // and not the order of writing.
    ASSERT_EQ(vehicleList().LastIndex(), 1);
    EXPECT_EQ(vehicleList().Rows[0].FileName, "Box20.LSC");
    EXPECT_EQ(vehicleList().Rows[1].FileName, "Box40.LSC");
    EXPECT_TRUE(IsTruckListed("box40.lsc"));
    EXPECT_FALSE(IsTruckListed("Trailer.LSC"));
}

TEST_F(VehicleFiles, AListOfMissingFilesIsEmpty)
{
    setting("UseList", "UseTruckList", "1");
    setting("TrucksUsed", "ActiveTrucks", "1");
    setting("TrucksUsed", "1", "Gone.LSC");

    RefreshTruckList();

    // LastIndex() is the number of rows less one, so -1 means that there are none.
    EXPECT_EQ(vehicleList().LastIndex(), -1);
}

TEST_F(VehicleFiles, ANewFileIsListedOnlyWhenTheListIsInUseAndLacksIt)
{
    makeVehicle("Free.LSC", "x");
    EXPECT_FALSE(platform::ini::findValue(settings(), "TrucksUsed", "1"));

    setting("UseList", "UseTruckList", "1");
    setting("TrucksUsed", "ActiveTrucks", "1");
    setting("TrucksUsed", "1", "box20.lsc");
    // This matches the listed box20.lsc regardless of case, so the count stays at 1. Box40.LSC
    // below is new, takes number 2 and raises the count.
    makeVehicle("Box20.LSC", "x");
    EXPECT_EQ(platform::ini::getInt(settings(), "TrucksUsed", "ActiveTrucks", 0), 1);

    makeVehicle("Box40.LSC", "x");
    EXPECT_EQ(platform::ini::getInt(settings(), "TrucksUsed", "ActiveTrucks", 0), 2);
    EXPECT_EQ(platform::ini::getString(settings(), "TrucksUsed", "2", ""), "Box40.LSC");
}

TEST_F(VehicleFiles, TheDefaultCanBeAnyRowAndTheRefreshKeepsTheCurrentVehicle)
{
    makeVehicle("A.LSC", "first", 1000);
    makeVehicle("B.LSC", "middle", 2000);
    makeVehicle("C.LSC", "last", 3000);
    // 777 is none of the three lengths in the files, so a refresh that read a file into the
    // current record would show.
    current().setValue(0, 777);
    RefreshTruckList();
    EXPECT_EQ(current().value(0), 777.0f);

    for (const char* wanted : {"a.lsc", "B.LSC", "c.LSC"}) {
        setting("TrucksUsed", "DefaultTruck", wanted);
        EXPECT_FALSE(GetDefaultTruckName().empty()) << wanted;
    }
    setting("TrucksUsed", "DefaultTruck", "C.LSC");
    EXPECT_EQ(GetDefaultTruckName(), "C.LSC");
    setting("TrucksUsed", "DefaultTruck", "D.LSC");
    EXPECT_EQ(GetDefaultTruckName(), "");
}

TEST_F(VehicleFiles, ReadingFindsTheFileInAnyCaseAndCanKeepTheHeight)
{
    makeVehicle("Reefer.LSC", "Reefer", 12000);
    // Values 9 and 29 are the height in mm and in inches. The file made above holds a height of 0,
    // so a read that keeps the height leaves 2500 and one that does not gives 0.
    current().setValue(9, 2500);
    current().setValue(29, 98.4f);

    const auto path = FindVehicleFile("REEFER.lsc");
    ASSERT_TRUE(path);
    ASSERT_TRUE(ReadTruckRecord(*path, true).read());

    EXPECT_EQ(current().value(0), 12000.0f);
    EXPECT_EQ(current().value(9), 2500.0f);
    EXPECT_EQ(current().value(29), 98.4f);
    ASSERT_TRUE(ReadTruckRecord(*path, false).read());
    EXPECT_EQ(current().value(9), 0.0f);
    // The path leads back to a file that exists, but a name with a folder in it is refused.
    EXPECT_FALSE(FindVehicleFile("../trucks/Reefer.LSC"));
    EXPECT_EQ(ReadTruckRecord(folder("trucks") + "None.LSC", false).status, loadrecords::ReadStatus::Empty);
}

TEST_F(VehicleFiles, TheShippedExamplesReadAsVehicles)
{
    for (const char* name : {"Box20.LSC", "Box40.LSC", "Trailer.LSC"}) {
        SCOPED_TRACE(name);
        copyShipped(std::string("trucks/") + name, std::string("trucks/") + name);

        ASSERT_TRUE(ReadTruckRecord(folder("trucks") + name, false).read());

        EXPECT_GT(current().value(0), 5000.0f);
        EXPECT_EQ(loadrecords::loadRecords().axles.integer(0), 2);
        EXPECT_EQ(fs::file_size(folder("trucks") + name), 2283u);
    }
}

} // namespace
