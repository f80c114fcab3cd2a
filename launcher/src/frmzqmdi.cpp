/*
 * Builds the launcher's main window and takes it from start-up to the front menu. MDIForm_Load
 * picks one of two session set-ups by the open mode: one finds the user itself or asks, the other
 * checks an id already in the path table. Both then prepare the user's files, lay out and show the
 * frame, finish the set-up and install the front menu, which runs an automatic start if the
 * command line wants one. Closing the frame either rebuilds that menu, when the shared restart
 * flag is set, or ends the session and the event loop.
 */
#include "launcher/frmzqmdi.h"

#include "launcher/frmfront.h"
#include "launcher/framerestart.h"
#include "launcher/frmuserid.h"
#include "launcher/gocommands.h"
#include "launcher/launchercommandline.h"
#include "launcher/session.h"

#include "common/commandline.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrasetext.h"
#include "common/phrases.h"
#include "common/programend.h"
#include "common/registers.h"
#include "common/screenmode.h"
#include "common/tempfiles.h"
#include "common/users.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace launcher {
namespace {

constexpr int kFrameWidthTwips = 9600, kFrameHeightTwips = 7200;

// Trimming happens only for this test; the id in the path table keeps its form.
bool validId(const std::string& id)
{
    const std::string trimmed = platform::text::trim(id);
    return trimmed.size() == 3 && common::isValidUserId(trimmed);
}

// Relies on EndProgram throwing, so callers may treat the user as known on the lines after the
// call.
[[noreturn]] void refuseUnknownUser()
{
    const std::string id = common::pathTable().UserId;
    common::BeepMsgBox(common::GetPhrase(6197) + " " + id + " " + common::GetPhrase(6198) + "\n" +
                           common::GetPhrase(487),
                       common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(48));
    common::EndProgram(1, "unknown user " + id);
}

} // namespace

// Handed out by reference so that code outside the frame can ask for a restart; closeEvent reads
// and clears it.
bool& frameRestartFlag()
{
    static bool restart = false;
    return restart;
}

frmZQMDI::frmZQMDI(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(common::PhraseText(6971) + " " + common::PhraseText(48) + " " + common::PhraseText(1245));
    // The front menu takes this place once the user is set up.
    setCentralWidget(new QLabel(this));
}

void frmZQMDI::MDIForm_Load()
{
    frameRestartFlag() = false;
    // With 15 twips to a pixel this gives 640 by 480, a provisional size until layOut knows the
    // screen.
    resize(kFrameWidthTwips / 15, kFrameHeightTwips / 15);
    common::CentreOnScreen(this);
    common::CopyDefaultUserTexts(common::appFolder() + "zqsetup.ini");
    // These two modes bring no user id with them; the others rely on one already stored in the
    // path table.
    switch (launcherOpenMode()) {
    case kOpenNoSwitch:
    case kOpenNifFile: SetUpUserSession(); break;
    default: SetUpGivenUserSession(); break;
    }
}

void frmZQMDI::layOut()
{
    common::InitScreenMode();
    const common::ScreenLayout& layout = common::screenLayout();
    // Unless both measures are positive the frame keeps its present size and is only moved.
    if (layout.FrameWidth > 0 && layout.FrameHeight > 0)
        resize(layout.FrameWidth / layout.TwipsPerPixelX, layout.FrameHeight / layout.TwipsPerPixelY);
    common::CentreOnScreen(this);
    common::MoveClearOfTaskbar(this);
}

void frmZQMDI::showFrontMenu()
{
    // setCentralWidget deletes the widget it replaces, so an earlier front menu, or the empty
    // label, is gone after this. The timer below has the new menu as its context and is dropped if
    // that menu is destroyed first.
    auto* front = new frmFront(this);
    setCentralWidget(front);
    front->show();
    // The automatic starts of the command line, once the frame is up and the event
    // loop runs; the open mode stays until the start has read it, and no later
    // start hands the batch or product file over again.
    QTimer::singleShot(0, front, [this, front] {
        const int16_t mode = launcherOpenMode();
        if (mode == kOpenNifFile || mode == kOpenNifUserFile)
            StartFromBatchFile(this, [front] { front->mnuExit_Click(); });
        // An import passes both this test and the next: the run mode has to be chosen before the
        // click starts the program.
        if (mode == kOpenImportKpf)
            front->chooseRunMode(1);
        if (mode == kOpenAutoStart || mode == kOpenImportKpf)
            front->CmdLaunch1_Click();
        launcherOpenMode() = kOpenNoSwitch;
    });
}

void frmZQMDI::SetUpUserSession()
{
    if (ReadSingleUser()) {
        if (!PrivateFolderExists())
            ReportPrivateFolderMissing();
        common::AddConnection();
    } else {
        frmUserID login(this);
        common::runModal(login);
        // Throws again the end request caught inside the dialog, so that nothing below runs
        // without a user.
        login.endProgramIfAsked();
    }
    PrepareUserFiles();
    layOut();
    show();
    FinishUserSetUp();
    showFrontMenu();
}

// Counterpart of SetUpUserSession for an id that is given: there is no dialog to correct it in, so
// an unknown id ends the program.
void frmZQMDI::SetUpGivenUserSession()
{
    common::PathTable& p = common::pathTable();
    std::string name, folder;
    int index = 0;
    if (!validId(p.UserId) || !common::FindUser(p.UserId, name, folder, index))
        refuseUnknownUser();
    p.UserName = name;
    p.PrivateFolder = folder;
    if (!PrivateFolderExists())
        ReportPrivateFolderMissing();
    if (ReadSingleUser())
        common::AddConnection();
    else
        RegisterAskingFirst(false);
    PrepareUserFiles();
    layOut();
    show();
    FinishUserSetUp();
    showFrontMenu();
}

void frmZQMDI::closeEvent(QCloseEvent* event)
{
    // A restart keeps the window: the event is ignored, the layout is worked out again and a new
    // front menu replaces the old one. Clearing the flag first lets the next close be a real one.
    if (frameRestartFlag()) {
        frameRestartFlag() = false;
        hide();
        layOut();
        show();
        showFrontMenu();
        event->ignore();
        return;
    }
    common::EndSession();
    const std::string& settings = common::pathTable().UserSettingsPath;
    // Without a settings path no user's file is known, so there is no section to remove.
    if (!settings.empty())
        platform::ini::deleteSection(settings, "zqFront");
    event->accept();
    // The frame may be closed while hidden (a started program's Connected = 0),
    // which ends no event loop by itself: the launcher ends with its frame.
    QCoreApplication::quit();
}

} // namespace launcher
