// A catalogue register "name.map" of any bytes: reading its page entries ends
// within the sections the file holds and gives them in page order, and a page
// number taken from it is never below 1.

#include "fuzzinput.h"
#include "scratch.h"

#include "webpub/pageregister.h"

#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::string bytes = in.takeRest();
    const std::string file = fuzz::scratchFolder() + "name.map";
    if (!platform::files::writeAtomic(file, bytes))
        return 0;
    webpub::setTodayText([] { return std::string("01/01/2026"); });

    const webpub::PageEntries entries = webpub::ReadPageEntries(file);

    FUZZ_CHECK(entries.size() <= bytes.size() / 8 + 1); // each order needs a section of its own
    for (std::size_t i = 1; i < entries.size(); ++i)
        FUZZ_CHECK(entries[i - 1].pageNumber < entries[i].pageNumber);
    for (int take = 0; take < 3; ++take) {
        const auto taken = webpub::TakePageNumber(file);
        FUZZ_CHECK(!taken || taken->number >= 1);
    }
    return 0;
}
