#pragma once
// Whole-file reads with a size bound, and the one way the suite saves a file:
// a temporary file in the target's folder, flushed, then renamed over the target,
// so a failed save leaves the old file whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

constexpr std::size_t kDefaultReadLimit = 256u * 1024u * 1024u;

// nullopt when the file cannot be read, is no regular file (a named pipe, a
// device, a folder) or is larger than limit. Never blocks on a pipe.
std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& file, std::size_t limit = kDefaultReadLimit);
std::optional<std::string> readText(const std::filesystem::path& file, std::size_t limit = kDefaultReadLimit);

// False (with errno-style text in error when given) when the save failed; the
// target is then as it was.
bool writeAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);
bool writeAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

} // namespace platform::files
