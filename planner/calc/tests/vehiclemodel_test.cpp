/*
 * Checks how the current vehicle travels between the load records and the kernel's load, where one
 * outer holds the space and another the restrictions. A test sets record values, calls a Write
 * function, often clears the record, and then calls the Read function, so that what comes back can
 * only be from the outer. Repeated calls must reuse the outer with the given key and not add a
 * second one. The last test saves the input file and counts the keys in its dump.
 */
#include "calc/vehiclemodel.h"

#include "calcfixture.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <loadrecords/records.h>

#include <QProcess>

namespace {

using namespace calc;

class VehicleModel : public CalcTest {
protected:
    loadrecords::VehicleRecord& vehicle() { return loadrecords::loadRecords().vehicle; }
    // The search returns one match at a time, so each outer found gets another key before the next
    // search; otherwise the loop would find the same one forever. This changes the load, so call
    // it last in a test: the outers can no longer be found by their key.
    int outersWithKey(const char* key)
    {
        int count = 0;
        for (GkHandle o = GkLoadFindOuterByString(load(), key, common::PropKey); o != 0;) {
            ++count;
            common::SetStringProp(o, common::PropKey, "counted");
            o = GkLoadFindOuterByString(load(), key, common::PropKey);
        }
        return count;
    }
};

TEST_F(VehicleModel, WritingTwiceLeavesOneSpaceOuter)
{
    currentFileNames().VehicleFile = "Box40.LSC";
    vehicle().setValue(0, 12032);
    vehicle().setValue(3, 3750);
    vehicle().setValue(13, 26730);
    WriteVehicleOuter();
    // A length other than that of the first write shows that the second one updates the outer.
    vehicle().setValue(0, 12000);

    WriteVehicleOuter();

    const GkHandle space = common::FindOuterByKey(kSpaceKey);
    EXPECT_EQ(common::GetStringProp(space, common::PropName), "Box40.LSC");
    EXPECT_EQ(common::GetDoubleProp(space, common::PropNominalLength), 12000);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropVehicleEmptyWeight), 3750);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropWeight), 3750);
    EXPECT_EQ(common::GetDoubleProp(space, common::PropMaxLoadWeight), 26730);
    EXPECT_EQ(common::GetWordProp(space, common::PropLevel), 500);
    EXPECT_EQ(common::GetWordProp(space, common::PropFlag3240), 1);
    EXPECT_EQ(outersWithKey(kSpaceKey), 1);
}

TEST_F(VehicleModel, ReadingFillsTheCurrentUnitsAndTheOthersLoadLengths)
{
    // With Units at 1 the outer is filled from values 20 to 23, in inches and pounds. Reading puts
    // them back and derives metric ones: 480 * 25.4 = 12192 mm in value 14, and 5000 / 2.2046,
    // about 2268 kg, in value 3.
    common::pathTable().Units = 1;
    vehicle().setValue(0, 1234);
    vehicle().setValue(20, 480);
    vehicle().setValue(21, 96);
    vehicle().setValue(22, 100);
    vehicle().setValue(23, 5000);
    WriteVehicleOuter();
    vehicle() = loadrecords::VehicleRecord{};
    vehicle().setValue(0, 1234);
    currentFileNames().VehicleFile.clear();

    ReadVehicleOuter();

    EXPECT_EQ(vehicle().value(20), 480.0f);
    EXPECT_EQ(vehicle().value(14), 12192.0f);
    EXPECT_FLOAT_EQ(vehicle().value(15), 96 * 25.4f);
    EXPECT_FLOAT_EQ(vehicle().value(2), 2540.0f);
    EXPECT_FLOAT_EQ(vehicle().value(3), static_cast<float>(5000 / 2.2046));
    EXPECT_EQ(vehicle().value(0), 1234.0f); // the metric inside length stays
}

TEST_F(VehicleModel, ReadingWithoutSpaceGivesAnEmptyName)
{
    currentFileNames().VehicleFile = "Old.LSC";

    ReadVehicleOuter();

    EXPECT_EQ(currentFileNames().VehicleFile, "");
    EXPECT_EQ(vehicle().value(0), 0.0f);
}

TEST_F(VehicleModel, RestrictionsCarryTheLimitsAndTheAxles)
{
    vehicle().setValue(9, 2600);
    vehicle().setValue(13, 24000);
    auto& axles = loadrecords::loadRecords().axles;
    axles.setValue(1, 2040);
    axles.setValue(2, 11560);
    axles.setValue(13, 3500);
    axles.setValue(10, 9000);
    WriteRestrictionsOuter();
    vehicle() = loadrecords::VehicleRecord{};

    ReadRestrictionsOuter();

    const GkHandle outer = common::FindOuterByKey(kRestrictionsKey);
    EXPECT_EQ(common::GetDoubleProp(outer, common::PropVehicleAxlePositions), 2040);
    // The axles use consecutive property ids, so adding 1 gives the second axle.
    EXPECT_EQ(common::GetDoubleProp(outer, common::PropVehicleAxlePositions + 1), 11560);
    EXPECT_EQ(common::GetDoubleProp(outer, common::PropVehicleAxlePreWeights), 3500);
    EXPECT_EQ(common::GetDoubleProp(outer, common::PropVehicleAxleWeights + 1), 9000);
    EXPECT_EQ(vehicle().value(9), 2600.0f);
    EXPECT_EQ(vehicle().value(16), 2600.0f);
    EXPECT_EQ(vehicle().value(10), 24000.0f);
    // The load limit comes back in pounds too: 24000 * 2.2046 = 52910.4.
    EXPECT_FLOAT_EQ(vehicle().value(33), static_cast<float>(24000 * 2.2046));
    EXPECT_EQ(outersWithKey(kRestrictionsKey), 1);
}

TEST_F(VehicleModel, ReadingMissingRestrictionsMakesAnEmptyOuter)
{
    // These start above 0, so the zeros expected below prove that the read overwrote them.
    vehicle().setValue(9, 2600);
    vehicle().setValue(29, 102);
    vehicle().setValue(13, 24000);
    vehicle().setValue(33, 52910);

    ReadRestrictionsOuter();

    EXPECT_NE(common::FindOuterByKey(kRestrictionsKey), 0);
    for (int k : {9, 29, 13, 33})
        EXPECT_EQ(vehicle().value(k), 0.0f) << k;
    EXPECT_EQ(outersWithKey(kRestrictionsKey), 1);
}

} // namespace

namespace {

// Runs the dump program on the file and returns what it prints. It waits ten seconds at most; if
// the program does not start, the text is empty and the counts in the test fail.
std::string dump(const std::string& file)
{
    QProcess process;
    process.start(QStringLiteral(CV_GKDUMP), {QString::fromStdString(file)});
    process.waitForFinished(10000);
    return process.readAllStandardOutput().toStdString();
}

// Counts matches that do not overlap. The word must not be empty, because the search moves on by
// its length.
std::size_t occurrences(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

TEST_F(VehicleModel, TheSavedInputHoldsOneOuterOfEachKey)
{
    vehicle().setValue(0, 12032);
    WriteVehicleOuter();
    WriteVehicleOuter();
    // With no restrictions present, this read creates the outer, and the write after it must use
    // the same one.
    ReadRestrictionsOuter();
    WriteRestrictionsOuter();
    const std::string file = common::pathTable().TempFolder + "input.nlf";
    ASSERT_EQ(GkFileSave(common::inputFileHandles().KernelFile, file.c_str()), 0);

    const std::string text = dump(file);

    // The quotes are part of the search, so a longer key that merely contains this one is not
    // counted.
    EXPECT_EQ(occurrences(text, "\"nqSpace\""), 1u) << text;
    EXPECT_EQ(occurrences(text, "\"nqTruckRestrictions\""), 1u) << text;
    EXPECT_NE(text.find("12032"), std::string::npos);
}

} // namespace
