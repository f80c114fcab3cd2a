#pragma once
// Where the custom reports find their templates and leave their hand-over files.

#include <filesystem>
#include <optional>
#include <string>

namespace reports {

// The template of that stored name in the template folder: the exact name, else
// one that matches without case. Nothing for a name that is not one plain file
// name, so a stored name never reaches outside the folder.
std::optional<std::filesystem::path> FindTemplateFile(const std::string& name);

// Line breaks in a value written to the settings file become blanks.
std::string oneLine(std::string text);

// The files a run hands to the template, and the old document name of the
// word processor, removed from the temporary folder where present.
void DeleteHandOverFiles();

} // namespace reports
