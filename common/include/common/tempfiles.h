#pragma once
// The list of the run's temporary files, SystemFolder + "templist." + user id, one
// path a line, and the end of a session.

#include <string>

namespace common {

std::string tempListPath();

// Lists path, unless it is listed already. A list that cannot be saved is told
// to the user, once a list in a run.
void AddTempFile(const std::string& path);
// Deletes the listed files, then the list. Only regular files inside the
// temporary folder or the program folder are deleted; other lines are skipped.
void DeleteTempFiles();
// The same for another temp list (the site administrator's, for a user it
// deletes), with the same rule for what may be deleted.
void DeleteListedTempFiles(const std::string& tempList);
// Takes the user out of zqconnect.nul, deletes the temporary files when CleanUp is
// 1, and hands the link with the sister pallet program back.
void EndSession();

} // namespace common
