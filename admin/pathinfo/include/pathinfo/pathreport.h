#pragma once
// pathinfo: a report of an installation's version, system, dictionary and
// installation settings, regional signs, folders of the site set-up file and
// registered users with their settings files, written as pathinfo.log (CR LF,
// Windows-1252) into the system folder and opened for reading. It changes no
// setting. Every text here is Windows-1252 bytes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pathinfo {

// What the running system tells the report.
struct SystemFacts {
    std::string windowsVersion; // the system's name
    std::string tempFolder; // the private temporary folder, or "<None Set>"
    std::string decimalSymbol; // each "<nothing retrieved>" when the locale has none
    std::string thousandSymbol;
    std::string regionalLanguage;
};

std::string GetWindowsVersionName();
std::string GetTempFolderText();
std::string GetDecimalSymbol();
std::string GetThousandSymbol();
std::string GetRegionalLanguage();
SystemFacts currentSystemFacts();

// The folder block read from the text of a set-up file: one line (label and
// value) per known key of the first [Paths] section, in file order; an entry
// without "=" or with an unknown key gives none. Every "system" key, in any
// letter case, sets systemFolder (the last one wins, as written).
struct PathsBlock {
    bool sectionFound = false; // a [Paths] section with at least one entry
    std::vector<std::string> lines;
    std::optional<std::string> systemFolder;
};
PathsBlock readPathsBlock(std::string_view setupText);

struct ReportResult {
    bool setupFound = false;
    std::string reportPath; // where the report goes
    std::string text; // the whole report, CR LF line ends
};

// The report for the installation in programFolder (ending in '/'); the users
// file, the settings files and the report are taken from currentFolder when
// [Paths] names no system folder. Nothing is written.
ReportResult BuildPathReport(const std::string& programFolder, const std::string& currentFolder,
                             const SystemFacts& facts);

// Opens the written report; false when nothing could open it.
using ReportOpener = std::function<bool(const std::string& path)>;

// The whole run: a missing set-up file is told (message box) and gives 1 with no
// report; a report that cannot be written is told on the error stream and gives 1;
// a written report that nothing could open is told (message box, naming where it
// is) and gives 1; otherwise the report is opened and the result is 0.
int PathReport(const std::string& programFolder, const std::string& currentFolder, const SystemFacts& facts,
               const ReportOpener& open);

// Opens path with the desktop's handler program (started with the path as its
// one argument, no shell): false when it cannot be started or ends within
// settleMs with a status other than 0; true when it ends with 0 or is still
// running then (it has started an editor and stays with it).
bool OpenWithDesktopHandler(const std::string& path, const std::string& handler = "xdg-open", int settleMs = 3000);

} // namespace pathinfo
