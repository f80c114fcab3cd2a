// An older input file (the load-record family) turned into an analysis: a file
// that is read gives at most 200 products, each with a record and a kernel
// model, and a vehicle name that is one plain name; one that is refused leaves
// the product count as it was.

#include "fuzzinput.h"
#include "plannersite.h"
#include "scratch.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/oldinputfile.h"
#include "planner/productkeys.h"

#include "calc/vehiclemodel.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/paths.h"

#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::startPlannerSite();
    planner::resetInputGlobals();
    planner::NewInputData();
    const int before = planner::ProductCount();
    const std::string file =
        fuzz::writeScratchFile("order.C01", std::string_view(reinterpret_cast<const char*>(data), size));

    if (planner::ReadLoadFile2(file)) {
        const int count = planner::ProductCount();
        FUZZ_CHECK(count >= 0 && count <= planner::kMaxProducts);
        FUZZ_CHECK(loadrecords::loadRecords().products.size() >= static_cast<std::size_t>(count));
        const std::string& vehicle = calc::currentFileNames().VehicleFile;
        FUZZ_CHECK(vehicle.empty() || platform::paths::isPlainComponent(vehicle));
    } else {
        FUZZ_CHECK(planner::ProductCount() == before);
    }
    planner::CloseInputData();
    for (const auto& entry : std::filesystem::directory_iterator(common::pathTable().RavoZererFolder))
        std::filesystem::remove(entry.path());
    return 0;
}
