// How long Process takes on loads that once made it crawl: many boxes in one
// vehicle, a box type at a high index with empty slots below it, and many
// types of few boxes each. Limits hold for a release build on one core; the
// results are proved by the result checker as well.
#include "loadcalc/cloader.h"
#include "loadinputs.h"
#include "resultchecker.h"
#include "testfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;

struct Timed {
    double ms = 0.0;
    loadcheck::LoadResults results;
    std::vector<std::string> findings;
};

// Runs the loader over inputs handed over by `apply` and proves the result
// against `in` (which must describe the same inputs).
Timed timedRun(const LoaderRecord& in, const std::function<void(loadcalc::ICLoader&)>& apply, int32_t boxTypeCount)
{
    loadcalc::CLoader loader;
    apply(loader);
    Timed run;
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    loader.Process();
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    testing::internal::GetCapturedStdout();
    run.results = loadcheck::readResults(loader, boxTypeCount);
    run.findings = loadcheck::checkResults(in, run.results);
    return run;
}

Timed timedRun(const LoaderRecord& in)
{
    return timedRun(
        in, [&](loadcalc::ICLoader& loader) { loadcheck::applyInputs(loader, in); },
        static_cast<int32_t>(in.BoxTypes.size()));
}

LoaderRecord container(bool buildAllLoads)
{
    LoaderRecord in = vehicleRecord(5870, 2330, 2200);
    in.BuildWalls = true;
    in.BuildAllLoads = buildAllLoads;
    in.LoadingPriority = 1;
    in.StartingHeight = 1;
    in.UseOrientation = true;
    return in;
}

// Box types drawn as the public heterogeneous classes draw them: sides of 300 to
// 1200, 250 to 1000 and 200 to 800 mm, any orientation.
void addDrawnTypes(LoaderRecord& in, int types, int copies, unsigned seed)
{
    std::mt19937 random(seed);
    auto side = [&](int low, int high) {
        return static_cast<double>(low + static_cast<int>(random() % (high - low + 1)));
    };
    for (int t = 0; t < types; ++t) {
        BoxTypeInput b = boxTypeInput(side(300, 1200), side(250, 1000), side(200, 800), 10);
        b.TypeName = "T" + std::to_string(t + 1);
        b.Qty = copies;
        in.BoxTypes.push_back(b);
    }
    in.Pdnuma = static_cast<int32_t>(in.BoxTypes.size());
}

long loadedBoxes(const loadcheck::LoadResults& results)
{
    long boxes = 0;
    for (const auto& v : results.vehicles)
        boxes += static_cast<long>(v.boxes.size());
    return boxes;
}

void report(const char* name, const Timed& run)
{
    std::printf("%s: %.1f ms, %zu vehicles, %ld boxes\n", name, run.ms, run.results.vehicles.size(),
                loadedBoxes(run.results));
}

class LoaderSpeed : public ::testing::Test {
protected:
    void SetUp() override { m_folder.useShippedCatalogue(); }
    TestFolder m_folder;
};

TEST_F(LoaderSpeed, TenThousandBoxesOfFourTypesInOneVehicle)
{
    LoaderRecord in = vehicleRecord(13600, 2450, 2700);
    in.BuildWalls = true;
    in.LoadingPriority = 1;
    in.StartingHeight = 1;
    const double sides[4][3] = {{200, 150, 100}, {250, 200, 100}, {300, 200, 150}, {200, 200, 200}};
    for (const auto& s : sides) {
        BoxTypeInput b = boxTypeInput(s[0], s[1], s[2], 1);
        b.Qty = 2500;
        in.BoxTypes.push_back(b);
    }
    in.Pdnuma = 4;

    const Timed run = timedRun(in);

    report("10000 boxes, 4 types", run);
    EXPECT_THAT(run.findings, ::testing::IsEmpty());
    EXPECT_EQ(loadedBoxes(run.results), 10000);
    EXPECT_LT(run.ms, 100.0);
}

// The slots below the one set are never touched; they must cost nothing.
TEST_F(LoaderSpeed, TypeAtTheHighestIndexIsAsFastAsAtTheFirst)
{
    auto runAt = [](int32_t index) {
        LoaderRecord in = container(false);
        in.BoxTypes.resize(static_cast<size_t>(index));
        BoxTypeInput& b = in.BoxTypes.back();
        b = boxTypeInput(600, 400, 300, 10);
        b.Qty = 10;
        b.TypeName = "Only";
        in.Pdnuma = index;
        return timedRun(
            in,
            [&](loadcalc::ICLoader& loader) {
            LoaderRecord vehicleOnly = in;
            vehicleOnly.BoxTypes.clear();
            loadcheck::applyInputs(loader, vehicleOnly);
            loader.SetPdnuma(index);
            loader.SetBoxDim(index, b.Length, b.Width, b.Height);
            loader.SetBoxWeight(index, b.Weight);
            loader.SetQty(index, b.Qty);
            },
            index);
    };

    const Timed first = runAt(1);
    const Timed last = runAt(100000);

    report("one type at index 1", first);
    report("one type at index 100000", last);
    EXPECT_THAT(last.findings, ::testing::IsEmpty());
    EXPECT_EQ(loadedBoxes(last.results), 10);
    EXPECT_LT(last.ms, first.ms * 2 + 5.0);
}

TEST_F(LoaderSpeed, ManyTypesOfFewBoxes)
{
    struct Row {
        const char* name;
        int types;
        int copies;
        bool buildAllLoads;
        double limitMs;
    };
    // 100,000 types of one box each with every load built: see the test below.
    const Row rows[] = {
        {"300 types of 7 boxes", 300, 7, false, 1000.0},
        {"100 types of 20 boxes", 100, 20, false, 1000.0},
        {"2,000 types of 1 box, every load", 2000, 1, true, 3000.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LoaderRecord in = container(row.buildAllLoads);
        addDrawnTypes(in, row.types, row.copies, 12);

        const Timed run = timedRun(in);

        report(row.name, run);
        EXPECT_THAT(run.findings, ::testing::IsEmpty());
        EXPECT_GT(loadedBoxes(run.results), 0);
        EXPECT_LT(run.ms, row.limitMs);
    }
}

// Every box of 300 types fits the vehicle, so the run places all of them.
TEST_F(LoaderSpeed, ThreeHundredTypesOfOneBoxAllLoadedInOneVehicle)
{
    LoaderRecord in = container(false);
    in.TrailerLength = 40000;
    addDrawnTypes(in, 300, 1, 12);

    const Timed run = timedRun(in);

    report("300 types of 1 box, all loaded", run);
    EXPECT_THAT(run.findings, ::testing::IsEmpty());
    EXPECT_EQ(run.results.vehicles.size(), 1u);
    EXPECT_EQ(loadedBoxes(run.results), 300);
    EXPECT_LT(run.ms, 50.0);
}

// Small cartons of many distinct types, one box each, in one vehicle: a parcel or
// retail load. Sides of 200 to 600, 150 to 400 and 100 to 350 mm, any orientation.
LoaderRecord cartonsIn(double vehicleLength, int types)
{
    LoaderRecord in = vehicleRecord(vehicleLength, 2450, 2700);
    in.BuildWalls = true;
    in.LoadingPriority = 1;
    in.StartingHeight = 1;
    std::mt19937 random(7);
    auto side = [&](int low, int high) {
        return static_cast<double>(low + static_cast<int>(random() % (high - low + 1)));
    };
    for (int t = 0; t < types; ++t) {
        BoxTypeInput b = boxTypeInput(side(200, 600), side(150, 400), side(100, 350), 5);
        b.TypeName = "C";
        b.TypeName += std::to_string(t + 1);
        b.Qty = 1;
        in.BoxTypes.push_back(b);
    }
    in.Pdnuma = types;
    return in;
}

struct CartonRow {
    const char* name;
    double vehicleLength;
    int types;
    double limitMs;
};

void runCartonRows(const std::vector<CartonRow>& rows)
{
    for (const CartonRow& row : rows) {
        SCOPED_TRACE(row.name);
        const LoaderRecord in = cartonsIn(row.vehicleLength, row.types);

        const Timed run = timedRun(in);

        report(row.name, run);
        EXPECT_THAT(run.findings, ::testing::IsEmpty());
        EXPECT_EQ(run.results.vehicles.size(), 1u);
        EXPECT_GT(loadedBoxes(run.results), row.types / 2);
        EXPECT_LT(run.ms, row.limitMs);
    }
}

TEST_F(LoaderSpeed, ThousandsOfDistinctCartonTypesInATrailer)
{
    runCartonRows({
        {"1,000 carton types in a 12 m trailer", 12000, 1000, 1000.0},
        {"2,000 carton types in a 12 m trailer", 12000, 2000, 3000.0},
    });
}

// Known too slow (issue 54): a surface is opened at the bounds of every cell at its
// level, which in a long vehicle spread over most of the floor loaded so far, and each
// attempt there seeks, clips and lends as fakes the floor areas across those bounds; an
// attempt grows with the floor, so the whole run grows about as types^2 (10,000 types in
// 100 m about 180 s). Run with --gtest_also_run_disabled_tests to time it.
TEST_F(LoaderSpeed, DISABLED_TenThousandDistinctCartonTypesInALongVehicle)
{
    runCartonRows({{"10,000 carton types in a 100 m vehicle", 100000, 10000, 60000.0}});
}

// Four times the types may take at most eight times as long (types^1.5). Known too
// steep (issue 54, about types^1.9 in instructions, types^2.1 in time), see above.
TEST_F(LoaderSpeed, DISABLED_TimeForDistinctCartonTypesGrowsGently)
{
    const Timed few = timedRun(cartonsIn(12000, 500));
    const Timed many = timedRun(cartonsIn(12000, 2000));

    const double exponent = std::log(many.ms / few.ms) / std::log(4.0);
    std::printf("500 -> 2,000 carton types: %.1f -> %.1f ms, growth as types^%.2f\n", few.ms, many.ms, exponent);
    EXPECT_LT(exponent, 1.5);
}

// Nearly a thousand vehicles, each scanning every type left: the members and levels
// that can only fail must be passed over without trying them.
TEST_F(LoaderSpeed, HundredThousandTypesOfOneBoxWithEveryLoadBuilt)
{
    LoaderRecord in = container(true);
    in.MaxTrucks = 2000;
    addDrawnTypes(in, 100000, 1, 12);

    const Timed run = timedRun(in);

    report("100,000 types of 1 box, every load", run);
    EXPECT_THAT(run.findings, ::testing::IsEmpty());
    EXPECT_EQ(loadedBoxes(run.results), 100000);
    EXPECT_LT(run.ms, 60000.0);
}

} // namespace
