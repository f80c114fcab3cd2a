#pragma once
// The result files of a calculation, one per loaded vehicle, in the temporary
// folder: "CargoVan.C001" ... (three digits; the loading component and the
// built-in container wizard), "EdTruck.C01" (the load-editor route) and the
// legacy two-digit "CargoVan.C01" ... read by the old reader.

#include <cstdint>
#include <string>

#include <loadrecords/recordfile.h>

namespace calc {

// True while the results of a calculation are on screen.
bool& ResultsShown();

std::string ResultFileName(int16_t vehicle); // "CargoVan.C" + three digits
std::string OldResultFileName(int16_t vehicle); // "CargoVan.C" + two digits
inline constexpr const char* kEditorResultFile = "EdTruck.C01";
inline constexpr const char* kResultFilePattern = "CargoVan.C**";

// Read into the global load records. A refused file leaves them as they were and
// its outcome's error names the file, for the caller to show; a missing or empty
// file reads nothing and is no error.
loadrecords::ReadOutcome ReadResultFile(const std::string& path);
// The two-digit files: 20-byte items, and an older layout brought up to date.
loadrecords::ReadOutcome ReadOldResultFile(const std::string& path);

// Removes every "CargoVan.C**" file of the temporary folder.
void DeleteResultFiles();

// When a calculation's results were shown: their outers go and ResultsShown ends.
void EndResultsView();

} // namespace calc
