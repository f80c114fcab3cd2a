// The solution viewer's cache of its last list from any bytes: a folder that is
// empty or absolute with one trailing '/', and only names that are one plain
// path component, so every cached file lies directly inside the cached folder;
// without a folder no name at all.

#include "fuzzinput.h"

#include "viewer/solutionlist.h"

#include "platform/paths.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::string bytes = in.takeRest();

    const viewer::SolutionListCache cache = viewer::ParseSolutionListCache(bytes);

    FUZZ_CHECK(cache.folder.size() <= bytes.size() + 1);
    if (cache.folder.empty()) {
        FUZZ_CHECK(cache.names.empty());
        return 0;
    }
    FUZZ_CHECK(cache.folder.front() == '/' && cache.folder.back() == '/');
    for (const std::string& name : cache.names) {
        FUZZ_CHECK(platform::paths::isPlainComponent(name));
        const std::filesystem::path file = std::filesystem::path(cache.folder + name).lexically_normal();
        FUZZ_CHECK(file.parent_path() == std::filesystem::path(cache.folder).lexically_normal().parent_path() ||
                   file.parent_path() == std::filesystem::path(cache.folder).lexically_normal());
    }
    return 0;
}
