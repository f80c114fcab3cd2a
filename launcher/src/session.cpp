/*
 * Holds the launcher's session state and takes a user from the users file to a session ready for
 * work. The path table is the shared ground: ReadSingleUser can fill in the id, name and private
 * folder, PrepareUserFiles derives the settings file and database folder from the id, and
 * FinishUserSetUp makes folders and reads those settings. The id therefore has to be set before
 * the other two, and PrepareUserFiles has to run before FinishUserSetUp. PrivateFolderExists and
 * RegisterAskingFirst check the folder and the connection for the same user.
 */
#include "launcher/session.h"

#include "launcher/exchangefiles.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/registers.h"
#include "common/tempfiles.h"
#include "common/users.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/process.h"
#include "platform/text.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

namespace launcher {
namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
using platform::text::toLowerAscii;
using platform::text::trim;

constexpr int kUserSettingsNotMade = 9976; // the user's settings file could not be made

// Ids are kept three characters wide, cut or filled with blanks; idText gives the trimmed form for
// messages.
std::string paddedId(const std::string& id)
{
    std::string padded = id.substr(0, 3);
    padded.resize(3, ' ');
    return padded;
}

std::string idText()
{
    return trim(common::pathTable().UserId);
}

// Makes the last level only, so a parent has to be made first. An empty name is skipped and a
// failure is ignored.
void makeFolder(const std::string& folder)
{
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error))
        fs::create_directory(folder, error);
}

std::string connectedQuestion()
{
    std::string prompt = common::GetPhrase(6202) + " " + idText() + " " + common::GetPhrase(6203);
    for (int phrase = 6204; phrase <= 6208; ++phrase)
        prompt += " " + common::GetPhrase(phrase);
    return prompt;
}

} // namespace

LauncherFiles& launcherFiles()
{
    static LauncherFiles files;
    return files;
}
int16_t& launcherOpenMode()
{
    static int16_t mode = 0;
    return mode;
}
std::string& savedPrivateFolder()
{
    static std::string folder;
    return folder;
}
int& cleanUp()
{
    static int value = 1;
    return value;
}

// Succeeds only when fewer than two users are counted and the first section has an id, so that no
// choice is needed. On false the path table is left untouched.
bool ReadSingleUser()
{
    if (common::GetNumUsers() >= 2)
        return false;
    const std::string users = common::usersFilePath();
    const std::string id = ini::getString(users, "User1", "ID", "", 255);
    if (id.empty())
        return false;
    common::PathTable& p = common::pathTable();
    // Lower-cased and padded: "U01" is kept as "u01", "A" as "a" with two blanks.
    p.UserId = paddedId(toLowerAscii(id));
    std::string name, folder;
    int index = 0;
    // The users file's own reading resolves a relative private folder.
    if (common::FindUser(id, name, folder, index)) {
        p.UserName = name;
        p.PrivateFolder = folder;
    } else {
        p.UserName = ini::getString(users, "User1", "Name", "", 255);
        p.PrivateFolder = ini::getString(users, "User1", "PrivatePath", "", 255);
    }
    return true;
}

bool PrivateFolderExists()
{
    const std::string folder = trim(common::pathTable().PrivateFolder);
    std::error_code error;
    return !folder.empty() && fs::is_directory(common::AddBackslash(folder), error);
}

// Tells the user, offers the administration program and then ends the launcher: the folder is not
// tested again after the administrator closes.
void ReportPrivateFolderMissing()
{
    const common::PathTable& p = common::pathTable();
    const std::string id = platform::text::toUpperAscii(idText());
    common::BeepMsgBox(common::GetPhrase(6190) + " \"" + id + "\"  " + common::GetPhrase(6191) + "\n(" +
                           trim(p.PrivateFolder) + ")\n" + common::GetPhrase(6192) +
                           "\nOR Change user's private path in Network Administrator (siteadmin)",
                       common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(6189));
    {
        platform::ChildProcess admin;
        if (admin.start(p.ExeFolder + "siteadmin", {}))
            admin.waitForExit(-1);
    }
    QApplication::processEvents();
    common::EndProgram(1, "the user's private folder is missing");
}

// Answering no ends the program. After yes, the old connection is dropped only if removeOld is
// set, and a new one is added in either case.
void RegisterAskingFirst(bool removeOld)
{
    if (common::IsUserConnected()) {
        if (common::BeepMsgBox(connectedQuestion(), common::MB_YESNO, common::MB_ICONINFORMATION,
                               common::GetPhrase(6189)) == common::IDNO)
            common::EndProgram(1, "the user is connected already");
        if (removeOld)
            common::RemoveConnection(2, common::pathTable().UserId);
    }
    common::AddConnection();
}

void PrepareUserFiles()
{
    common::PathTable& p = common::pathTable();
    // The user's own files are named by the id in lower case, never a lower-cased path.
    const std::string id = toLowerAscii(p.UserId);
    // A short id keeps its padding in this name but loses it in the database folder below: "A"
    // with two blanks gives "nzqa", two blanks and ".ini", but the folder "a/".
    p.UserSettingsPath = p.SystemFolder + "nzq" + id + ".ini";
    // A failed copy leaves no part-written file: the session goes on with the
    // defaults, and the next start tries again.
    std::string reason;
    if (!common::fileExists(p.UserSettingsPath) &&
        !platform::files::copyAtomic(common::appFolder() + "zqdef.nuf", p.UserSettingsPath, &reason))
        common::BeepMsgBox(common::GetPhrase(kUserSettingsNotMade) + "\n" + p.UserSettingsPath + "\n" + reason,
                           common::MB_OK, common::MB_ICONCRITICAL, common::programTitle());
    p.UserDatabaseFolder = p.GeneralDatabaseFolder + trim(id) + "/";
}

void FinishUserSetUp()
{
    common::PathTable& p = common::pathTable();
    const std::string id = trim(toLowerAscii(p.UserId));
    makeFolder(p.PrivateWebFolder);
    // Comes after the web folder itself, since makeFolder does not create parents.
    makeFolder(p.PrivateWebFolder + id + "/");
    makeFolder(common::appFolder() + "wppshared/");
    makeFolder(common::appFolder() + "globalWPP/");
    WriteExchangeFiles();
    const std::string temp = p.TempFolder + "TEMPNZQ." + id;
    std::error_code error;
    // A file left by an earlier session is removed before the name is registered as this session's
    // temporary file. A missing one is no error.
    fs::remove(temp, error);
    common::AddTempFile(temp);
    // Brings the setting down to 0 or 1: only 0 turns it off, and a missing entry counts as 1.
    cleanUp() = ini::getInt(p.UserSettingsPath, "misc", "cleanUp", 1) == 0 ? 0 : 1;
    ini::writeString(common::GetWindowsFolder() + "depthshot32.ini", "misc", "DSH Directory", p.ImagesFolder);
    // A copy of the folder as the session began, which the details form uses when its field is
    // blank.
    savedPrivateFolder() = p.PrivateFolder;
}

} // namespace launcher
