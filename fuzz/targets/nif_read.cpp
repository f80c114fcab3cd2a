// A batch file as outside software hands it over, read from memory: the file is
// read whole or refused whole (a refused file reads no product and ends the
// batch), the products read are at most 200 with a record each, a vehicle name
// taken is one plain name, and the analysis written back as a batch file reads
// again to as many products.

#include "fuzzinput.h"
#include "scratch.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/nifbatchfile.h"

#include "calc/wizardoptions.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/ini.h"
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

int readBatch(const std::string& text)
{
    planner::resetInputGlobals();
    planner::currentFileNames() = {};
    planner::programModeFlags().BatchRefused = false;
    common::pathTable().NifMode = true;
    const auto file = platform::ini::Profile::fromText(text);
    planner::ReadNifGeneral(nullptr, file, "job.NIF");
    if (planner::NifNumber(file.getString("General", "Field #1", "")) != 21)
        return -1; // not a batch file of this layout: ignored
    if (planner::programModeFlags().BatchRefused) {
        FUZZ_CHECK(!common::pathTable().NifMode);
        FUZZ_CHECK(common::FindOuterByKey("nqInputBox1") <= 0);
        return -1;
    }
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
    const int count = readBatch(std::string(reinterpret_cast<const char*>(data), size));
    if (count >= 1 && common::pathTable().NifMode) {
        const auto again = planner::NifFileText();
        FUZZ_CHECK(again.has_value());
        planner::CloseInputData();
        planner::NewInputData();
        FUZZ_CHECK(readBatch(*again) == count);
    }
    planner::CloseInputData();
    return 0;
}
