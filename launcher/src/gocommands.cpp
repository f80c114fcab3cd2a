/*
 * Starts the planner or the viewer, from the front menu or from a batch file. For the menu,
 * GoPlanner first has PrepareUserTemplate write the run mode into the user's own copy of the
 * template, then passes that copy to LaunchProgram. For a batch file, the fields of its "General"
 * section decide between a named load file and the planner as it stands. The shared launchState is
 * set before LaunchProgram is called, and fileToOpen carries the named load file.
 */
#include "launcher/gocommands.h"

#include "launcher/launcherfiledialog.h"
#include "launcher/launchprogram.h"
#include "launcher/session.h"

#include "common/commandline.h"
#include "common/folders.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/zqfront.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <scenecore/gk.h>

#include <QApplication>

#include <filesystem>

namespace launcher {
namespace {

constexpr const char* kLinkKey = "nqMainMenuLink";
constexpr const char* kBatchSection = "General";

// "Field #1" = 21 asks for the planner as it stands.
bool startPlannerIfAsked(QWidget* frame)
{
    // A missing field reads as "0", so without an explicit request nothing is started and the
    // launch state is reset.
    const std::string field1 = platform::ini::getString(launcherFiles().nif, kBatchSection, "Field #1", "0", 10);
    if (platform::text::trim(field1) != "21") {
        launchState() = kLaunchNothing;
        return false;
    }
    launchState() = kLaunchPlanner;
    return LaunchProgram(frame, "", common::GetPhrase(48) + " " + common::GetPhrase(3131), "");
}

// A kernel file object freed however the edit ends.
struct KernelFileObject {
    // The handle belongs to this object alone, so it must not be copied: two objects would delete
    // the same kernel file.
    GkHandle handle = GkNewFile();
    ~KernelFileObject() { GkDeleteFile(handle); }
};

} // namespace

int16_t ReadRunMode()
{
    const long mode = platform::ini::getInt(common::pathTable().UserSettingsPath, common::kZqFrontSection, "RunMode",
                                            kRunNormal);
    // Values other than straight to results, such as a hand-edited number, count as normal.
    // WriteRunMode applies the same rule, so only these two modes are stored or returned.
    return mode == kRunStraightToResults ? kRunStraightToResults : kRunNormal;
}

void WriteRunMode(int16_t mode)
{
    common::WriteRunMode(common::pathTable().UserSettingsPath,
                         mode == kRunStraightToResults ? kRunStraightToResults : kRunNormal);
}

// Leaves the user's template holding exactly one link object with the given run mode.
// NoSiteTemplate means that the shipped template was not found, Unreadable that the user's copy
// could not be made or loaded, and Ready carries the path of the copy.
UserTemplate PrepareUserTemplate(int16_t runMode)
{
    using State = UserTemplate::State;
    const common::PathTable& p = common::pathTable();
    const std::string shipped = p.SystemFolder + "cargovane1.npt";
    const std::optional<std::filesystem::path> found = platform::paths::findShipped(p.SystemFolder, "cargovane1.npt");
    if (!found) {
        common::BeepMsgBox("Internal Template Not found (" + shipped + ")\nInform Technical Support", common::MB_OK,
                           common::MB_ICONINFORMATION, common::GetPhrase(48));
        return {State::NoSiteTemplate, ""};
    }
    // The user id serves as the file extension: for user "abc" the copy is "cargovane1.abc". It is
    // copied from the shipped file only when absent, so later calls edit the same copy.
    const std::string user = p.SystemFolder + "cargovane1." + p.UserId;
    if (!common::fileExists(user) && !platform::files::copyAtomic(*found, user))
        return {State::Unreadable, ""};
    KernelFileObject file;
    // GkFileLoad returns 0 on success, and a failed load is folded into the same zero handle as a
    // file without a load, so one test below covers both.
    const GkHandle load = GkFileLoad(file.handle, user.c_str()) == 0 ? GkFileGetLoad(file.handle, 0) : 0;
    if (load <= 0) {
        std::error_code error;
        // Removing the bad copy lets the next call start again from the shipped template;
        // otherwise the same file would fail each time.
        std::filesystem::remove(user, error);
        QApplication::processEvents();
        return {State::Unreadable, ""};
    }
    // The search starts anew after each deletion, so links left by earlier runs are removed
    // however many there are, before the new one is added.
    for (GkHandle old; (old = GkLoadFindOuterByString(load, kLinkKey, common::PropKey)) > 0;)
        GkLoadDeleteOuter(old);
    const GkHandle link = GkLoadNewBoxOuter(load);
    GkSetString(link, common::PropKey, kLinkKey);
    GkSetWord(link, common::PropStartMode, static_cast<uint16_t>(runMode));
    GkFileSave(file.handle, user.c_str());
    return {State::Ready, user};
}

bool GoPlanner(QWidget* frame, int16_t runMode)
{
    const UserTemplate user = PrepareUserTemplate(runMode);
    // Only an unreadable copy stops the start. When the shipped template is missing, the user has
    // been told and the planner is launched with an empty template path.
    if (user.state == UserTemplate::State::Unreadable)
        return false;
    launchState() = kLaunchPlanner;
    return LaunchProgram(frame, "", common::GetPhrase(48) + " " + common::GetPhrase(3131), user.path);
}

bool GoViewer(QWidget* frame, int16_t dialogChoice)
{
    return LaunchSolutionViewer(frame, dialogChoice, "", common::GetPhrase(993));
}

} // namespace launcher

namespace launcher {

bool StartFromLinkedBatchFile(QWidget* frame)
{
    return startPlannerIfAsked(frame);
}

bool StartFromBatchFile(QWidget* frame, const std::function<void()>& exit)
{
    // An active link takes precedence: the file named in "Field #2" is then not looked at, and
    // only "Field #1" counts.
    if (common::IsLinkActive())
        return StartFromLinkedBatchFile(frame);
    const std::string& batch = launcherFiles().nif;
    const std::string field2 = platform::ini::getString(batch, kBatchSection, "Field #2", "", 256);
    if (field2.empty())
        return startPlannerIfAsked(frame);
    // Set before the launch, since LaunchProgram is not passed the full path here, only the bare
    // name. Both failures below clear it again, so a rejected file is not left for a later start.
    fileToOpen() = field2;
    if (common::fileExists(field2)) {
        if (ReadLoadType(field2) == kLaunchPlanner) {
            launchState() = kLaunchPlanner;
            std::string folder, name;
            SplitFilePath(field2, folder, name);
            return LaunchProgram(frame, "", name, "");
        }
        common::BeepMsgBox("(" + field2 + ")\nIs an invalid CargoVane Load File !", common::MB_OK,
                           common::MB_ICONINFORMATION, common::GetPhrase(48));
    } else {
        common::BeepMsgBox("Data Import file (" + field2 + ")  does not exist.\n Program will abort", common::MB_OK,
                           common::MB_ICONCRITICAL, common::GetPhrase(48));
    }
    fileToOpen().clear();
    // The callback may be empty. It runs only when a named file is missing or of the wrong type,
    // not when a launch fails.
    if (exit)
        exit();
    return false;
}

} // namespace launcher
