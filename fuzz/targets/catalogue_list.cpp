// A catalogue list "List.nwp" of any bytes, read as each of the three types:
// no more entries than the count allows, numbered from 1, and no entry that is
// unusable (an empty name, or one that is no plain path component) offers a
// folder; a usable private or shared entry's folder lies directly below the root.

#include "fuzzinput.h"
#include "scratch.h"

#include "common/cataloguelist.h"

#include "platform/files.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::string bytes = in.takeRest();
    const std::string root = fuzz::scratchFolder();
    const std::string list = root + "List.nwp";
    if (!platform::files::writeAtomic(list, bytes))
        return 0;

    for (int16_t type = 1; type <= 3; ++type) {
        const auto entries = common::ReadCatalogueList(type, root, list);

        FUZZ_CHECK(entries.size() <= 32767);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const common::CatalogueListEntry& e = entries[i];
            FUZZ_CHECK(e.index == static_cast<long>(i + 1));
            FUZZ_CHECK(e.usable == (!e.folder.empty()));
            if (!e.usable)
                continue;
            FUZZ_CHECK(platform::paths::isPlainComponent(e.name));
            if (type != 3)
                FUZZ_CHECK(e.folder == root + e.name + "/");
        }
    }
    return 0;
}
