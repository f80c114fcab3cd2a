// A batch file with its vehicle file, run through the loading component as the
// batch route runs it: a file that is read (not refused) with a vehicle that
// passes its checks gives a run that ends, as many result files as loaded
// vehicles, each reading back with its items. The input is the batch file's
// text, a "\" and a byte, then the vehicle file's bytes.

#include "fuzzinput.h"
#include "plannersite.h"
#include "scratch.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/nifbatchfile.h"

#include "calc/loadingcomponent.h"
#include "calc/resultfiles.h"
#include "calc/vehiclefiles.h"
#include "calc/vehicleform.h"
#include "calc/wizardoptions.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "loadrecords/recordfile.h"

#include "platform/ini.h"

// The loading component registered in this process, as the planner has it.
#include <loadcalc/loadercomponent.h>

#include <filesystem>
#include <memory>

namespace {

// A run of more boxes takes seconds; the fuzzer looks for faults, not for the
// component's speed on large orders.
constexpr long kMostBoxes = 300;

long boxesOrdered()
{
    long boxes = 0;
    for (int i = 0; i < planner::ProductCount(); ++i)
        boxes += planner::productRecord(i).integer(loadrecords::ProductRecord::kQuantity);
    return boxes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::startPlannerSite();
    fuzz::FuzzInput in(data, size);
    const std::string nif = in.takeString();
    const std::string vehicle = in.takeRest();
    fuzz::writeScratchFile("trucks/TRUCK.LSC", vehicle);
    planner::resetInputGlobals();
    planner::NewInputData();
    planner::currentFileNames() = {};
    planner::programModeFlags().BatchRefused = false;
    common::pathTable().NifMode = true;

    // From memory, as the batch route reads it once; the file stands beside for the
    // vehicle's maximum load and height, read again once the vehicle file is.
    common::pathTable().NifPath = fuzz::writeScratchFile("job.NIF", nif);
    planner::ReadNifGeneral(nullptr, platform::ini::Profile::fromText(nif), "job.NIF");

    const auto path = calc::FindVehicleFile(planner::currentFileNames().VehicleFile);
    const bool read = common::pathTable().NifMode && !planner::programModeFlags().BatchRefused && path &&
        calc::ReadTruckRecord(*path, false).read();
    if (read) {
        planner::ReadTruckRestrictions();
        if (!calc::CheckVehicleRecord(loadrecords::loadRecords().vehicle) && boxesOrdered() <= kMostBoxes) {
            std::string last = common::pathTable().TempFolder + "CargoVan.C001";
            const calc::LoadingRun run = calc::RunLoadingComponent(last);
            FUZZ_CHECK(run.vehicles >= 0);
            for (int16_t v = 1; run.ok() && v <= run.vehicles; ++v) {
                const std::string result = common::pathTable().TempFolder + calc::ResultFileName(v);
                FUZZ_CHECK(calc::ReadResultFile(result).read());
                std::filesystem::remove(result);
            }
        }
    }
    planner::CloseInputData();
    return 0;
}
