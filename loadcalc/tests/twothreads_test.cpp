// Loader objects in separate threads: their runs take turns, so each gets the
// full plan it would get alone. Also run under the thread sanitizer
// (CV_SANITIZE=thread).
#include "loadcalc/cloader.h"
#include "loadinputs.h"
#include "resultchecker.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

namespace {

using loadcalc::LoaderRecord;

// Three box types of 40 each give 120 boxes, meant to fill more than one vehicle; the test below
// asserts that they do.
LoaderRecord mixedOrder()
{
    LoaderRecord in = vehicleRecord(2400, 1200, 1000, 2000);
    in.BuildWalls = true;
    in.BuildAllLoads = true;
    in.LoadingPriority = 1;
    in.StartingHeight = 1;
    const double sizes[][4] = {{500, 400, 300, 8}, {300, 200, 250, 2}, {600, 350, 180, 5}};
    for (const auto& s : sizes) {
        loadcalc::BoxTypeInput b = boxTypeInput(s[0], s[1], s[2], s[3]);
        b.Qty = 40;
        in.BoxTypes.push_back(b);
    }
    return in;
}

// Every figure the getters give, as text, so two plans compare whole.
std::string planOf(const LoaderRecord& in)
{
    // Each call makes its own loader, so two threads calling this share only the record they read.
    loadcalc::CLoader loader;
    loadcheck::applyInputs(loader, in);
    loader.Process();
    const loadcheck::LoadResults results = loadcheck::readResults(loader, static_cast<int32_t>(in.BoxTypes.size()));
    std::ostringstream plan;
    for (const auto& v : results.vehicles) {
        // Floating-point figures go in at the stream's default six significant digits, so a
        // smaller difference does not show in the comparison.
        plan << "vehicle " << v.numLoadedBoxes << ' ' << v.efficiency << ' ' << v.loadWeight << ' ' << v.axleKg[0]
             << ' ' << v.cgMm[0] << '\n';
        for (const auto& b : v.boxes)
            plan << b.Type << ' ' << b.X << ' ' << b.Y << ' ' << b.Z << ' ' << b.Orientation << ' ' << b.Seq << ' '
                 << b.Stop << '\n';
    }
    return plan.str();
}

TEST(TwoThreads, TwoLoadersGiveTheSameFullPlanAsOneAlone)
{
    TestFolder folder;
    const LoaderRecord in = mixedOrder();
    // The capture takes the output of the whole process, so it starts before the threads and ends
    // after both joins.
    testing::internal::CaptureStdout();
    const std::string alone = planOf(in);
    constexpr int rounds = 3;
    // Each thread writes only its own array, and the main thread reads them after the joins, so
    // the strings need no lock.
    std::string first[rounds];
    std::string second[rounds];

    std::thread one([&] {
        for (std::string& plan : first)
            plan = planOf(in);
    });
    std::thread two([&] {
        for (std::string& plan : second)
            plan = planOf(in);
    });
    one.join();
    two.join();

    testing::internal::GetCapturedStdout();
    // The first and last "vehicle" differ only when the plan has at least two. One vehicle, or an
    // empty plan, fails here instead of letting empty texts match.
    ASSERT_NE(alone.find("vehicle"), alone.rfind("vehicle"));
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(first[round], alone);
        EXPECT_EQ(second[round], alone);
    }
    EXPECT_FALSE(folder.exists("lpm.log"));
}

} // namespace
