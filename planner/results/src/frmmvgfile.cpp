// The results window's File menu, saving the solution, the save and close alerts,
// closing, the services the report code asks of the window, the wiring of its
// controls and the planner's way of opening it.

#include "results/frmmvg.h"

#include "windowguards.h"

#include "results/frmmis.h"
#include "results/frmsecondaryaction.h"
#include "results/outertree.h"
#include "results/picturebox.h"
#include "results/solutioncaption.h"
#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "reports/annotationstate.h"
#include "reports/callerexports.h"
#include "reports/classicreport.h"
#include "reports/frmsoldetails.h"
#include "reports/settingscommands.h"

#include "calc/calculationdriver.h"
#include "calc/resultfiles.h"

#include "common/commandline.h"
#include "common/filedialog.h"
#include "common/folders.h"
#include "common/help.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/printer.h"

#include <platform/ini.h>
#include <platform/text.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>

#include <filesystem>
#include <system_error>

namespace results {

namespace {

// Takes the window from opening to closing, with saving in between. File commands set flags that
// say how the window is being left and then call close(); Form_Unload reads them, asks about
// unsaved changes and either refuses, clearing the flags, or cleans up and lets go. m_viewChanged
// is the thread through it all: changes set it, a save clears it and a failed save sets it again.
// InstallPlannerResultsWindow links the window to the calculation code, which opens it through
// OpenResultsWindow and hears of its closing through a hook.
constexpr int kPhraseSaving = 3669;

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}

// A QPointer turns null by itself when the window is destroyed, so a closed window is not mistaken
// for an open one.
QPointer<frmMVG>& openWindow()
{
    static QPointer<frmMVG> window;
    return window;
}

} // namespace

// Collects the names of placeholder menu items as they are triggered, oldest first. The list is
// returned by reference, so callers can empty it.
std::vector<std::string>& pendingCommands()
{
    static std::vector<std::string> names;
    return names;
}

void frmMVG::wireControls()
{
    for (int i = 1; i <= 7; ++i) {
        connect(picture(i), &PictureBox::clicked, this, [this](int index) { pictureClick(index); });
        connect(picture(i), &PictureBox::focused, this, [this](int index) { pictureGotFocus(index); });
    }
    connect(m_views, &QListWidget::currentRowChanged, this, [this](int row) { viewListChosen(row); });
    connect(m_updProduct, &QSpinBox::valueChanged, this, [this](int v) { productSpinnerChanged(v); });
    connect(m_updTruck, &QSpinBox::valueChanged, this, [this](int v) { containerSpinnerChanged(v); });
    connect(m_cmdFormat, &QPushButton::clicked, this, [this] { CmdFormatClick(); });
    connect(m_commands["CmdFP"], &QPushButton::clicked, this, [this] { CmdFPClick(); });
    for (int index : {1, 2, 4, 5, 11, 14, 15, 17, 18})
        connect(menuItem("mnuFile", index), &QAction::triggered, this, [this, index] { mnuFileClick(index); });
    for (int index : {1, 2})
        connect(menuItem("mnuAlert", index), &QAction::triggered, this, [this, index] { mnuAlertClick(index); });
    // The first two tool buttons are shortcuts for closing (item 1) and saving under the present
    // name (item 4).
    connect(toolButton(1), &QAction::triggered, this, [this] { mnuFileClick(1); });
    connect(toolButton(2), &QAction::triggered, this, [this] { mnuFileClick(4); });
    m_menus->wirePlaceholders({"mnuFile", "mnuAlert"}, [](const std::string& name) { pendingCommands().push_back(name); });
}

// Called when closing is refused, so that a later close by other means is not taken for the
// abandoned command.
void frmMVG::clearLeavingFlags()
{
    m_closingByMenu = false;
    viewerState().ReturnToMenu = 0;
    m_leaving = false;
    viewerState().ExitAfterClose = 0;
}

void frmMVG::mnuFileClick(int index)
{
    switch (index) {
    case 1:
        // Only m_closingByMenu is set, not m_leaving, so Form_Unload still runs the
        // afterResultsClosed hook. Items 2, 17 and 18 set both and skip it.
        m_closingByMenu = true;
        viewerState().ExitAfterClose = 0;
        close();
        break;
    case 2: {
        WaitCursor wait;
        // The flags have to stand before close(), since Form_Unload decides by them.
        m_closingByMenu = m_leaving = true;
        common::ShowDialogHelp(2);
        viewerState().ExitAfterClose = 0;
        viewerState().ReturnToMenu = -1;
        // Closing may destroy the window, so the member is touched afterwards only if the pointer
        // still holds. ResultsShown is not a member and can be set either way.
        QPointer<frmMVG> self(this);
        if (close()) {
            calc::ResultsShown() = false;
            if (self)
                m_leaving = false;
        }
        break;
    }
    case 4:
    case 5:
        if (AskSaveConfirmation()) {
            WaitCursor wait;
            // Item 4 saves with mode 1, which asks for a name only if there is none; item 5 uses
            // mode 2 and asks every time.
            SaveSolution(static_cast<int16_t>(index == 4 ? 1 : 2));
        }
        break;
    case 11: {
        WaitCursor wait;
        reports::ShowSettingsCommand(this, 1);
        break;
    }
    case 14: common::ShowPrintDlg(this, 64); break;
    case 15: reports::SetupPrintLanguageCommand(this); break;
    case 17:
    case 18: {
        if (index == 18) {
            reports::ExportForCaller();
            // After the export the solution no longer counts as changed, so closing does not ask
            // about saving.
            m_viewChanged = false;
        }
        m_closingByMenu = m_leaving = true;
        WaitCursor wait;
        common::ShowDialogHelp(2);
        viewerState().ExitAfterClose = -1;
        // Read before close(), as closing works on the same viewer state.
        const bool fromFile = viewerState().OpenedFromFile != 0;
        QPointer<frmMVG> self(this);
        if (close()) {
            FreeInputKernelFile();
            // A solution opened from a file and left by item 17 writes the Connected setting and
            // leaves ResultsShown alone; in the other cases the flag is cleared.
            if (fromFile && index == 17)
                platform::ini::writeString(settingsFile(), "zqFront", "Connected", "2");
            else
                calc::ResultsShown() = false;
        }
        break;
    }
    default: break;
    }
}

void frmMVG::mnuAlertClick(int index)
{
    RestoreSolutionAlert(index);
}

// A failed save leaves the solution marked as changed, so that closing still asks.
void frmMVG::saveKernelFile()
{
    if (SaveSolutionKernelFile())
        m_saved = true;
    else
        m_viewChanged = true;
}

// Returns 0 when the user gives no name and -1 otherwise. A failed write also gives -1 and shows
// only in m_viewChanged, so a caller who needs to know must look there.
int16_t frmMVG::SaveSolution(int16_t mode)
{
    // Cleared before the save, because saveKernelFile sets it again on failure; clearing it
    // afterwards would hide the failure.
    m_viewChanged = false;
    if (mode == 2 || common::pathTable().LoadFilePath.empty()) {
        if (!m_solution.askName(this)) {
            setEnabled(true);
            QCoreApplication::processEvents();
            activateWindow();
            m_viewChanged = true;
            return 0;
        }
        setWindowTitle(QtText(SolutionCaption(common::pathTable().LoadFilePath)));
    }
    if (common::inputFileHandles().KernelFile > 0) {
        // Keeps the user from changing the solution while it is written. The window is enabled
        // again below on the common path.
        setEnabled(false);
        ::results::ShowSecondaryAction(common::GetPhrase(kPhraseSaving) + " . . .", std::string());
        WaitCursor wait;
        saveKernelFile();
    }
    setEnabled(true);
    ::results::HideSecondaryAction();
    QCoreApplication::processEvents();
    activateWindow();
    return -1;
}

// Returns true if the window may close and false if it must stay open. Once it has returned true,
// further calls do so at once, so the clean-up runs a single time.
bool frmMVG::Form_Unload()
{
    if (m_unloaded)
        return true;
    ViewerState& state = viewerState();
    m_unloading = true;
    // In these three states the question is never asked and changes are dropped.
    if (state.CloseWithoutPrompt || state.ViewerOnly || state.OpenedFromFile)
        m_viewChanged = false;
    if (m_viewChanged) {
        const int16_t answer = AskSaveOnClose();
        QCoreApplication::processEvents();
        // Answer 3 abandons the closing, answer 1 saves first, and any other answer closes without
        // saving. Each way out that refuses resets m_unloading and the leaving flags.
        if (answer == 3) {
            m_unloading = false;
            clearLeavingFlags();
            return false;
        }
        if (answer == 1) {
            ::results::ShowSecondaryAction(common::GetPhrase(kPhraseSaving) + " . . .", std::string());
            // The name is asked for even if the solution has one; giving none abandons the
            // closing.
            if (!m_solution.askName(this)) {
                ::results::HideSecondaryAction();
                clearLeavingFlags();
                m_unloading = false;
                return false;
            }
            m_viewChanged = false; // a failed save marks it again
            if (common::inputFileHandles().KernelFile > 0)
                saveKernelFile();
            ::results::HideSecondaryAction();
            if (m_viewChanged) { // the save failed: the solution stays open
                clearLeavingFlags();
                m_unloading = false;
                return false;
            }
        }
    }
    // From here on closing can no longer be refused, so settings are stored and windows closed
    // only now.
    SaveViewerSettings({menuItem("mnuView", 2)->isVisible(), menuItem("mnuView", 2)->isChecked()});
    reports::CloseGridWindows();
    // Covers at least the seven pictures that are wired: with a PictureCount of 4 it still clears
    // 1 to 7, and with 9 it would clear 1 to 9.
    for (int16_t n = 1; n <= std::max<int16_t>(state.PictureCount, 7); ++n)
        ClearDiagramTempOuters(n);
    m_unloaded = true;
    // Leaving by items 2, 17 or 18 removes the list cache and skips the hook; those commands deal
    // with ResultsShown themselves. Other ways of closing run the hook if one is installed.
    if (m_closingByMenu && m_leaving)
        RemoveSolutionListCache();
    else if (viewerHostHooks().afterResultsClosed)
        viewerHostHooks().afterResultsClosed();
    m_closingByMenu = false;
    state.CloseWithoutPrompt = 0;
    state.ReportStyle = 0;
    return true;
}

void frmMVG::mvUpdateNLF()
{
    ::results::mvUpdateNLF(viewerState().PictureCount);
}

void frmMVG::SetViewerWindowsHidden(int16_t flag)
{
    setVisible(flag == 0);
    setEnabled(flag == 0);
}

bool frmMVG::AskMissingNameOrCode(int16_t column, std::string& text)
{
    return AskNameOrCode(static_cast<uint8_t>(column), text, this);
}

bool frmMVG::EditTemplateProperties(reports::TemplateRecord& record)
{
    return ::results::EditTemplateProperties(record, this);
}

// The leading :: picks the free function. Without it, this method and HideSecondaryAction would
// call themselves without end.
void frmMVG::ShowSecondaryAction(const std::string& line1, const std::string& line2)
{
    ::results::ShowSecondaryAction(line1, line2);
}

void frmMVG::HideSecondaryAction()
{
    ::results::HideSecondaryAction();
}

// An earlier window is asked to close before the new one is made. Returns null if loading fails or
// if the window is gone by the time loading ends, so the caller must test the result.
frmMVG* OpenResultsWindow()
{
    if (openWindow())
        openWindow()->close();
    auto* window = new frmMVG;
    openWindow() = window;
    QPointer<frmMVG> alive(window);
    if (!window->Form_Load() || !alive)
        return nullptr;
    return window;
}

void InstallPlannerResultsWindow()
{
    ViewerHostHooks& hooks = viewerHostHooks();
    // The planner needs no dialogs for choosing a solution, so these hooks answer with mode 0 and
    // empty names.
    hooks.solutionDialogMode = [] { return int16_t{0}; };
    hooks.solutionFileDialog = [] { return std::string(); };
    hooks.solutionListDialog = [] { return std::string(); };
    hooks.afterResultsClosed = [] { calc::EndResultsView(); };
    secondaryActionDisplay() = {
        [](const std::string& a, const std::string& b) { ::results::ShowSecondaryAction(a, b); },
        [] { ::results::HideSecondaryAction(); }};
    calc::setResultsWindowOpener([] {
        // ResultsShown is taken back when no window came up, so the calculation side does not
        // believe that results are on screen.
        if (!OpenResultsWindow())
            calc::ResultsShown() = false;
    });
}

} // namespace results
