/*
 * Writes the current container's load as a solution text, to a file chosen in a dialog or to one
 * named after a picture. A proposed folder and name feed the dialog, and the chosen path is put in
 * the shared path table before the load data is collected and written. The page setting SolnInfo
 * picks between the line form and the list form.
 */
#include "reports/solutionexport.h"

#include "reports/orderdata.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/solutiontext.h"

#include <common/filedialog.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <platform/text.h>

namespace reports {

void ProposeExportName(ExportName& remembered)
{
    // A folder remembered from an earlier export wins over the last export file.
    if (!remembered.Folder.empty())
        return;
    const common::PathTable& paths = common::pathTable();
    if (paths.ExportFile.find('.') != std::string::npos)
        common::SplitPath(paths.ExportFile, remembered.Folder, remembered.FileName);
    // The name is cut at its first dot, so "plan.v2.txt" is proposed as "plan". Without any folder
    // the private one is used.
    if (!remembered.Folder.empty())
        remembered.FileName = remembered.FileName.substr(0, remembered.FileName.find('.'));
    else
        remembered.Folder = paths.PrivateFolder;
}

namespace {

// The current container's text into path, which becomes the export file path.
bool writeSolutionText(const std::string& path)
{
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
    // The dialog parameters are shared, so they are reset first to keep values of an earlier
    // dialog out.
    dialog = common::FileDialogParams{};
    dialog.Mode = 1;
    dialog.Filter = common::GetPhrase(filterPhrase) + pattern;
    dialog.DialogTitle = common::GetPhrase(titlePhrase);
    dialog.DefaultExt = extension;
    dialog.InitDir = remembered.Folder;
    dialog.FileName = platform::text::trim(remembered.FileName);
    dialog.Flags = 6;
    // A true result means no file was chosen; callers see that as an empty path.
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
    // The name is remembered only after a successful write, so a cancelled or failed export leaves
    // the remembered name as proposed.
    common::SplitPath(chosen, remembered.Folder, remembered.FileName);
    return true;
}

bool WriteTextBesidePicture(const std::string& picturePath)
{
    // Takes off a dot and three letters: "load.jpg" has 8 characters, keeps 4 and becomes
    // "load.txt".
    const std::size_t stem = picturePath.size() >= 4 ? picturePath.size() - 4 : 0;
    return writeSolutionText(picturePath.substr(0, stem) + ".txt");
}

} // namespace reports
