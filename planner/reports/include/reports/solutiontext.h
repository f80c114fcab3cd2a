#pragma once
// The solution information for outside software: the current container and its
// products as text (every value on one line, each followed by ";", or one value
// a line), and the whole order as an INI file. Version 2 of the text adds five
// values to each product. Texts are the stored Windows-1252 bytes, lines end CRLF.

#include <cstdint>
#include <string>
#include <vector>

namespace reports {

// The values of the text in order, from the collected summary (run
// CollectLoadData first) and the product outers of the current container.
// List values are trimmed where the list form trims them.
std::vector<std::string> SolutionTextValues(bool listForm, int version);

// Both write to the export file of the path table, made or replaced; false when
// it cannot be written.
bool WriteSolutionTextLine();
bool WriteSolutionTextList();

// The whole order into the INI file at path (the caller deletes an older one
// first). pictures[i] is the picture file of container i (index 0 unused); no
// "JPEG" key is written for a calling program. Leaves the summary holding the
// last container's values and the current container as it was.
bool WriteSolutionInfoIni(const std::string& path, const std::vector<std::string>& pictures, bool forCallingProgram);

} // namespace reports
