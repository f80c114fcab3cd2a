#pragma once
// Private-profile (INI) files with the semantics the suite's stored files rely on:
// section and key names compared without case, the first matching section and key
// win, a value runs to the end of its line and is trimmed of blanks, and a write
// changes only the line it must, keeping every other byte of the file.
// Values are bytes (Windows-1252 in the suite's files) and are never re-encoded.
// CR, LF and CR LF each end a line. Names are trimmed of blanks, in the file and in
// every call, so a name written with a blank at either end is found again.
// A file larger than kMaxFileSize is refused: reads see it as missing, writes and
// deletes fail and leave it as it is.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ini {

// Far beyond any settings file the suite writes; it bounds what one read may cost.
constexpr std::size_t kMaxFileSize = 4u * 1024u * 1024u;

// A file read once, for callers that look up many values (the users file holds
// thousands of sections). The lookups mean what the functions below mean.
class Profile {
public:
    // A missing, unreadable or oversized file gives a profile with nothing in it;
    // error, when given, then says why.
    static Profile read(const std::filesystem::path& file, std::string* error = nullptr);
    // The text of a file already in memory, read as a file holding it would be.
    static Profile fromText(std::string text);

    Profile();
    ~Profile();
    Profile(Profile&&) noexcept;
    Profile& operator=(Profile&&) noexcept;

    std::optional<std::string> findValue(std::string_view section, std::string_view key) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferSize = 256) const;
    long getInt(std::string_view section, std::string_view key, long def) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// A file read once and changed in memory with the semantics of the functions
// below (the first section and key of a name win, values trimmed, the buffer
// cut, leading-number integers), then written whole. Its text after a series of
// writeString calls is, byte for byte, what the same writes through the file
// function writeString would leave, so a file of many keys is written once
// instead of once a key. Each write costs the size of its section.
class Document {
public:
    Document(); // no text
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    static Document fromText(std::string text);
    // nullopt, with error when given, for a missing, unreadable or oversized file.
    static std::optional<Document> read(const std::filesystem::path& file, std::string* error = nullptr,
                                        std::size_t maxSize = kMaxFileSize);

    std::optional<std::string> findValue(std::string_view section, std::string_view key) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferSize = 256) const;
    long getInt(std::string_view section, std::string_view key, long def) const;
    // As the file function: false, the text unchanged, when a name or the value
    // would not fit one line.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;
    // Written through the atomic writer; false with error (the file and the
    // system's reason) when not, the file then as it was.
    bool save(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// The value of [section] key, or def when the file, section or key is missing.
// Like the system's reads, the result is cut to bufferSize - 1 bytes (the suite
// reads with 255, 511, 100 and 10 as the buffer's size).
std::string getString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                      std::string_view def, std::size_t bufferSize = 256);

// The whole value of [section] key; nullopt when the file, section or key is
// missing, so a key present with an empty value is told apart from a missing one.
std::optional<std::string> findValue(const std::filesystem::path& file, std::string_view section, std::string_view key);

// The leading decimal number (optional sign) of the value; def when there is none.
long getInt(const std::filesystem::path& file, std::string_view section, std::string_view key, long def);

// Replaces the value in place, or appends the key at the end of its section, or
// the section at the end of the file; creates the file. Lines end CRLF. The file
// is replaced atomically. False when the write cannot be done, when the file exists
// but cannot be read, or when a name or the value would not fit one line (a line
// break or NUL anywhere, ']' in the section, '=' in the key).
bool writeString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::string_view value);

// Every matching key (in every section of that name) or every section of that
// name goes. True when none is left afterwards, also when there never was one.
bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
bool deleteSection(const std::filesystem::path& file, std::string_view section);

// The keys of the first section of that name as (name, value) pairs, trimmed,
// in file order; nullopt when the file or the section is missing.
using SectionKeys = std::vector<std::pair<std::string, std::string>>;
std::optional<SectionKeys> readSection(const std::filesystem::path& file, std::string_view section);

// Replaces the keys of the section by the given ones: every key line of every
// section of that name goes and the keys follow the first header, so lines that
// are not keys stay. A missing section is added at the end of the file, unless
// keys is empty. False when a name or value would not fit one line (nothing is
// then written) or the file cannot be written.
bool writeSection(const std::filesystem::path& file, std::string_view section, const SectionKeys& keys);

// The text of a new file holding these sections with their keys, in this order,
// lines ending CRLF, as the writes above would leave it; nullopt (with the
// section and key in error when given) when a name or value would not fit one line.
using Sections = std::vector<std::pair<std::string, SectionKeys>>;
std::optional<std::string> formatSections(const Sections& sections, std::string* error = nullptr);

// Several changes of one file made in memory and saved once: the text after
// any run of writeString, deleteKey and deleteSection is byte for byte what the
// same calls on the file, one after the other, would leave, and save() replaces
// the file once, atomically. Reads see the changes made so far. A register that
// several programs change goes under a platform::ChangeLock for the whole edit.
class Editor {
public:
    // The file's text, empty when it does not exist yet; nullopt when it exists
    // but cannot be read or is oversized (saving would lose its contents).
    static std::optional<Editor> open(const std::filesystem::path& file);

    Editor();
    ~Editor();
    Editor(Editor&&) noexcept;
    Editor& operator=(Editor&&) noexcept;

    std::optional<std::string> findValue(std::string_view section, std::string_view key) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferSize = 256) const;
    long getInt(std::string_view section, std::string_view key, long def) const;
    Profile profile() const;

    // False, with nothing changed, when a name or the value would not fit one line.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    void deleteKey(std::string_view section, std::string_view key);
    void deleteSection(std::string_view section);

    const std::string& text() const;
    // Writes the file when something changed; false when it could not be written
    // (the file then stays as it was, and the changes stay to be saved).
    bool save();

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// Names as they stand in the file, in file order, first occurrence only.
std::vector<std::string> sectionNames(const std::filesystem::path& file);
std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section);

} // namespace platform::ini
