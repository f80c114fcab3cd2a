/*
 * Takes a program from its start to the point where its folders, regional signs, command line and
 * dictionary are settled. RunStartupChain calls the steps in a fixed order, and they pass their
 * results on mainly through shared state such as appFolder(), pathTable(), regionalSymbols() and
 * programTitle(). Within LoadSetupPaths the program folder is settled first, because setupFile()
 * builds on it and the later settings are read from that file. A failure that start-up cannot get
 * past shows a message and calls EndProgram.
 */
#include "common/startup.h"

#include "common/commandline.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/qttext.h"
#include "common/registryaccess.h"
#include "common/screenmode.h"
#include "common/setupfile.h"
#include "common/singleinstance.h"

#include "platform/dict.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"


#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;
namespace ini = platform::ini;

namespace common {
namespace {

std::string setupFile()
{
    // Built anew from appFolder() at each call, so the result is usable only after
    // settleProgramFolder has set that folder.
    return appFolder() + "zqsetup.ini";
}

std::string readSetup(std::string_view section, std::string_view key, std::string_view def)
{
    return ini::getString(setupFile(), section, key, def, 255);
}

std::string setupFolder(std::string_view key, const std::string& def)
{
    // The default passes through GetShortPath just as a configured value does, so callers get both
    // in the same form.
    return GetShortPath(readSetup("Paths", key, def));
}

// The vehicle folder under the key start-up has always read, else the key the
// repair of older releases wrote.
std::string vehicleFolder()
{
    std::string value = readSetup("Paths", "loadspace", "");
    // A value of nothing but blanks counts as missing too. With neither key set, the result is
    // trucks/ below the program folder.
    if (platform::text::trim(value).empty())
        value = readSetup("Paths", "RavoZerer", appFolder() + "trucks/");
    return GetShortPath(value);
}

// Being noreturn, this can close a path that would otherwise need a return value, as in
// GetTempFolder. Only the prompt is shown; the reason goes to EndProgram.
[[noreturn]] void fatal(const std::string& prompt, const std::string& why)
{
    BeepMsgBox(prompt, MB_OK, MB_ICONCRITICAL, programTitle());
    EndProgram(1, why);
}

std::string findSetupFolder()
{
    // appFolder() is not set yet at this point, so the folder is accepted on the strength of the
    // set-up file lying in it.
    std::string candidate = GetProgramFolder();
    if (!fileExists(candidate + "zqsetup.ini"))
        fatal("Application path is inValid. Run 'fixpaths.exe' to re-set paths\nAborting Program",
              "no set-up file in " + candidate);
    return GetShortPath(candidate);
}

std::string repairQuestion(const std::string& value, const std::string& candidate)
{
    return "Application Path NOT Found ! (" + platform::text::toLowerAscii(value) +
        ").\n"
        "Damaged path could have happened as a result of moving CARGOVANE to\n"
        "a new folder or a new drive location or an invalid mapped drive.\n\n"
        "CARGOVANE path will be set to (" +
        candidate +
        ")\n"
        "Please check your Private Path(s), they might be invalid.\n\n"
        "Select OK to Proceed with paths repair or Cancel to End.";
}

// Sets appFolder() from the "program" entry of the set-up file. A blank entry is repaired without
// asking, an existing folder is taken as it is, and a folder that no longer exists is replaced by
// the candidate once the user agrees.
void settleProgramFolder()
{
    std::string candidate = findSetupFolder();
    std::string value = ini::getString(candidate + "zqsetup.ini", "Paths", "program", "", 255);
    if (platform::text::trim(value).empty()) {
        RepairSetupFile(candidate);
        appFolder() = candidate;
    } else if (folderExists(platform::text::trim(value))) {
        appFolder() = AddBackslash(value);
    } else {
        // Any answer but OK ends the program before RepairSetupFile is called.
        if (BeepMsgBox(repairQuestion(value, candidate), MB_OKCANCEL, MB_ICONINFORMATION, "Repair Paths") != IDOK)
            EndProgram(1, "path repair cancelled");
        RepairSetupFile(candidate);
        appFolder() = candidate;
    }
}

// The folders of [Paths] in the order they are read, each with its default below
// the program folder (the shared databases below the general ones).
struct FolderKey {
    // A pointer to member lets one loop in readFolders fill different fields of the path table.
    std::string PathTable::*member;
    std::string_view key;
    std::string_view defaultFolder;
    // When set, the default is built on GeneralDatabaseFolder instead of the program folder.
    bool belowDatabases = false;
};

// Order matters: the generalDB row must stand before a row marked true, whose default needs its
// result. The size must equal the number of rows, since a row left out would be filled with a null
// member pointer that readFolders then uses.
constexpr std::array<FolderKey, 18> kFolderKeys{{
    {&PathTable::WordTemplatesFolder, "CTemplates", "CusRpt/Word/"},
    {&PathTable::CustomReportsFolder, "CReports", "CusRpt/Reports/"},
    {&PathTable::SystemFolder, "system", "system/"},
    {&PathTable::ImagesFolder, "Images", "images/"},
    {&PathTable::PalletLoadsFolder, "PalletLoads", "pallets/"},
    {&PathTable::SharedWebFolder, "SharedWPP", "wppshared/"},
    {&PathTable::GlobalWebFolder, "globalWPP", "globalWPP/"},
    {&PathTable::PrivateWebFolder, "PrivateWPP", "webpages/"},
    {&PathTable::GeneralDatabaseFolder, "generalDB", "Databases/"},
    {&PathTable::SharedDatabaseFolder, "SharedDB", "shared/", true},
    {&PathTable::BottleShapesFolder, "BottleShapes", "Bottles/"},
    {&PathTable::BagShapesFolder, "BagShapes", "Bags/"},
    {&PathTable::GableShapesFolder, "GableShapes", "gables/"},
    {&PathTable::RectBottleShapesFolder, "RectBotShapes", "rBottles/"},
    {&PathTable::CaseShapesFolder, "DCaseShapes", "Cases/"},
    {&PathTable::TrayShapesFolder, "VTrayShapes", "Trays/"},
    {&PathTable::OvalShapesFolder, "OvalShapes", "Ovals/"},
    {&PathTable::PalletBaseFolder, "palbase", "palbase/"},
}};

void readFolders()
{
    PathTable& p = pathTable();
    p.RavoZererFolder = vehicleFolder();
    for (const FolderKey& f : kFolderKeys) {
        // With GeneralDatabaseFolder at /data/, the default for SharedDB becomes /data/shared/,
        // wherever the program folder is.
        const std::string& base = f.belowDatabases ? p.GeneralDatabaseFolder : appFolder();
        p.*f.member = setupFolder(f.key, base + std::string(f.defaultFolder));
    }
}

// With character set 2 only languages 2 and 6 are accepted, and anything else becomes 6. Otherwise
// any number from 1 to 255 passes and the rest become 1, so the cast to one byte never cuts a
// value off.
uint8_t chooseLanguage()
{
    const std::string file = setupFile();
    if (GetSetupCharSet(appFolder()) == 2) {
        long language = ini::getInt(file, "Dictionary", "Language", 6);
        return language == 2 || language == 6 ? static_cast<uint8_t>(language) : 6;
    }
    long language = ini::getInt(file, "Dictionary", "Language", 1);
    return language > 0 && language <= 255 ? static_cast<uint8_t>(language) : 1;
}

void readDictionarySettings()
{
    PathTable& p = pathTable();
    const std::string file = setupFile();
    p.DictionaryFolder = GetShortPath(readSetup("Dictionary", "DictPath", p.SystemFolder));
    p.Language = chooseLanguage();
    // The file name follows from the language number, so 6 gives zqlang6.lan. It is written before
    // langfile is read below, so that the entry agrees with the language just chosen.
    ini::writeString(file, "dictionary", "langfile", "zqlang" + std::to_string(p.Language) + ".lan");
    p.DictionaryFileName = readSetup("Dictionary", "langfile", "zqlang1.lan");
    p.DictionaryPath = p.DictionaryFolder + p.DictionaryFileName;
    // The error texts are collected here, from the set-up file, because InitLanguage needs them
    // exactly when there is no dictionary to take a text from.
    p.DictionaryErrors[0] =
        readSetup("Dictionary", "ErrorMsg1", "Dictionary not found.") + "\n Dictionary=" + p.DictionaryPath;
    p.DictionaryErrors[1] =
        readSetup("Dictionary", "ErrorMsg2", "Dictionary path not Found.") + "\nPath=" + p.DictionaryFolder;
    p.DictionaryErrors[2] = readSetup("Dictionary", "ErrorMsg3", "Error Opening Dictionary");
    long installLanguage = ini::getInt(file, "Dictionary", "InstallLang", 0);
    // A number outside 1 to 6, including the 0 that stands for a missing entry, falls back to the
    // language in use.
    p.InstallLanguage =
        installLanguage >= 1 && installLanguage <= 6 ? static_cast<uint8_t>(installLanguage) : p.Language;
}

// Needs InstallType to be read already. Only type 1 has a bin folder of its own; for the others it
// is the program folder.
void settleBinFolder()
{
    PathTable& p = pathTable();
    if (p.InstallType != 1) {
        p.BinFolder = appFolder();
        return;
    }
    p.BinFolder = GetBinPath();
    if (p.BinFolder.empty() || !folderExists(p.BinFolder))
        RepairBinPath(appFolder());
}

void fillHelpTopics()
{
    // The position of a row is its index in helpTopicTable(), and RunStartupChain picks its help
    // file by index, so rows must not be reordered on their own.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, kHelpTopicCount> kTopics{{
        {"Front Menu", "zq1.chm"},         {"Network Administrator", "zq2.chm"},
        {"Input Data section", "zq3.chm"}, {"MVG", "zq4.chm"},
        {"Glossaries", "zq5.chm"},         {"Make a new Truck", "zq15.chm"},
        {"Tray Wizard", "zq7.chm"},        {"Case Wizard", "zq8.chm"},
        {"WPP Program", "zq9.chm"},        {"WPP publish on web", "zq10.chm"},
        {"WPP Solution XML", "zq11.chm"},  {"WPP Site Map", "zq12.chm"},
        {"Tutorial", "zq13.chm"},          {"Using Product DB Utility", "zq16.chm"},
        {"Fill Wizard", "zq17.chm"},       {"Add Product", "zq18.chm"},
        {"Edit Product", "zq19.chm"},      {"Axle Information", "zq6.chm"},
        {"New Features", "zq20.chm"},
    }};
    for (std::size_t i = 0; i < kTopics.size(); ++i)
        helpTopicTable()[i] = HelpTopic{std::string(kTopics[i].first), std::string(kTopics[i].second)};
}

// An access error is reported as the path/file access error 75 with the advice
// to grant the rights; anything else with its own number and where it happened.
void rightsFailure(const std::error_code& error, const char* which)
{
    constexpr int kPathFileAccessError = 75;
    int e = error.value();
    std::string prompt;
    // A read-only file system (EROFS) gets the advice on rights as well, whereas a full disk
    // (ENOSPC) takes the other branch and shows its own number.
    if (e == EACCES || e == EROFS || e == EPERM)
        prompt = "Run-time error #" + std::to_string(kPathFileAccessError) +
            "\nPath/File access error\n\n"
            "To fix error, make sure your CargoVane folder (" +
            appFolder() +
            ") has security permission/Rights 'Modify' for the current user profile, "
            "usually 'users' or 'authenticated users' profile.";
    else
        prompt = "Run-time error #" + std::to_string(e) + "\n" + error.message() + "\n(" + which + ")";
    fatal(prompt, "no rights in the program folder");
}

// The hourglass for as long as the chain runs; the pointer is normal again when the
// chain is over, also when it ends the program.
class WaitPointer {
public:
    WaitPointer()
    {
        // Without a QGuiApplication there is no cursor to set, and m_set stays false so that the
        // destructor leaves the cursor alone.
        if (qGuiApp) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitPointer()
    {
        // The second test is needed because normalPointer may have emptied the cursor stack in the
        // meantime.
        if (m_set && QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    bool m_set = false;
};

// Override cursors are stacked in Qt, so they are removed until none is left, not just the one
// WaitPointer set.
void normalPointer()
{
    if (!qGuiApp)
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Looks for the longest run first, from four letters down to one, and returns its position with
// the run's size in length. For 'y' in "dd/MM/yy" that is position 6 and length 2. When the letter
// is absent it returns -1 and length ends at 0.
int findFirstRun(const std::string& format, char letter, std::size_t& length)
{
    for (length = 4; length >= 1; --length) {
        std::size_t at = format.find(std::string(length, letter));
        if (at != std::string::npos)
            return static_cast<int>(at);
    }
    return -1;
}

} // namespace

// The order of the calls carries dependencies: the rights are tested in the folder just settled,
// readDictionarySettings uses SystemFolder from readFolders as its default, and settleBinFolder
// looks at InstallType.
void LoadSetupPaths()
{
    settleProgramFolder();
    SetCurrentDirToApp();
    CheckDeleteRights();
    CheckWriteRights();
    PathTable& p = pathTable();
    long type = ini::getInt(setupFile(), "InstallType", "type", 0);
    // A number that does not fit a byte becomes 0 instead of wrapping round, as 257 would to 1.
    p.InstallType = type >= 0 && type <= 255 ? static_cast<uint8_t>(type) : 0;
    readFolders();
    readDictionarySettings();
    settleBinFolder();
    p.HelpFolder = appFolder();
    // The suite's programs lie beside each other, apart from the site's data.
    p.ExeFolder = platform::paths::programFolder();
    long units = ini::getInt(setupFile(), "installType", "units", 0);
    p.Units = units == 1 ? 1 : 0;
    fillHelpTopics();
    writeDefaultUsersFile(p.SystemFolder + "zqusers.nul", appFolder());
}

std::string GetTempFolder()
{
    // Never the installation's folder in its place: that is shared, and what the
    // program keeps there (working files, results) is the user's alone.
    try {
        return GetShortPath(platform::paths::privateTempFolder());
    } catch (const std::exception& error) {
        fatal(std::string("There is no usable temporary folder (") + error.what() +
                  "); set TMPDIR to a folder of your own.",
              "no temporary folder");
    }
}

void CheckDeleteRights()
{
    fs::path drop = fs::path(appFolder() + "zqDrop.txt");
    std::error_code error;
    // A missing file passes the test; only a file that is there and resists removal is reported.
    // The error_code overloads report failure without throwing.
    if (fs::exists(drop, error) && !fs::remove(drop, error))
        rightsFailure(error, "checkpermission2");
}

// Proves the right to create and to delete by writing a small file into the program folder and
// removing it again.
void CheckWriteRights()
{
    QDateTime now = QDateTime::currentDateTime();
    double dayFraction = now.time().msecsSinceStartOfDay() / 86400000.0;
    // The time of day makes the name: at noon the fraction is 0.5 and the file is
    // zq500000000000000.txt.
    std::string name = appFolder() + "zq" + std::to_string(static_cast<long long>(dayFraction * 1e15)) + ".txt";
    {
        // The enclosing block closes the stream before the file is removed below.
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        if (!out) {
            // If the failed open left errno at 0, the failure is treated as denied access.
            std::error_code error(errno ? errno : EACCES, std::generic_category());
            rightsFailure(error, "checkpermission1");
        }
        out << "Test Line " << now.date().toString("MM/dd/yyyy").toStdString() << "\r\n";
    }
    std::error_code error;
    if (!fs::remove(fs::path(name), error))
        rightsFailure(error, "checkpermission1");
}

RegionalInput regionalInputFrom(const QLocale& locale)
{
    // The C locale yields a default-constructed input; CheckRegionalSettings replaces whatever is
    // blank with its own defaults.
    if (locale.language() == QLocale::C)
        return RegionalInput{};
    auto bytes = [](QString text) {
        // Windows-1252 has no narrow or thin no-break space, which some locales
        // group digits with; the no-break space it has stands in for them.
        for (QChar& c : text) {
            // For example, U+202F lies above 0xff and is a space, so it becomes U+00A0 before
            // StoredText converts the text.
            if (c.unicode() > 0xff && c.isSpace())
                c = QChar(0x00a0);
        }
        return StoredText(text);
    };
    return RegionalInput{bytes(locale.decimalPoint()), bytes(locale.groupSeparator()),
                         bytes(locale.dateFormat(QLocale::ShortFormat))};
}

RegionalInput systemRegionalInput()
{
    return regionalInputFrom(QLocale::system());
}

// Widens the year to four letters, keeping the letter's case: "dd/MM/yy" becomes "dd/MM/yyyy".
// Lower case is tried first, and a format without a year letter comes back unchanged.
std::string NormaliseYear(const std::string& shortDateFormat)
{
    for (char letter : {'y', 'Y'}) {
        std::size_t length = 0;
        int at = findFirstRun(shortDateFormat, letter, length);
        if (at >= 0)
            return shortDateFormat.substr(0, static_cast<std::size_t>(at)) + std::string(4, letter) +
                shortDateFormat.substr(static_cast<std::size_t>(at) + length);
    }
    return shortDateFormat;
}

void CheckRegionalSettings(const RegionalInput& input)
{
    using platform::text::trim;
    RegionalSymbols& r = regionalSymbols();
    // The defaults can themselves cause a clash: a blank decimal sign becomes ".", which equals a
    // thousands sign of "." and leads to the question below.
    r.DecimalSign = trim(input.decimalSign).empty() ? "." : trim(input.decimalSign);
    r.ThousandsSign = trim(input.thousandsSign).empty() ? "," : trim(input.thousandsSign);
    std::string date = trim(input.shortDateFormat);
    r.ShortDateFormat = NormaliseYear(date.empty() ? "MM/dd/yyyy" : date);
    if (r.DecimalSign != r.ThousandsSign)
        return;
    std::string prompt =
        "Your Digit grouping Symbol and Decimal Symbol cannot be the same.\n"
        "Go to the Regional settings under Control Panel then change the Number and Currency Formats.\n"
        "Your current Digit grouping Symbol is " +
        r.ThousandsSign +
        "\n"
        "Your current Decimal Symbol is " +
        r.DecimalSign +
        "\n"
        "Do you want to proceed ?\n"
        "Press 'Yes' to Continue or Press 'No' to end program.";
    // The signs are already stored, so after any answer but No the program carries on with the two
    // being equal.
    if (BeepMsgBox(prompt, MB_YESNO, MB_ICONCRITICAL, programTitle()) == IDNO)
        EndProgram(1, "regional signs refused");
}

void CheckRegionalSettings()
{
    CheckRegionalSettings(systemRegionalInput());
}

void InitLanguage()
{
    QCoreApplication::processEvents();
    const PathTable& p = pathTable();
    // Stays null while all is well; otherwise it points to the text for the first check that
    // failed. The folder is tested before the file, so the message names the outermost thing
    // missing.
    const std::string* error = nullptr;
    if (!folderExists(p.DictionaryFolder))
        error = &p.DictionaryErrors[1];
    else if (!fileExists(p.DictionaryPath))
        error = &p.DictionaryErrors[0];
    else if (platform::dict::SetLangFile(p.DictionaryPath.c_str()) == 0)
        error = &p.DictionaryErrors[2];
    if (!error)
        return;
    // The hourglass set by RunStartupChain must not stay over a message that waits for the user.
    normalPointer();
    BeepMsgBox(*error, MB_OK, MB_ICONCRITICAL, programTitle());
    if (!p.UserSettingsPath.empty())
        ini::writeString(p.UserSettingsPath, "zqFront", "Connected", "0");
    EndProgram(1, "no dictionary");
}

int16_t GetPlatform()
{
    return 2;
}

void RunStartupChain(const std::string& programName, const std::vector<std::string>& args)
{
    WaitPointer hourglass;
    // Set before anything can fail, because the message boxes of the following steps carry this
    // title.
    if (programTitle().empty())
        programTitle() = programName;
    // Runs before LoadSetupPaths, so a second start that finds a running instance ends before it
    // tests rights or writes to the set-up file.
    ActivatePrevInstance(programName, GetProgramFolder());
    LoadSetupPaths();
    pathTable().TempFolder = GetTempFolder();
    CheckRegionalSettings();
    ParseCommandLine(args);
    // Index 2 is zq3.chm, put there by fillHelpTopics during LoadSetupPaths.
    programHelpFile() = pathTable().HelpFolder + helpTopicTable()[2].file;
    InitLanguage();
    // The phrase is fetched last, once InitLanguage has loaded the dictionary; it replaces the
    // provisional title.
    programTitle() = GetPhrase(2643);
}

} // namespace common
