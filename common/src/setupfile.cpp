/*
 * Rebuilds the program's setup ini file from built-in tables and a defaults file in the program
 * folder, and repairs the matching registry values. RepairSetupFile runs the steps in order, and
 * the registry step applies to installation type 1 alone. Each numeric default passes a range
 * check before it is used, so a missing or odd entry becomes a valid choice. A registry failure
 * shows a message and ends the program, so the steps after it do not run. Folder arguments are
 * expected to end in a separator, since names are appended directly.
 */
#include "common/setupfile.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/programend.h"
#include "common/registryaccess.h"

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;
namespace ini = platform::ini;

namespace common {
namespace {

constexpr std::string_view kSetupFile = "zqsetup.ini";
constexpr std::string_view kSetupDefaults = "setupdefs.nuf";
constexpr std::string_view kNoSubkey = "Could not create a subkey under HKEY_LOCAL_MACHINE in your Windows Registry !";
constexpr std::string_view kNoValues =
    "Can not save values to a subkey under HKEY_LOCAL_MACHINE in your Windows Registry !";

// [Paths] as the repair writes them, in order. The vehicle folder is written under
// the key start-up reads first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kPathKeys{{
    {"Program", ""},
    {"loadspace", "trucks/"},
    {"system", "system/"},
    {"PalletLoads", "pallets/"},
    {"Images", "Images/"},
    {"sharedWPP", "WPPShared/"},
    {"privateWPP", "WebPages/"},
    {"generalDB", "Databases/"},
    {"sharedDB", "Databases/Shared/"},
    {"globalWPP", "globalWPP/"},
    {"BagShapes", "Bags/"},
    {"GableShapes", "Gables/"},
    {"BottleShapes", "Bottles/"},
    {"RectBotShapes", "rBottles/"},
    {"DCaseShapes", "Cases/"},
    {"VTrayShapes", "Trays/"},
    {"OvalShapes", "Ovals/"},
    {"CTemplates", "Cusrpt/Word/"},
    {"CReports", "Cusrpt/Reports/"},
}};

// The place in the table sets the key: the first entry is written as Color1 and the last as
// Color20. A change in length also needs the NumColors text in writeColours changed.
constexpr std::array<std::string_view, 20> kColours{
    "000 255 255   ; CYAN",      "255 000 255   ; MAGENTA",   "255 000 000   ; RED",      "000 255 000   ; GREEN",
    "000 000 255   ; BLUE",      "255 255 000   ; YELLOW",    "255 128 064   ; BROWN",    "192 192 192   ; GREY",
    "255 128 192   ; ROSE",      "192 255 255  ; LIGHT BLUE", "000 128 128  ; DARK CYAN", "128 000 128  ; DARK MAGENTA",
    "128 000 000  ; DARK RED",   "000 128 000  ; DARK GREEN", "000 000 128  ; DARK BLUE", "128 128 000  ; DARK YELLOW",
    "192 064 000  ; DARK BROWN", "128 128 128  ; DARK GREY",  "192 064 128  ; DARK ROSE", "253 253 253  ; WHITE",
};

std::string setupDefaultsFile(const std::string& folder)
{
    return folder + std::string(kSetupDefaults);
}

long setupDefault(const std::string& folder, std::string_view key, long def)
{
    return ini::getInt(setupDefaultsFile(folder), "InstallType", key, def);
}

// Both limits are accepted. The check comes before the narrowing, because 257 cast to eight bits
// would otherwise pass as 1.
uint8_t acceptedOr(long value, long low, long high, uint8_t otherwise)
{
    return value >= low && value <= high ? static_cast<uint8_t>(value) : otherwise;
}

// Never returns, so callers need no error path after it. In a repair the half-written setup file
// is renamed, so it is no longer found under its usual name.
[[noreturn]] void registryFailure(std::string_view first, bool incompleteRepair, const std::string& folder)
{
    std::string prompt(first);
    if (incompleteRepair)
        prompt += "\nRepair process incomplete.";
    prompt += "\nProgram will shut down !";
    BeepMsgBox(prompt, MB_OK, MB_ICONCRITICAL, programTitle());
    if (incompleteRepair) {
        // Given an error code, rename does not throw, so a failed rename still lets the program
        // end in the normal way.
        std::error_code error;
        fs::rename(fs::path(folder + std::string(kSetupFile)), fs::path(folder + "zqsetup_err.ini"), error);
    }
    EndProgram(1, std::string(first));
}

// A default sub-folder as the site spells its first part: the installation may
// ship a folder in another letter case ("images/" for "Images/"), and the file
// system tells the two apart.
std::string siteSpelling(const std::string& folder, std::string_view sub)
{
    // Only the first folder is looked up. For "Cusrpt/Word/" that is "Cusrpt", and "/Word/" is
    // added unchanged. Text without a slash, such as the empty entry, comes back as it is.
    const std::size_t slash = sub.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::string(sub);
    const auto found = platform::paths::findShipped(folder, sub.substr(0, slash));
    std::error_code error;
    // A file of that name, or nothing at all, leaves the default spelling.
    if (!found || !fs::is_directory(*found, error))
        return std::string(sub);
    return found->filename().string() + std::string(sub.substr(slash));
}

void writePaths(const std::string& file, const std::string& folder)
{
    for (const auto& [key, sub] : kPathKeys)
        ini::writeString(file, "Paths", key, folder + siteSpelling(folder, sub));
    ini::writeString(file, "Pallets", "Path", folder + "pallets/");
}

void writeDictionary(const std::string& file, const std::string& folder)
{
    // One number feeds three keys and the name of the language file: 1 gives "zqlang1.lan".
    std::string language = std::to_string(GetSetupLanguage(folder));
    ini::writeString(file, "Dictionary", "Language", language);
    ini::writeString(file, "Dictionary", "InstallLang", language);
    ini::writeString(file, "InstallType", "LangAtSetup", language);
    ini::writeString(file, "Dictionary", "langfile", "zqlang" + language + ".lan");
    ini::writeString(file, "Dictionary", "DictPath", folder + "system/");
    ini::writeString(file, "Dictionary", "ErrorMsg1", "Dictionary Not Found");
    ini::writeString(file, "Dictionary", "ErrorMsg2", "Dictionary Path Not Found");
    ini::writeString(file, "Dictionary", "ErrorMsg3", "Error opening dictionary");
    ini::writeString(file, "Dictionary", "ErrorMsg", "Error opening dictionary");
}

void writeInstallType(const std::string& file, const std::string& folder)
{
    ini::writeString(file, "InstallType", "units", std::to_string(GetSetupUnits(folder)));
    ini::writeString(file, "InstallType", "Site", std::to_string(GetSetupSite(folder)));
    ini::writeString(file, "InstallType", "CharSet", std::to_string(GetSetupCharSet(folder)));
    ini::writeString(file, "InstallType", "Type", std::to_string(GetSetupType(folder)));
}

void writeColours(const std::string& file)
{
    ini::writeString(file, "Colors", "NumColors", "20");
    ini::writeString(file, "Colors", "PalletDeckIndex", "16");
    ini::writeString(file, "Colors", "PalletBoardIndex", "6");
    for (std::size_t i = 0; i < kColours.size(); ++i)
        ini::writeString(file, "Colors", "Color" + std::to_string(i + 1), kColours[i]);
}

// The key must exist before values are written to it. Each failure ends the program, so
// RepairBinPath is reached only after AppPath has been stored.
void repairRegistry(const std::string& folder)
{
    if (!RegistryKeyExists(kSuiteKey) && CreateRegistryKey(kSuiteKey) != 0)
        registryFailure(kNoSubkey, true, folder);
    if (WriteRegistryString(kSuiteKey, "AppPath", StripBackslash(folder)) != 0)
        registryFailure(kNoValues, true, folder);
    RepairBinPath(folder);
}

} // namespace

void RepairSetupFile(const std::string& folder)
{
    const std::string file = folder + std::string(kSetupFile);
    writePaths(file, folder);
    writeDictionary(file, folder);
    writeInstallType(file, folder);
    // The type comes from the defaults file, not from the setup file just written.
    if (GetSetupType(folder) == 1)
        repairRegistry(folder);
    writeColours(file);
    writeDefaultUsersFile(folder + "system/zqusers.nul", folder);
}

// Can be called on its own, so it checks the key and writes AppPath again even though
// repairRegistry has done both. It passes false on failure, which leaves the setup file under its
// own name.
void RepairBinPath(const std::string& programFolder)
{
    const std::string common = systemFolderSetting("CommonFilesDir");
    std::error_code error;
    // create_directory makes one level at a time, so the parent comes first. Errors are not acted
    // on here, and a folder that already exists is no error.
    fs::create_directory(fs::path(common + "cargovane"), error);
    fs::create_directory(fs::path(common + "cargovane/bin"), error);
    std::string bin = GetShortPath(common + "cargovane/bin/");

    if (!RegistryKeyExists(kSuiteKey) && CreateRegistryKey(kSuiteKey) != 0)
        registryFailure(kNoSubkey, false, programFolder);
    if (WriteRegistryString(kSuiteKey, "BinPath", StripBackslash(bin)) != 0 ||
        WriteRegistryString(kSuiteKey, "AppPath", StripBackslash(programFolder)) != 0)
        registryFailure(kNoValues, false, programFolder);
}

// The four functions from here on share one pattern: a missing entry, or one outside the range,
// gives the last argument. A Site of 3, for instance, becomes 0.
uint8_t GetSetupUnits(const std::string& folder)
{
    return acceptedOr(setupDefault(folder, "units", 0), 0, 1, 0);
}

uint8_t GetSetupCharSet(const std::string& folder)
{
    return acceptedOr(setupDefault(folder, "CharSet", 1), 1, 2, 1);
}

uint8_t GetSetupType(const std::string& folder)
{
    return acceptedOr(setupDefault(folder, "Type", 0), 0, 1, 0);
}

uint8_t GetSetupSite(const std::string& folder)
{
    return acceptedOr(setupDefault(folder, "Site", 0), 0, 2, 0);
}

// The default of 0 lies outside 1 to 6, so a missing entry takes the same way as an invalid one:
// the language then follows from the character set.
uint8_t GetSetupLanguage(const std::string& folder)
{
    uint8_t otherwise = GetSetupCharSet(folder) == 1 ? 1 : 2;
    return acceptedOr(setupDefault(folder, "LangAtSetup", 0), 1, 6, otherwise);
}

std::string LanguageName(int number)
{
    static constexpr std::array<std::string_view, 6> kNames{"English(US)", "English(UK)", "French",
                                                            "Spanish",     "German",      "Japanese"};
    // The range test guards the array index, as the names start at index 0 and the numbers at 1.
    return number >= 1 && number <= 6 ? std::string(kNames[number - 1]) : "None";
}

std::string CharSetName(int number)
{
    return number == 1 ? "ASCII" : number == 2 ? "Japanese" : "<none set>";
}

std::string SiteName(int number)
{
    return number == 1 ? "London office" : number == 2 ? "USA Office" : "<none set>";
}

// A missing, empty or blank release entry gives "Unknown", so callers always have text to show.
std::string GetProgramRelease()
{
    std::string release = platform::text::trim(
        ini::getString(pathTable().BinFolder + "program.rel", "program release", "release", "", 255));
    return release.empty() ? "Unknown" : release;
}

void writeDefaultUsersFile(const std::string& usersFile, const std::string& programFolder)
{
    // An existing users file is never touched, so a repair keeps the users already entered.
    if (fileExists(usersFile))
        return;
    // The number of users has to agree with the numbered sections that follow, here the single
    // User1.
    ini::writeString(usersFile, "NetworkAdmin", "NumOfUsers", "1");
    ini::writeString(usersFile, "User1", "ID", "ONE");
    ini::writeString(usersFile, "User1", "Name", "Default User");
    ini::writeString(usersFile, "User1", "PrivatePath", programFolder + "private/");
}

} // namespace common
