// The pallet program's older load files as the user may pick them for import:
// any bytes converted as an NL2 file and as an M00-M99 file; a conversion that
// built a load is then opened as a pallet load. Every message shown is the
// conversion's refusal or one of the opening's; a failed conversion leaves the
// import source at the source with nothing saved, or at the saved empty load.

#include "fuzzinput.h"
#include "scratch.h"

#include "palletimport/palletloadconversion.h"
#include "palletimport/palletloadfile.h"

#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/tempfiles.h"

#include "platform/files.h"
#include "platform/palletpattern.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

std::shared_ptr<common::ScriptedMessageBox> messages;

// The fallback pallets of the system folder, so named pallets are read and scaled.
void writeFallbackPallets(const std::string& folder)
{
    platform::pallet::PalletPattern pattern;
    pattern.layers = {{2, 0}};
    pattern.heights = {0, 20};
    pattern.parts = {{2, 0, 0}, {3, 0, 600}};
    pattern.types = {{1200, 100, 20}};
    const auto text = platform::pallet::formatPalletPattern(pattern, true);
    FUZZ_CHECK(text && platform::files::writeAtomic(folder + "Uk.PA4", *text));
    FUZZ_CHECK(platform::files::writeAtomic(folder + "US.PA4", *text));
}

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    const std::string folder = fuzz::scratchFolder();
    std::filesystem::create_directories(folder + "tmp");
    common::pathTable().TempFolder = folder + "tmp/";
    common::pathTable().SystemFolder = folder;
    common::pathTable().PalletBaseFolder = folder;
    common::pathTable().UserId = "fz";
    writeFallbackPallets(folder);
}

bool isShownText(const std::string& prompt)
{
    const auto texts = palletimport::RefusalTexts();
    return prompt == palletimport::ConversionRefusalText() ||
           std::find(texts.begin(), texts.end(), prompt) != texts.end();
}

void convert(const std::string& name, const std::string_view bytes, bool (*conversion)())
{
    planner::resetImportSource();
    const std::string source = fuzz::writeScratchFile(name, bytes);
    planner::ImportSource().Path = source;
    planner::ImportSource().Name = name;
    const std::string converted = common::pathTable().TempFolder + name;
    std::filesystem::remove(converted);

    const bool built = conversion();

    const std::string& now = planner::ImportSource().Path;
    FUZZ_CHECK(now == source || now == converted);
    FUZZ_CHECK((now == converted) == std::filesystem::exists(converted));
    FUZZ_CHECK(!built || now == converted);
    if (built)
        palletimport::OpenPalletLoadFile();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    messages = std::make_shared<common::ScriptedMessageBox>();
    common::setMessageBoxBackend(messages);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    convert("pal.nl2", bytes, palletimport::ConvertNl2File);
    convert("pal.M01", bytes, palletimport::ConvertMFile);

    for (const auto& shown : messages->shown())
        FUZZ_CHECK(isShownText(shown.prompt));
    productdb::CloseImportFile();
    std::filesystem::remove(common::tempListPath());
    return 0;
}
