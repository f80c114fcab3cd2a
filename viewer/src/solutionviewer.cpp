/*
 * Runs the viewer as a chain of results windows, each opened after the one before has gone. Main
 * does the set-up, installs the hooks and opens the first solution; showResults then ties the
 * window's destruction to afterWindowGone, which ends the program or goes on to OpenNextSolution.
 * What these steps must remember lies in the one Session: the window, whether a next solution was
 * asked for, whether the program has ended, and where the standard dialog starts.
 */
#include "viewer/solutionviewer.h"

#include "viewer/frmfiltersolns.h"

#include "results/frmmvg.h"
#include "results/frmsecondaryaction.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "common/commandline.h"
#include "common/filedialog.h"
#include "common/folders.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/registryaccess.h"
#include "common/screenmode.h"
#include "common/singleinstance.h"
#include "common/startup.h"
#include "common/waitcursor.h"

#include <platform/ini.h>

#include <scenecore/gk.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace viewer {

namespace {

constexpr const char* kTitle = "Open Saved Containers";
constexpr int kPhraseFilter = 3738, kPhraseOpenTitle = 696;
constexpr int32_t kHideReadOnly = 4;
constexpr int kYieldsBeforeEnd = 100;

// Where the standard open dialog starts: set at its first use, kept for the
// program's life.
struct DialogStart {
    std::string folder;
    std::string name;
};

struct Session {
    DialogStart dialogStart;
    // Becomes null by itself when the window is deleted, so it also tells whether one is up.
    QPointer<results::frmMVG> window;
    bool nextAsked = false; // the window's unload asked for the next solution
    bool ended = false;
};

Session& session()
{
    static Session s;
    return s;
}

void writeConnected()
{
    platform::ini::writeString(common::pathTable().UserSettingsPath, "zqFront", "Connected", "2");
}

void endProgram()
{
    results::FreeInputKernelFile();
    session().ended = true;
    // This only leaves a running event loop. Main runs before the loop starts and therefore
    // reports its end by returning false.
    QCoreApplication::exit(0);
}

void afterWindowGone()
{
    Session& s = session();
    // A window that is up when this queued call runs carries the program on, and its own end will
    // bring the next call.
    if (s.window)
        return;
    if (!s.nextAsked) { // closed for the input, or after its own failure
        endProgram();
        return;
    }
    // Cleared before the next opening, so that the flag speaks only for the window shown next.
    s.nextAsked = false;
    OpenNextSolution();
}

bool showResults()
{
    results::frmMVG* window = results::OpenResultsWindow();
    session().window = window;
    if (!window)
        return false;
    // The window deletes itself once closed; what comes next runs after that, so
    // a fresh window never meets the old one.
    QObject::connect(window, &QObject::destroyed, qApp, [] { QTimer::singleShot(0, qApp, afterWindowGone); });
    return true;
}

bool openSolution()
{
    common::WaitCursor hourglass;
    return results::OpenStoredSolution() != 0;
}

} // namespace

int16_t ReadSolutionDialogMode()
{
    const long mode = platform::ini::getInt(common::pathTable().UserSettingsPath, "Main-Viewer", "SolDialog", 2);
    return mode == 1 ? 1 : 2;
}

std::string ChooseStoredSolutionFile()
{
    DialogStart& start = session().dialogStart;
    const common::PathTable& paths = common::pathTable();
    // Only the first use looks at the paths; later calls keep the start in the session even when
    // LoadFilePath has changed.
    if (start.folder.empty()) {
        if (paths.LoadFilePath.find('.') != std::string::npos)
            common::SplitPath(paths.LoadFilePath, start.folder, start.name);
        // The name is cut at its first dot: box.nlf gives box, and so does box.v2.nlf.
        if (!start.folder.empty())
            start.name = start.name.substr(0, start.name.find('.'));
        else
            start.folder = paths.PrivateFolder;
    }
    common::FileDialogParams& params = common::fileDialogParams();
    // The parameters are a shared object that ShowFileDialog works on, so values left by an
    // earlier dialog are wiped before the new ones go in.
    params = common::FileDialogParams{};
    params.Filter = common::GetPhrase(kPhraseFilter) + "|*.nlf";
    params.Flags = kHideReadOnly;
    params.DialogTitle = common::GetPhrase(kPhraseOpenTitle);
    params.DefaultExt = ".nlf";
    params.InitDir = start.folder;
    params.FileName = start.name;
    params.Mode = 2;
    // Lies over a wait cursor already in force, such as the one openSolution holds, while the
    // dialog is up.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // True means that no file was chosen.
    const bool nothing = common::ShowFileDialog(QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    return nothing ? std::string() : params.FullPath;
}

std::string ChooseSolutionFromList()
{
    const common::PathTable& paths = common::pathTable();
    std::string folder = common::AddBackslash(paths.PrivateFolder);
    if (folder.empty() || !common::folderExists(folder))
        folder = paths.TempFolder;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    frmFilterSolns dialog(folder);
    // Fills the list before the dialog is shown, and may itself ask for another folder first.
    dialog.Form_Load();
    common::runModal(dialog);
    QApplication::restoreOverrideCursor();
    return dialog.chosenFile();
}

void OpenNextSolution()
{
    if (!results::viewerState().OpenedFromFile)
        return;
    session().window = nullptr;
    // A dialog start already taken from this path stays in the session; one not yet taken will
    // fall back to the private folder.
    common::pathTable().LoadFilePath.clear();
    if (results::viewerState().ViewerOnly) {
        endProgram();
        return;
    }
    if (!openSolution()) {
        writeConnected();
        endProgram();
        return;
    }
    // Here a solution was opened but no window came up; unlike the case above, Connected is not
    // written.
    if (!showResults())
        endProgram();
}

void InstallViewerHooks()
{
    results::ViewerHostHooks& hooks = results::viewerHostHooks();
    hooks.solutionDialogMode = ReadSolutionDialogMode;
    hooks.solutionFileDialog = ChooseStoredSolutionFile;
    hooks.solutionListDialog = ChooseSolutionFromList;
    // Only notes the wish. The next solution is asked for in afterWindowGone, once the window is
    // destroyed.
    hooks.afterResultsClosed = [] { session().nextAsked = true; };
    results::secondaryActionDisplay() = {
        [](const std::string& a, const std::string& b) { results::ShowSecondaryAction(a, b); },
        [] { results::HideSecondaryAction(); }};
}

bool Main(const std::vector<std::string>& args)
{
    results::viewerState().CloseWithoutPrompt = 0;
    common::RunProgramSetup(args);
    common::programTitle() = kTitle;
    common::ActivatePrevInstance("solutionviewer", common::GetProgramFolder());
    InstallViewerHooks();
    if (openSolution())
        return showResults();
    // No event loop runs when nothing was opened, so pending events are handled here by hand.
    for (int i = 0; i < kYieldsBeforeEnd; ++i)
        QCoreApplication::processEvents();
    writeConnected();
    session().ended = true;
    return false;
}

bool programEnded()
{
    return session().ended;
}

void resetViewerProgram()
{
    Session& s = session();
    // Deleted before the session is replaced, since the assignment would drop the pointer and
    // leave the window up.
    if (s.window)
        delete s.window.data();
    s = Session{};
}

} // namespace viewer
