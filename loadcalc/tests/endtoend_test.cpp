// Whole runs through the interface on problems small enough to follow by
// hand: where each box goes, how vehicles are counted, and what the run tells
// its standard output. Every result is also proved by the result checker.
#include "loadcalc/cloader.h"
#include "loadinputs.h"
#include "resultchecker.h"
#include "testfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;
using loadcheck::LoadResults;
using ::testing::HasSubstr;

// Sizes go in as mm, while the box positions expected below are in tenths of a mm: a vehicle 12000
// long ends at 120000. Tests overwrite single settings after the call.
LoaderRecord vehicle(double length, double width, double height)
{
    LoaderRecord in = vehicleRecord(length, width, height);
    in.BuildWalls = true;
    in.BuildAllLoads = true;
    in.LoadingPriority = 1;
    in.StartingHeight = 1;
    return in;
}

BoxTypeInput box(double l, double w, double h, int32_t qty)
{
    BoxTypeInput b = boxTypeInput(l, w, h, 10);
    b.TypeName = "Box";
    b.Qty = qty;
    return b;
}

struct LoaderRun {
    LoadResults results;
    std::string out;
    std::vector<std::string> findings;
};

// Carries out one run on a loader of its own, so vehicles of an earlier run are not counted.
// Standard output is captured around Process alone, since GoogleTest allows one capture of a
// stream at a time. The findings are just handed back; a caller that wants the proof has to check
// that they are empty.
LoaderRun process(const LoaderRecord& in, bool expectAllLoaded)
{
    loadcalc::CLoader loader;
    loadcheck::applyInputs(loader, in);
    LoaderRun run;
    testing::internal::CaptureStdout();
    loader.Process();
    run.out = testing::internal::GetCapturedStdout();
    run.results = loadcheck::readResults(loader, static_cast<int32_t>(in.BoxTypes.size()));
    run.findings = loadcheck::checkResults(in, run.results, {expectAllLoaded});
    return run;
}

// Where a box must end up: positions in tenths of a mm.
struct Place {
    // trueX and trueY count from the corner where loading starts, x and y from the opposite one. A
    // box of 400 x 300 mm at trueX 0, trueY 0 in a 12000 x 2400 mm vehicle has x 120000 - 0 - 4000
    // = 116000 and y 24000 - 0 - 3000 = 21000.
    double trueX, trueY, z, x, y;
    int32_t code, seq, stop;
};

// The sizes are asserted first because the loop indexes boxes by the length of places. A failed
// ASSERT leaves just this function, and the caller carries on.
void expectBoxes(const std::vector<loadcheck::BoxResult>& boxes, const std::vector<Place>& places)
{
    ASSERT_EQ(boxes.size(), places.size());
    for (size_t k = 0; k < places.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(boxes[k].TrueX, places[k].trueX);
        EXPECT_EQ(boxes[k].TrueY, places[k].trueY);
        EXPECT_EQ(boxes[k].Z, places[k].z);
        EXPECT_EQ(boxes[k].X, places[k].x);
        EXPECT_EQ(boxes[k].Y, places[k].y);
        EXPECT_EQ(boxes[k].Orientation, places[k].code);
        EXPECT_EQ(boxes[k].Seq, places[k].seq);
        EXPECT_EQ(boxes[k].Stop, places[k].stop);
    }
}

// The run built exactly one vehicle, holding these boxes in this order.
void expectPlaces(const LoaderRun& run, const std::vector<Place>& places)
{
    ASSERT_EQ(run.results.vehicles.size(), 1u);
    expectBoxes(run.results.vehicles[0].boxes, places);
}

struct PlacementCase {
    const char* name;
    // A function rather than a record, so the inputs are built when the case runs and not while
    // the static table is set up.
    std::function<LoaderRecord()> inputs;
    std::vector<Place> places;
};

LoaderRecord twelveMetres(int32_t qty, bool walls)
{
    LoaderRecord in = vehicle(12000, 2400, 2600);
    in.BuildWalls = walls;
    in.BoxTypes = {box(400, 300, 200, qty)};
    return in;
}

// The box is 500 high in a vehicle 400 high, so it cannot stand upright. With the rules on, lagr1
// decides: 6 lets it lie on its side, 3 leaves it without a place.
LoaderRecord turnedBox(bool rules, int32_t lagr1)
{
    LoaderRecord in = vehicle(2000, 1000, 400);
    in.UseOrientation = rules;
    in.BoxTypes = {box(300, 200, 500, 1)};
    in.BoxTypes[0].Lagr[0] = lagr1;
    return in;
}

// The vehicle is one box high and two boxes wide, which leaves a free strip 300 wide beside the
// long box. Where the small box lands in that strip shows whether the sequence numbers in Lagr[3]
// were used.
LoaderRecord sequenceFront(bool useSequence)
{
    LoaderRecord in = vehicle(1600, 600, 200);
    in.UseSequence = useSequence;
    in.BoxTypes = {box(800, 300, 200, 1), box(400, 300, 200, 1)};
    in.BoxTypes[0].Lagr[3] = 1;
    in.BoxTypes[1].Lagr[3] = 2;
    return in;
}

// The stacked pair shares one seq, and stop is 1 on its upper box. In the sequence case the small
// box starts at 4000, so that its end, 4000 + 4000, is level with the end of the long box at 8000.
// Code 9 lays the 500 side along the vehicle (x = 20000 - 5000 = 15000), code 7 lays it across (y
// = 10000 - 5000 = 5000).
const PlacementCase placementCases[] = {
    {"OneBoxAtTheLoadingEnd", [] { return twelveMetres(1, true); }, {{0, 0, 0, 116000, 21000, 1, 1, 1}}},
    {"TwoBoxesWithWallsMakeOneColumn",
     [] { return twelveMetres(2, true); },
     {{0, 0, 0, 116000, 21000, 1, 1, 0}, {0, 0, 2000, 116000, 21000, 1, 1, 1}}},
    {"TwoBoxesWithoutWallsStandSideBySide",
     [] { return twelveMetres(2, false); },
     {{0, 0, 0, 116000, 21000, 1, 1, 1}, {0, 3000, 0, 116000, 18000, 1, 2, 1}}},
    {"LaterSequenceStartsAtTheFront",
     [] { return sequenceFront(true); },
     {{0, 0, 0, 8000, 3000, 1, 1, 1}, {4000, 3000, 0, 8000, 0, 1, 2, 1}}},
    {"WithoutSequenceTheSmallBoxTakesTheFirstGap",
     [] { return sequenceFront(false); },
     {{0, 0, 0, 8000, 3000, 1, 1, 1}, {0, 3000, 0, 12000, 0, 1, 2, 1}}},
    {"TooHighBoxIsLaidDownWithoutRules", [] { return turnedBox(false, 0); }, {{0, 0, 0, 15000, 8000, 9, 1, 1}}},
    {"TooHighBoxLiesOnItsSideWhenTheRuleKeepsLengthDown",
     [] { return turnedBox(true, 6); },
     {{0, 0, 0, 17000, 5000, 7, 1, 1}}},
};

TEST(EndToEnd, BoxesGoWhereTheHandTraceSays)
{
    TestFolder folder;
    for (const PlacementCase& c : placementCases) {
        SCOPED_TRACE(c.name);

        const LoaderRun run = process(c.inputs(), true);

        expectPlaces(run, c.places);
        EXPECT_THAT(run.findings, ::testing::IsEmpty());
        EXPECT_THAT(run.out, HasSubstr("Problem Solved. "));
    }
}

// The extents come back in mm, unlike the box positions, so they equal the sides given to the box.
TEST(EndToEnd, OneBoxReportsItsOwnExtents)
{
    TestFolder folder;

    const LoaderRun run = process(twelveMetres(1, true), true);

    ASSERT_EQ(run.results.vehicles.size(), 1u);
    const auto& v = run.results.vehicles[0];
    EXPECT_EQ(v.productLength, 400);
    EXPECT_EQ(v.productWidth, 300);
    EXPECT_EQ(v.productHeight, 200);
    EXPECT_EQ(v.loadWeight, 10);
}

// A vehicle is as wide and high as one box and as long as two, so five boxes need three vehicles.
// The axles stand at both ends, 800 mm apart.
LoaderRecord fiveIntoPairs()
{
    LoaderRecord in = vehicle(800, 300, 200);
    in.AxlePos = {0, 800};
    in.BoxTypes = {box(400, 300, 200, 5)};
    return in;
}

TEST(EndToEnd, BoxesFillAsManyVehiclesAsTheyNeed)
{
    TestFolder folder;

    const LoaderRun run = process(fiveIntoPairs(), true);

    ASSERT_EQ(run.results.vehicles.size(), 3u);
    const int32_t counts[] = {2, 2, 1};
    const double efficiencies[] = {100, 100, 50};
    for (size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(t + 1);
        EXPECT_EQ(run.results.vehicles[t].ldc[0], counts[t]);
        EXPECT_DOUBLE_EQ(run.results.vehicles[t].efficiency, efficiencies[t]);
    }
    const auto& first = run.results.vehicles[0];
    expectBoxes(first.boxes, {{0, 0, 0, 4000, 0, 1, 1, 1}, {4000, 0, 0, 0, 0, 1, 2, 1}});
    expectBoxes(run.results.vehicles[2].boxes, {{0, 0, 0, 4000, 0, 1, 1, 1}});
    // Two boxes of 10 have their common centre at 400 mm, midway between the axles, so each axle
    // carries 10 of the 20.
    EXPECT_DOUBLE_EQ(first.axleKg[0], 10);
    EXPECT_DOUBLE_EQ(first.axleKg[1], 10);
    EXPECT_DOUBLE_EQ(first.cgMm[0], 400);
    EXPECT_DOUBLE_EQ(first.cgMm[1], 150);
    EXPECT_DOUBLE_EQ(first.cgMm[2], 100);
    // The single box has its centre 200 mm from the first axle, so the second carries 10 * 200 /
    // 800 = 2.5 and the first the other 7.5.
    EXPECT_DOUBLE_EQ(run.results.vehicles[2].axleKg[0], 7.5);
    EXPECT_DOUBLE_EQ(run.results.vehicles[2].axleKg[1], 2.5);
    EXPECT_THAT(run.findings, ::testing::IsEmpty());
}

TEST(EndToEnd, VehicleLimitsStopTheRun)
{
    struct Row {
        const char* name;
        LoaderRecord in;
        size_t vehicles;
        const char* message;
    };
    auto limited = [](bool buildAllLoads, int32_t maxTrucks) {
        LoaderRecord in = fiveIntoPairs();
        in.BuildAllLoads = buildAllLoads;
        in.MaxTrucks = maxTrucks;
        return in;
    };
    // One box fills a vehicle: the default limit stops the 301st.
    LoaderRecord oneBoxEach = vehicle(400, 300, 200);
    oneBoxEach.BoxTypes = {box(400, 300, 200, 301)};
    const Row rows[] = {
        {"OneLoadAsked", limited(false, 300), 1, "Only one load had been built due to the user request"},
        {"TwoVehiclesAllowed", limited(true, 2), 2, "Number of containers created exceeds maximum of 2"},
        {"DefaultLimit", oneBoxEach, 300, "Number of containers created exceeds maximum of 300"},
    };
    TestFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const LoaderRun run = process(row.in, false);

        EXPECT_EQ(run.results.vehicles.size(), row.vehicles);
        EXPECT_THAT(run.out, HasSubstr(row.message));
        // A run cut short by a limit still closes as solved, although boxes are left behind.
        EXPECT_THAT(run.out, HasSubstr("Problem Solved. "));
        EXPECT_THAT(run.findings, ::testing::IsEmpty());
    }
}

TEST(EndToEnd, ProblemsWithoutAnyLoadableBoxBuildNoVehicle)
{
    struct Row {
        const char* name;
        LoaderRecord in;
        const char* out; // the run's closing text on standard output; "" for none at all
        const char* log; // the whole error log; "" when none is written
    };
    LoaderRecord noBoxType = vehicle(12000, 2400, 2600);
    LoaderRecord nothingAsked = twelveMetres(0, true);
    nothingAsked.BoxTypes.push_back(box(500, 300, 200, 0));
    LoaderRecord tooBig = vehicle(1000, 1000, 1000);
    tooBig.BoxTypes = {box(1200, 1100, 1300, 1)};
    LoaderRecord noWidth = twelveMetres(1, true);
    noWidth.TrailerWidth = 0;
    const Row rows[] = {
        {"NoBoxType", noBoxType, "Errors in the source Load File.\n",
         "LDR  Error File\n"
         "CustomCode : (0227) No box types in the load problem.\n"
         "Total 000000001 errors\n"},
        {"NothingToLoad", nothingAsked, "Problem Solved. \n", ""},
        {"UprightOnlyBoxTooHigh", turnedBox(true, 3), "Problem can not be solved. \n", ""},
        {"BoxBiggerThanTheVehicleEveryWay", tooBig, "Problem can not be solved. \n", ""},
        {"VehicleWithoutWidth", noWidth, "",
         "LDR  Error File\n"
         "CustomCode : (0238) Vehicle refused: its width is not a positive number.\n"
         "CustomCode : (0231) Vehicle without length, width, height or payload.\n"
         "Total 000000002 errors\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row keeps a log written by one row from being found by the next,
        // which may expect none.
        TestFolder folder;
        folder.useShippedCatalogue();
        // Raised errors are echoed to standard error too. The text is dropped, as the log is
        // compared instead, but the capture has to end before the next row starts another.
        testing::internal::CaptureStderr();

        const LoaderRun run = process(row.in, false);

        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(run.results.vehicles.empty());
        // Any text ends with an empty one, so the row that expects silence needs an exact
        // comparison.
        if (*row.out)
            EXPECT_THAT(run.out, ::testing::EndsWith(row.out));
        else
            EXPECT_EQ(run.out, "");
        if (*row.log)
            EXPECT_EQ(folder.read("lpm.log"), row.log);
        else
            EXPECT_FALSE(folder.exists("lpm.log"));
    }
}

// With overhang allowed on the floor, nothing loaded upright must not shut
// the turned-over boxes out of the second pass.
TEST(EndToEnd, BoxThatFitsOnlyTurnedOverLoadsWithOverhangFromTheFloor)
{
    TestFolder folder;
    LoaderRecord in = turnedBox(false, 0);
    in.StartingHeight = 0;
    in.InternalOverhang = 10;

    const LoaderRun run = process(in, true);

    expectPlaces(run, {{0, 0, 0, 15000, 8000, 9, 1, 1}});
    EXPECT_THAT(run.findings, ::testing::IsEmpty());
}

// A block fills the first half of the floor upright; a box that fits only
// turned over is left for the second pass, which works on the loaded stretch.
// Without an allowance the floor left free is still offered whole, so the box
// lies down behind the block. With an allowance the free floor is cut back to
// the loaded stretch, and the box waits for a vehicle of its own.
TEST(EndToEnd, SecondPassKeepsToTheLoadedStretchOnlyUnderAnAllowance)
{
    struct Row {
        const char* name;
        int32_t overhang;
        size_t vehicles;
    };
    const Row rows[] = {{"NoAllowance", 0, 1}, {"Allowance", 10, 2}};
    TestFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoaderRecord in = vehicle(2000, 1000, 400);
        in.StartingHeight = 0;
        in.InternalOverhang = row.overhang;
        // The block takes the full width and height over x 0 to 10000. The other box, 500 high
        // under a roof of 400, has to be turned over.
        in.BoxTypes = {box(1000, 1000, 400, 1), box(300, 200, 500, 1)};

        const LoaderRun run = process(in, true);

        ASSERT_EQ(run.results.vehicles.size(), row.vehicles);
        // The turned box is the last one placed in both rows: after the block in the same vehicle,
        // or alone in the second one. Its Type is 2 because types are numbered from 1.
        const auto& turned = run.results.vehicles.back().boxes.back();
        EXPECT_EQ(turned.Type, 2);
        EXPECT_EQ(turned.Orientation, 9);
        EXPECT_EQ(turned.TrueX, row.vehicles == 1 ? 10000 : 0);
        EXPECT_THAT(run.findings, ::testing::IsEmpty());
    }
}

// An overhang percent far outside any sense (the caller passes it unchecked)
// must still end the run with a sound result instead of overflowing.
TEST(EndToEnd, AbsurdOverhangPercentStillEndsTheRunSoundly)
{
    TestFolder folder;
    for (int32_t percent : {100, 1000000, INT32_MAX}) {
        SCOPED_TRACE(percent);
        LoaderRecord in = twelveMetres(5, true);
        in.StartingHeight = 0;
        in.InternalOverhang = percent;

        const LoaderRun run = process(in, false);

        // Both closing texts, solved or not, start this way. Whether the boxes fit under such a
        // percentage is left open, which is also why process gets false.
        EXPECT_THAT(run.out, HasSubstr("Problem "));
        EXPECT_THAT(run.findings, ::testing::IsEmpty());
    }
}

// Entries that growth made and nothing filled (no size, no quantity) still
// get their count in every vehicle.
TEST(EndToEnd, BoxTypesLeftEmptyByGrowthAreCountedButNotLoaded)
{
    TestFolder folder;
    LoaderRecord in = twelveMetres(2, false);
    // Two empty entries in front push the real type to index 2, so its count is third in ldc and
    // its boxes carry Type 3.
    in.BoxTypes.insert(in.BoxTypes.begin(), 2, BoxTypeInput{});

    const LoaderRun run = process(in, true);

    ASSERT_EQ(run.results.vehicles.size(), 1u);
    EXPECT_EQ(run.results.vehicles[0].ldc, (std::vector<int32_t>{0, 0, 2}));
    EXPECT_EQ(run.results.vehicles[0].boxes[0].Type, 3);
    EXPECT_THAT(run.findings, ::testing::IsEmpty());
}

// process() makes a new loader for each run, so this test drives one loader itself, with a single
// capture around both runs. The second run loads the full quantity again: its ldc holds 1, and its
// centre lies at 200 mm, half the box length.
TEST(EndToEnd, SecondProcessOnOneObjectAppendsItsVehicles)
{
    TestFolder folder;
    const LoaderRecord in = twelveMetres(1, true);
    loadcalc::CLoader loader;
    loadcheck::applyInputs(loader, in);
    testing::internal::CaptureStdout();

    loader.Process();
    loader.Process();

    testing::internal::GetCapturedStdout();
    const LoadResults results = loadcheck::readResults(loader, 1);
    ASSERT_EQ(results.vehicles.size(), 2u);
    EXPECT_EQ(results.vehicles[1].boxes[0].X, results.vehicles[0].boxes[0].X);
    EXPECT_EQ(results.vehicles[1].cgMm[0], 200);
    EXPECT_EQ(results.vehicles[1].ldc, (std::vector<int32_t>{1}));
}

} // namespace
