#include "plannerfixture.h"

#include "planner/batchrun.h"
#include "planner/calculation.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include <QDialog>

#include <sstream>

using namespace planner;

// A headless run must never wait for an answer: every box is answered with the
// button that changes least, and a critical one marks the run as failed.
TEST_F(PlannerTest, HeadlessMessagesAnswerWithTheLeastChangingButtonAndGoToTheErrorStream)
{
    std::ostringstream out, err;
    int status = 0;
    {
        HeadlessRun run(out, err);
        struct Row {
            int buttons, icon, answer;
        };
        for (const Row& row : {Row{common::MB_OK, common::MB_ICONINFORMATION, common::IDOK},
                               Row{common::MB_YESNO, common::MB_ICONQUESTION, common::IDNO},
                               Row{common::MB_OKCANCEL, common::MB_ICONQUESTION, common::IDCANCEL}}) {
            SCOPED_TRACE(row.buttons);
            EXPECT_EQ(common::BeepMsgBox("Go on?\r\nReally", row.buttons, row.icon, "Title"), row.answer);
        }
        QDialog dialog;
        dialog.setWindowTitle("Options");
        common::runModal(dialog); // passed over, not opened
        common::viewerState().VehicleCount = 0;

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
    const GkHandle vehicle = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(vehicle, common::PropKey, "nqCargoVane1");
    common::SetLongProp(vehicle, 5216, 240);
    common::SetDoubleProp(vehicle, 8019, 5400);
    common::SetDoubleProp(vehicle, 5206, 71.26);
    common::SetDoubleProp(vehicle, 5201, 11980.4);
    common::SetDoubleProp(vehicle, 5202, 2340);
    common::SetDoubleProp(vehicle, 5203, 2100);
    currentFileNames().VehicleFile = "Box40.LSC";

    EXPECT_EQ(LoadedVehicleSummary(1),
              "Vehicle 1 (Box40.LSC): 240 items, 5400.0 kg, 71.3 % of the volume, load 11980 x 2340 x 2100 mm");
    common::pathTable().Units = 1;
    EXPECT_EQ(LoadedVehicleSummary(1),
              "Vehicle 1 (Box40.LSC): 240 items, 5400.0 lb, 71.3 % of the volume, load 11980.4 x 2340.0 x 2100.0 in");
    EXPECT_EQ(LoadedVehicleSummary(2), "");
}
