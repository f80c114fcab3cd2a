#pragma once
// Who works with the launcher: the single user of a one-user site, the user who
// logs in through the dialog, or the user the command line names; registered as
// connected, with the per-user settings file, folders, temporary files and the
// exchange files made ready.

#include <cstdint>
#include <string>

namespace launcher {

// The launcher's batch (NIF) and product text (KPF) files from its command line.
struct LauncherFiles {
    std::string nif;
    std::string kpf;
};
LauncherFiles& launcherFiles();
int16_t& launcherOpenMode();
// The user's private folder as the set-up left it (where a folder browse starts).
std::string& savedPrivateFolder();
// [misc] cleanUp of the user's settings file, 0 or 1.
int& cleanUp();

// A one-user site whose [User1] has an ID: the path table gets that user (the id
// in lower case). False for two or more users or no ID.
bool ReadSingleUser();

// Whether the user's private folder exists.
bool PrivateFolderExists();
// Tells the user the private folder is missing, runs the site administrator
// (siteadmin beside the launcher, no arguments) until it ends, and ends the
// program.
[[noreturn]] void ReportPrivateFolderMissing();

// Registers a user who logged in through the dialog or the command line: when an
// entry of the id is there already the user is asked; No ends the program. With
// removeOld (the dialog) the old entries go first.
void RegisterAskingFirst(bool removeOld);

// What both roads do once the user is known, before the frame is shown: the
// per-user settings file (from the site's zqdef.nuf), its database folder.
void PrepareUserFiles();
// After the frame is shown: the web folders, the exchange files, the run's
// temporary file, cleanUp, the 3-D image editor's folder, the saved private folder.
void FinishUserSetUp();

} // namespace launcher
