#pragma once
// The site set-up file zqsetup.ini in the program folder, the installer's defaults
// in setupdefs.nuf and the release in program.rel.

#include <cstdint>
#include <string>

namespace common {

// Rewrites zqsetup.ini in folder (with its trailing '/') from fixed defaults and
// the installer's; for a set-up of type 1 also the suite's registry key. A registry
// failure renames the file zqsetup_err.ini and ends the program.
void RepairSetupFile(const std::string& folder);
// Creates the shared binaries folder and writes AppPath and BinPath; ends the
// program when the registry cannot be written.
void RepairBinPath(const std::string& programFolder);

uint8_t GetSetupUnits(const std::string& folder);
uint8_t GetSetupCharSet(const std::string& folder);
uint8_t GetSetupType(const std::string& folder);
uint8_t GetSetupSite(const std::string& folder);
uint8_t GetSetupLanguage(const std::string& folder);

std::string LanguageName(int number);
std::string CharSetName(int number);
std::string SiteName(int number);

// [program release] release of program.rel in BinFolder, or "Unknown".
std::string GetProgramRelease();

// Writes the users file with its one default user when the file is missing.
void writeDefaultUsersFile(const std::string& usersFile, const std::string& programFolder);

} // namespace common
