// Writes into any INI file: a write reported done reads back, and every other
// value reads as it did before.

#include "fuzzinput.h"
#include "scratch.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <map>
#include <utility>

namespace ini = platform::ini;
using platform::text::toLowerAscii;
using platform::text::trim;

namespace {

using Values = std::map<std::pair<std::string, std::string>, std::string>;

// Every value a reader can see, by trimmed lower-case names.
Values valuesOf(const std::string& file)
{
    const ini::Profile profile = ini::Profile::read(file);
    Values values;
    // Names that differ only in case share one entry, where the last one read stays; a listed key
    // without a value throws here.
    for (const std::string& section : profile.sectionNames())
        for (const std::string& key : profile.keyNames(section))
            values[{toLowerAscii(section), toLowerAscii(key)}] = profile.findValue(section, key).value();
    return values;
}

// Strips spaces and tabs at both ends: "  a b\t" has first 2 and last 4, giving the 3 characters
// "a b"; an all-blank string gives an empty one.
std::string trimBlanks(const std::string& s)
{
    std::size_t first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::string file = fuzz::writeScratchFile("roundtrip.ini", in.takeString());
    // The rounds write into the same file, so later ones meet what earlier ones left.
    for (int round = 0; round < 4 && !in.empty(); ++round) {
        std::string section = in.takeString();
        std::string key = in.takeString();
        std::string value = in.takeString();
        Values before = valuesOf(file);

        if (!ini::writeString(file, section, key, value))
            continue;

        // The value must come back without its outer blanks.
        FUZZ_CHECK(ini::findValue(file, section, key) == trimBlanks(value));
        Values after = valuesOf(file);
        // The written entry may be new or changed, so it leaves both maps; its names are trimmed
        // and lowered to match the keys valuesOf builds.
        after.erase({toLowerAscii(trim(section)), toLowerAscii(trim(key))});
        before.erase({toLowerAscii(trim(section)), toLowerAscii(trim(key))});
        FUZZ_CHECK(after == before);
    }
    return 0;
}
