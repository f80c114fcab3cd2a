/*
 * Brings the launcher up, from the setup paths and language through the command line to a loaded
 * main window. RunLauncher takes the steps in a fixed order, because later ones read what earlier
 * ones left in shared state such as the path table. takeCommandLine checks the arguments and puts
 * the open mode, the files and the user id where the rest of the launcher looks for them.
 */
#include "launcher/launchgate.h"

#include "launcher/frmzqmdi.h"
#include "launcher/launchercommandline.h"
#include "launcher/session.h"

#include "common/folders.h"
#include "common/messagebox.h"
#include "common/help.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/registryaccess.h"
#include "common/screenmode.h"
#include "common/singleinstance.h"
#include "common/startup.h"
#include "common/users.h"

#include <QApplication>
#include <QCursor>

namespace launcher {
namespace {

// Gives the command-line reader its two look-ups, for users and for files. The name, folder and
// index that come with a user are dropped, as just the yes or no counts here.
ImportChecks siteChecks()
{
    return ImportChecks{[](const std::string& id) {
                            std::string name, folder;
                            int index = 0;
                            return common::FindUser(id, name, folder, index);
                        },
                        [](const std::string& path) { return common::fileExists(path); }};
}

void takeCommandLine(const std::vector<std::string>& args)
{
    const LauncherCommand command = ReadLauncherCommandLine(joinArguments(args), siteChecks());
    if (command.refusal != ImportRefusal::None) {
        common::BeepMsgBox(command.refusalText, common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(48));
        common::EndProgram(1, "command line refused");
    }
    launcherOpenMode() = command.openMode;
    if (command.userIdGiven) {
        // The id is held as exactly three characters: "u2" gets one trailing blank, "u0123" is cut
        // to "u01".
        std::string id = command.userId.substr(0, 3);
        id.resize(3, ' ');
        common::pathTable().UserId = id;
    }
    launcherFiles() = LauncherFiles{command.nifPath, command.kpfPath};
    if (command.openMode == kOpenNoSwitch)
        QApplication::processEvents();
}

// The pointer shows the wait for as long as the start runs, also when it ends the program.
struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

std::unique_ptr<frmZQMDI> RunLauncher(const std::vector<std::string>& args)
{
    WaitPointer wait;
    common::programTitle() = kLauncherTitle;
    common::ActivatePrevInstance("launchgate", common::GetProgramFolder());
    common::LoadSetupPaths();
    common::PathTable& p = common::pathTable();
    // Never the site: without a private temporary folder the start ends there.
    p.TempFolder = common::GetTempFolder();
    common::InitLanguage();
    common::CheckRegionalSettings();
    common::InitScreenMode();
    common::programHelpFile() = p.HelpFolder + common::helpTopicTable()[0].file;
    // Must come before the frame is made, so that the mode, id and files are set when its load
    // step runs.
    takeCommandLine(args);
    auto frame = std::make_unique<frmZQMDI>();
    frame->MDIForm_Load();
    return frame;
}

} // namespace launcher
