// Runs whose answers must not look like success when they are not: refused
// inputs are named in the error log and by GetError while every sound box
// type still loads as it would alone, and huge orders fill vehicles as large
// ones do. Everything goes through the interface, as a host drives it.
#include "loadcalc/cloader.h"
#include "loadinputs.h"
#include "resultchecker.h"
#include "testfolder.h"

#include "platform/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;
using loadcheck::LoadResults;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Answer {
    LoadResults results;
    std::string error; // GetError as Windows-1252
};

// Runs one record through a new loader: inputs, Process, then results and error text. The console
// output is captured and dropped to keep it out of the test's own. Results are read for every
// input type, refused ones included, so the counts keep the input's numbering.
Answer run(const LoaderRecord& in)
{
    loadcalc::CLoader loader;
    loadcheck::applyInputs(loader, in);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    loader.Process();
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    Answer answer;
    answer.results = loadcheck::readResults(loader, static_cast<int32_t>(in.BoxTypes.size()));
    loadcalc::BSTR error;
    loader.GetError(&error);
    answer.error = platform::text::utf16ToCp1252(error);
    return answer;
}

// The vehicle is the same for every test, 2400 x 1200 x 1000 in one record, so that only the box
// types or a later change to the record can make runs differ.
LoaderRecord oneVehicleOf(std::vector<BoxTypeInput> types)
{
    LoaderRecord in = vehicleRecord(2400, 1200, 1000);
    in.BuildWalls = true;
    in.LoadingPriority = 1;
    in.StartingHeight = 1;
    in.BoxTypes = std::move(types);
    return in;
}

BoxTypeInput boxOf(double l, double w, double h, double kg, int32_t qty)
{
    BoxTypeInput b = boxTypeInput(l, w, h, kg);
    b.Qty = qty;
    return b;
}

// The placements of a run, each box with the input number its type has in
// the problem that holds no refused type.
std::vector<loadcheck::BoxResult> placements(const LoadResults& results, int32_t refusedNumber)
{
    std::vector<loadcheck::BoxResult> boxes;
    for (const auto& vehicle : results.vehicles) {
        for (loadcheck::BoxResult box : vehicle.boxes) {
            // Types after the refused one move down by one: with type 2 refused, a box of type 3
            // becomes type 2, its number in the run without the refused type. Passing 0 leaves all
            // numbers alone. The box is a copy, so the results themselves stay as read.
            if (refusedNumber > 0 && box.Type > refusedNumber)
                --box.Type;
            boxes.push_back(box);
        }
    }
    return boxes;
}

void expectSamePlacements(const std::vector<loadcheck::BoxResult>& got,
                          const std::vector<loadcheck::BoxResult>& expected)
{
    // Ends the helper when the numbers of boxes differ, since the loop indexes both lists by the
    // size of the first.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(got[k].Type, expected[k].Type);
        EXPECT_EQ(got[k].X, expected[k].X);
        EXPECT_EQ(got[k].Y, expected[k].Y);
        EXPECT_EQ(got[k].Z, expected[k].Z);
        EXPECT_EQ(got[k].Orientation, expected[k].Orientation);
        EXPECT_EQ(got[k].Seq, expected[k].Seq);
    }
}

// Puts one bad type between two sound ones and expects the placements of the sound ones to match a
// run without it, down to position, orientation and sequence.
TEST(InputFaults, EachRefusedBoxTypeIsNamedAndTheSoundTypesLoadAsAlone)
{
    struct Row {
        const char* name;
        BoxTypeInput refused;
        const char* error;
    };
    // The limits are probed from both ends: 0.04 is above zero yet refused as not positive, and
    // 1000000.1 is just past the largest size. A type with several faults is named once, by the
    // first of them, as the row with every size negative shows.
    const Row rows[] = {
        {"LengthZero", boxOf(0, 300, 200, 5, 4), "(0233) Box type 2 refused: its length is not a positive number."},
        {"LengthBelowATenth", boxOf(0.04, 300, 200, 5, 4),
         "(0233) Box type 2 refused: its length is not a positive number."},
        {"WidthNegative", boxOf(400, -300, 200, 5, 4),
         "(0234) Box type 2 refused: its width is not a positive number."},
        {"HeightNotANumber", boxOf(400, 300, nan, 5, 4),
         "(0235) Box type 2 refused: its height is not a positive number."},
        {"HeightInfinite", boxOf(400, 300, inf, 5, 4),
         "(0235) Box type 2 refused: its height is not a positive number."},
        {"WeightNegative", boxOf(400, 300, 200, -5, 4),
         "(0236) Box type 2 refused: its weight is negative or not a number."},
        {"WeightNotANumber", boxOf(400, 300, 200, nan, 4),
         "(0236) Box type 2 refused: its weight is negative or not a number."},
        {"EverySizeNegative", boxOf(-400, -300, -200, -5, 4),
         "(0233) Box type 2 refused: its length is not a positive number."},
        {"QuantityNegative", boxOf(400, 300, 200, 5, -4), "(0240) Box type 2 refused: its quantity is negative."},
        {"LengthBeyondRange", boxOf(1e30, 300, 200, 5, 4),
         "(0249) Box type 2 refused: its length is beyond 1000000 mm."},
        {"HeightJustBeyondRange", boxOf(400, 300, 1000000.1, 5, 4),
         "(0251) Box type 2 refused: its height is beyond 1000000 mm."},
    };
    TestFolder folder;
    folder.useShippedCatalogue();
    const BoxTypeInput first = boxOf(500, 400, 300, 8, 6);
    const BoxTypeInput last = boxOf(300, 200, 250, 2, 10);
    const Answer alone = run(oneVehicleOf({first, last}));
    ASSERT_EQ(alone.error, "");
    // All 6 + 10 boxes must fit in the reference run, or a type lost in both runs would go unseen.
    ASSERT_EQ(placements(alone.results, 0).size(), 16u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const Answer answer = run(oneVehicleOf({first, row.refused, last}));

        EXPECT_EQ(answer.error, std::string("CustomCode : ") + row.error);
        // The folder is shared by all rows, so the log is only searched for this row's line and
        // not compared as a whole.
        EXPECT_THAT(folder.read("lpm.log"), ::testing::HasSubstr(answer.error + "\n"));
        expectSamePlacements(placements(answer.results, 2), placements(alone.results, 0));
        ASSERT_EQ(answer.results.vehicles.size(), 1u);
        // The refused type keeps its place in the counts with 0, so the last type's 10 stays at
        // the third position.
        EXPECT_EQ(answer.results.vehicles[0].ldc, (std::vector<int32_t>{6, 0, 10}));
    }
}

// Refuses the first and the third type around a sound one, so the numbers in the messages must be
// input positions and not a running count of refusals. The third type has three zero sizes but
// gives one line, for its length.
TEST(InputFaults, SeveralRefusedTypesGiveOneLineEach)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    const LoaderRecord in =
        oneVehicleOf({boxOf(400, 300, 200, nan, 1), boxOf(500, 400, 300, 8, 2), boxOf(0, 0, 0, 1, 1)});

    const Answer answer = run(in);

    EXPECT_EQ(answer.error,
              "CustomCode : (0236) Box type 1 refused: its weight is negative or not a number.\n"
              "CustomCode : (0233) Box type 3 refused: its length is not a positive number.");
    // The log wraps the same lines in a header and a total of nine digits, while GetError returns
    // the lines alone, without a closing newline.
    EXPECT_EQ(folder.read("lpm.log"), "LDR  Error File\n" + answer.error + "\nTotal 000000002 errors\n");
    ASSERT_EQ(answer.results.vehicles.size(), 1u);
    EXPECT_EQ(answer.results.vehicles[0].ldc, (std::vector<int32_t>{0, 2, 0}));
}

// Counted into the sums the vehicle loop ends by, the -5 once stopped the
// run with three boxes of the other type left over after the first vehicle.
TEST(InputFaults, NegativeQuantityLeavesNoBoxOfTheOtherTypesBehind)
{
    TestFolder folder;
    // A sum that counted the refused type would be 195 - 5 = 190 boxes instead of 195.
    LoaderRecord in = oneVehicleOf({boxOf(500, 400, 300, 0, -5), boxOf(300, 200, 250, 0, 195)});
    // Needed for a second vehicle, over which the 195 boxes are spread.
    in.BuildAllLoads = true;

    const Answer answer = run(in);

    ASSERT_EQ(answer.results.vehicles.size(), 2u);
    // Index 1 is the sound type, because the refused one still holds index 0. How the boxes are
    // split between the vehicles is left open.
    EXPECT_EQ(answer.results.vehicles[0].ldc[1] + answer.results.vehicles[1].ldc[1], 195);
}

// Every record that no box of can be loaded into ends with an empty plan, so
// each must say why in the log and through GetError.
TEST(InputFaults, RecordThatNoVehicleCanBeBuiltForSaysWhyInTheLogAndGetError)
{
    struct Row {
        const char* name;
        // Plain function pointers are enough, as none of the row's lambdas captures anything.
        void (*change)(LoaderRecord&);
        std::vector<std::string> lines; // the catalogue lines logged, in order
    };
    const std::string length = "(0237) Vehicle refused: its length is not a positive number.";
    const std::string width = "(0238) Vehicle refused: its width is not a positive number.";
    const std::string height = "(0239) Vehicle refused: its height is not a positive number.";
    const std::string unloadable = "(0231) Vehicle without length, width, height or payload.";
    const Row rows[] = {
        {"LengthNegative", [](LoaderRecord& in) { in.TrailerLength = -2400; }, {length, unloadable}},
        {"LengthInfinite", [](LoaderRecord& in) { in.TrailerLength = inf; },
         {"(0241) Vehicle refused: its length is not a finite number.", unloadable}},
        {"WidthNotANumber", [](LoaderRecord& in) { in.TrailerWidth = nan; },
         {"(0242) Vehicle refused: its width is not a finite number.", unloadable}},
        {"HeightInfinite", [](LoaderRecord& in) { in.TrailerHeight = -inf; },
         {"(0243) Vehicle refused: its height is not a finite number.", unloadable}},
        {"EveryDimensionNegative",
         [](LoaderRecord& in) {
        in.TrailerLength = -2400;
        in.TrailerWidth = -1200;
        in.TrailerHeight = -1000;
         },
         {length, width, height, unloadable}},
        // Once clamped to the 32-bit range, a width like this overflowed the placement's sums.
        {"WidthBeyondRange", [](LoaderRecord& in) { in.TrailerWidth = 58916641701888; },
         {"(0247) Vehicle refused: its width is beyond 1000000 mm.", unloadable}},
        {"NoPayload", [](LoaderRecord& in) { in.TrailerWeight = in.MaxTrailerWeight = 3000; }, {unloadable}},
        {"EmptyWeightAboveMaximum",
         [](LoaderRecord& in) {
        in.TrailerWeight = 3000;
        in.MaxTrailerWeight = 2999.99;
         },
         {"(0244) Vehicle refused: its empty weight is above its maximum weight.", unloadable}},
        {"NoVehicleAllowed",
         [](LoaderRecord& in) {
        in.BuildAllLoads = true;
        in.MaxTrucks = 0;
         },
         {"(0245) No vehicle may be built: the most vehicles a run may build is 0."}},
        {"NegativeVehicleLimitOneLoad", [](LoaderRecord& in) { in.MaxTrucks = -3; },
         {"(0245) No vehicle may be built: the most vehicles a run may build is -3."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new folder, because the whole log is compared below and must hold the
        // lines of this run alone.
        TestFolder folder;
        folder.useShippedCatalogue();
        // The box type is a sound one, so an empty plan can come only from the change made to the
        // record.
        LoaderRecord in = oneVehicleOf({boxOf(500, 400, 300, 8, 2)});
        row.change(in);

        const Answer answer = run(in);

        EXPECT_TRUE(answer.results.vehicles.empty());
        std::string lines;
        // The newline goes before every line but the first, which matches GetError's text without
        // a trailing newline.
        for (const std::string& line : row.lines)
            lines += (lines.empty() ? "CustomCode : " : "\nCustomCode : ") + line;
        EXPECT_EQ(answer.error, lines);
        // Eight zeros and one digit make up the nine-digit total, which works while a row expects
        // fewer than ten lines.
        EXPECT_EQ(folder.read("lpm.log"),
                  "LDR  Error File\n" + lines + "\nTotal 00000000" + std::to_string(row.lines.size()) + " errors\n");
    }
}

// Two types of 2^30 boxes each sum to 2^31, one more than a 32-bit signed integer holds. The
// reference order of 2^30 - 1 each sums to 2147483646, which still fits. All these orders exceed
// what one vehicle takes, so the same boxes must be placed in the same spots.
TEST(InputFaults, HugeOrdersFillAVehicleAsALargeOneDoes)
{
    struct Row {
        const char* name;
        int32_t qty;
    };
    const Row rows[] = {
        {"TwoToThe30Each", 1 << 30},
        {"LargestQuantityEach", std::numeric_limits<int32_t>::max()},
    };
    TestFolder folder;
    const auto twoTypes = [](int32_t qty) {
        // With boxes of zero weight, the total weight stays 0 whatever the quantity, so the runs
        // differ in their counts alone.
        return oneVehicleOf({boxOf(500, 400, 300, 0, qty), boxOf(300, 200, 250, 0, qty)});
    };
    const Answer large = run(twoTypes((1 << 30) - 1));
    ASSERT_EQ(large.results.vehicles.size(), 1u);
    // The reference must hold a good number of boxes, or matching it would prove little.
    ASSERT_GT(large.results.vehicles[0].boxes.size(), 40u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const Answer huge = run(twoTypes(row.qty));

        EXPECT_EQ(huge.error, "");
        expectSamePlacements(placements(huge.results, 0), placements(large.results, 0));
    }
}

} // namespace
