#pragma once
// The folder routines every program uses. Folders end in '/'; a path's letter case
// is never changed, because the file system tells case apart.

#include <string>
#include <string_view>

namespace common {

// The trimmed path with a '/' added when it does not end in one; empty stays empty.
std::string AddBackslash(std::string_view path);
// The path without one trailing separator.
std::string StripBackslash(std::string_view path);
void StripBackslashInPlace(std::string& path);

// For an existing folder its absolute path with a trailing '/'; for a folder that
// does not exist the trimmed path with a trailing '/'. Case is kept; empty gives empty.
std::string GetShortPath(std::string_view path);

// The folder that stands in for the Windows folder (exchange files of the sister
// pallet program): $CARGOVANE_WINDOWS_DIR, else $XDG_CONFIG_HOME/cargovane/windows/.
std::string GetWindowsFolder();
// The stand-in for the Windows system folder: the same folder.
std::string GetSystemFolder();
// The user's application-data folder: $XDG_DATA_HOME, else ~/.local/share/.
std::string GetAppDataFolder();

// The user's private temporary folder, or empty when it cannot be had safely.
std::string privateTempFolderOrEmpty();

// Current directory = the program folder.
void SetCurrentDirToApp();

bool folderExists(const std::string& path);
bool fileExists(const std::string& path);

} // namespace common
