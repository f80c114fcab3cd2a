#include "platform/ini.h"

#include "platform/files.h"
#include "platform/text.h"

#include <climits>
#include <optional>
#include <system_error>

namespace platform::ini {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

enum class Kind { Other, Section, Key };

// One line of the file as byte offsets into its text, so a write can change the
// few bytes it must and copy every other byte as it stands.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;   // end of the content, before CR LF or LF
    std::size_t next = 0;  // start of the following line
    Kind kind = Kind::Other;
    std::string name;      // section or key name, trimmed
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view s, std::size_t i, std::size_t end)
{
    while (i < end && isBlank(s[i]))
        ++i;
    return i;
}

std::size_t backOverBlanks(std::string_view s, std::size_t begin, std::size_t end)
{
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return end;
}

void classify(std::string_view text, Line& line)
{
    std::size_t first = skipBlanks(text, line.begin, line.end);
    if (first == line.end || text[first] == ';')
        return;
    std::string_view content = text.substr(first, line.end - first);
    if (content.front() == '[') {
        std::size_t close = content.find(']');
        line.kind = Kind::Section;
        line.name = text::trim(content.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return;
    }
    std::size_t eq = content.find('=');
    if (eq == std::string_view::npos)
        return;
    line.name = text::trim(content.substr(0, eq));
    if (line.name.empty())
        return;
    line.kind = Kind::Key;
    line.valueBegin = skipBlanks(text, first + eq + 1, line.end);
    line.valueEnd = backOverBlanks(text, line.valueBegin, line.end);
}

std::vector<Line> parse(std::string_view text)
{
    std::vector<Line> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        Line line;
        line.begin = pos;
        std::size_t lf = text.find('\n', pos);
        line.next = lf == std::string_view::npos ? text.size() : lf + 1;
        line.end = lf == std::string_view::npos ? text.size() : lf;
        if (line.end > line.begin && text[line.end - 1] == '\r')
            --line.end;
        classify(text, line);
        lines.push_back(std::move(line));
        pos = lines.back().next;
    }
    return lines;
}

struct Document {
    std::string text;
    std::vector<Line> lines;

    explicit Document(std::string t) : text(std::move(t)), lines(parse(text)) {}

    std::size_t findSection(std::string_view section) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == Kind::Section && text::equalsNoCase(lines[i].name, section))
                return i;
        }
        return kNone;
    }

    // The index of the next section's header, or the line count.
    std::size_t sectionEnd(std::size_t header) const
    {
        std::size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Kind::Section)
            ++i;
        return i;
    }

    std::size_t findKey(std::size_t header, std::string_view key) const
    {
        for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
            if (lines[i].kind == Kind::Key && text::equalsNoCase(lines[i].name, key))
                return i;
        }
        return kNone;
    }

    bool isBlankLine(std::size_t i) const
    {
        return skipBlanks(text, lines[i].begin, lines[i].end) == lines[i].end;
    }
};

std::optional<Document> readDocument(const std::filesystem::path& file)
{
    std::optional<std::string> text = files::readText(file);
    return text ? std::optional<Document>(Document(std::move(*text))) : std::nullopt;
}

// For a write: the file's text, empty when the file does not exist yet, nullopt
// when it exists but cannot be read (writing then would lose its contents).
std::optional<Document> readForWrite(const std::filesystem::path& file)
{
    if (std::optional<Document> doc = readDocument(file))
        return doc;
    std::error_code ec;
    if (std::filesystem::exists(file, ec) || ec)
        return std::nullopt;
    return Document(std::string());
}

bool hasAny(std::string_view s, std::string_view bytes)
{
    return s.find_first_of(bytes) != std::string_view::npos;
}

// A name or value that would break the line structure cannot be written as one line.
bool writable(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view lineBreaks("\r\n\0", 3);
    std::string trimmedKey = text::trim(key);
    return !text::trim(section).empty() && !hasAny(section, lineBreaks) && !hasAny(section, "]")
        && !trimmedKey.empty() && !hasAny(key, lineBreaks) && !hasAny(key, "=")
        && trimmedKey.front() != ';' && trimmedKey.front() != '[' && !hasAny(value, lineBreaks);
}

std::string keyLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    line += value;
    line += kLineEnd;
    return line;
}

// Inserts the key after the last non-blank line of the section, so blank lines
// that separate it from the next section stay where they are.
void appendKey(Document& doc, std::size_t header, std::string_view key, std::string_view value)
{
    std::size_t last = doc.sectionEnd(header) - 1;
    while (last > header && doc.isBlankLine(last))
        --last;
    const Line& line = doc.lines[last];
    std::string insert = keyLine(key, value);
    if (line.next == line.end)
        insert = std::string(kLineEnd) + insert;
    doc.text.insert(line.next, insert);
}

void appendSection(Document& doc, std::string_view section, std::string_view key, std::string_view value)
{
    if (!doc.text.empty() && doc.text.back() != '\n')
        doc.text += kLineEnd;
    doc.text += '[';
    doc.text += section;
    doc.text += ']';
    doc.text += kLineEnd;
    doc.text += keyLine(key, value);
}

std::vector<std::string> uniqueNames(const Document& doc, std::size_t from, std::size_t to, Kind kind)
{
    std::vector<std::string> names;
    for (std::size_t i = from; i < to; ++i) {
        if (doc.lines[i].kind != kind)
            continue;
        bool seen = false;
        for (const std::string& name : names)
            seen = seen || text::equalsNoCase(name, doc.lines[i].name);
        if (!seen)
            names.push_back(doc.lines[i].name);
    }
    return names;
}

} // namespace

std::optional<std::string> findValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key)
{
    std::optional<Document> doc = readDocument(file);
    if (!doc)
        return std::nullopt;
    std::size_t header = doc->findSection(section);
    std::size_t line = header == kNone ? kNone : doc->findKey(header, key);
    if (line == kNone)
        return std::nullopt;
    const Line& l = doc->lines[line];
    return doc->text.substr(l.valueBegin, l.valueEnd - l.valueBegin);
}

std::string getString(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, std::string_view def, std::size_t bufferSize)
{
    std::string value = findValue(file, section, key).value_or(std::string(def));
    if (bufferSize == 0)
        return std::string();
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

long getInt(const std::filesystem::path& file, std::string_view section, std::string_view key, long def)
{
    std::optional<std::string> value = findValue(file, section, key);
    if (!value)
        return def;
    std::size_t i = 0;
    bool negative = false;
    if (i < value->size() && ((*value)[i] == '-' || (*value)[i] == '+'))
        negative = (*value)[i++] == '-';
    if (i == value->size() || (*value)[i] < '0' || (*value)[i] > '9')
        return def;
    // Accumulated as a negative number so LONG_MIN fits; too many digits saturate.
    long n = 0;
    for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
        int digit = (*value)[i] - '0';
        n = n < (LONG_MIN + digit) / 10 ? LONG_MIN : n * 10 - digit;
    }
    if (negative)
        return n;
    return n == LONG_MIN ? LONG_MAX : -n;
}

bool writeString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::string_view value)
{
    if (!writable(section, key, value))
        return false;
    std::optional<Document> doc = readForWrite(file);
    if (!doc)
        return false;
    std::size_t header = doc->findSection(section);
    std::size_t line = header == kNone ? kNone : doc->findKey(header, key);
    if (line != kNone) {
        const Line& l = doc->lines[line];
        doc->text.replace(l.valueBegin, l.valueEnd - l.valueBegin, value);
    } else if (header != kNone) {
        appendKey(*doc, header, key, value);
    } else {
        appendSection(*doc, section, key, value);
    }
    return files::writeAtomic(file, doc->text);
}

bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    std::optional<Document> doc = readForWrite(file);
    if (!doc)
        return false;
    std::size_t header = doc->findSection(section);
    std::size_t line = header == kNone ? kNone : doc->findKey(header, key);
    if (line == kNone)
        return true;
    const Line& l = doc->lines[line];
    doc->text.erase(l.begin, l.next - l.begin);
    return files::writeAtomic(file, doc->text);
}

bool deleteSection(const std::filesystem::path& file, std::string_view section)
{
    std::optional<Document> doc = readForWrite(file);
    if (!doc)
        return false;
    std::size_t header = doc->findSection(section);
    if (header == kNone)
        return true;
    std::size_t end = doc->sectionEnd(header);
    std::size_t to = end < doc->lines.size() ? doc->lines[end].begin : doc->text.size();
    doc->text.erase(doc->lines[header].begin, to - doc->lines[header].begin);
    return files::writeAtomic(file, doc->text);
}

std::vector<std::string> sectionNames(const std::filesystem::path& file)
{
    std::optional<Document> doc = readDocument(file);
    return doc ? uniqueNames(*doc, 0, doc->lines.size(), Kind::Section) : std::vector<std::string>();
}

std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section)
{
    std::optional<Document> doc = readDocument(file);
    std::size_t header = doc ? doc->findSection(section) : kNone;
    if (header == kNone)
        return {};
    return uniqueNames(*doc, header + 1, doc->sectionEnd(header), Kind::Key);
}

} // namespace platform::ini
