/*
 * Reads and edits INI text held in memory, locating sections and keys by offset so that an edit
 * touches few bytes. ParsedText pairs a text with its entries; a lookup trims the names, ignores
 * case and takes the first section of that name, then the first such key in it. Writes check the
 * names with writable, change the text and then parse again, since the old offsets no longer fit.
 * Profile answers reads from one parsed text, Editor adds edits and a save to its file, and
 * Document keeps a parsed text per section so that a write parses little.
 */
#include "platform/ini.h"

#include "platform/files.h"
#include "platform/lines.h"
#include "platform/text.h"

#include <algorithm>
#include <climits>
#include <system_error>
#include <unordered_map>

namespace platform::ini {
namespace {

// Ends every line written here; lines already in a file keep the ending they have.
constexpr std::string_view kLineEnd = "\r\n";
// Stands for "not found" where an entry index is expected.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

enum class Kind : uint8_t { Section, Key };

// A section header or a key line as offsets into the file's text (which
// kMaxFileSize keeps within 32 bits), so a write changes the few bytes it must and
// copies every other byte as it stands. Blank lines, comments and other lines are
// not kept: a file of nothing but line ends costs nothing beyond its text.
struct Entry {
    // Offsets stay right when the owning ParsedText is moved, while views into a short string
    // would be left pointing at the old object.
    uint32_t begin = 0; // start of the line
    // For the last line this is the text's size, so begin up to next covers a line with its line
    // end and can be erased whole.
    uint32_t next = 0; // start of the following line
    uint32_t nameBegin = 0; // name, trimmed
    uint32_t nameSize = 0;
    uint32_t valueBegin = 0; // value, trimmed (keys only)
    uint32_t valueEnd = 0;
    Kind kind = Kind::Key;
};

// Names and values lose spaces and tabs only; the line ends are gone already.
bool isSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// The result points into s even when nothing is left of it, so an offset can still be taken from
// it.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isSpaceOrTab(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpaceOrTab(s.back()))
        s.remove_suffix(1);
    return s;
}

// Names are trimmed the way the system trims them, in the file and in every call.
std::string_view trimName(std::string_view s)
{
    // The length is given because the set ends in a NUL, which would otherwise be taken as the end
    // of the literal.
    constexpr std::string_view blanks(" \t\r\n\0", 5);
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// part must be a view into text itself, not into a copy, or the pointer difference means nothing.
uint32_t offsetIn(std::string_view text, std::string_view part)
{
    return static_cast<uint32_t>(part.data() - text.data());
}

// Sorts a line by its first byte past blanks: ';' is a comment, '[' a header, and another line is
// a key only if it holds '=' with a name before it. '#' has no special meaning, so "#a=1" is a key
// named "#a".
std::optional<Entry> classify(std::string_view text, const text::TextLine& line)
{
    std::string_view content = trimBlanks(line.content);
    if (content.empty() || content.front() == ';')
        return std::nullopt;
    Entry e;
    e.begin = static_cast<uint32_t>(line.begin);
    e.next = static_cast<uint32_t>(line.next);
    std::string_view name;
    if (content.front() == '[') {
        e.kind = Kind::Section;
        // The name stops at the first ']' and the rest of the line is ignored: in "[ab] x" the ']'
        // is at 3, so 3 - 1 = 2 bytes are taken from offset 1. Without a ']' the name runs to the
        // end of the line.
        name = trimName(content.substr(
            1, content.find(']') == std::string_view::npos ? std::string_view::npos : content.find(']') - 1));
    } else {
        // The first '=' splits the line, so "a=b=c" has the value "b=c".
        std::size_t eq = content.find('=');
        if (eq == std::string_view::npos)
            return std::nullopt;
        name = trimName(content.substr(0, eq));
        if (name.empty())
            return std::nullopt;
        std::string_view value = trimBlanks(content.substr(eq + 1));
        // An empty value still needs a position for a later write. content has no trailing blanks,
        // so its end is right after the '=', and "k =" becomes "k =v".
        e.valueBegin = offsetIn(text, value.empty() ? content.substr(content.size()) : value);
        e.valueEnd = e.valueBegin + static_cast<uint32_t>(value.size());
    }
    // trimName returns a view without a position when nothing is left, as for "[]", so the offset
    // then comes from the line's first byte.
    e.nameBegin = name.empty() ? offsetIn(text, content) : offsetIn(text, name);
    e.nameSize = static_cast<uint32_t>(name.size());
    return e;
}

class ParsedText {
public:
    explicit ParsedText(std::string text) : m_text(std::move(text)) { parse(); }

    // A change made through this reference leaves the entries stale: offsets behind it are off
    // until parseAppended or a new ParsedText brings them in line.
    std::string& text() { return m_text; }
    const std::string& text() const { return m_text; }
    const std::vector<Entry>& entries() const { return m_entries; }

    // The view points into m_text, so it must be copied or dropped before the text changes.
    std::string_view name(const Entry& e) const { return std::string_view(m_text).substr(e.nameBegin, e.nameSize); }
    std::string_view value(const Entry& e) const
    {
        return std::string_view(m_text).substr(e.valueBegin, e.valueEnd - e.valueBegin);
    }

    // Of several sections with one name the first is found, which is the one that reads and
    // single-key writes work on.
    std::size_t findSection(std::string_view section) const
    {
        auto it = m_firstSection.find(text::toLowerAscii(trimName(section)));
        return it == m_firstSection.end() ? kNone : it->second;
    }

    // Every header of that name, in file order.
    std::vector<std::size_t> sectionsNamed(std::string_view section) const
    {
        std::vector<std::size_t> found;
        section = trimName(section);
        // The map gives the first match, so an unknown name costs no scan; going on from there
        // finds the repeats, which the map does not hold.
        for (std::size_t i = findSection(section); i != kNone && i < m_entries.size(); ++i) {
            if (m_entries[i].kind == Kind::Section && text::equalsNoCase(name(m_entries[i]), section))
                found.push_back(i);
        }
        return found;
    }

    // The index of the next section's header, or the entry count.
    std::size_t sectionEnd(std::size_t header) const
    {
        // Starts behind the header, which would otherwise end the search at once.
        std::size_t i = header + 1;
        while (i < m_entries.size() && m_entries[i].kind != Kind::Section)
            ++i;
        return i;
    }

    // Where the section's bytes end: the next header's line, or the end of the text.
    std::size_t sectionEndOffset(std::size_t header) const
    {
        std::size_t end = sectionEnd(header);
        return end < m_entries.size() ? m_entries[end].begin : m_text.size();
    }

    // Every key of that name in the section, in file order.
    std::vector<std::size_t> keysNamed(std::size_t header, std::string_view key) const
    {
        std::vector<std::size_t> found;
        key = trimName(key);
        for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
            if (text::equalsNoCase(name(m_entries[i]), key))
                found.push_back(i);
        }
        return found;
    }

    // Takes the first key of that name, so with "k=1" and "k=2" in a section the value is 1. An
    // empty key matches nothing, as classify keeps no nameless keys.
    std::size_t findKey(std::size_t header, std::string_view key) const
    {
        key = trimName(key);
        for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
            if (text::equalsNoCase(name(m_entries[i]), key))
                return i;
        }
        return kNone;
    }

    // The lines from offset from on read in, after text was added at the end
    // there: the lines before it, which ended in a line end, stay as they were.
    // (A register of hundreds of sections is written key by key.)
    void parseAppended(std::size_t from) { parse(from); }

private:
    // from must be the start of a line, and the entries of all earlier lines must still be right,
    // as the new ones are added behind them.
    void parse(std::size_t from = 0)
    {
        text::LineSplitter lines(std::string_view(m_text).substr(from));
        while (std::optional<text::TextLine> line = lines.next()) {
            // The splitter counts from the shortened view, so its positions are shifted to the
            // whole text. content needs no shift: it points into m_text itself.
            line->begin += from;
            line->next += from;
            std::optional<Entry> e = classify(m_text, *line);
            if (!e)
                continue;
            // Done before push_back, so the size is the index this header is about to get.
            // try_emplace leaves the first header of a repeated name in place.
            if (e->kind == Kind::Section)
                m_firstSection.try_emplace(text::toLowerAscii(name(*e)), m_entries.size());
            m_entries.push_back(*e);
        }
    }

    std::string m_text;
    std::vector<Entry> m_entries;
    // Lower-case section name to the index of its first header in m_entries.
    std::unordered_map<std::string, std::size_t> m_firstSection;
};

// nullopt when the file is missing, cannot be read or is larger than a settings
// file may be; error says which when given.
std::optional<ParsedText> readDocument(const std::filesystem::path& file, std::string* error = nullptr,
                                       std::size_t maxSize = kMaxFileSize)
{
    std::error_code ec;
    // With an error code, a failed size query, as for a missing file, does not throw; it falls
    // through to readText, which settles the outcome.
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxSize) {
        if (error)
            *error = file.string() + ": a settings file may hold at most " + std::to_string(maxSize) +
                " bytes, this one holds " + std::to_string(size);
        return std::nullopt;
    }
    std::optional<std::string> text = files::readText(file, maxSize);
    if (!text) {
        if (error)
            *error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return ParsedText(std::move(*text));
}

// For a write: the file's text, empty when the file does not exist yet, nullopt
// when it exists but cannot be read (writing then would lose its contents).
std::optional<ParsedText> readForWrite(const std::filesystem::path& file)
{
    if (std::optional<ParsedText> doc = readDocument(file))
        return doc;
    std::error_code ec;
    // When even the existence check fails the file may well be there, so that counts as
    // unreadable. A file over the size limit ends here too, since it exists.
    if (std::filesystem::exists(file, ec) || ec)
        return std::nullopt;
    return ParsedText(std::string());
}

bool hasAny(std::string_view s, std::string_view bytes)
{
    return s.find_first_of(bytes) != std::string_view::npos;
}

// A name or value that would break the line structure cannot be written as one
// line; the names are the trimmed ones that will be written.
bool writable(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view lineBreaks("\r\n\0", 3);
    // Each ban matches what classify would misread: a ']' ends a section name early, a '=' ends a
    // key early, and a key starting with ';' or '[' would come back as a comment or a header. A
    // value may hold any of these, as only the first '=' splits and only a line's first byte opens
    // a comment or header.
    return !section.empty() && !hasAny(section, lineBreaks) && !hasAny(section, "]") && !key.empty() &&
        !hasAny(key, lineBreaks) && !hasAny(key, "=") && key.front() != ';' && key.front() != '[' &&
        !hasAny(value, lineBreaks);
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
// that separate it from the next section stay where they are. True when it
// went at the very end of the text and every line before it stays as it was.
bool appendKey(ParsedText& doc, std::size_t header, std::string_view key, std::string_view value)
{
    const std::string& text = doc.text();
    // The header's own '[' makes sure something is found. In "[a]\r\nx=1\r\n\r\n[b]" the section
    // ends at 12, the last non-blank byte is at 7, its line end at 8, and the key goes in at 10,
    // ahead of the blank line.
    std::size_t last = text.find_last_not_of(" \t\r\n", doc.sectionEndOffset(header) - 1);
    std::size_t lineEnd = text.find_first_of("\r\n", last);
    std::string insert = keyLine(key, value);
    // Reached when the section's last line closes the text without a line end. That line gains
    // one, so its entry changes and the caller has to parse everything again.
    if (lineEnd == std::string::npos) {
        doc.text() += kLineEnd;
        doc.text() += insert;
        return false;
    }
    bool crlf = text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
    const std::size_t at = lineEnd + (crlf ? 2 : 1);
    // Compared before the insert, because text refers to the very string that is about to grow.
    const bool atEnd = at == text.size();
    doc.text().insert(at, insert);
    return atEnd;
}

// True when every line before the new section stays as it was (the text
// ended in a line end).
bool appendSection(ParsedText& doc, std::string_view section, std::string_view key, std::string_view value)
{
    std::string& text = doc.text();
    // Empty text counts as ended, so a new file starts with the header and not with a blank line.
    const bool ended = text::endsWithLineEnd(text);
    if (!ended)
        text += kLineEnd;
    text += '[';
    text += section;
    text += ']';
    text += kLineEnd;
    text += keyLine(key, value);
    return ended;
}

// Removes the byte ranges, given in file order and not overlapping.
void eraseRanges(std::string& text, const std::vector<std::pair<std::size_t, std::size_t>>& ranges)
{
    // Goes from back to front, so erasing one range does not shift those still to be erased.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        text.erase(it->first, it->second - it->first);
}

// Names keep file order and the spelling of their first appearance, so "[Net]" and a later "[NET]"
// give just "Net". from and to are entry indices, with to excluded.
std::vector<std::string> uniqueNames(const ParsedText& doc, std::size_t from, std::size_t to, Kind kind)
{
    std::vector<std::string> names;
    for (std::size_t i = from; i < to; ++i) {
        const Entry& e = doc.entries()[i];
        if (e.kind != kind)
            continue;
        std::string_view name = doc.name(e);
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return text::equalsNoCase(n, name); }))
            names.emplace_back(name);
    }
    return names;
}

// nullopt means there is no such section or key; a key with nothing after its '=' gives an empty
// string instead.
std::optional<std::string> valueIn(const ParsedText& doc, std::string_view section, std::string_view key)
{
    std::size_t header = doc.findSection(section);
    std::size_t line = header == kNone ? kNone : doc.findKey(header, key);
    if (line == kNone)
        return std::nullopt;
    return std::string(doc.value(doc.entries()[line]));
}

// One place of bufferSize is kept back as for a terminator: a size of 4 cuts "abcdef" to "abc".
std::string cut(std::string value, std::size_t bufferSize)
{
    // Guards the subtraction below, where 0 - 1 would wrap to the largest size and cut nothing.
    if (bufferSize == 0)
        return std::string();
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

// Reads an optional sign and the digits right after it and ignores the rest: "12px" gives 12 and
// "-5" gives -5, while "abc" or a lone "-" gives def.
long leadingNumber(std::string_view value, long def)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    if (i == value.size() || value[i] < '0' || value[i] > '9')
        return def;
    // Accumulated as a negative number so LONG_MIN fits; too many digits saturate.
    long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        int digit = value[i] - '0';
        // The test keeps n * 10 - digit from passing LONG_MIN. With a 32-bit long, -214748364 and
        // a further 8 give exactly LONG_MIN, but for a 9 the bound is -214748363, so n saturates.
        // Once at LONG_MIN, it stays there for further digits.
        n = n < (LONG_MIN + digit) / 10 ? LONG_MIN : n * 10 - digit;
    }
    if (negative)
        return n;
    // LONG_MIN has no positive counterpart and negating it would overflow, so it becomes LONG_MAX.
    return n == LONG_MIN ? LONG_MAX : -n;
}

} // namespace

struct Profile::Data {
    ParsedText doc;
};

// Defaulted here and not in the class, because destroying m_data needs Data as a complete type.
Profile::Profile() = default;
Profile::~Profile() = default;
Profile::Profile(Profile&&) noexcept = default;
Profile& Profile::operator=(Profile&&) noexcept = default;

// A file that cannot be read gives a Profile without data: lookups find nothing and the getters
// return their defaults. Only error tells this from a file that lacks the key.
Profile Profile::read(const std::filesystem::path& file, std::string* error)
{
    Profile profile;
    if (std::optional<ParsedText> doc = readDocument(file, error))
        profile.m_data = std::make_unique<Data>(Data{std::move(*doc)});
    return profile;
}

Profile Profile::fromText(std::string text)
{
    Profile profile;
    profile.m_data = std::make_unique<Data>(Data{ParsedText(std::move(text))});
    return profile;
}

std::optional<std::string> Profile::findValue(std::string_view section, std::string_view key) const
{
    return m_data ? valueIn(m_data->doc, section, key) : std::nullopt;
}

// The default is cut to bufferSize just like a value that was found.
std::string Profile::getString(std::string_view section, std::string_view key, std::string_view def,
                               std::size_t bufferSize) const
{
    return cut(findValue(section, key).value_or(std::string(def)), bufferSize);
}

// def answers both for a missing key and for a value that does not start with a number.
long Profile::getInt(std::string_view section, std::string_view key, long def) const
{
    std::optional<std::string> value = findValue(section, key);
    return value ? leadingNumber(*value, def) : def;
}

std::vector<std::string> Profile::sectionNames() const
{
    return m_data ? uniqueNames(m_data->doc, 0, m_data->doc.entries().size(), Kind::Section)
                  : std::vector<std::string>();
}

std::vector<std::string> Profile::keyNames(std::string_view section) const
{
    std::size_t header = m_data ? m_data->doc.findSection(section) : kNone;
    if (header == kNone)
        return {};
    return uniqueNames(m_data->doc, header + 1, m_data->doc.sectionEnd(header), Kind::Key);
}

// Reads and parses the whole file on each call, so for several values one Profile is cheaper.
std::optional<std::string> findValue(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    return Profile::read(file).findValue(section, key);
}

std::string getString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view def, std::size_t bufferSize)
{
    return Profile::read(file).getString(section, key, def, bufferSize);
}

long getInt(const std::filesystem::path& file, std::string_view section, std::string_view key, long def)
{
    return Profile::read(file).getInt(section, key, def);
}

namespace {

// The edits of the writes below, on a file's text in memory. Each leaves the
// document parsed anew, so that edits can follow each other.
bool setValueIn(ParsedText& doc, std::string_view section, std::string_view key, std::string_view value)
{
    section = trimName(section);
    key = trimName(key);
    if (!writable(section, key, value))
        return false;
    std::size_t header = doc.findSection(section);
    // Only the first section of that name is searched, as in reading. A key that exists just in a
    // later repeat is added to the first, where lookups see it.
    std::size_t line = header == kNone ? kNone : doc.findKey(header, key);
    // Taken before the edit: if text is appended, the new lines start here.
    const std::size_t oldSize = doc.text().size();
    bool appended = false;
    if (line != kNone) {
        const Entry& e = doc.entries()[line];
        // Only the trimmed value is replaced, so blanks around the '=' and at the end of the line
        // stay.
        doc.text().replace(e.valueBegin, e.valueEnd - e.valueBegin, value);
    } else if (header != kNone) {
        appended = appendKey(doc, header, key, value);
    } else {
        appended = appendSection(doc, section, key, value);
    }
    // Parsing just the tail works only while the earlier lines are unchanged; the other edits
    // shift offsets, so the whole text is parsed.
    if (appended)
        doc.parseAppended(oldSize);
    else
        doc = ParsedText(std::move(doc.text()));
    return true;
}

// True when something was removed.
bool eraseKeyIn(ParsedText& doc, std::string_view section, std::string_view key)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // Repeated keys go too, as a lookup would otherwise find the next one. Headers and keys both
    // come in file order, which eraseRanges relies on.
    for (std::size_t header : doc.sectionsNamed(section)) {
        for (std::size_t line : doc.keysNamed(header, key))
            ranges.emplace_back(doc.entries()[line].begin, doc.entries()[line].next);
    }
    if (ranges.empty())
        return false;
    eraseRanges(doc.text(), ranges);
    doc = ParsedText(std::move(doc.text()));
    return true;
}

// Takes out each section of that name from its header up to the next header, comments and blank
// lines included. If a repeat were left, it would become the first and lookups would find it.
bool eraseSectionIn(ParsedText& doc, std::string_view section)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t header : doc.sectionsNamed(section))
        ranges.emplace_back(doc.entries()[header].begin, doc.sectionEndOffset(header));
    if (ranges.empty())
        return false;
    eraseRanges(doc.text(), ranges);
    doc = ParsedText(std::move(doc.text()));
    return true;
}

} // namespace

bool writeString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::string_view value)
{
    // Checked before the file is read, so names that cannot be written cost no disk access;
    // setValueIn checks again because Editor calls it directly.
    if (!writable(trimName(section), trimName(key), value))
        return false;
    std::optional<ParsedText> doc = readForWrite(file);
    if (!doc || !setValueIn(*doc, section, key, value))
        return false;
    return files::writeAtomic(file, doc->text());
}

bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    std::optional<ParsedText> doc = readForWrite(file);
    if (!doc)
        return false;
    // Nothing to remove counts as success and writes nothing; false means that the file could not
    // be read or written.
    return !eraseKeyIn(*doc, section, key) || files::writeAtomic(file, doc->text());
}

bool deleteSection(const std::filesystem::path& file, std::string_view section)
{
    std::optional<ParsedText> doc = readForWrite(file);
    if (!doc)
        return false;
    // As in deleteKey, a section that is not there is a success without a write.
    return !eraseSectionIn(*doc, section) || files::writeAtomic(file, doc->text());
}

struct Editor::Data {
    std::filesystem::path file;
    ParsedText doc;
    // Set by an edit that took effect and cleared by a save that succeeded.
    bool changed = false;
};

Editor::Editor() = default;
Editor::~Editor() = default;
Editor::Editor(Editor&&) noexcept = default;
Editor& Editor::operator=(Editor&&) noexcept = default;

// A missing file opens as empty text, and nothing is written before save. The other methods use
// m_data without a test, so they need an Editor that came from here.
std::optional<Editor> Editor::open(const std::filesystem::path& file)
{
    std::optional<ParsedText> doc = readForWrite(file);
    if (!doc)
        return std::nullopt;
    Editor editor;
    editor.m_data = std::make_unique<Data>(Data{file, std::move(*doc), false});
    return editor;
}

Profile Editor::profile() const
{
    // The Profile gets its own copy of the text, so later edits here do not show in it.
    return Profile::fromText(m_data->doc.text());
}

std::optional<std::string> Editor::findValue(std::string_view section, std::string_view key) const
{
    return valueIn(m_data->doc, section, key);
}

std::string Editor::getString(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t bufferSize) const
{
    return cut(findValue(section, key).value_or(std::string(def)), bufferSize);
}

long Editor::getInt(std::string_view section, std::string_view key, long def) const
{
    std::optional<std::string> value = findValue(section, key);
    return value ? leadingNumber(*value, def) : def;
}

bool Editor::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Kept apart from the || below so that the edit runs even when changed is already set. Writing
    // the value a key already has counts as a change too.
    const bool done = setValueIn(m_data->doc, section, key, value);
    m_data->changed = m_data->changed || done;
    return done;
}

void Editor::deleteKey(std::string_view section, std::string_view key)
{
    // The erase stands left of the ||; on the right it would be skipped once changed is true.
    m_data->changed = eraseKeyIn(m_data->doc, section, key) || m_data->changed;
}

void Editor::deleteSection(std::string_view section)
{
    m_data->changed = eraseSectionIn(m_data->doc, section) || m_data->changed;
}

const std::string& Editor::text() const
{
    return m_data->doc.text();
}

bool Editor::save()
{
    if (!m_data->changed)
        return true;
    // A failed write leaves changed set, so save can be tried again with the edits still in
    // memory.
    if (!files::writeAtomic(m_data->file, m_data->doc.text()))
        return false;
    m_data->changed = false;
    return true;
}

// Lists the keys in file order, repeats included, from the first section of that name. A section
// without keys gives an empty list, a missing one nullopt.
std::optional<SectionKeys> readSection(const std::filesystem::path& file, std::string_view section)
{
    std::optional<ParsedText> doc = readDocument(file);
    if (!doc)
        return std::nullopt;
    const std::size_t header = doc->findSection(section);
    if (header == kNone)
        return std::nullopt;
    SectionKeys keys;
    for (std::size_t i = header + 1, end = doc->sectionEnd(header); i < end; ++i) {
        const Entry& e = doc->entries()[i];
        keys.emplace_back(doc->name(e), doc->value(e));
    }
    return keys;
}

// Takes the keys out of every section of that name and puts the new ones right behind the first
// header. Headers, comments and blank lines stay, so an empty list leaves the section without
// keys.
bool writeSection(const std::filesystem::path& file, std::string_view section, const SectionKeys& keys)
{
    section = trimName(section);
    std::string lines;
    for (const auto& [key, value] : keys) {
        // Every line is checked and built before the file is touched, so one bad key leaves it as
        // it was.
        if (!writable(section, trimName(key), value))
            return false;
        lines += keyLine(trimName(key), value);
    }
    std::optional<ParsedText> doc = readForWrite(file);
    if (!doc)
        return false;
    const std::vector<std::size_t> headers = doc->sectionsNamed(section);
    if (headers.empty()) {
        // An empty list skipped the name check above, but with no section to clear nothing is
        // written either.
        if (keys.empty())
            return true;
        std::string& text = doc->text();
        if (!text::endsWithLineEnd(text))
            text += kLineEnd;
        text += '[' + std::string(section) + ']' + std::string(kLineEnd) + lines;
        return files::writeAtomic(file, text);
    }
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t header : headers) {
        for (std::size_t i = header + 1, end = doc->sectionEnd(header); i < end; ++i)
            ranges.emplace_back(doc->entries()[i].begin, doc->entries()[i].next);
    }
    // Read before the erasing, while the entries still fit the text. It lies ahead of every range,
    // so the erasing does not move it.
    const std::size_t insertAt = doc->entries()[headers.front()].next;
    // False when the header closes the text without a line end: "[a]" must first become "[a]\r\n",
    // or the first key would land on the header's line.
    const bool headerEndsLine = text::endsWithLineEnd(std::string_view(doc->text()).substr(0, insertAt));
    eraseRanges(doc->text(), ranges);
    doc->text().insert(insertAt, headerEndsLine ? lines : std::string(kLineEnd) + lines);
    return files::writeAtomic(file, doc->text());
}

// Builds the text in the given order and does not merge sections of equal name, of which lookups
// then find only the first. A key or value that does not fit one line drops the whole result.
std::optional<std::string> formatSections(const Sections& sections, std::string* error)
{
    std::string text;
    for (const auto& [name, keys] : sections) {
        const std::string_view section = trimName(name);
        text += '[' + std::string(section) + ']' + std::string(kLineEnd);
        for (const auto& [key, value] : keys) {
            if (!writable(section, trimName(key), value)) {
                if (error) // appended piece by piece: "[" + std::string&& trips GCC 12's -Wrestrict
                    error->assign("[").append(section).append("] ").append(key).append(
                        " cannot be written on one line");
                return std::nullopt;
            }
            text += keyLine(trimName(key), value);
        }
    }
    return text;
}

// The text in chunks: the lines before the first header, then one chunk a section
// header with the lines up to the next header. A write changes and parses again
// only the chunk of its section, and the chunks end to end are the file's text.
struct Document::Data {
    // The first chunk is there even when empty, so back() can be used at any time and sections
    // start at index 1. In those, entry 0 is the header.
    std::vector<ParsedText> chunks;
    std::unordered_map<std::string, std::size_t> first; // lower-case name -> its first chunk

    explicit Data(std::string text)
    {
        // A header is a line whose first byte past blanks is '[', as the parse has it.
        std::vector<std::size_t> starts;
        text::LineSplitter lines(text);
        while (std::optional<text::TextLine> line = lines.next()) {
            const std::string_view content = trimBlanks(line->content);
            // Has to agree with classify: a chunk cut here without a header entry would have no
            // front() to take the name from below.
            if (!content.empty() && content.front() == '[')
                starts.push_back(line->begin);
        }
        std::size_t from = 0;
        chunks.emplace_back(text.substr(0, starts.empty() ? text.size() : starts.front()));
        for (std::size_t i = 0; i < starts.size(); ++i) {
            from = starts[i];
            // In "x=1\n[a]\nk=2\n[b]\n" the starts are 4 and 12, which gives the chunks 0 to 4, 4
            // to 12 and 12 to 16.
            const std::size_t to = i + 1 < starts.size() ? starts[i + 1] : text.size();
            chunks.emplace_back(text.substr(from, to - from));
            // Keeps the first chunk of a repeated name; later ones remain in the text but are not
            // found by name.
            first.try_emplace(text::toLowerAscii(chunks.back().name(chunks.back().entries().front())),
                              chunks.size() - 1);
        }
    }
    // The pointer holds only until a chunk is added, as the vector may then move its elements.
    ParsedText* section(std::string_view name)
    {
        auto it = first.find(text::toLowerAscii(trimName(name)));
        return it == first.end() ? nullptr : &chunks[it->second];
    }
    const ParsedText* section(std::string_view name) const { return const_cast<Data*>(this)->section(name); }
};

// Even an empty text yields the first chunk, so a new Document can be written to at once.
Document::Document() : m_data(std::make_unique<Data>(std::string())) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Document Document::fromText(std::string text)
{
    Document doc;
    doc.m_data = std::make_unique<Data>(std::move(text));
    return doc;
}

// maxSize has to keep the text within the 32 bits of the Entry offsets, as readDocument parses it
// whole before it is split.
std::optional<Document> Document::read(const std::filesystem::path& file, std::string* error, std::size_t maxSize)
{
    std::optional<ParsedText> parsed = readDocument(file, error, maxSize);
    if (!parsed)
        return std::nullopt;
    return fromText(std::move(parsed->text()));
}

std::optional<std::string> Document::findValue(std::string_view section, std::string_view key) const
{
    const ParsedText* chunk = m_data->section(section);
    // The header is entry 0 of its own chunk, so the search covers the keys behind it.
    const std::size_t line = chunk ? chunk->findKey(0, key) : kNone;
    if (line == kNone)
        return std::nullopt;
    return std::string(chunk->value(chunk->entries()[line]));
}

std::string Document::getString(std::string_view section, std::string_view key, std::string_view def,
                                std::size_t bufferSize) const
{
    return cut(findValue(section, key).value_or(std::string(def)), bufferSize);
}

long Document::getInt(std::string_view section, std::string_view key, long def) const
{
    std::optional<std::string> value = findValue(section, key);
    return value ? leadingNumber(*value, def) : def;
}

bool Document::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    section = trimName(section);
    key = trimName(key);
    if (!writable(section, key, value))
        return false;
    if (ParsedText* chunk = m_data->section(section)) {
        const std::size_t line = chunk->findKey(0, key);
        if (line != kNone) {
            const Entry& e = chunk->entries()[line];
            chunk->text().replace(e.valueBegin, e.valueEnd - e.valueBegin, value);
        } else {
            // The result is not needed, as the chunk is parsed anew below in either case.
            appendKey(*chunk, 0, key, value);
        }
        *chunk = ParsedText(std::move(chunk->text()));
        return true;
    }
    // Used only before emplace_back, which may move the chunks and leave this reference dangling.
    ParsedText& last = m_data->chunks.back();
    // The new header must start a line. Only the last chunk can lack a line end, since each other
    // one stops where a header line begins.
    if (!text::endsWithLineEnd(last.text())) {
        last.text() += kLineEnd;
        last = ParsedText(std::move(last.text()));
    }
    m_data->chunks.emplace_back('[' + std::string(section) + ']' + std::string(kLineEnd) + keyLine(key, value));
    m_data->first.try_emplace(text::toLowerAscii(section), m_data->chunks.size() - 1);
    return true;
}

std::string Document::text() const
{
    // Summed first so that the chunks are joined without the string growing step by step.
    std::size_t size = 0;
    for (const ParsedText& chunk : m_data->chunks)
        size += chunk.text().size();
    std::string all;
    all.reserve(size);
    for (const ParsedText& chunk : m_data->chunks)
        all += chunk.text();
    return all;
}

bool Document::save(const std::filesystem::path& file, std::string* error) const
{
    return files::writeAtomic(file, text(), error);
}

std::vector<std::string> sectionNames(const std::filesystem::path& file)
{
    return Profile::read(file).sectionNames();
}

std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section)
{
    return Profile::read(file).keyNames(section);
}

} // namespace platform::ini
