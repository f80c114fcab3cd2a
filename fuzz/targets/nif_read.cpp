// A batch file as outside software hands it over: the products read are at most
// 200 with a record each, a vehicle name taken is one plain name, and the analysis
// written back as a batch file reads again to as many products.

#include "fuzzinput.h"
#include "scratch.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/nifbatchfile.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/paths.h"

#include <memory>

namespace {

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::pathTable().TempFolder = fuzz::scratchFolder();
    common::pathTable().RavoZererFolder = fuzz::scratchFolder();
    common::pathTable().UserId = "fz";
    fuzz::writeScratchFile("TRUCK.LSC", "the seed's vehicle");
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
}

int readBatch(const std::string& path)
{
    planner::resetInputGlobals();
    planner::currentFileNames() = {};
    common::pathTable().NifPath = path;
    common::pathTable().NifMode = true;
    planner::ReadNifGeneral(nullptr);
    if (planner::NifNumber(planner::ReadNifField("General", 1)) != 21)
        return -1; // not a batch file of this layout: ignored
    const int count = planner::ProductCount();
    FUZZ_CHECK(count >= 0 && count <= planner::kMaxProducts);
    FUZZ_CHECK(loadrecords::loadRecords().products.size() >= static_cast<std::size_t>(count));
    const std::string& vehicle = planner::currentFileNames().VehicleFile;
    FUZZ_CHECK(vehicle.empty() || platform::paths::isPlainComponent(vehicle));
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    planner::NewInputData();
    const std::string file =
        fuzz::writeScratchFile("job.NIF", std::string_view(reinterpret_cast<const char*>(data), size));
    const int count = readBatch(file);
    if (count >= 1 && common::pathTable().NifMode) {
        const std::string again = fuzz::writeScratchFile("again.NIF", "");
        common::pathTable().NifPath = again;
        planner::Export_Nif();
        planner::CloseInputData();
        planner::NewInputData();
        FUZZ_CHECK(readBatch(again) == count);
    }
    planner::CloseInputData();
    return 0;
}
