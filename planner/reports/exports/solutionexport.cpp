/*
 * Runs the commands that export a solution as text, alone or beside a picture. A command proposes
 * a name, asks for a file through the shared dialog parameters and hands the path to the text, INI
 * or picture writers. The plain text writers take their target from ExportFile in the path table,
 * so that entry must be set before they run. OutputState in the viewer state is set before
 * graphicsExport draws, and a BusyResultsWindow holds the results window disabled during long
 * work. A cancelled dialog comes back as an empty path and ends the command with false.
 */
#include "reports/solutionexport.h"

#include "reports/busyresultswindow.h"
#include "reports/orderdata.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/pictureexport.h"
#include "reports/resultsservices.h"
#include "reports/solutiontext.h"

#include <common/filedialog.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <platform/text.h>
#include <results/viewerstate.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

#include <filesystem>
#include <vector>

namespace reports {

namespace {

// The file name of path up to its first ".".
std::string stemOf(const std::string& path)
{
    std::string folder, name;
    common::SplitPath(path, folder, name);
    // "load.v2.dat" gives "load"; a name without a dot is kept whole, because substr accepts npos
    // as its length.
    return name.substr(0, name.find('.'));
}

} // namespace

void ProposeExportName(ExportName& remembered)
{
    // A folder that is already remembered wins, so a repeated export starts from the user's last
    // choice.
    if (!remembered.Folder.empty())
        return;
    const common::PathTable& paths = common::pathTable();
    if (paths.ExportFile.find('.') != std::string::npos)
        common::SplitPath(paths.ExportFile, remembered.Folder, remembered.FileName);
    if (!remembered.Folder.empty()) {
        remembered.FileName = remembered.FileName.substr(0, remembered.FileName.find('.'));
        return;
    }
    // Nothing exported yet: the analysis' own name, as the picture dialogs propose it.
    remembered.Folder = paths.PrivateFolder;
    remembered.FileName = paths.LoadFilePath.empty() ? std::string() : stemOf(paths.LoadFilePath);
}

namespace {

// The current container's text into path, which becomes the export file path.
bool writeSolutionText(const std::string& path)
{
    // The writers below read their target from ExportFile and their figures from the report
    // summary, so both the path and CollectLoadData must come first.
    common::pathTable().ExportFile = path;
    CollectLoadData();
    const bool written = pageSettings().SolnInfo == 1 ? WriteSolutionTextLine() : WriteSolutionTextList();
    if (!written)
        common::ShowRunTimeError(75, path + ": the solution text could not be written");
    return written;
}

} // namespace

std::string AskExportFile(const ExportName& remembered, int filterPhrase, const char* pattern, int titlePhrase,
                          const char* extension)
{
    common::FileDialogParams& dialog = common::fileDialogParams();
    // The parameters are one shared object; the reset keeps settings of an earlier dialog from
    // leaking into this one.
    dialog = common::FileDialogParams{};
    dialog.Mode = 1;
    dialog.Filter = common::GetPhrase(filterPhrase) + pattern;
    dialog.DialogTitle = common::GetPhrase(titlePhrase);
    dialog.DefaultExt = extension;
    dialog.InitDir = remembered.Folder;
    dialog.FileName = platform::text::trim(remembered.FileName);
    dialog.Flags = 6;
    // A nonzero result means no file was chosen, which callers recognise by the empty string.
    if (common::ShowFileDialog(nullptr))
        return {};
    return dialog.FullPath;
}

bool ExportSolutionInfoText()
{
    ExportName& remembered = lastExportNames().SolutionText;
    ProposeExportName(remembered);
    const std::string chosen = AskExportFile(remembered, 3931, "|*.txt", 1536, ".txt");
    if (chosen.empty())
        return false;
    if (!writeSolutionText(chosen))
        return false;
    // Reached only after a successful write, so a failed export does not replace the remembered
    // name.
    common::SplitPath(chosen, remembered.Folder, remembered.FileName);
    return true;
}

bool WriteTextBesidePicture(const std::string& picturePath)
{
    // Cuts a dot and a three-letter extension: "C:/out/load.jpg" becomes "C:/out/load.txt". The
    // size check keeps the unsigned subtraction from wrapping on a shorter path.
    const std::size_t stem = picturePath.size() >= 4 ? picturePath.size() - 4 : 0;
    return writeSolutionText(picturePath.substr(0, stem) + ".txt");
}

BusyResultsWindow::BusyResultsWindow(int phrase)
{
    if (ResultsServices* services = resultsServices()) {
        services->EnableResultsWindow(false);
        services->ShowSecondaryAction(common::GetPhrase(phrase), "");
    }
    // Lets the disabled window and the message be painted before the caller blocks the event loop.
    QCoreApplication::processEvents();
}

BusyResultsWindow::~BusyResultsWindow()
{
    if (ResultsServices* services = resultsServices()) {
        services->EnableResultsWindow(true);
        services->HideSecondaryAction();
    }
    QCoreApplication::processEvents();
}

bool& ExportWithText()
{
    static bool withText = false;
    return withText;
}

void ExportEachDiagramWithText()
{
    ExportWithText() = true;
}

bool ExportPictureWithText(int16_t kind)
{
    results::ViewerState& state = results::viewerState();
    if (ChoosePictureFile(8) == 0) {
        state.OutputState = results::kOutputNone;
        return false;
    }
    const int16_t format = common::fileDialogParams().FilterIndex;
    const std::string picture = common::pathTable().ExportFile;
    {
        // The inner scope ends before the text is written, so the results window is enabled again
        // by the time an error box may appear.
        BusyResultsWindow busy(3627);
        state.OutputState = kind == 1 ? results::kOutputDiagramWithText : results::kOutputReportWithText;
        graphicsExport(format);
    }
    const bool written = WriteTextBesidePicture(picture);
    state.OutputState = results::kOutputNone;
    return written;
}

bool ExportFullOrderWithText()
{
    std::vector<std::string> pictures;
    ExportName& remembered = lastExportNames().FullOrderText;
    if (remembered.Folder.empty())
        remembered.Folder = common::pathTable().PrivateFolder;
    const std::string chosen = AskExportFile(remembered, 3109, "|*.txt", 3100, ".txt");
    if (chosen.empty())
        return false;
    common::SplitPath(chosen, remembered.Folder, remembered.FileName);
    std::error_code ignored;
    // The INI writer sets single keys in the file, so sections of a larger earlier order would
    // otherwise survive. The error code overload keeps a missing file from throwing.
    std::filesystem::remove(chosen, ignored);
    BusyResultsWindow busy(1790);
    ExportContainerReportJpegs(chosen, pictures, 0);
    // The INI form numbers its containers from 1.
    pictures.insert(pictures.begin(), std::string());
    if (!WriteSolutionInfoIni(chosen, pictures, false)) {
        common::ShowRunTimeError(75, chosen + ": the order could not be written");
        return false;
    }
    return true;
}

void ExportPreviewPicture(QWidget* preview, QLabel* statusPanel)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (statusPanel) {
        statusPanel->setText(common::PhraseText(3659));
        statusPanel->setVisible(true);
    }
    QCoreApplication::processEvents();
    if (preview) {
        preview->setFocus();
        preview->setEnabled(false);
    }
    results::viewerState().OutputState = results::kOutputPreviewPicture;
    graphicsExport(0);
    if (preview) {
        // Enabling comes before setFocus because a disabled widget cannot take the focus.
        preview->setEnabled(true);
        preview->setFocus();
    }
    if (statusPanel)
        statusPanel->setVisible(false);
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
}

} // namespace reports
