#pragma once
// The launcher's own command line: the switches a user, a desktop shortcut or
// the sister pallet program starts it with. On Linux the line is the program's
// arguments after its name, joined with one blank (joinArguments), so a
// shortcut's single argument "/useid=u01" is the 10-character line.
//
//   "/autostart=" id (14 characters in all)      open mode 4, the id as given
//   "/useid=" id (10 characters in all)          open mode 1, the id as given
//   "/nif" blank id '"' file ('"' at place 9)    open mode 3, the id in lower case
//   "/nif" blank file                            open mode 2 (no file below 6 characters)
//   "/importkpf" '"' id '"' file.kpf ...         open mode 5, or refused
//   anything else                                open mode 0: log-in as without arguments
// The switches are compared without case, after leading and trailing blanks are
// cut; the lengths and the places that name the untrimmed line count it as given.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace launcher {

enum LauncherOpenMode : int16_t {
    kOpenNoSwitch = 0,
    kOpenUseId = 1,
    kOpenNifFile = 2,
    kOpenNifUserFile = 3,
    kOpenAutoStart = 4,
    kOpenImportKpf = 5,
};

// Why an "/importkpf" line is refused; the program then ends before any window.
enum class ImportRefusal { None, NoImportSwitch, UnknownUser, NoKpfFile };

struct LauncherCommand {
    int16_t openMode = kOpenNoSwitch;
    bool userIdGiven = false; // userId holds the line's id (else the caller keeps its own)
    std::string userId; // as the line gives it; the caller pads or cuts it to 3 characters
    std::string nifPath;
    std::string kpfPath;
    ImportRefusal refusal = ImportRefusal::None;
    std::string refusalText; // the message shown for a refusal
};

// What an "/importkpf" line needs to know of the site: whether an id is a user
// of the users file, and whether a file exists.
struct ImportChecks {
    std::function<bool(const std::string& userId)> userKnown;
    std::function<bool(const std::string& path)> fileExists;
};

std::string joinArguments(const std::vector<std::string>& args);

// The untrimmed line to what it asks for.
LauncherCommand ReadLauncherCommandLine(const std::string& line, const ImportChecks& checks);

// The "/importkpf" form alone: its pieces (split at double quotes, at most ten),
// the import switch, the id of three characters and the last ".kpf" piece, then
// the three refusals in order. openMode is 5 when accepted.
LauncherCommand ParseImportKpfCommandLine(const std::string& line, const ImportChecks& checks);

} // namespace launcher
