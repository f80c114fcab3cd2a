// A one-product object file (ZQP) as the additions read it: any bytes are added
// to a fresh analysis as product 1, and its pallet extras set up again as the
// product dialog does. The analysis stays a kernel file that reads back and
// saves to the same bytes.

#include "fuzzinput.h"
#include "scratch.h"

#include "palletimport/objectfileproduct.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"
#include "productdb/analysisproducts.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"

#include "platform/files.h"

#include <filesystem>

namespace {

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::pathTable().TempFolder = fuzz::scratchFolder();
    common::pathTable().SystemFolder = fuzz::scratchFolder();
    common::pathTable().UserId = "fz";
}

std::string savedBytes(GkHandle file, const std::string& name)
{
    const std::string path = fuzz::scratchFolder() + name;
    FUZZ_CHECK(GkFileSave(file, path.c_str()) == 0);
    return platform::files::readText(path).value_or("");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    planner::resetImportSource();
    auto& analysis = common::inputFileHandles();
    analysis.KernelFile = GkNewFile();
    analysis.CurrentLoad = GkFileNewLoad(analysis.KernelFile);
    planner::CurrentProductIndex() = 0;
    const std::string path =
        fuzz::writeScratchFile("p.ZQP", std::string_view(reinterpret_cast<const char*>(data), size));

    palletimport::AddObjectFileProduct(path);
    const GkHandle build = common::FindOuterByKey(planner::NumberedKey("nqBuild", 1));
    FUZZ_CHECK(build > 0);
    FUZZ_CHECK(common::FindOuterByKey(planner::ProductKey(1)) > 0);
    planner::SetupPalletExtras(planner::GetPatternContentOuter(build), analysis.CurrentLoad, false);

    const std::string first = savedBytes(analysis.KernelFile, "analysis.a");
    const GkHandle again = GkNewFile();
    FUZZ_CHECK((GkFileLoad(again, (fuzz::scratchFolder() + "analysis.a").c_str()) & 0xFFFF) == 0);
    FUZZ_CHECK(savedBytes(again, "analysis.b") == first);
    GkDeleteFile(again);
    GkDeleteFile(analysis.KernelFile);
    analysis = {};
    productdb::CloseImportFile();
    return 0;
}
