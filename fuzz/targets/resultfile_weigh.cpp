// A result file read back into a loaded vehicle and weighed, as the results
// window does: a file that is read builds vehicle 1 (items without a product
// skipped and counted, never more than the file holds) and weighs its items
// without a fault; a refused file builds nothing.

#include "fuzzinput.h"
#include "plannersite.h"
#include "scratch.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "calc/loadedvehicle.h"
#include "calc/resultfiles.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "statics/loadview.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::startPlannerSite();
    planner::resetInputGlobals();
    planner::NewInputData();
    // The vehicle space every loaded vehicle is a clone of, as a calculation leaves it.
    const GkHandle space = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(space, common::PropKey, "nqSpace");
    const std::string file =
        fuzz::writeScratchFile("CargoVan.C001", std::string_view(reinterpret_cast<const char*>(data), size));

    if (calc::ReadResultFile(file).read()) {
        const auto& records = loadrecords::loadRecords();
        const calc::VehicleBuild build = calc::BuildLoadedVehicle(1);
        FUZZ_CHECK(build.vehicle > 0);
        FUZZ_CHECK(build.skippedItems >= 0 && static_cast<std::size_t>(build.skippedItems) <= records.sequenced.size());
        statics::LoadView view;
        view.setRecords(records);
        (void)view.axleWeights();
        (void)view.sectionWeights();
        (void)view.centreOfGravity();
        calc::ClearResultOuters();
    }
    planner::CloseInputData();
    return 0;
}
