#pragma once
// The results window's caption while it shows a solution file.

#include <string>

namespace results {

// The window's title, " - " and the file's path as it stands: the file system
// tells names apart by their case, so a path shown otherwise names another file.
std::string SolutionCaption(const std::string& path);

} // namespace results
