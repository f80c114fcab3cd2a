/*
 * Ends HeadlessRun in two ways, by finish after a calculation and by ended when the work never
 * began, and compares the exit status with the text collected in two string streams. What a run
 * reads is global: the vehicles in the kernel's current load, VehicleCount and the folders of
 * pathTable(), so a test sets up what it needs before it ends the run. Result files go from
 * TempFolder to PrivateFolder under the same names, and both the files and the lines about them
 * are checked. LoadedVehicleSummary is also read alone, without a run.
 */
#include "plannerfixture.h"

#include "planner/batchrun.h"
#include "planner/calculation.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include "platform/files.h"

#include <QDialog>

#include <cerrno>
#include <functional>

#include <sstream>

using namespace planner;

// A headless run must never wait for an answer: every box is answered with the
// button that changes least, and a critical one marks the run as failed.
TEST_F(PlannerTest, HeadlessMessagesAnswerWithTheLeastChangingButtonAndGoToTheErrorStream)
{
    std::ostringstream out, err;
    int status = 0;
    {
        // The run is destroyed at the end of this block, while the streams and the status are
        // declared outside it and can still be read afterwards.
        HeadlessRun run(out, err);
        struct Row {
            int buttons, icon, answer;
        };
        for (const Row& row : {Row{common::MB_OK, common::MB_ICONINFORMATION, common::IDOK},
                               Row{common::MB_YESNO, common::MB_ICONQUESTION, common::IDNO},
                               Row{common::MB_OKCANCEL, common::MB_ICONQUESTION, common::IDCANCEL}}) {
            SCOPED_TRACE(row.buttons);
            // Each of the two characters of the line break comes out as a space, so a message
            // stays on one line: "Go on?\r\nReally" is looked for below as "Go on?  Really".
            EXPECT_EQ(common::BeepMsgBox("Go on?\r\nReally", row.buttons, row.icon, "Title"), row.answer);
        }
        QDialog dialog;
        dialog.setWindowTitle("Options");
        common::runModal(dialog); // passed over, not opened
        // None of the boxes above has the critical icon. The count of zero is what leads to the
        // "no vehicle was loaded" text expected below.
        common::viewerSettings().VehicleCount = 0;

        status = run.finish(nullptr);
    }

    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("loadplanner: Title: Go on?  Really\n"), std::string::npos);
    EXPECT_NE(err.str().find("loadplanner: Options: not opened without a display\n"), std::string::npos);
    EXPECT_NE(err.str().find("no vehicle was loaded"), std::string::npos);
}

TEST_F(PlannerTest, AVehicleSummaryGivesItsFiguresInTheAnalysisUnits)
{
    // Only nqCargoVane1 is created, so the last expectation, an empty text for number 2, covers a
    // number without a vehicle.
    const GkHandle vehicle = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(vehicle, common::PropKey, "nqCargoVane1");
    common::SetLongProp(vehicle, common::PropVehicleItemCount, 240);
    common::SetDoubleProp(vehicle, common::PropVehiclePlacedWeight, 5400);
    common::SetDoubleProp(vehicle, common::PropVehicleEfficiency, 71.26);
    common::SetDoubleProp(vehicle, common::PropVehicleLoadLength, 11980.4);
    common::SetDoubleProp(vehicle, common::PropVehicleLoadWidth, 2340);
    common::SetDoubleProp(vehicle, common::PropVehicleLoadHeight, 2100);
    currentFileNames().VehicleFile = "Box40.LSC";

    EXPECT_EQ(LoadedVehicleSummary(1),
              "Vehicle 1 (Box40.LSC): 240 items, 5400.0 kg, 71.3 % of the volume, load 11980 x 2340 x 2100 mm");
    // Changing the units converts nothing, because the stored figures already count as being in
    // the analysis units: 5400 stays 5400.0 and only its label changes. Lengths do gain a decimal,
    // so 11980.4 is rounded to 11980 in millimetres but shown whole in inches.
    common::pathTable().Units = 1;
    EXPECT_EQ(LoadedVehicleSummary(1),
              "Vehicle 1 (Box40.LSC): 240 items, 5400.0 lb, 71.3 % of the volume, load 11980.4 x 2340.0 x 2100.0 in");
    EXPECT_EQ(LoadedVehicleSummary(2), "");
}

namespace {

// Loaded vehicle v in the kernel and its result file in the temporary folder.
void loadedVehicleWithResult(int v, const std::string& bytes)
{
    const GkHandle vehicle = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(vehicle, common::PropKey, "nqCargoVane" + std::to_string(v));
    common::SetLongProp(vehicle, common::PropVehicleItemCount, 10 * v);
    // The number is put straight after "C00", so v must have one digit: 2 gives CargoVan.C002. A
    // failed assertion leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(platform::files::writeAtomic(common::pathTable().TempFolder + "CargoVan.C00" + std::to_string(v), bytes));
}

} // namespace

TEST_F(PlannerTest, BatchResultsReplaceTheEarlierRunsAndAreNamedOnlyWhenWritten)
{
    // The folder is joined to the file names by plain concatenation, so it has to end with a
    // separator.
    const std::string kept = common::pathTable().PrivateFolder;
    std::filesystem::create_directories(kept);
    // This run has two vehicles. C001 and C002 are to be overwritten, C003 and C050 to be removed;
    // the gap before C050 catches a clean-up that stops at the first missing number.
    for (const char* name : {"CargoVan.C001", "CargoVan.C002", "CargoVan.C003", "CargoVan.C050"})
        ASSERT_TRUE(platform::files::writeAtomic(kept + name, std::string_view("earlier run")));
    loadedVehicleWithResult(1, "first");
    loadedVehicleWithResult(2, "second");
    common::viewerSettings().VehicleCount = 2;
    std::ostringstream out, err;

    const int status = HeadlessRun(out, err).finish(nullptr);

    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(out.str().find("Result files: " + kept + "CargoVan.C001 to CargoVan.C002\n"), std::string::npos);
    EXPECT_EQ(platform::files::readText(kept + "CargoVan.C001").value(), "first");
    EXPECT_EQ(platform::files::readText(kept + "CargoVan.C002").value(), "second");
    EXPECT_FALSE(std::filesystem::exists(kept + "CargoVan.C003"));
    EXPECT_FALSE(std::filesystem::exists(kept + "CargoVan.C050"));
}

TEST_F(PlannerTest, ABatchResultThatCannotBeSavedFailsTheRunAndKeepsTheEarlierFile)
{
    const std::string kept = common::pathTable().PrivateFolder;
    std::filesystem::create_directories(kept);
    ASSERT_TRUE(platform::files::writeAtomic(kept + "CargoVan.C002", std::string_view("earlier run")));
    loadedVehicleWithResult(1, "first");
    loadedVehicleWithResult(2, "second");
    common::viewerSettings().VehicleCount = 2;
    int saves = 0;
    // Only Write steps are counted, since the increment is not reached for other steps. The first
    // write returns 0 and passes, the second gets ENOSPC. The fault is set after the files above
    // were written, or their own writes would use up the count.
    platform::files::ScopedSaveFault full([&saves](platform::files::SaveStep step) {
        return step == platform::files::SaveStep::Write && ++saves == 2 ? ENOSPC : 0;
    });
    std::ostringstream out, err;

    const int status = HeadlessRun(out, err).finish(nullptr);

    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("the result file " + kept + "CargoVan.C002 was not saved: cannot write " + kept +
                             "CargoVan.C002: No space left on device"),
              std::string::npos)
        << err.str();
    // With one file written, the line gives a single name and no "to", so a file that failed is
    // not announced as a result.
    EXPECT_NE(out.str().find("Result files: " + kept + "CargoVan.C001\n"), std::string::npos) << out.str();
    EXPECT_EQ(platform::files::readText(kept + "CargoVan.C002").value(), "earlier run");
}

TEST_F(PlannerTest, ABatchRunThatEndsBeforeItsWorkNeverEndsWithZero)
{
    struct Case {
        const char* name;
        int exitCode;
        bool toldBefore;
        const char* says;
    };
    // In the first case ended has to give the reason itself and turn the code 0 into 1. In the
    // second the user already has the message, so it adds nothing and keeps the 1.
    for (const Case& c : {Case{"second start beside a running one", 0, false,
                               "loadplanner: another loadplanner runs for this user and installation; nothing was "
                               "calculated\n"},
                          Case{"fatal set-up fault after its message", 1, true, ""}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream out, err;
        HeadlessRun run(out, err);
        if (c.toldBefore)
            common::BeepMsgBox("no dictionary", common::MB_OK, common::MB_ICONCRITICAL, "loadplanner");
        // The length of the text so far is used to cut off what the message box wrote, leaving
        // only what ended adds.
        const std::string before = err.str();

        const int status = run.ended(c.exitCode == 0 ? "another loadplanner runs for this user and installation"
                                                     : "no dictionary",
                                     c.exitCode);

        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str().substr(before.size()), c.says);
    }
}
