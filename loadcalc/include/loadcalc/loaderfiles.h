#pragma once
// Where the loading component writes its error log and reads its message
// catalogue. The defaults are the relative names "lpm.log" and
// "data/ErrMes.dat" (the host's current folder); a host sets its own, for
// example the user's private temporary folder and the program's data folder.

#include "loadcalc/export.h"

#include <string>

namespace loadcalc {

// Takes effect for the next run; an empty text keeps the current path.
LOADCALC_EXPORT void SetFiles(const std::string& logPath, const std::string& cataloguePath);
LOADCALC_EXPORT std::string logFilePath();
LOADCALC_EXPORT std::string catalogueFilePath();

} // namespace loadcalc
