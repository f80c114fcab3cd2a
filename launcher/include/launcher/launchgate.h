#pragma once
// The launcher's start: the common start-up steps in the launcher's own order,
// its command line, then the frame with the user set up. A refused command line
// or a failed set-up ends the program (common::ProgramEnd) before any window.

#include <memory>
#include <string>
#include <vector>

namespace launcher {

class frmZQMDI;

inline constexpr const char* kLauncherTitle = "CARGOVANE Front Menu";

std::unique_ptr<frmZQMDI> RunLauncher(const std::vector<std::string>& args);

} // namespace launcher
