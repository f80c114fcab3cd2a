/*
 * Publishes this installation's paths for other programs by writing them into two ini files,
 * nqXchange.ini and nqext.ini. WriteExchangeFiles picks the folders and writeInto fills one folder
 * at a time, the link folder first. The private folder comes from the path table, so the table
 * must already hold the current user.
 */
#include "launcher/exchangefiles.h"

#include "common/commandline.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/paths.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace launcher {
namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;

constexpr const char* kVersion = "v2.13";

// The file of that name in the folder under any letter case.
std::optional<std::string> foundIn(const std::string& folder, const std::string& name)
{
    std::error_code error;
    const auto found = platform::paths::findShipped(folder, name);
    // With the error code the test doesn't throw; a directory that carries the name counts as not
    // found.
    if (found && fs::is_regular_file(*found, error))
        return found->string();
    return std::nullopt;
}

// The folder must end in its separator, since the file names are appended to it directly.
void writeInto(const std::string& folder, bool withVersion)
{
    const common::PathTable& p = common::pathTable();
    const std::string site = common::appFolder();
    const std::string setupFile = site + "zqsetup.ini";
    const std::string launcher = LauncherProgramPath();
    // A file already there keeps its spelling: with NQXCHANGE.INI in the folder, that one is
    // updated, where the fixed spelling would start a second file on a case-sensitive file system.
    const std::string xchange = foundIn(folder, "nqXchange.ini").value_or(folder + "nqXchange.ini");
    ini::writeString(xchange, "Paths", "CargoVane Private", p.PrivateFolder);
    ini::writeString(xchange, "Paths", "CargoVanePath", site);
    ini::writeString(xchange, "Paths", "ZQSetupFile", setupFile);
    ini::writeString(xchange, "general", "openCmdLineZQ", launcher);
    const std::string ext = foundIn(folder, "nqext.ini").value_or(folder + "nqext.ini");
    ini::writeString(ext, "general", "CargoVanePath", site);
    // Drops the whole section, so no entry from before this call remains in it.
    ini::deleteSection(ext, "returns");
    ini::writeString(ext, "general", "openCmdLineZQ", launcher);
    ini::writeString(ext, "general", "ZQSetupFile", setupFile);
    if (withVersion)
        ini::writeString(ext, "general", "ZQVersion", kVersion);
}

} // namespace

std::string LauncherProgramPath()
{
    return common::pathTable().ExeFolder + "launchgate";
}

void WriteExchangeFiles()
{
    const std::string link = common::GetLinkFolder();
    // Without a link folder the Windows folder isn't tried either.
    if (link.empty()) {
        common::BeepMsgBox("User's Application Data path is either not found or not valid. This might affect external "
                           "links to other software.\nReport error to Quendra customer support.",
                           common::MB_OK, common::MB_ICONINFORMATION, common::programTitle());
        return;
    }
    writeInto(link, true);
    const std::string windows = common::GetWindowsFolder();
    if (foundIn(windows, "nqext.ini"))
        writeInto(windows, false);
}

} // namespace launcher
