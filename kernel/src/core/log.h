#pragma once
// The kernel's log: one process-wide path; each line is appended by opening
// the file, writing the text and "\n", and closing it again. Failures are
// silent: the log must never break what is being logged.

#include <string>
#include <string_view>

namespace gk::log {

// The user's private temporary folder + "scenecore.log" until a path is set.
std::string defaultPath();
// An empty path restores the default.
void setPath(std::string_view path);
const std::string& path();
void error(std::string_view text);

} // namespace gk::log
