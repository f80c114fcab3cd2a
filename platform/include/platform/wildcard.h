#pragma once
// File-name patterns as the system's stored names use them: "*" any run of
// characters, "?" one character, and a "?" at the end of the pattern (or of a run
// of them at the end) may also match nothing, so "EdTruck.C???" finds "EdTruck.C01".
// Letters match without case. Folder listings are sorted by name, so every run
// sees the files in the same order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::wildcard {

bool matches(std::string_view name, std::string_view pattern);

// The regular files of the folder whose names match, sorted by name (bytes).
// A missing or unreadable folder gives none.
std::vector<std::string> list(const std::string& folder, std::string_view pattern);
std::size_t count(const std::string& folder, std::string_view pattern);
// Deletes every matching file; the number deleted. A file that cannot be removed
// is left, and failures (when given) counts it.
std::size_t remove(const std::string& folder, std::string_view pattern, std::size_t* failures = nullptr);

} // namespace platform::wildcard
