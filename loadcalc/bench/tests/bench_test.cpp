// Reading the instance files, turning an instance into loader inputs, and a
// short run of real instances proved by the result checker.
#include "benchcommand.h"
#include "benchdigest.h"
#include "benchinstance.h"
#include "benchrunner.h"
#include "testfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace loadbench {
namespace {

using ::testing::HasSubstr;

// Two instances in three rows behind a header that the leading # makes a comment. The flags differ
// on purpose: z up, then y or z up, then x up alone.
const char* const twoInstances =
    "# class,instance,container_x,container_y,container_z,box_type,x,y,z,rot_xyz,rot_yxz,rot_zyx,rot_yzx,"
    "rot_xzy,rot_zxy,copies\n"
    "BR1,1,587,233,220,1,108,76,30,1,1,0,0,0,0,40\n"
    "BR1,1,587,233,220,2,110,43,25,1,1,0,0,1,1,33\n"
    "BR1,2,587,233,220,1,49,25,21,0,0,1,1,0,0,41\n";

// The first two rows share class and number and must merge into one instance, while the third
// opens another.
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
    // The flags 0,0,1,1,0,0 set only the pair that puts x up.
    EXPECT_EQ(instances[1].boxTypes[0].mayStandUp, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(instances[1].boxTypes[0].copies, 41);
}

// The copies are the last column, so a carriage return left on the line would turn 41 into a cell
// that is not a whole number and the row would be refused.
TEST(BenchInstances, CrLfLineEndsReadAsLf)
{
    std::string crlf;
    // Doubles up each line end of the shared sample, so both tests read the same rows.
    for (const char* c = twoInstances; *c; ++c)
        crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    std::istringstream in(crlf);

    const auto instances = readBenchRows(in, "BR1.csv");

    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[1].boxTypes[0].copies, 41);
}

TEST(BenchInstances, BadRowIsRefusedWithItsLine)
{
    struct Row {
        const char* name;
        const char* text;
    };
    // Each row breaks one rule: fifteen cells instead of sixteen, a cell with a letter left over,
    // no flag set, and a dimension of 0.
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
            // Reached only when the row was accepted. A different kind of exception is not caught
            // here and fails the test by itself.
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

    // Container and box dimensions are given in cm and expected in mm: 587 becomes 5870 and 108
    // becomes 1080.
    EXPECT_EQ(in.TrailerLength, 5870);
    EXPECT_EQ(in.TrailerWidth, 2330);
    EXPECT_EQ(in.TrailerHeight, 2200);
    EXPECT_FALSE(in.BuildWalls);
    EXPECT_FALSE(in.BuildAllLoads);
    EXPECT_TRUE(in.UseOrientation);
    ASSERT_EQ(in.BoxTypes.size(), 2u);
    EXPECT_EQ(in.BoxTypes[0].Length, 1080);
    // The first type may stand on its x-y face alone, which is rule 3; the second may also put y
    // up, which is rule 6.
    EXPECT_EQ(in.BoxTypes[0].Lagr[0], 3);
    EXPECT_EQ(in.BoxTypes[1].Lagr[0], 6);
    EXPECT_EQ(in.BoxTypes[1].Weight, 0);
    EXPECT_EQ(in.BoxTypes[1].Qty, 33);
}

// Runs the real loader and asks for results without a broken rule, not for particular plans. The
// digest test below pins the plans themselves.
TEST(BenchSmoke, FirstTenInstancesOfTheFirstClassAreSound)
{
    const std::string path = LOADCALC_BENCH_DIR "/BR1.csv";
    TestFolder folder;
    folder.useShippedCatalogue();
    auto instances = readBenchFile(path);
    // resize would pad a shorter file with empty instances, so the file has to hold at least ten.
    instances.resize(10);

    for (const BenchInstance& instance : instances) {
        for (bool walls : {true, false}) {
            SCOPED_TRACE(instance.number);
            // The two traces together name the failing run, since an instance is run once with
            // walls and once without.
            SCOPED_TRACE(walls ? "walls on" : "walls off");

            const RunOutcome outcome = runInstance(instance, walls);

            EXPECT_THAT(outcome.failures, ::testing::IsEmpty());
            EXPECT_EQ(outcome.errorText, "");
            EXPECT_EQ(outcome.vehicles, 1);
            // A loose floor that catches a loader leaving much of the container empty without
            // tying the test to one plan.
            EXPECT_GT(outcome.utilisation, 50.0);
        }
    }
}

// Today's plans, frozen: the first instances of every weakly heterogeneous
// class, walls on and off, give the digests of the reference to the bit. The
// whole folder is compared by the slow loadcalc_bench_full.
TEST(BenchDigests, FirstInstancesOfEveryClassMatchTheReference)
{
    TestFolder folder;
    folder.useShippedCatalogue();
    const auto reference = readDigestFile(LOADCALC_REFERENCE_DIGEST);

    for (const char* className : {"BR1", "BR2", "BR3", "BR4", "BR5", "BR6", "BR7"}) {
        auto instances = readBenchFile(std::string(LOADCALC_BENCH_DIR "/") + className + ".csv");
        // Two instances per class, each with walls on and off, make 28 runs over the seven
        // classes.
        instances.resize(2);
        for (const BenchInstance& instance : instances) {
            for (bool walls : {true, false}) {
                const std::string line = digestLine(runInstance(instance, walls));

                const auto it = reference.find(digestKey(line));
                // Ends the test when the reference lacks the key, because the next line reads
                // through the iterator.
                ASSERT_NE(it, reference.end()) << line;
                // Comparing whole lines rather than hashes shows the vehicle and box counts when a
                // plan changes.
                EXPECT_EQ(line, it->second);
            }
        }
    }
}

// The digest must see every figure a caller reads, each change on its own.
TEST(BenchDigests, ChangeOfAnyPlacementOrFigureChangesTheHash)
{
    loadcheck::LoadResults base;
    base.vehicles.resize(1);
    loadcheck::VehicleResult& v = base.vehicles[0];
    v.numLoadedBoxes = 2;
    v.ldc = {1, 1};
    v.efficiency = 50.0;
    // The two boxes differ in position and type, so that swapping them changes the text.
    v.boxes.resize(2);
    v.boxes[0] = {0.0, 0.0, 0.0, 100.0, 100.0, 1, 1, 1, 1};
    v.boxes[1] = {1000.0, 0.0, 0.0, 1100.0, 100.0, 2, 1, 1, 2};
    struct Change {
        const char* name;
        std::function<void(loadcheck::LoadResults&)> apply;
    };
    // Each change is made alone, so a figure left out of placementText fails under its own name.
    // The steps of 1e-9 on 100.0 and on 50.0 would vanish at the usual six digits, which ties the
    // test to round-trip precision. The added vehicle is empty and still counts, because it gets a
    // vehicle line of its own.
    const Change changes[] = {
        {"position", [](auto& r) { r.vehicles[0].boxes[1].X += 0.1; }},
        {"true position", [](auto& r) { r.vehicles[0].boxes[1].TrueY += 1e-9; }},
        {"orientation", [](auto& r) { r.vehicles[0].boxes[0].Orientation = 2; }},
        {"box type", [](auto& r) { r.vehicles[0].boxes[0].Type = 2; }},
        {"sequence", [](auto& r) { std::swap(r.vehicles[0].boxes[0].Seq, r.vehicles[0].boxes[1].Seq); }},
        {"order", [](auto& r) { std::swap(r.vehicles[0].boxes[0], r.vehicles[0].boxes[1]); }},
        {"per-type count", [](auto& r) { r.vehicles[0].ldc[1] = 0; }},
        {"efficiency", [](auto& r) { r.vehicles[0].efficiency = 50.000000001; }},
        {"axle weight", [](auto& r) { r.vehicles[0].axleLb[1] = 1.0; }},
        {"second vehicle", [](auto& r) { r.vehicles.emplace_back(); }},
    };
    const uint64_t baseHash = digestHash(placementText(base));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A fresh copy per row keeps one change from hiding or undoing another.
        loadcheck::LoadResults changed = base;

        change.apply(changed);

        EXPECT_NE(digestHash(placementText(changed)), baseHash);
    }
}

// The good file proves that a line is found under its first three words; the bad one repeats that
// line first, so the error has to come from the second.
TEST(BenchDigests, DigestFileOfOtherLinesIsRefused)
{
    TestFolder folder;
    folder.write("good.digest", "BR1 1 on vehicles=1 boxes=97 hash=00000000000000ff\n");
    // The second line ends after three words, so it has no vehicles, boxes or hash word to read.
    folder.write("bad.digest", "BR1 1 on vehicles=1 boxes=97 hash=00000000000000ff\nBR1 1 sideways\n");

    EXPECT_EQ(readDigestFile(folder.file("good.digest")).count("BR1 1 on"), 1u);
    EXPECT_THAT([&] { readDigestFile(folder.file("bad.digest")); },
                ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("bad.digest:2:")));
}

// Help counts as success: the usage goes to the normal stream and the error stream stays empty.
TEST(BenchCommand, HelpPrintsUsageAndSucceeds)
{
    const char* const argv[] = {"loadcalc-bench", "--help"};
    std::ostringstream out, err;

    EXPECT_EQ(runBenchCommand(2, argv, out, err), 0);
    EXPECT_THAT(out.str(), HasSubstr("usage: loadcalc-bench [FOLDER]"));
    EXPECT_THAT(out.str(), HasSubstr("--digest FILE"));
    EXPECT_EQ(err.str(), "");
}

// The whole error text is compared, including the system's own wording for a missing folder. An
// empty out shows that no table header is printed before the folder has been found readable.
TEST(BenchCommand, MissingFolderEndsWithOneLineAndCodeTwo)
{
    TestFolder folder;
    const std::string missing = folder.file("no-such-folder");
    const char* const argv[] = {"loadcalc-bench", missing.c_str()};
    std::ostringstream out, err;

    EXPECT_EQ(runBenchCommand(2, argv, out, err), 2);
    EXPECT_EQ(err.str(),
              "loadcalc-bench: cannot read the instance folder " + missing + ": No such file or directory\n");
    EXPECT_EQ(out.str(), "");
}

TEST(BenchCommand, BadArgumentsEndWithUsageError)
{
    struct Row {
        const char* value;
        const char* option;
        const char* message;
    };
    // The --first values cover text, the zero just below the smallest allowed number, and
    // 99999999999, which does not fit a 32-bit integer. They share one message.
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
        // Looks for the message as a part of the error output, so text around it may change
        // freely.
        EXPECT_THAT(err.str(), HasSubstr(row.message));
    }
}

} // namespace
} // namespace loadbench
