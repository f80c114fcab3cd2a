/*
 * Keeps the list of recently used load files in the user's settings and turns a chosen or listed
 * file into a launch. The list is read afresh from the settings at each use, so no copy in memory
 * can go stale. ChooseLoadFile only sets the shared launch state and file and leaves the launch to
 * its caller, while OpenRecentFile sets both and launches at once. Both judge a file by the load
 * type stored in it, not by its extension.
 */
#include "launcher/recentfiles.h"

#include "launcher/launcherfiledialog.h"
#include "launcher/launchprogram.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>
#include <QGuiApplication>

#include <filesystem>

namespace launcher {
namespace {

constexpr const char* kSection = "FrontMenu";

// Keys count from 1 while the array counts from 0: index 0 is "MRUFile1".
std::string slotKey(std::size_t index)
{
    return "MRUFile" + std::to_string(index + 1);
}

// The phrase ends with a colon: the file follows it.
void tellForeignType(const std::string& path)
{
    common::BeepMsgBox(common::GetPhrase(1665) + " " + path, common::MB_OK, common::MB_ICONINFORMATION,
                       common::GetPhrase(48));
}

} // namespace

RecentFiles ReadRecentFiles()
{
    const platform::ini::Profile settings = platform::ini::Profile::read(common::pathTable().UserSettingsPath);
    RecentFiles recent;
    for (std::size_t i = 0; i < recent.size(); ++i)
        recent[i] = settings.getString(kSection, slotKey(i), "", 256);
    return recent;
}

// Returns true only when a changed list was saved; an empty name or one already on top changes
// nothing and gives false.
bool AddRecentFile(const std::string& file)
{
    RecentFiles recent = ReadRecentFiles();
    if (file.empty() || file == recent[0])
        return false;
    // A file already listed moves to the top with the recent above it moving down;
    // a new one pushes the last slot out.
    std::size_t from = recent.size() - 1;
    for (std::size_t i = 1; i < recent.size(); ++i) {
        if (recent[i] == file) {
            from = i;
            break;
        }
    }
    // Runs from the bottom up so that no entry is overwritten before it has moved. With A, B, C on
    // top, adding C starts at 2 and gives C, A, B; the slots below stay as they are.
    for (std::size_t i = from; i > 0; --i)
        recent[i] = recent[i - 1];
    recent[0] = file;
    std::optional<platform::ini::Editor> settings = platform::ini::Editor::open(common::pathTable().UserSettingsPath);
    if (!settings)
        return false;
    for (std::size_t i = 0; i < recent.size(); ++i)
        settings->writeString(kSection, slotKey(i), recent[i]);
    return settings->save();
}

// A blank dialogFolder is filled from the file now set to open, or else with the private folder,
// and the caller keeps that value.
bool ChooseLoadFile(QWidget* owner, std::string& dialogFolder, std::string& subCaption)
{
    if (dialogFolder.empty()) {
        std::string name;
        SplitFilePath(fileToOpen(), dialogFolder, name);
        if (dialogFolder.empty())
            dialogFolder = common::pathTable().PrivateFolder;
    }
    LauncherDialogParams& dialog = launcherDialogParams();
    dialog = {};
    dialog.Filter = common::GetPhrase(3738) + "|*.nlf|";
    dialog.Flags = 4;
    dialog.DialogTitle = common::GetPhrase(1662);
    dialog.DefaultExt = ".NLF";
    dialog.InitDir = dialogFolder;
    dialog.Mode = 2;
    if (LauncherFileDialog(owner))
        return false;
    fileToOpen() = dialog.FullPath;
    const int16_t type = ReadLoadType(fileToOpen());
    // Both load types are opened in the planner here, unlike in OpenRecentFile, where the type
    // picks the program.
    if (type == kLaunchPlanner || type == kLaunchViewer) {
        launchState() = kLaunchPlanner;
        subCaption = platform::text::toLowerAscii(dialog.FileTitle);
        common::SetCurrentDirToApp();
        return true;
    }
    // Type 0 gets no message here, since ReadLoadType has already told of a file that would not
    // load.
    if (type != 0)
        tellForeignType(fileToOpen());
    fileToOpen().clear();
    return false;
}

bool CheckFileExists(const std::string& path)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::error_code error;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    const bool exists = !path.empty() && std::filesystem::is_regular_file(path, error);
    QGuiApplication::restoreOverrideCursor();
    if (!exists)
        common::BeepMsgBox(common::GetPhrase(1811), common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(5908));
    return exists;
}

bool OpenRecentFile(QWidget* frame, const std::string& path)
{
    if (!CheckFileExists(path))
        return false;
    const int16_t type = ReadLoadType(path);
    if (type != kLaunchPlanner && type != kLaunchViewer) {
        tellForeignType(path);
        fileToOpen().clear();
        return false;
    }
    launchState() = type;
    // Set before the launch, because the argument line is built from it.
    fileToOpen() = path;
    std::string folder, name;
    SplitFilePath(path, folder, name);
    return LaunchProgram(frame, "", platform::text::toUpperAscii(name), "");
}

} // namespace launcher
