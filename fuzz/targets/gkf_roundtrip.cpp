// Load, save, load through the flat API: what was loaded saves, and saving the
// file loaded back gives the same bytes again.

#include "fuzzinput.h"
#include "scratch.h"

#include "platform/files.h"
#include "scenecore/gk.h"

namespace {

std::vector<uint8_t> saved(GkHandle file, const std::string& path)
{
    FUZZ_CHECK(GkFileSave(file, path.c_str()) == GK_OK);
    return platform::files::readAll(path).value();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path =
        fuzz::writeScratchFile("first.gkf", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string second = fuzz::scratchFolder() + "second.gkf";
    GkHandle file = GkNewFile();
    if (GkFileLoad(file, path.c_str()) == GK_OK) {
        std::vector<uint8_t> once = saved(file, second);
        GkHandle again = GkNewFile();
        FUZZ_CHECK(GkFileLoad(again, second.c_str()) == GK_OK);
        FUZZ_CHECK(saved(again, second) == once);
        GkDeleteFile(again);
    }
    GkDeleteFile(file);
    return 0;
}
