#pragma once
// The users file zqusers.nul and the user's own settings file.

#include <cstdint>
#include <string>

namespace common {

// [NetworkAdmin] NumofUsers of the users file; 0 when missing or not a number.
int16_t GetNumUsers();

// Scans every user; the last whose ID matches without case gives the name, the
// private folder (with '/') and the index. False, with the outputs untouched, when
// none matches.
bool FindUser(const std::string& userId, std::string& name, std::string& privateFolder, int& index);

// Copies the user texts of defaults (the sections "usertext" 1 to 5, or 2 and 6
// for a double-byte set-up, keys "text1" to "text6") into the settings file, a
// section at a time, for the sections the file does not have yet or that are
// empty there.
void CopyUserTexts(const std::string& settingsFile, const std::string& defaults);
// The same from the installer's defaults (setupdefs.nuf of the program folder).
void CopyDefaultUserTexts(const std::string& settingsFile);

// [Main-Viewer] NifPrompt of the settings file: 0 never, 1 always, 2 ask.
int16_t GetNifPrompt();

// SystemFolder + "zqusers.nul".
std::string usersFilePath();

} // namespace common
