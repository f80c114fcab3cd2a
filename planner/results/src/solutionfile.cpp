/*
 * Lets the user pick the file a solution is saved under, has the kernel write it, and asks the
 * save questions around that. A chosen path travels through the shared path table: askName leaves
 * it in LoadFilePath and SaveSolutionKernelFile reads it there, so the name must be settled first.
 * The alerts share the Main-Viewer section of the user's settings, where -1 means that the
 * question is no longer asked.
 */
#include "results/solutionfile.h"

#include "results/storedsolution.h"
#include "results/viewerstate.h"

#include "reports/annotationstate.h"
#include "reports/classicreport.h"

#include "common/filedialog.h"
#include "common/folders.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include <platform/ini.h>
#include <platform/text.h>

#include <QApplication>

namespace results {

namespace {

constexpr int kPhraseTitle = 3845, kPhraseSaveFailed = 4376;

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}

} // namespace

// Returns -1 once a name is taken over and 0 on cancel. A cancel leaves the path table as it was,
// though the starting folder may already be set.
int16_t SolutionFile::askName(QWidget* parent)
{
    common::PathTable& paths = common::pathTable();
    if (m_folder.empty()) {
        std::string folder, name;
        if (paths.LoadFilePath.find('.') != std::string::npos)
            common::SplitPath(paths.LoadFilePath, folder, name);
        if (!folder.empty()) {
            m_folder = folder;
            // Cuts at the first dot, so "a.b.nlf" proposes "a"; a name without a dot stays whole.
            m_name = name.substr(0, name.find('.'));
        } else {
            m_folder = paths.UserDatabaseFolder;
        }
    }
    common::FileDialogParams& params = common::fileDialogParams();
    params = {};
    params.Filter = common::GetPhrase(4043) + "|*.nlf";
    params.Flags = 6;
    params.DialogTitle = common::GetPhrase(653);
    params.DefaultExt = ".nlf";
    params.InitDir = m_folder;
    params.FileName = platform::text::trim(m_name);
    params.Mode = 1;
    const bool cancelled = common::ShowFileDialog(parent);
    QCoreApplication::processEvents();
    if (cancelled)
        return 0;
    const std::string title = params.FileTitle.substr(0, params.FileTitle.find('.'));
    paths.LoadFileTitle = platform::text::toUpperAscii(title);
    paths.LoadFilePath = params.FullPath;
    m_name = title;
    m_folder = params.Folder;
    return -1;
}

// The classic report is built before the file is written, with KeepAnnotations set beforehand and
// the annotation pool deleted afterwards.
bool SaveSolutionKernelFile()
{
    viewerState().OutputState = kOutputPrint;
    mvUpdateNLF(viewerState().PictureCount);
    reports::annotationState().KeepAnnotations = -1;
    reports::BuildClassicReport(1, 0);
    reports::DeleteAnnotationPool();
    const std::string path = common::pathTable().LoadFilePath;
    const GkStatus status = GkFileSave(common::inputFileHandles().KernelFile, path.c_str());
    common::LastKernelStatus() = status;
    if (status == 0)
        return true;
    // Takes one override cursor off for the message and puts an hourglass back, which keeps the
    // cursor stack balanced for a caller that had set one.
    QApplication::restoreOverrideCursor();
    common::BeepMsgBox(common::GetPhrase(kPhraseSaveFailed) + " (" + path + ")", common::MB_OK, common::MB_ICONCRITICAL,
                       common::GetPhrase(kPhraseTitle));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return false;
}

// Returns -1 to go ahead and 0 to stop. The checkbox is stored only with answer 2, so a refusal
// never silences later alerts.
int16_t AskSaveConfirmation()
{
    if (platform::ini::getInt(settingsFile(), "Main-Viewer", "SaveAlert", 0) == -1)
        return -1;
    common::nqDialogs alert;
    alert.AlertDialog(1);
    if (alert.ReturnCode != 2)
        return 0;
    platform::ini::writeString(settingsFile(), "Main-Viewer", "SaveAlert", alert.showFlag ? "-1" : "0");
    return -1;
}

// Returns 1 to save, 2 to close without saving and 3 to stay. A silenced alert answers 2.
int16_t AskSaveOnClose()
{
    if (platform::ini::getInt(settingsFile(), "Main-Viewer", "CloseAlert", 0) == -1)
        return 2;
    common::nqDialogs alert;
    alert.AlertDialog(2);
    if (alert.ReturnCode == 1 || alert.ReturnCode == 2)
        platform::ini::writeString(settingsFile(), "Main-Viewer", "CloseAlert", alert.showFlag ? "-1" : "0");
    // The alert asks whether to save: its Yes (2) saves, its No (1) closes without.
    switch (alert.ReturnCode) {
    case 2: return 1;
    case 1: return 2;
    default: return 3;
    }
}

// Index 1 brings back the close alert, every other index the save alert.
void RestoreSolutionAlert(int index)
{
    platform::ini::writeString(settingsFile(), "Main-Viewer", index == 1 ? "CloseAlert" : "SaveAlert", "0");
}

} // namespace results
