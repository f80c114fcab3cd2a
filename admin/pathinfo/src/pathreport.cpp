/*
 * Builds a plain-text report of one installation and hands it to a viewer. PathReport drives the
 * run: BuildPathReport reads the set-up file once and composes the whole text in memory, the text
 * is written in one atomic step, and only then is the opener called with its path. The folder
 * block decides where the rest comes from, because its system folder, or else the current folder,
 * holds the users file, the settings files and the report itself. Text gathers in a Report, which
 * ends each line with CR LF, and system facts are passed in, so the composing code does not query
 * the locale or temporary folder itself.
 */
#include "pathinfo/pathreport.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/registryaccess.h"
#include "common/setupfile.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/lines.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QLocale>
#include <QString>
#include <QSysInfo>

#include <array>
#include <cstdio>
#include <exception>
#include <iostream>
#include <utility>

namespace pathinfo {
namespace {

namespace ini = platform::ini;
using platform::text::toLowerAscii;
using platform::text::trim;

constexpr std::string_view kCrLf = "\r\n";
// A settings file is far below this; it bounds what one copy may cost.
constexpr std::size_t kSettingsReadLimit = ini::kMaxFileSize;

// Keys must be in lower case, because labelOf compares them exactly with a key already lowered.
// The order here has no effect on the report, which follows the set-up file's order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kFolderLabels{{
    {"program", "Program Path="},
    {"system", "System Path="},
    {"images", "Images Path="},
    {"sharedwpp", "Shared WPP Path="},
    {"shareddb", "Shared Database Path="},
    {"loadspace", "Trucks Path="},
    {"palletloads", "Pallet Loads Path="},
    {"privatewpp", "Private WPP Path="},
    {"generaldb", "General Database Path="},
    {"globalwpp", "Global WPP Path="},
    {"bottleshapes", "Bottle Shape Path="},
    {"gableshapes", "Gable End Shape Path="},
    {"rectbotshapes", "Rectangle Bottle Shape Path="},
    {"vtrayshapes", "Variable Tray Shape Path="},
    {"ovalshapes", "Oval Shape Path="},
    {"bagshapes", "Bag Shape Path="},
    {"dcaseshapes", "Display Case Shape Path="},
    {"ctemplates", "Custom Template Path="},
    {"creports", "Custom Reports Path="},
}};

// An empty view means an unknown key, so no row of the table may have an empty label:
// readPathsBlock would drop its folder.
std::string_view labelOf(std::string_view lowerKey)
{
    for (const auto& [key, label] : kFolderLabels)
        if (key == lowerKey)
            return label;
    return {};
}

// A section header's name ("[ Paths ]" gives "Paths"), or nullopt for any other line.
std::optional<std::string> headerName(std::string_view line)
{
    const std::string t = trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    // For "[ Paths ]" the bracket closes at index 8, so 7 characters are taken from index 1 and
    // trimmed to "Paths". Without a closing bracket the rest of the line is the name, so "[Paths"
    // still opens the section.
    const std::size_t close = t.find(']');
    return trim(std::string_view(t).substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

std::string orNothing(std::string text)
{
    return text.empty() ? "<nothing retrieved>" : std::move(text);
}

// Qt's text goes through UTF-8 to Windows-1252, since the report mixes it with bytes copied from
// the site's files.
std::string fromQt(const QString& text)
{
    return platform::text::utf8ToCp1252(text.toStdString());
}

class Report {
public:
    void line(std::string_view text = {})
    {
        m_text.append(text);
        m_text.append(kCrLf);
    }
    // Moves the text out, so it is called once, after the last line.
    std::string take() { return std::move(m_text); }

private:
    std::string m_text;
};

// Appends one block per user, numbered from 1 up to the stored count. A missing, zero or negative
// count gives the count line and no blocks.
void writeUsers(Report& report, const std::string& dataFolder)
{
    const ini::Profile users = ini::Profile::read(dataFolder + "zqusers.nul");
    const long count = users.getInt("NetworkAdmin", "NumOfUsers", 0);
    report.line("Number of registered user(s) = " + std::to_string(count));
    for (long i = 1; i <= count; ++i) {
        const std::string section = "user" + std::to_string(i);
        // The id is lowered before it goes into the file name, because settings files carry it in
        // lower case: "NOR" leads to "nzqnor.ini". The report therefore shows the lowered id too.
        const std::string id = toLowerAscii(users.getString(section, "id", ""));
        const std::string settingsName = "nzq" + id + ".ini";
        report.line();
        report.line("User#" + std::to_string(i));
        report.line("ID = " + id);
        report.line("Name = " + users.getString(section, "name", ""));
        report.line("Private Path = " + users.getString(section, "privatepath", ""));
        report.line("++++ Begin (" + settingsName + ") ++++");
        // The id comes from a file: one that is no plain name (a '/', "..") would
        // make the copy read a file outside the system folder, so it is not read.
        std::optional<std::string> settings;
        if (platform::paths::isPlainComponent(id))
            settings = platform::files::readText(dataFolder + settingsName, kSettingsReadLimit);
        // A refused id and a file that gave no text end in the same line, and the End marker still
        // follows, so each Begin has its End.
        if (!settings) {
            report.line(dataFolder + settingsName + " not found");
        } else {
            // Copying line by line through Report gives the settings CR LF ends, whatever the file
            // used.
            platform::text::LineSplitter lines(*settings);
            while (const auto l = lines.next())
                report.line(l->content);
        }
        report.line("++++ End (" + settingsName + ") ++++");
    }
}

} // namespace

std::string GetWindowsVersionName()
{
    const std::string name = fromQt(QSysInfo::prettyProductName());
    return name.empty() ? "Unable to identify your version of Windows." : name;
}

std::string GetTempFolderText()
{
    // A failure to get the folder becomes a value to print, so it can't stop the report.
    try {
        const std::string folder = platform::paths::privateTempFolder();
        return folder.empty() ? "<None Set>" : folder;
    } catch (const std::exception&) {
        return "<None Set>";
    }
}

std::string GetDecimalSymbol()
{
    return orNothing(fromQt(QLocale::system().decimalPoint()));
}

std::string GetThousandSymbol()
{
    return orNothing(fromQt(QLocale::system().groupSeparator()));
}

std::string GetRegionalLanguage()
{
    return orNothing(fromQt(QLocale::languageToString(QLocale::system().language())));
}

SystemFacts currentSystemFacts()
{
    // The order must match the fields of SystemFacts: all five are strings, so two swapped values
    // would still compile.
    return {GetWindowsVersionName(), GetTempFolderText(), GetDecimalSymbol(), GetThousandSymbol(),
            GetRegionalLanguage()};
}

PathsBlock readPathsBlock(std::string_view setupText)
{
    PathsBlock block;
    bool inPaths = false;
    bool seen = false; // only the first [Paths] counts, as for every read of the file
    platform::text::LineSplitter lines(setupText);
    while (const auto l = lines.next()) {
        if (const auto name = headerName(l->content)) {
            // The next header ends the block, even if it is another [Paths].
            if (inPaths)
                break;
            inPaths = !seen && toLowerAscii(*name) == "paths";
            seen = seen || inPaths;
            continue;
        }
        if (!inPaths)
            continue;
        const std::string entry = trim(l->content);
        if (entry.empty())
            continue;
        // Set before the entry is checked, so a section holding only unknown keys counts as found
        // and prints no folder lines instead of the "No paths section" message.
        block.sectionFound = true;
        // The first "=" splits the entry: "SharedDB = /a=b" gives the key "shareddb", the value
        // "/a=b" and the line "Shared Database Path=/a=b".
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = toLowerAscii(trim(std::string_view(entry).substr(0, equals)));
        const std::string value = trim(std::string_view(entry).substr(equals + 1));
        const std::string_view label = labelOf(key);
        if (label.empty())
            continue;
        block.lines.push_back(std::string(label) + value);
        // A repeated key prints a line each time but keeps the last value. A last one left empty
        // also counts, and BuildPathReport then falls back to the current folder.
        if (key == "system")
            block.systemFolder = value;
    }
    return block;
}

ReportResult BuildPathReport(const std::string& programFolder, const std::string& currentFolder,
                             const SystemFacts& facts)
{
    ReportResult result;
    const std::string setupFile = programFolder + "zqsetup.ini";
    const auto setupText = platform::files::readText(setupFile, ini::kMaxFileSize);
    // The path and text are still empty here, so callers must test setupFound before using them.
    if (!setupText)
        return result;
    result.setupFound = true;
    const ini::Profile setup = ini::Profile::fromText(*setupText);
    // Both readers work on the same text, so the settings and the folder block can't come from two
    // different states of the file.
    const PathsBlock paths = readPathsBlock(*setupText);
    // The folder the users file, the settings files and the report are taken
    // from; a system folder written without its '/' still names that folder.
    const std::string dataFolder = paths.systemFolder && !trim(*paths.systemFolder).empty()
        ? common::AddBackslash(*paths.systemFolder)
        : common::AddBackslash(currentFolder);
    result.reportPath = dataFolder + "pathinfo.log";

    Report report;
    report.line("Version=2.13");
    report.line();
    report.line(facts.windowsVersion);
    report.line();
    report.line("Temp path = " + facts.tempFolder);
    report.line();
    // A missing or empty value drops the dictionary line altogether, unlike "Pallets - Path=",
    // which is printed even without a value.
    if (const auto dict = setup.findValue("Dictionary", "DictPath"); dict && !dict->empty())
        report.line("Dictionary Path=" + common::AddBackslash(toLowerAscii(*dict)));
    if (const auto lang = setup.findValue("Dictionary", "LangFile"); lang && !lang->empty())
        report.line("Dictionary Name=" + *lang);
    report.line();
    report.line("Installation Language=" + common::LanguageName(setup.getInt("InstallType", "LangAtSetup", 0)));
    report.line();
    report.line("Shipping Location=" + common::SiteName(setup.getInt("InstallType", "Site", 0)));
    report.line();
    // A missing CharSet counts as 1, whereas the other numbers here default to 0.
    report.line("Windows Character set=" + common::CharSetName(setup.getInt("InstallType", "CharSet", 1)));
    report.line();
    report.line("Pallets - Path=" + setup.getString("Pallets", "Path", ""));
    report.line();
    const long units = setup.getInt("InstallType", "units", 0);
    // Only 0 and 1 have names; a value of 2 prints as "Default Units=2".
    report.line("Default Units=" + (units == 0 ? std::string("Metric") : units == 1 ? "in/lb" : std::to_string(units)));
    report.line();
    const long type = setup.getInt("InstallType", "Type", 0);
    // A missing Type counts as 0 and so reports a central set-up; "None set" appears for values
    // other than 0 and 1.
    report.line("Setup Type=" +
                std::string(type == 0       ? "Central Location Setup"
                                : type == 1 ? "Client/Server Setup"
                                            : "None set"));
    if (type == 1) {
        std::string bin;
        std::string app;
        common::ReadRegistryValue(common::kSuiteKey, "BinPath", bin);
        common::ReadRegistryValue(common::kSuiteKey, "AppPath", app);
        // Trimmed before the test below, so a path of blanks counts as none and the release file
        // isn't looked for. The release line then reads "not present", as its value is lowered on
        // printing.
        bin = trim(bin);
        // The release file is read under the folder as the registry spells it:
        // the file system tells letter case apart.
        const std::string release = bin.empty()
            ? "Not Present"
            : ini::getString(common::AddBackslash(bin) + "program.rel", "program release", "release", "Not Present");
        report.line();
        report.line("Bin Path=" + toLowerAscii(bin));
        report.line("App (Reg) Path=" + toLowerAscii(trim(app)));
        report.line("Client Program Release=" + toLowerAscii(release));
    }

    report.line("Decimal symbol=" + facts.decimalSymbol);
    report.line("Thousand symbol=" + facts.thousandSymbol);
    report.line("Regional settings Language=" + facts.regionalLanguage);
    report.line();

    if (paths.sectionFound) {
        for (const std::string& line : paths.lines)
            report.line(line);
    } else {
        report.line("No paths section found in " + setupFile);
    }
    report.line();

    writeUsers(report, dataFolder);
    result.text = report.take();
    return result;
}

int PathReport(const std::string& programFolder, const std::string& currentFolder, const SystemFacts& facts,
               const ReportOpener& open)
{
    const ReportResult report = BuildPathReport(programFolder, currentFolder, facts);
    if (!report.setupFound) {
        common::BeepMsgBox("Copy to your CARGOVANE path then try again !", common::MB_OK, common::MB_ICONINFORMATION,
                           "pathinfo");
        return 1;
    }
    std::string error;
    // The report must be on disk before the opener runs, since the opener gets only the path.
    if (!platform::files::writeAtomic(report.reportPath, report.text, &error)) {
        std::cerr << "pathinfo: " << error << '\n';
        return 1;
    }
    // An empty opener counts as a failed one, because calling it would throw. The written report
    // stays in place and the message names it.
    if (!open || !open(report.reportPath)) {
        common::BeepMsgBox("The report was written to " + report.reportPath +
                               ", but no program could show it: the desktop has no editor for text files.",
                           common::MB_OK, common::MB_ICONEXCLAMATION, "pathinfo");
        return 1;
    }
    return 0;
}

bool OpenWithDesktopHandler(const std::string& path, const std::string& handler, int settleMs)
{
    // The call blocks until the handler ends or settleMs runs out, at most about three seconds by
    // default.
    platform::ChildProcess child;
    if (!child.start(handler, {path}))
        return false;
    // A handler that found an editor starts it and either ends with 0 or stays
    // with it; one that found none ends at once with a failure status.
    if (!child.waitForExit(settleMs))
        return true;
    // Reached only when the handler ended in time: status 0 gives true, while a status such as 3
    // gives false, which PathReport turns into its message and result 1.
    return child.exitCode() == 0;
}

} // namespace pathinfo
