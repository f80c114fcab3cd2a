// Reading the instance files, turning an instance into loader inputs, and a
// short run of real instances proved by the result checker.
#include "benchcommand.h"
#include "benchinstance.h"
#include "benchrunner.h"
#include "testfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace loadbench {
namespace {

using ::testing::HasSubstr;

const char* const twoInstances =
    "# class,instance,container_x,container_y,container_z,box_type,x,y,z,rot_xyz,rot_yxz,rot_zyx,rot_yzx,"
    "rot_xzy,rot_zxy,copies\n"
    "BR1,1,587,233,220,1,108,76,30,1,1,0,0,0,0,40\n"
    "BR1,1,587,233,220,2,110,43,25,1,1,0,0,1,1,33\n"
    "BR1,2,587,233,220,1,49,25,21,0,0,1,1,0,0,41\n";

TEST(BenchInstances, RowsGroupIntoInstancesInFileOrder)
{
    TestFolder folder;
    folder.write("BR1.csv", twoInstances);

    const auto instances = readBenchFile(folder.file("BR1.csv"));

    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0].className, "BR1");
    EXPECT_EQ(instances[0].boxTypes.size(), 2u);
    EXPECT_EQ(instances[1].number, 2);
    EXPECT_EQ(instances[1].boxTypes[0].dims, (std::array<int, 3>{49, 25, 21}));
    EXPECT_EQ(instances[1].boxTypes[0].mayStandUp, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(instances[1].boxTypes[0].copies, 41);
}

TEST(BenchInstances, BadRowIsRefusedWithItsLine)
{
    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        {"TooFewColumns", "BR1,1,587,233,220,1,108,76,30,1,1,0,0,0,0\n"},
        {"NotANumber", "BR1,1,587,233,220,1,10x,76,30,1,1,0,0,0,0,40\n"},
        {"NoWayToStand", "BR1,1,587,233,220,1,108,76,30,0,0,0,0,0,0,40\n"},
        {"ZeroDimension", "BR1,1,587,233,220,1,0,76,30,1,1,0,0,0,0,40\n"},
    };
    TestFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        folder.write("bad.csv", std::string("# header\n") + row.text);

        try {
            readBenchFile(folder.file("bad.csv"));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("bad.csv:2:"));
        }
    }
}

TEST(BenchInstances, InstanceBecomesOneContainerWithoutWeightLimit)
{
    TestFolder folder;
    folder.write("BR1.csv", twoInstances);
    const auto instances = readBenchFile(folder.file("BR1.csv"));

    const auto in = makeInputs(instances[0], false);

    EXPECT_EQ(in.TrailerLength, 5870);
    EXPECT_EQ(in.TrailerWidth, 2330);
    EXPECT_EQ(in.TrailerHeight, 2200);
    EXPECT_FALSE(in.BuildWalls);
    EXPECT_FALSE(in.BuildAllLoads);
    EXPECT_TRUE(in.UseOrientation);
    ASSERT_EQ(in.BoxTypes.size(), 2u);
    EXPECT_EQ(in.BoxTypes[0].Length, 1080);
    EXPECT_EQ(in.BoxTypes[0].Lagr[0], 3);
    EXPECT_EQ(in.BoxTypes[1].Lagr[0], 6);
    EXPECT_EQ(in.BoxTypes[1].Weight, 0);
    EXPECT_EQ(in.BoxTypes[1].Qty, 33);
}

TEST(BenchSmoke, FirstTenInstancesOfTheFirstClassAreSound)
{
    const std::string path = LOADCALC_BENCH_DIR "/BR1.csv";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no benchmark instances at " << path;
    TestFolder folder;
    folder.useShippedCatalogue();
    auto instances = readBenchFile(path);
    instances.resize(10);

    for (const BenchInstance& instance : instances) {
        for (bool walls : {true, false}) {
            SCOPED_TRACE(instance.number);
            SCOPED_TRACE(walls ? "walls on" : "walls off");

            const RunOutcome outcome = runInstance(instance, walls);

            EXPECT_THAT(outcome.failures, ::testing::IsEmpty());
            EXPECT_EQ(outcome.errorText, "");
            EXPECT_EQ(outcome.vehicles, 1);
            EXPECT_GT(outcome.utilisation, 50.0);
        }
    }
}

TEST(BenchCommand, BadArgumentsEndWithUsageError)
{
    struct Row { const char* value; const char* option; const char* message; };
    const Row rows[] = {
        {"sideways", "--walls", "--walls takes on, off or both"},
        {"abc", "--first", "--first needs a whole number above 0"},
        {"0", "--first", "--first needs a whole number above 0"},
        {"99999999999", "--first", "--first needs a whole number above 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const char* const argv[] = {"loadcalc-bench", row.option, row.value};
        std::ostringstream out, err;

        EXPECT_EQ(runBenchCommand(3, argv, out, err), 2);
        EXPECT_THAT(err.str(), HasSubstr(row.message));
    }
}

} // namespace
} // namespace loadbench
