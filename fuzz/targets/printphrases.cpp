// The print-language file as it stands in the system folder: a load either
// refuses it and leaves the table as it was, or fills a table of the size its
// mode gives with phrases of at most 50 characters; a second load of the file
// it left behind succeeds too.

#include "fuzzinput.h"
#include "scratch.h"

#include "reports/printphrases.h"

#include "common/pathtable.h"

#include <filesystem>

namespace {

void checkLoad(int16_t mode)
{
    reports::printPhraseTable().Slots = -7;
    const int16_t result = reports::LoadPrintPhrases(mode);
    const auto& table = reports::printPhraseTable();
    if (result == 0) {
        FUZZ_CHECK(table.Slots == -7);
        return;
    }
    FUZZ_CHECK(result == -1);
    FUZZ_CHECK(mode == 0 ? table.Slots == reports::kPrintLanguageSlots
                         : table.Slots >= 2 && table.Slots <= reports::kPrintLanguageSlots + 1);
    for (const auto* list : {&table.PrintText6, &table.PrintText8, &table.PrintText20, &table.PrintText40}) {
        for (const std::string& phrase : *list)
            FUZZ_CHECK(phrase.size() <= 50);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string folder = fuzz::scratchFolder();
    common::pathTable().SystemFolder = folder;
    common::appFolder() = folder + "program/";
    std::filesystem::create_directories(common::appFolder());
    fuzz::writeScratchFile("prompts.cmf", std::string_view(reinterpret_cast<const char*>(data), size));
    checkLoad(0);
    checkLoad(-1);
    return 0;
}
