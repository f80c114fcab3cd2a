// The INI reader over any file: every lookup answers, and a delete reported
// done leaves nothing of that name behind.

#include "fuzzinput.h"
#include "scratch.h"

#include "platform/ini.h"
#include "platform/text.h"

namespace ini = platform::ini;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string file =
        fuzz::writeScratchFile("read.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    // The lookups below use this one read, while the checks after a delete go by the file's path
    // again.
    const ini::Profile profile = ini::Profile::read(file);
    const std::vector<std::string> sections = profile.sectionNames();
    for (const std::string& section : sections) {
        for (const std::string& key : profile.keyNames(section)) {
            FUZZ_CHECK(profile.findValue(section, key).has_value());
            // The size of 10 leaves room for 9 characters at most.
            FUZZ_CHECK(profile.getString(section, key, "", 10).size() <= 9);
            profile.getInt(section, key, 0);
        }
    }
    if (sections.empty())
        return 0;
    const std::string& first = sections.front();
    std::vector<std::string> keys = profile.keyNames(first);
    // No value may be found afterwards, even where the section held the key twice.
    if (!keys.empty() && ini::deleteKey(file, first, keys.front()))
        FUZZ_CHECK(!ini::findValue(file, first, keys.front()).has_value());
    if (ini::deleteSection(file, first)) {
        // Names are compared without regard to case, so after deleting "A" a second section "a"
        // must be gone too.
        for (const std::string& left : ini::sectionNames(file))
            FUZZ_CHECK(!platform::text::equalsNoCase(left, first));
    }
    return 0;
}
