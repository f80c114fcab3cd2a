/*
 * Writes reports to files: a PDF, numbered JPEG pages, one TIFF, or JPEGs for a web page or a
 * calling program. An export loads its page settings, builds the Document and then writes it, or
 * pictures drawn from its pages. The remembered folders and names live in lastExportNames,
 * webMailExport decides where JPEGs go without a dialog, and WriteReportJpegsForCaller leaves its
 * result rows in callerPictureList. A save dialog comes before the report is built, so cancelling
 * costs no run.
 */
#include "reports/newstylefiles.h"

#include "waitcursor.h"
#include "reports/busyresultswindow.h"
#include "reports/classicpdf.h"
#include "reports/newstylecommands.h"
#include "reports/outputrecords.h"
#include "reports/pagepicturepdf.h"
#include "reports/pagesettings.h"
#include "reports/pictureexport.h"

#include <common/filedialog.h>
#include <common/messagebox.h>
#include <common/openfile.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <platform/imagewriter.h>
#include <platform/reportrender.h>
#include <platform/text.h>
#include <results/viewerstate.h>

#include <exception>
#include <functional>

namespace reports {

using platform::report::Document;

namespace {

// Serves both as the format argument that ExportNewReportPicture tests and as the code given to
// SavePicture.
constexpr int16_t kJpegFormat = 8;
constexpr int kPictureDpi = 96;

// Runs the action; an error on the way is told to the user and gives false.
bool reported(const std::function<bool()>& action)
{
    try {
        return action();
    } catch (const std::exception& e) {
        common::ShowRunTimeError(0, e.what());
    } catch (...) {
        common::ShowRunTimeError(0, "The report could not be made");
    }
    return false;
}

ReportScope scopeOf(int16_t scope)
{
    // Any number other than 1 means the full order; mnuPDF_Click sends 1 or 2.
    return scope == 1 ? ReportScope::CurrentContainer : ReportScope::FullOrder;
}

// The chosen path less the extension of its file name: the folder is kept
// whole, even when its name holds a ".".
std::string headOf(const std::string& path)
{
    std::string folder, name;
    common::SplitPath(path, folder, name);
    // "plan.jpg" gives "plan"; a name without a dot is kept whole, since find then returns npos.
    return folder + name.substr(0, name.find('.'));
}

std::string pageFileName(const std::string& head, int page)
{
    return head + "_" + std::to_string(page) + ".jpg";
}

QImage pagePicture(const Document& doc, int pageIndex)
{
    return platform::report::pageImage(doc, pageIndex, kPictureDpi);
}

bool saveJpeg(const QImage& picture, const std::string& path)
{
    return SavePicture(picture, path, kJpegFormat, true);
}

// Every page as head_1.jpg, head_2.jpg ...; a page that cannot be saved is told
// and the others are still written.
bool saveJpegPages(const Document& doc, const std::string& head)
{
    bool all = true;
    // The save stands to the left of && so that it still runs after an earlier page has failed;
    // the other order would skip the remaining pages.
    for (int i = 0; i < doc.pageCount(); ++i)
        all = saveJpeg(pagePicture(doc, i), pageFileName(head, i + 1)) && all;
    return all;
}

// The web page's pictures beside its file; their names and sizes go into the
// page's list, and the page's folder and name become the remembered pair.
bool saveWebPagePictures(const Document& doc)
{
    WebMailExport& web = webMailExport();
    ExportName& pair = lastExportNames().ReportPicture;
    common::SplitPath(web.HtmlPath, pair.Folder, pair.FileName);
    const std::string head = pair.FileName.substr(0, pair.FileName.find('.'));
    web.PageCount = static_cast<int16_t>(doc.pageCount());
    // Rows count from 1 like the numbers in the file names, so entry 0 stays empty: three pages
    // give four entries.
    web.PageNames.assign(static_cast<std::size_t>(web.PageCount) + 1, {});
    web.PageSizes.assign(static_cast<std::size_t>(web.PageCount) + 1, {});
    bool all = true;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QImage picture = pagePicture(doc, i);
        const auto row = static_cast<std::size_t>(i) + 1;
        // The height comes first, then the width.
        web.PageSizes[row] = {picture.height(), picture.width()};
        // The list takes the bare file name, and the folder is put in front just for the save.
        web.PageNames[row] = pageFileName(head, i + 1);
        all = saveJpeg(picture, pair.Folder + web.PageNames[row]) && all;
    }
    return all;
}

// The save dialog of the picture exports; the chosen path, or "" when cancelled.
std::string askPictureFile(const std::string& filter, const std::string& kind, const char* extension)
{
    const ExportName& pair = lastExportNames().ReportPicture;
    common::FileDialogParams& dialog = common::fileDialogParams();
    // The parameters are one shared object; the reset keeps settings of an earlier dialog from
    // showing up in this one.
    dialog = common::FileDialogParams{};
    dialog.Filter = filter;
    dialog.DialogTitle = common::GetPhrase(5188) + " " + kind;
    dialog.DefaultExt = extension;
    dialog.InitDir = pair.Folder;
    dialog.FileName = pair.FileName;
    dialog.Mode = 1;
    dialog.Flags = 6;
    // A true result is the cancelled case.
    if (common::ShowFileDialog(nullptr))
        return {};
    return dialog.FullPath;
}

Document currentContainerPages()
{
    LoadPageSettings(2);
    return BuildNewStyleReport(ReportScope::CurrentContainer, -1);
}

// With ToSetFile at -1 no dialog is shown: the pages go beside HtmlPath when that is set,
// otherwise they are stacked into one picture at PicturePath. With another value the user picks a
// name and the pages become separate numbered files.
bool exportJpegPages()
{
    const WebMailExport& web = webMailExport();
    if (web.ToSetFile == -1 && !web.HtmlPath.empty())
        return saveWebPagePictures(currentContainerPages());
    if (web.ToSetFile == -1)
        return saveJpeg(platform::report::stackedPages(currentContainerPages(), kPictureDpi), web.PicturePath);
    const std::string chosen = askPictureFile("JPEG|*.JPG", "JPEG", ".JPG");
    if (chosen.empty())
        return false;
    return saveJpegPages(currentContainerPages(), headOf(chosen));
}

bool exportTiff()
{
    const std::string chosen = askPictureFile(common::GetPhrase(3626) + "|*.TIF", "TIFF", ".TIF");
    if (chosen.empty())
        return false;
    const Document doc = currentContainerPages();
    // writeTiffPages takes the pages as one list, so the pictures of the whole report are in
    // memory together.
    std::vector<QImage> pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages.push_back(pagePicture(doc, i));
    const platform::image::WriteResult result = platform::image::writeTiffPages(pages, chosen, 24);
    if (!result.ok())
        common::ShowRunTimeError(75, chosen + ": " + result.text);
    return result.ok();
}

} // namespace

CallerPictureList& callerPictureList()
{
    static CallerPictureList list;
    return list;
}

void resetCallerPictureList()
{
    callerPictureList() = CallerPictureList{};
}

bool ExportNewReportPdf(const std::string& path, int16_t scope)
{
    const WaitCursor wait;
    return reported([&] {
        LoadPageSettings(1);
        const QString title = AnalysisPdfTitle();
        // A false result is told to the user here and an exception by reported, so callers see
        // false in both cases and need no message of their own.
        if (platform::report::writePdf(BuildNewStyleReport(scopeOf(scope)), QString::fromStdString(path), title,
                                       ReportPdfInfo(title).creator))
            return true;
        common::ShowRunTimeError(75, "Path/File access error: " + path);
        return false;
    });
}

// Returns the path of the written file, or an empty string both for a cancelled dialog and for a
// failed export. mnuPDF_Click stops on the empty string before it offers to open anything.
std::string ExportReportPdfAs(int16_t scope)
{
    ExportName& pair = lastExportNames().Pdf;
    if (pair.Folder.empty())
        pair.Folder = common::pathTable().PrivateFolder;
    common::FileDialogParams& dialog = common::fileDialogParams();
    dialog = common::FileDialogParams{};
    dialog.Filter = common::GetPhrase(3710) + "|*.pdf";
    dialog.DialogTitle = common::GetPhrase(3711);
    dialog.DefaultExt = ".pdf";
    dialog.InitDir = pair.Folder;
    dialog.FileName = platform::text::trim(pair.FileName);
    dialog.Mode = 1;
    dialog.Flags = 6;
    if (common::ShowFileDialog(nullptr))
        return {};
    const std::string path = dialog.FullPath;
    // Remembered as soon as the dialog is confirmed, so the choice is kept even when the writing
    // fails.
    pair.FileName = dialog.FileTitle;
    pair.Folder = dialog.Folder;

    const BusyResultsWindow busy(3711);
    // ExportNewReportPdf goes through reported itself; the classic export is wrapped here so that
    // it ends in a message and false as well.
    const bool written = results::viewerState().ReportStyle == 1
        ? ExportNewReportPdf(path, scope)
        : reported([&] { return ExportClassicReportPdf(path, scope); });
    return written ? path : std::string{};
}

void mnuPDF_Click(int16_t index)
{
    const std::string path = ExportReportPdfAs(index == 1 ? 1 : 2);
    if (path.empty())
        return;
    if (common::BeepMsgBox(common::GetPhrase(2482), common::MB_YESNO, common::MB_ICONQUESTION,
                           common::GetPhrase(3845)) != common::IDYES)
        return;
    common::OpenFileOrTell(path, common::GetPhrase(3845));
}

void ExportNewReportPicture(int16_t format)
{
    ExportName& pair = lastExportNames().ReportPicture;
    if (pair.Folder.empty())
        pair.Folder = common::pathTable().PrivateFolder;
    const WaitCursor wait;
    // Any format other than kJpegFormat goes to the TIFF export. The result is dropped, as the
    // caller gets none.
    reported([format] { return format == kJpegFormat ? exportJpegPages() : exportTiff(); });
}

bool WriteReportJpegsForCaller(int16_t all, const std::string& textPath)
{
    const WaitCursor wait;
    std::string folder, name;
    common::SplitPath(textPath, folder, name);
    // Drops the last four characters, whatever they are: "order.txt" gives "order", and a name of
    // four characters or fewer gives an empty base.
    const std::string base = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    CallerPictureList& list = callerPictureList();
    // Emptied before the work starts, so after a failure the list holds rows of this run and none
    // of an earlier one.
    list = CallerPictureList{};
    const results::ViewerState& viewer = results::viewerState();
    const int16_t first = all != 0 ? int16_t{1} : viewer.CurrentContainer;
    // With all set and no containers the range 1 to 0 is empty, and the call succeeds without
    // writing a picture.
    const int16_t last = all != 0 ? viewer.ContainerCount : viewer.CurrentContainer;
    return reported([&] {
        LoadPageSettings(2);
        bool written = true;
        for (int16_t c = first; c <= last; ++c) {
            const Document doc = BuildNewStyleReport(ReportScope::CurrentContainer, -1, c);
            for (int i = 0; i < doc.pageCount(); ++i) {
                CallerPicture row;
                // A single container gets key 1, whatever its number in the order.
                row.ContainerKey = all != 0 ? c : int16_t{1};
                // The number comes from the running Count and not from the page index, so the
                // pictures of a later container carry on the numbering instead of starting again.
                row.FileName = common::pathTable().TempFolder + pageFileName(base, list.Count + 1);
                // -1 marks the container's last page, which lets a reader of the list tell where
                // the next container begins.
                row.LastOfContainer = i + 1 == doc.pageCount() ? -1 : 0;
                written = saveJpeg(pagePicture(doc, i), row.FileName) && written;
                // The row is added even when its picture could not be saved; the failure shows in
                // the return value.
                list.Rows.push_back(row);
                list.Count = static_cast<int16_t>(list.Rows.size() - 1);
            }
        }
        return written;
    });
}

} // namespace reports
