// The dictionary compiler: any phrase list compiles or is refused with its
// line, and every phrase of a list it compiled reads back as it was written.

#include "fuzzinput.h"
#include "scratch.h"

#include "dictionarycompiler.h"

#include "platform/dict.h"

#include <map>

namespace dict = platform::dict;

namespace {

// The phrase in the list's own escapes; the bytes that cannot stand in a line go.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (c != '\r' && c != '\0')
            out += c;
    }
    return out;
}

std::string unescapedAsWritten(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\0')
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    mkdict::CompileResult raw = mkdict::compileDictionary(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(raw.errors.empty() != raw.bytes.empty());

    std::map<int, std::string> phrases;
    std::string source;
    while (!in.empty() && phrases.size() < 20) {
        int id = in.takeInt(0, dict::kLastPhrase);
        std::string text = in.takeString();
        if (!phrases.emplace(id, unescapedAsWritten(text)).second)
            continue;
        source += std::to_string(id) + "\t" + escaped(text) + (in.takeByte() & 1 ? "\r\n" : "\n");
    }
    mkdict::CompileResult compiled = mkdict::compileDictionary(source);
    FUZZ_CHECK(compiled.errors.empty());
    const std::string file = fuzz::writeScratchFile(
        "roundtrip.lan", std::string_view(reinterpret_cast<const char*>(compiled.bytes.data()), compiled.bytes.size()));
    dict::resetForTests();
    FUZZ_CHECK(dict::SetLangFile(file.c_str()) == 12);
    for (const auto& [id, text] : phrases) {
        // The reader's 512-byte look-up holds the record's empty first string,
        // then at most 510 bytes of the text.
        std::string expected = text.substr(0, 510);
        FUZZ_CHECK(dict::phraseText(id) == (expected.empty() ? "***" : expected));
    }
    return 0;
}
