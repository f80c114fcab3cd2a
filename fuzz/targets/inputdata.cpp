// Opening an input-data file: a refused file leaves the open analysis as it was
// (its kernel file, its load, its product count); an opened one has 1 to 200
// products with a record each, and saves to a working file that opens again.

#include "fuzzinput.h"
#include "scratch.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"

#include "loadrecords/records.h"

#include <filesystem>
#include <memory>

namespace {

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::pathTable().TempFolder = fuzz::scratchFolder();
    common::pathTable().UserId = "fz";
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    planner::resetInputGlobals();
    planner::NewInputData();
    const common::InputFileHandles before = common::inputFileHandles();
    const std::string file =
        fuzz::writeScratchFile("input.NLF", std::string_view(reinterpret_cast<const char*>(data), size));

    if (!planner::OpenInputData(file)) {
        const auto& after = common::inputFileHandles();
        FUZZ_CHECK(after.KernelFile == before.KernelFile && after.CurrentLoad == before.CurrentLoad);
        FUZZ_CHECK(planner::ProductCount() == 1);
    } else {
        const int count = planner::ProductCount();
        FUZZ_CHECK(count >= 1 && count <= planner::kMaxProducts);
        FUZZ_CHECK(loadrecords::loadRecords().products.size() == static_cast<std::size_t>(count));
        planner::SaveInputData();
        const std::string again = fuzz::writeScratchFile("again.NLF", "");
        std::filesystem::copy_file(planner::WorkingFilePath(), again,
                                   std::filesystem::copy_options::overwrite_existing);
        FUZZ_CHECK(planner::OpenInputData(again));
        FUZZ_CHECK(planner::ProductCount() == count);
    }
    planner::CloseInputData();
    return 0;
}
