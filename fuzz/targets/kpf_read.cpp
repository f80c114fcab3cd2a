// A product text file as another program may write it: any bytes go through the
// checks of both layouts. Nothing crashes, the import records are those of the
// file's count (at most 32767), and the import log grows with the records only.

#include "fuzzinput.h"
#include "scratch.h"

#include "productdb/kpffile.h"

#include "common/messagebox.h"

#include <filesystem>
#include <memory>

namespace {

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
    productdb::openWithShellHook() = nullptr;
}

std::size_t logSize(const std::string& kpf)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(productdb::ImportLogPath(kpf), ec);
    return ec ? 0 : static_cast<std::size_t>(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::writeScratchFile("fuzz.KPF", input);

    for (const bool old : {false, true}) {
        productdb::kpfImportRecords().clear();
        std::error_code ec;
        std::filesystem::remove(productdb::ImportLogPath(path), ec); // a refused count leaves the last log
        const bool good = old ? productdb::CheckKpfFileOldLayout(path) : productdb::CheckKpfFile(path);

        const auto& records = productdb::kpfImportRecords();
        FUZZ_CHECK(records.size() <= 32767);
        // A section's faults are a few lines of at most a phrase each, and the header and separator.
        FUZZ_CHECK(logSize(path) <= records.size() * 16384);
        bool anyGood = false;
        for (const auto& r : records) {
            anyGood = anyGood || !r.error;
            FUZZ_CHECK(r.name.size() == 12 && r.label.size() == 5 && r.description.size() == 25);
            FUZZ_CHECK(r.sku.size() == 20 && r.location.size() == 22);
        }
        FUZZ_CHECK(good == anyGood);
        FUZZ_CHECK(productdb::IsOldKpfLayout(path) == productdb::IsOldKpfLayout(path));
    }
    return 0;
}
