#pragma once
// The exchange files of the sister pallet program, nqXchange.ini and nqext.ini:
// after each log-in the launcher tells it where the site, its set-up file and the
// user's private folder are and how the launcher is started, and clears the
// answer section [returns] the suite's programs left for it. Written into the
// link folder ("norq pack/" of the user's data folder) and, when the stand-in
// Windows folder holds an nqext.ini, there too (without ZQVersion). A file is
// found under any letter case; a new one is made under the names above. The
// other keys of the files stay as they are.

#include <string>

namespace launcher {

// The launcher's own program file, as the sister program starts it: the
// programs' folder of the path table and "launchgate".
std::string LauncherProgramPath();

// No link folder: the user is told and nothing is written, not even into the
// Windows folder.
void WriteExchangeFiles();

} // namespace launcher
