// The load editor's colour table from any profile INI: a failure is reported and
// leaves the table unusable, and every lookup answers a 24-bit colour.

#include "fuzzinput.h"
#include "scratch.h"

#include "loadedit/colortable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string file =
        fuzz::writeScratchFile("zqsetup.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    loadedit::ColorTable table;
    int reports = 0;

    table.ReadColors(file, [&reports](int code) {
        FUZZ_CHECK(code >= 2800 && code <= 2803);
        ++reports;
    });

    FUZZ_CHECK(reports <= 1);
    FUZZ_CHECK(table.count() < loadedit::ColorTable::kSlots);
    if (reports > 0 && table.count() > 0)
        FUZZ_CHECK(false); // a reported table is never usable
    for (int index = -1; index <= 257; ++index) {
        const uint32_t colour = table.LookupColor(index);
        FUZZ_CHECK(colour <= 0xffffffu);
        if (index < 1 || index > table.count())
            FUZZ_CHECK(colour == loadedit::kNoColour);
    }
    return 0;
}
