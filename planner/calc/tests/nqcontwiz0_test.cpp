/*
 * Runs the container wizard over a vehicle, products and options put into the shared records, then
 * judges it by the numbered result files it leaves in the temporary folder. A test fills the
 * records first, calls run() and, where files are expected, counts them or reads one back into
 * records of its own, so the checks see what was stored. The expected figures follow from the box
 * sizes and weights by plain arithmetic.
 */
#include "calc/nqcontwiz0.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calcrecords.h"
#include "loadrecords/recordfile.h"

namespace {

using namespace calc;
using loadrecords::PlacedItem;
using loadrecords::PlacedItemRecord;

class ContainerWizardTest : public CalcRecordsTest {
protected:
    // The name is given without an extension; the wizard adds .C001, .C002 and so on, one file a
    // vehicle.
    void run()
    {
        nqCONTWIZ0 wizard;
        wizard.setFileName(temp() + "CargoVan");
        wizard.calculateTruck();
    }
    loadrecords::LoadRecords vehicle(int v) const
    {
        loadrecords::LoadRecords r;
        // Pads the number to three digits: 7 gives C007 and 12 gives C012.
        const std::string name = temp() + "CargoVan.C" + (v < 10 ? "00" : v < 100 ? "0" : "") + std::to_string(v);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function returning void;
        // after a failed read the test goes on with whatever r holds.
        EXPECT_TRUE(loadrecords::ReadRecordFileAt(name, r, loadrecords::kResultFileRead).read()) << name;
        return r;
    }
    int files() const
    {
        int n = 0;
        // rfind from position 0 can match only at the start of the name, and its true or false is
        // added as 1 or 0.
        for (const auto& entry : std::filesystem::directory_iterator(temp()))
            n += entry.path().filename().string().rfind("CargoVan.C", 0) == 0;
        return n;
    }
    // The stored figures are tenths of a millimetre: 108000 is 10800 mm, where a 1200 mm box
    // starts when it stands against the far end of 12000 mm.
    static std::array<int32_t, 3> position(const PlacedItemRecord& item)
    {
        return {item.longAt(PlacedItem::kX), item.longAt(PlacedItem::kY), item.longAt(PlacedItem::kZ)};
    }
};

// Three boxes of 800 fit across 2400, two of 1000 up and ten of 1200 along, so one vehicle takes
// 60 and the other 40 go into the second.
TEST_F(ContainerWizardTest, FullWallsFillTwoVehiclesWhenAllLoadsAreBuilt)
{
    setVehicle(12000, 2400, 2400, 3000, 30000);
    addProduct({"Box", 1200, 800, 1000, 10, 100});
    setOptions("110130115010");

    run();

    ASSERT_EQ(files(), 2);
    const auto first = vehicle(1);
    ASSERT_EQ(first.summary.itemCount(), 60);
    EXPECT_EQ(vehicle(2).summary.itemCount(), 40);
    EXPECT_EQ(first.summary.text(4, 3), "C01");
    EXPECT_EQ(first.summary.text(12, 3), "LSC");
    EXPECT_EQ(first.products[0].integer(0), 60); // the count in this vehicle
    EXPECT_FLOAT_EQ(first.summary.single(72), 12000);
    EXPECT_FLOAT_EQ(first.summary.single(80), 2000);
    EXPECT_FLOAT_EQ(first.summary.single(84), 600);
    EXPECT_FLOAT_EQ(first.summary.single(88), 6000);
    // Volume used in percent: 57.6 of 69.12 cubic metres, about 83.33. The leading float keeps the
    // product out of int, which it would overflow.
    EXPECT_FLOAT_EQ(first.summary.single(42), 100.0f * 60 * 1200 * 800 * 1000 / (12000.0f * 2400 * 2400));

    // Far end first, across from the far side, then up: a column of two boxes a
    // sequence, its top box the stop.
    struct Row {
        int k;
        std::array<int32_t, 3> at;
        int sequence, stop;
    };
    const Row rows[] = {
        {0, {108000, 16000, 0}, 1, 0}, {1, {108000, 16000, 10000}, 1, 1}, {2, {108000, 8000, 0}, 2, 0},
        {5, {108000, 0, 10000}, 3, 1}, {6, {96000, 16000, 0}, 4, 0},      {59, {0, 0, 10000}, 30, 1},
    };
    // With two boxes a column, row k has sequence k / 2 + 1 and stop k % 2: row 59 gives 30 and 1.
    // Six boxes make a wall, so row 6 starts the next one at 96000.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.k);
        const PlacedItemRecord& item = first.sequenced[static_cast<std::size_t>(row.k)];
        EXPECT_EQ(position(item), row.at);
        EXPECT_EQ(item.integer(0), row.k);
        EXPECT_EQ(item.integer(PlacedItem::kOrientation), 1);
        EXPECT_EQ(item.integer(PlacedItemRecord::kSequence), row.sequence);
        EXPECT_EQ(item.integer(PlacedItemRecord::kStop), row.stop);
    }
}

TEST_F(ContainerWizardTest, FirstVehicleFiguresCountOnlyItsPlacedItems)
{
    setVehicle(12000, 2400, 2400, 3000, 30000);
    addProduct({"A", 1200, 800, 1000, 10, 6}); // one wall: 3 across, 2 up
    addProduct({"B", 1000, 1000, 1000, 20, 4}); // one wall: 2 across, 2 up
    for (int16_t i = 0; i < 2; ++i) // numbered as the product list numbers them
        loadrecords::loadRecords().products[static_cast<std::size_t>(i)].setInteger(0, static_cast<int16_t>(i + 1));
    setOptions("110130015010");

    run();

    ASSERT_EQ(files(), 1);
    const auto r = vehicle(1);
    ASSERT_EQ(r.summary.itemCount(), 10);
    EXPECT_EQ(r.products[0].integer(0), 6);
    EXPECT_EQ(r.products[1].integer(0), 4);
    EXPECT_FLOAT_EQ(r.summary.single(84), 6 * 10 + 4 * 20);
    // The same 140 kg in pounds, about 308.65.
    EXPECT_FLOAT_EQ(r.summary.single(112), 140 * 2.204623f);
    // 6 x 0.96 + 4 x 1 cubic metres of 12 x 2.4 x 2.4.
    EXPECT_NEAR(r.summary.single(42), 100 * 9.76 / 69.12, 1e-4);
    EXPECT_EQ(r.summary.integer(62), 1);
    // A's wall at 10800-12000 mm (centre 11400), B's at 9800-10800 (10300).
    EXPECT_NEAR(r.summary.single(88), (6 * 10 * 11400.0 + 4 * 20 * 10300.0) / 140, 0.01);
}

// The load of the first test with only the sixth option character changed: the 40 boxes left over
// get no second file.
TEST_F(ContainerWizardTest, OneLoadOnlyWritesTheFirstVehicle)
{
    setVehicle(12000, 2400, 2400, 3000, 30000);
    addProduct({"Box", 1200, 800, 1000, 10, 100});
    setOptions("110131115010");

    run();

    EXPECT_EQ(files(), 1);
    EXPECT_EQ(vehicle(1).summary.itemCount(), 60);
}

// Sequence numbers 2, 1, 1 put products 2 and 3 ahead of 1; the two that share a number keep their
// list order.
TEST_F(ContainerWizardTest, SequenceOptionLoadsBySequence)
{
    setVehicle(12000, 2400, 2400, 3000, 30000);
    addProduct({"First", 1000, 1000, 1000, 1, 1, 2});
    addProduct({"Second", 1000, 1000, 1000, 1, 1, 1});
    addProduct({"Third", 1000, 1000, 1000, 1, 1, 1});
    setOptions("100130015010");

    run();

    const auto r = vehicle(1);
    ASSERT_EQ(r.summary.itemCount(), 3);
    EXPECT_EQ(r.sequenced[0].integer(PlacedItem::kProduct), 2);
    EXPECT_EQ(r.sequenced[1].integer(PlacedItem::kProduct), 3);
    EXPECT_EQ(r.sequenced[2].integer(PlacedItem::kProduct), 1);
}

// The vehicle's own 3000 counts towards the limit of 5500, which leaves 2500: 60 boxes of 100 go
// 25, 25 and 10. A single item of 2600 is over that even in an empty vehicle, so it must stay
// unplaced without keeping the run going.
TEST_F(ContainerWizardTest, WeightLimitsEachVehicle)
{
    setVehicle(12000, 2400, 2400, 3000, 5500);
    addProduct({"Heavy", 1200, 800, 1000, 100, 60});
    addProduct({"TooHeavy", 100, 100, 100, 2600, 5});
    setOptions("110130015010");

    run();

    ASSERT_EQ(files(), 3);
    for (int v = 1; v <= 3; ++v) {
        const auto r = vehicle(v);
        EXPECT_EQ(r.summary.itemCount(), v < 3 ? 25 : 10);
        EXPECT_EQ(r.products[1].integer(0), 0);
    }
}

// 3100 less 3000 leaves room for one box of 100, so 150 boxes would need 150 vehicles; the run
// ends at 99.
TEST_F(ContainerWizardTest, StopsAfterNinetyNineVehicles)
{
    setVehicle(12000, 2400, 2400, 3000, 3100);
    addProduct({"One", 1200, 800, 1000, 100, 150});
    setOptions("110130015010");

    run();

    EXPECT_EQ(files(), 99);
    EXPECT_FALSE(std::filesystem::exists(temp() + "CargoVan.C100"));
}

TEST_F(ContainerWizardTest, NoProductsGivesTheMessageAndNoFile)
{
    setVehicle(12000, 2400, 2400, 3000, 30000);

    run();

    EXPECT_EQ(files(), 0);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].prompt, "There are no loading objects to place in the load.");
    EXPECT_EQ(messages().shown()[0].title, "CONTWIZ0");
    EXPECT_EQ(messages().shown()[0].icon, common::MB_ICONCRITICAL);
}

// The height 300 is below the length 2000, and 2000 still fits across the 2400 width.
TEST_F(ContainerWizardTest, LongDimensionPutsTheLongerSideAcross)
{
    setVehicle(12000, 2400, 2400, 3000, 30000);
    addProduct({"Board", 2000, 400, 300, 1, 4, 0, 5}); // code 5: candidates 6 and 7
    loadrecords::loadRecords().rules[0].setInteger(0, 1);
    setOptions("110130015010");

    run();

    // H < L: candidate 6 (H along, L across) is the one tried.
    EXPECT_EQ(vehicle(1).sequenced[0].integer(PlacedItem::kOrientation), 6);
}

} // namespace
