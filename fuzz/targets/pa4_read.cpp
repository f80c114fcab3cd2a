// Pallet style files from any input: the shared reader and the kernel's pallet
// outer agree on what they accept; an accepted file gives one inner per board
// and writes back to the same numbers; a refused one leaves the load as it was.

#include "fuzzinput.h"
#include "scratch.h"

#include "core/model.h"
#include "platform/palletpattern.h"
#include "scenecore/gk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    namespace pallet = platform::pallet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::writeScratchFile("style.PA4", text);
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkLoadNewBoxOuter(load);
    const std::size_t before = gk::lookup<gk::CLoad>(load)->outers().size();

    auto pattern = pallet::parsePalletPattern(text);
    GkHandle outer = GkLoadNewPalletOuter(load, path.c_str(), 0);

    FUZZ_CHECK(pattern.has_value() == (outer > 0));
    if (outer > 0) {
        FUZZ_CHECK(GkOuterGetNumInners(outer) == int16_t(pattern->parts.size()));
        for (bool scrambled : {false, true})
            if (auto again = pallet::formatPalletPattern(*pattern, scrambled))
                FUZZ_CHECK(pallet::parsePalletPattern(*again) == pattern);
    } else {
        FUZZ_CHECK(gk::lookup<gk::CLoad>(load)->outers().size() == before);
    }
    GkDeleteFile(file);
    return 0;
}
