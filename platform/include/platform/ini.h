#pragma once
// Private-profile (INI) files with the semantics the suite's stored files rely on:
// section and key names compared without case, the first matching section and key
// win, a value runs to the end of its line and is trimmed of blanks, and a write
// changes only the line it must, keeping every other byte of the file.
// Values are bytes (Windows-1252 in the suite's files) and are never re-encoded.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

// The value of [section] key, or def when the file, section or key is missing.
// Like the system's reads, the result is cut to bufferSize - 1 bytes (the suite
// reads with 255, 511, 100 and 10 as the buffer's size).
std::string getString(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, std::string_view def, std::size_t bufferSize = 256);

// The leading decimal number (optional sign) of the value; def when there is none.
long getInt(const std::filesystem::path& file, std::string_view section,
            std::string_view key, long def);

// Replaces the value in place, or appends the key at the end of its section, or
// the section at the end of the file; creates the file. Lines end CRLF. The file
// is replaced atomically. False when the write cannot be done.
bool writeString(const std::filesystem::path& file, std::string_view section,
                 std::string_view key, std::string_view value);

bool deleteKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
bool deleteSection(const std::filesystem::path& file, std::string_view section);

// Names as they stand in the file, in file order, first occurrence only.
std::vector<std::string> sectionNames(const std::filesystem::path& file);
std::vector<std::string> keyNames(const std::filesystem::path& file, std::string_view section);

} // namespace platform::ini
