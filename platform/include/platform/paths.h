#pragma once
// Folder strings always end in '/'. A path's case is never changed: the file system
// is case-sensitive. Files the installation ships are found by exact name first and
// then by a name that matches without case in their folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::paths {

std::string withTrailingSlash(std::string_view folder);
std::string join(std::string_view folder, std::string_view name);

struct SplitName {
    std::string folder; // with its trailing '/', empty when the name has none
    std::string name; // without the extension
    std::string extension; // without the dot, empty when there is none
};
SplitName split(std::string_view fullName);

// Exact name first, then a case-insensitive match of the last component.
std::optional<std::filesystem::path> findShipped(const std::filesystem::path& folder, std::string_view name);

// The user's private temporary folder, created with mode 0700 when missing:
// $TMPDIR (else /tmp) + "cargovane-<uid>/". Refuses (throws std::runtime_error)
// a folder that is not ours or is open to others.
std::string privateTempFolder();

// True for one plain path component taken from a file or a user: not empty,
// no '/', '\\', NUL, ':' or control character, and not "." or "..".
bool isPlainComponent(std::string_view name);

// The folder of the running program, with its trailing '/'.
std::string programFolder();

} // namespace platform::paths
