#pragma once
// The front menu's recent files ([FrontMenu] MRUFile1 to MRUFile4 of the
// user's settings file, slot 1 the most recent) and its Open command. A path is
// kept as it was chosen and slots are compared exactly: two spellings of a
// path name two files here.

#include <array>
#include <string>

class QWidget;

namespace launcher {

using RecentFiles = std::array<std::string, 4>;

RecentFiles ReadRecentFiles();
// Puts the file at the top of the list and writes the list; a file already at
// the top (or none) leaves it unwritten. False when nothing was written.
bool AddRecentFile(const std::string& file);

// The Open dialog for load files. True when a planner file (type 200 or 201) was
// chosen: launchState() is then the planner's, fileToOpen() the chosen path and
// subCaption its name in lower case. dialogFolder is where the dialog starts; an
// empty one is settled at the first use (the folder of fileToOpen(), else the
// user's private folder) and kept by the caller.
bool ChooseLoadFile(QWidget* owner, std::string& dialogFolder, std::string& subCaption);

// False, told, when no file of that path exists.
bool CheckFileExists(const std::string& path);

// A recent entry: the viewer for a stored solution, the planner for its own
// files; a file gone since or of a foreign type is told and nothing starts.
bool OpenRecentFile(QWidget* frame, const std::string& path);

} // namespace launcher
