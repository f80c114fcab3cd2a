// A pallet base from any pallet pattern file: refused with nothing added, or read
// within the limits with every part naming one of the types read.

#include "fuzzinput.h"
#include "scratch.h"

#include "loadedit/childfiles.h"

#include <platform/palletpattern.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string file =
        fuzz::writeScratchFile("base.PA4", std::string_view(reinterpret_cast<const char*>(data), size));
    loadedit::CLoadModel load;
    load.lengthScale = 10;
    load.lengthScaleInt = 10;
    loadedit::CLoadModel::TypeList types;
    loadedit::CLayer::BlockList blocks;

    const int read = loadedit::ReadPalletPatternFile(load, file, types, blocks);

    if (read == 0) {
        FUZZ_CHECK(types.empty() && blocks.empty());
        return 0;
    }
    FUZZ_CHECK(types.size() <= std::size_t(platform::pallet::kMaxPartTypes));
    FUZZ_CHECK(blocks.size() <= std::size_t(platform::pallet::kMaxParts));
    for (const auto& b : blocks) {
        FUZZ_CHECK(b->productNumber >= 1 && std::size_t(b->productNumber) <= types.size());
        FUZZ_CHECK(b->orientation == 1 || b->orientation == 2 || b->orientation == 5 || b->orientation == 6);
    }
    return 0;
}
