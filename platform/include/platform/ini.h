#pragma once
// Private-profile (INI) files with the semantics the suite's stored files rely on:
// section and key names compared without case, the first matching section and key
// win, a value runs to the end of its line and is trimmed of blanks, and a write
// changes only the line it must, keeping every other byte of the file.
// Values are bytes (Windows-1252 in the suite's files) and are never re-encoded.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

// The value of [section] key, or def when the file, section or key is missing.
// Like the system's reads, the result is cut to bufferSize - 1 bytes (the suite
// reads with 255, 511, 100 and 10 as the buffer's size).
std::string getString(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, std::string_view def, std::size_t bufferSize = 256);

// The whole value of [section] key; nullopt when the file, section or key is
// missing, so a key present with an empty value is told apart from a missing one.
std::optional<std::string> findValue(const std::filesystem::path& file, std::string_view section,
                                     std::string_view key);

// The leading decimal number (optional sign) of the value; def when there is none.
long getInt(const std::filesystem::path& file, std::string_view section,
            std::string_view key, long def);

// Replaces the value in place, or appends the key at the end of its section, or
// the section at the end of the file; creates the file. Lines end CRLF. The file
// is replaced atomically. False when the write cannot be done, when the file exists
// but cannot be read, or when a name or the value would not fit one line (a line
// break or NUL anywhere, ']' in the section, '=' in the key).
bool writeString(const std::filesystem::path& file, std::string_view section,
                 std::string_view key, std::string_view value);

// True when the key or section is gone afterwards, also when it never was.
bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
bool deleteSection(const std::filesystem::path& file, std::string_view section);

// Names as they stand in the file, in file order, first occurrence only.
std::vector<std::string> sectionNames(const std::filesystem::path& file);
std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section);

} // namespace platform::ini
