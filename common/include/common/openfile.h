#pragma once
// Opening a file the user just wrote (an export, a report) with the desktop's
// program for it.

#include <string>

namespace common {

// Opens path with the desktop's program for its kind. When none could be started
// the user is told so, with the path, in a box titled title; false then.
bool OpenFileOrTell(const std::string& path, const std::string& title);

} // namespace common
