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

// Copies the installer's default user texts into the settings file, a section at a
// time, for the sections the file does not have yet.
void CopyDefaultUserTexts(const std::string& settingsFile);

// [Main-Viewer] NifPrompt of the settings file: 0 never, 1 always, 2 ask.
int16_t GetNifPrompt();

// SystemFolder + "zqusers.nul".
std::string usersFilePath();

} // namespace common
