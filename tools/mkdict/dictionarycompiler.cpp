/*
 * Compiles a text of phrase numbers and phrases, parted by a TAB, into a dictionary: a table of
 * 32-bit offsets with the texts behind it. compileDictionary hands each line to parseLine, which
 * adds either a phrase or an error to the shared Phrases and lets the run go on, so one run
 * reports all bad lines. layOut runs only when there were no errors; otherwise the result has no
 * bytes.
 */
#include "dictionarycompiler.h"

#include "platform/dict.h"
#include "platform/lines.h"
#include "platform/records.h"

#include <map>
#include <optional>

namespace mkdict {
namespace {

struct Phrases {
    std::map<int, std::string> texts;
    std::vector<std::string> errors;

    void fail(std::size_t line, const std::string& what)
    {
        errors.push_back("line " + std::to_string(line) + ": " + what);
    }
};

std::optional<int> phraseNumber(std::string_view digits)
{
    // Five digits keep n at 99999 or below, so it cannot overflow. "00012" is read as 12, but
    // "000012" is refused for its length.
    if (digits.empty() || digits.size() > 5)
        return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > platform::dict::kLastPhrase)
        return std::nullopt;
    return n;
}

// Resolves the escapes; nullopt and a message for a bad one.
std::optional<std::string> unescape(std::string_view text, std::string& problem)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // layOut ends each text with a zero byte, so one inside the text could not be told from
        // that end.
        if (text[i] == '\0') {
            problem = "NUL byte in the text";
            return std::nullopt;
        }
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end gives '\0' here, which the next check refuses like any
        // unknown escape.
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next != 'n' && next != '\\') {
            problem = "unknown escape after a backslash (use \\n or \\\\)";
            return std::nullopt;
        }
        out += next == 'n' ? '\n' : '\\';
        // Steps over the second character, so that in a doubled backslash followed by n the second
        // backslash does not start a line break.
        ++i;
    }
    return out;
}

void parseLine(Phrases& phrases, std::size_t lineNo, std::string_view line)
{
    if (line.empty() || line.front() == '#')
        return;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
        return phrases.fail(lineNo, "no TAB after the phrase number");
    // Only the first TAB separates; later ones belong to the text, which may also be empty.
    std::optional<int> id = phraseNumber(line.substr(0, tab));
    if (!id)
        return phrases.fail(lineNo, "phrase number is not a whole number from 0 to 15999");
    if (phrases.texts.count(*id))
        return phrases.fail(lineNo, "phrase " + std::to_string(*id) + " is given twice");
    std::string problem;
    std::optional<std::string> text = unescape(line.substr(tab + 1), problem);
    if (!text)
        return phrases.fail(lineNo, problem);
    phrases.texts[*id] = *text;
}

std::vector<uint8_t> layOut(const std::map<int, std::string>& texts)
{
    std::vector<uint8_t> records;
    std::vector<uint32_t> table(platform::dict::kTableEntries, 0);
    const uint32_t tableBytes = 4u * platform::dict::kTableEntries;
    for (int id = platform::dict::kFirstPhrase; id <= platform::dict::kLastPhrase; ++id) {
        // Entry id + 1 holds where phrase id starts, counted from the start of the table. If the
        // first phrase is "Hi", it starts at tableBytes and takes 4 bytes (0, H, i, 0), so the
        // next phrase starts at tableBytes + 4.
        table[static_cast<std::size_t>(id) + 1] = tableBytes + static_cast<uint32_t>(records.size());
        auto it = texts.find(id);
        // A missing phrase adds no bytes, so the phrase after it gets the same offset. An empty
        // text differs: it still takes its two zero bytes.
        if (it == texts.end())
            continue;
        records.push_back(0);
        records.insert(records.end(), it->second.begin(), it->second.end());
        records.push_back(0);
    }
    // The last entry marks the end of all records.
    table.back() = tableBytes + static_cast<uint32_t>(records.size());
    platform::RecordWriter out;
    for (uint32_t entry : table)
        out.putLong(static_cast<int32_t>(entry));
    out.putBytes(records);
    return out.bytes();
}

} // namespace

CompileResult compileDictionary(std::string_view source)
{
    Phrases phrases;
    std::size_t lineNo = 0;
    platform::text::LineSplitter lines(source);
    // Counted before the call, so the first line is 1; blank lines and comments count too, which
    // keeps the numbers in the messages true to the source.
    while (std::optional<platform::text::TextLine> line = lines.next())
        parseLine(phrases, ++lineNo, line->content);
    CompileResult result;
    result.errors = std::move(phrases.errors);
    if (result.errors.empty())
        result.bytes = layOut(phrases.texts);
    return result;
}

} // namespace mkdict
