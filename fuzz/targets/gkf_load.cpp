// The kernel file reader through the flat API: any file loads or is refused
// with no loads left, and a refused file never takes the caller's loads with
// anything but the refusal.

#include "fuzzinput.h"
#include "scratch.h"

#include "scenecore/gk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path =
        fuzz::writeScratchFile("load.gkf", std::string_view(reinterpret_cast<const char*>(data), size));
    GkHandle file = GkNewFile();
    GkFileNewLoad(file);

    GkStatus status = GkFileLoad(file, path.c_str());

    FUZZ_CHECK(status == GK_OK || status == GK_FILE_FORMAT_ERROR || status == GK_FILE_IO_ERROR);
    if (status != GK_OK)
        FUZZ_CHECK(GkFileGetLoad(file, 0) == 0);
    GkDeleteFile(file);
    return 0;
}
