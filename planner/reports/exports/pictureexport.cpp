/*
 * Draws report pages into one shared bitmap and saves it as a picture file, under a name from a
 * dialog or a path set beforehand. graphicsExport builds the page that the viewer's output state
 * calls for, draws it and then chooses where the bitmap goes. The bitmap, the current report in
 * reportPage and ExportFile in the path table are shared by these functions, so a page must be
 * built before it is drawn and drawn before it is saved. Reports built for an export are deleted
 * afterwards, while a previewed report is kept.
 */
#include "reports/pictureexport.h"

#include "reports/exportpage.h"
#include "reports/fullorderrun.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/picturepages.h"
#include "reports/picturecontextobserver.h"
#include "reports/reportpage.h"

#include <common/cqueryobject.h>
#include <common/diagrams.h>
#include <common/filedialog.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <platform/imagewriter.h>
#include <platform/text.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>
#include <results/viewsetup.h>
#include <scenecore_qt/qtpainter.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace reports {

namespace {

struct FormatRow {
    const char* extension;
    int filterPhrase; // 0: the text "JPEG"
};
// Formats 1..8 as the export menus order them.
constexpr std::array<FormatRow, 9> kFormats = {{{"", 0},
                                                {".PCX", 3919},
                                                {".TIF", 3626},
                                                {".EPS", 3625},
                                                {".PSD", 3624},
                                                {".BMP", 3623},
                                                {".BMP", 3622},
                                                {".WMF", 3621},
                                                {".JPG", 0}}};

// Row 0 is a filler that lets the format number serve as the index; a number outside 1..8 gets row
// 1.
const FormatRow& formatRow(int16_t format)
{
    return kFormats[format >= 1 && format <= 8 ? format : 1];
}

std::string formatWord(int16_t format)
{
    const FormatRow& row = formatRow(format);
    return row.filterPhrase != 0 ? common::GetPhrase(row.filterPhrase) : "JPEG";
}

// The imaging control's one bitmap.
QImage& bitmap()
{
    // Lives until the program ends, so LastExportPicture can return a reference; what that
    // reference shows changes with the next page drawn.
    static QImage picture;
    return picture;
}

void renderCurrentPage(int32_t page)
{
    bitmap() = RenderReportPage(reportPage().CurrentReport, page);
}

// RenderReportPage takes only the bitmap's size from reportPage and leaves the kernel's display
// rectangle alone, so the rectangle is made to match here before drawing.
void fitDisplayToPage()
{
    const ReportPage& page = reportPage();
    GkRptSetDisplayRect(page.CurrentReport, 0, 0, page.ReportPageWidth, page.ReportPageHeight);
    GkRptSetZoom(page.CurrentReport, 0);
}

// Clearing the handle makes a second call do nothing instead of deleting the same report twice.
void dropExportReport()
{
    ReportPage& page = reportPage();
    if (page.CurrentReport != 0)
        GkLoadDeleteReport(page.CurrentReport);
    page.CurrentReport = 0;
}

// "plan.v2.jpg" gives "plan"; a name without a dot comes back whole, because find then returns
// npos and substr takes everything.
std::string beforeFirstDot(const std::string& name)
{
    return name.substr(0, name.find('.'));
}

// The folder and name a dialog proposes: the pair's own, else taken from source
// when that names a file; without a folder the user's private folder.
void proposeName(ExportName& pair, const std::string& source)
{
    // A source without a dot does not count as a file name. Once the pair has a folder, source is
    // no longer consulted, so earlier choices outlive the loading of another file.
    if (pair.Folder.empty() && source.find('.') != std::string::npos)
        common::SplitPath(source, pair.Folder, pair.FileName);
    if (!pair.Folder.empty())
        pair.FileName = beforeFirstDot(pair.FileName);
    else
        pair.Folder = common::pathTable().PrivateFolder;
    common::FileDialogParams& p = common::fileDialogParams();
    p.InitDir = pair.Folder;
    p.FileName = pair.FileName;
}

// Only fills the shared dialog parameters. The folder and name come from proposeName, and
// chooseFile then shows the dialog, so both must have run before it.
void askSave(const std::string& filter, int16_t filterIndex, const std::string& title, const std::string& ext)
{
    common::FileDialogParams& p = common::fileDialogParams();
    p.Filter = filter;
    p.FilterIndex = filterIndex;
    p.Flags = 6;
    p.DialogTitle = title;
    p.DefaultExt = ext;
    p.Mode = 1;
}

// The filters stand in format order, so the dialog's filter index, counted from 1, is also the
// format number. That matters for formats 5 and 6, which share the extension .BMP and could not be
// told apart by the file name.
std::string allFormatsFilter()
{
    std::string filter;
    for (int16_t f = 1; f <= 7; ++f)
        filter += common::GetPhrase(kFormats[f].filterPhrase) + "|*" + kFormats[f].extension + "|";
    return filter + common::GetPhrase(1332) + "|*.JPG";
}

// The pair of the previewed-page dialog, which no other export reads.
ExportName& previewPageName()
{
    static ExportName pair;
    return pair;
}

// Faces A..F of the container for a view kind of a two-picture template; 1 drawn.
constexpr std::array<std::array<int16_t, 6>, 5> kKindFaces = {{{0, 0, 0, 0, 0, 0},
                                                              {0, 0, 0, 1, 1, 1},
                                                              {0, 1, 1, 1, 1, 1},
                                                              {0, 1, 1, 0, 0, 1},
                                                              {0, 1, 1, 1, 1, 1}}};

// Relies on the six face properties having consecutive ids from PropShowFaceA: faces[2] goes to
// PropShowFaceA + 2.
void setFaces(GkHandle outer, const std::array<int16_t, 6>& faces)
{
    for (uint16_t face = 0; face < 6; ++face)
        GkSetShort(outer, static_cast<uint16_t>(common::PropShowFaceA + face), faces[face]);
}

// Page units are hundredths of an inch, and the cast drops the fraction: with Units at 1 a length
// of 11 gives 1100, otherwise 210 mm gives 826.77 and so 826.
int16_t templatePageUnits(double length)
{
    return static_cast<int16_t>(templateRecord().Units == 1 ? length * 100 : length / 25.4 * 100);
}

// The page number is set first because the calls after it name no page themselves.
void startTemplatePage(int32_t k)
{
    const ReportPage& page = reportPage();
    GkRptSetPageNo(page.CurrentReport, k);
    GkRptSetPageSize(page.CurrentReport, page.ReportPageWidth, page.ReportPageHeight);
    GkRptSetPageOrg(page.CurrentReport, 2, 2);
    GkRptSetMargins(page.CurrentReport, 0, 0);
}

// True when a file was chosen.
bool chooseFile()
{
    // ShowFileDialog answers true when no file was chosen, hence the negation.
    return !common::ShowFileDialog(nullptr);
}

} // namespace

// The size comes from reportPage whatever report is passed, so its width and height must fit that
// report. At 3937 dots a metre, 100 an inch, a page of 850 by 1100 units becomes 850 by 1100
// pixels.
QImage RenderReportPage(GkHandle report, int32_t page)
{
    const ReportPage& size = reportPage();
    QImage picture(std::max<int>(size.ReportPageWidth, 1), std::max<int>(size.ReportPageHeight, 1),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(3937);
    picture.setDotsPerMeterY(3937);
    gk::QtPainter painter(picture);
    const GkDevice device = gk::attachDevice(painter);
    GkRptOnPreview(report, device, page);
    GkDeviceDetach(device);
    return picture;
}

const QImage& LastExportPicture()
{
    return bitmap();
}

// JPEG gets 24 bits unless the 256-colour setting is on and fixedJpeg is false; the other formats
// get 8. A failure is shown to the user here, so callers need only act on the result.
bool SavePicture(const QImage& picture, const std::string& path, int16_t format, bool fixedJpeg)
{
    int bits = 8;
    if (format == platform::image::kJpeg)
        bits = fixedJpeg || Read256Colours() != 1 ? 24 : 8;
    const platform::image::WriteResult result =
        platform::image::writePicture(picture, path, format, bits, format == platform::image::kJpeg ? 2 : 0);
    if (result.ok())
        return true;
    common::BeepMsgBox(std::to_string(result.error) + " - " + result.text + ".", common::MB_OK,
                       common::MB_ICONCRITICAL, "LeadTools Export Error");
    return false;
}

// The outcome is not passed on: -1 comes back either way. Callers that need to know whether the
// file was written use SavePicture directly.
int16_t SavePictureToExportFile(int16_t format)
{
    SavePicture(bitmap(), common::pathTable().ExportFile, format);
    return -1;
}

int16_t SavePictureWithDialog(int16_t format)
{
    const FormatRow& row = formatRow(format);
    askSave(formatWord(format) + "|*" + row.extension, 1, formatWord(format) + " " + common::GetPhrase(5188),
            row.extension);
    ExportName& pair = lastExportNames().Picture;
    proposeName(pair, common::pathTable().ExportFile);
    if (!chooseFile())
        return -1;
    // Copied out of the shared dialog parameters, then split so that the next proposal starts from
    // this folder and bare name. On cancel ExportFile keeps its old value.
    const std::string path = common::fileDialogParams().FullPath;
    common::pathTable().ExportFile = path;
    common::SplitPath(path, pair.Folder, pair.FileName);
    pair.FileName = beforeFirstDot(pair.FileName);
    QCoreApplication::processEvents();
    SavePictureToExportFile(format);
    return -1;
}

int16_t SavePreviewPageWithDialog()
{
    askSave(allFormatsFilter(), 8, common::GetPhrase(695), ".JPG");
    // The proposal of this pair is not kept from the dialog's answer.
    ExportName proposal = previewPageName();
    proposeName(proposal, common::pathTable().LoadFilePath);
    previewPageName() = proposal;
    if (!chooseFile())
        return 0;
    common::pathTable().ExportFile = common::fileDialogParams().FullPath;
    // The chosen filter decides the format, not the extension typed: index 6 saves format 6, index
    // 8 JPEG, and an index outside 1..8 falls back to 1.
    int16_t format = common::fileDialogParams().FilterIndex;
    if (format < 2 || format > 8)
        format = 1;
    QCoreApplication::processEvents();
    SavePictureToExportFile(format);
    return -1;
}

// Saves nothing: the path is left in ExportFile for a later export. The format only preselects a
// filter, and the filter the user ends on is not read back.
int16_t ChoosePictureFile(uint8_t format)
{
    askSave(allFormatsFilter(), format, common::GetPhrase(695), ".JPG");
    proposeName(lastExportNames().PictureChooser, common::pathTable().LoadFilePath);
    if (!chooseFile())
        return 0;
    common::pathTable().ExportFile = common::fileDialogParams().FullPath;
    QCoreApplication::processEvents();
    return -1;
}

int16_t ChooseDiagramJpegFile()
{
    askSave("Single Diagram (*.jpg)|*.jpg", 1, common::GetPhrase(646), ".jpg");
    ExportName& pair = lastExportNames().SingleDiagram;
    proposeName(pair, common::pathTable().LoadFilePath);
    if (!chooseFile())
        return 0;
    const common::FileDialogParams& p = common::fileDialogParams();
    // Cuts at the last dot, so "house.v2.jpg" gives "HOUSE.V2"; without a dot the whole title is
    // kept. The next proposal passes through beforeFirstDot and shows "HOUSE".
    const std::string title = platform::text::toUpperAscii(p.FileTitle.substr(0, p.FileTitle.rfind('.')));
    common::pathTable().LoadFileTitle = title;
    common::pathTable().ExportFile = p.FullPath;
    pair.FileName = title;
    pair.Folder = p.Folder;
    QCoreApplication::processEvents();
    return -1;
}

// Returns 0 when there is no output or the dialog for a previewed page was cancelled, otherwise
// -1. The format counts only where the picture goes to ExportFile or to the ordinary save dialog;
// the other branches settle it themselves.
int16_t graphicsExport(int16_t format)
{
    results::ViewerState& state = results::viewerState();
    if (state.OutputState == results::kOutputNone)
        return 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool toExportFile = false;
    switch (state.OutputState) {
    case results::kOutputReportWithText:
        // The state is rewritten to the plain picture state and stays so after the call, so this
        // flag has to remember that the picture goes to ExportFile without a dialog.
        toExportFile = true;
        state.OutputState = results::kOutputReportPicture;
        [[fallthrough]];
    case results::kOutputReportPicture: BuildExportReportPage(); break;
    // The previewed report exists already, so nothing is built; only its page origin is moved to
    // the corner.
    case results::kOutputPreviewPicture: GkRptSetPageOrg(reportPage().CurrentReport, 0, 0); break;
    case results::kOutputDiagramWithText:
        toExportFile = true;
        state.OutputState = results::kOutputDiagramPicture;
        BuildViewsExportPage();
        break;
    case results::kOutputCustomOne:
    case results::kOutputCustomTwo:
        // Custom reports draw, save and delete their own pages. Leaving here skips the common
        // exit, so the wait cursor is restored first.
        MakeCustomReportPictures();
        QApplication::restoreOverrideCursor();
        return -1;
    default: BuildViewsExportPage(); break;
    }
    const bool previewPage = state.OutputState == results::kOutputPreviewPicture;
    if (!previewPage)
        fitDisplayToPage();
    renderCurrentPage(previewPage ? PreviewPage() : 1);

    int16_t result = -1;
    PublishJob& job = publishJob();
    // The publishing job is asked first and web mail second, ahead of the dialogs, so neither of
    // them stops at a file dialog. Both write format 8, JPEG, at 24 bits; only the job takes the
    // outcome back, as 0 or -1 in SaveFailed.
    if (job.PageMode != 0) {
        const bool saved = SavePicture(bitmap(), common::pathTable().TempFolder + "wppmvg.jpg", 8, true);
        job.SaveFailed = saved ? 0 : -1;
    } else if (webMailExport().ToSetFile != 0) {
        SavePicture(bitmap(), webMailExport().PicturePath, 8, true);
    } else if (previewPage) {
        result = SavePreviewPageWithDialog();
    } else if (toExportFile) {
        SavePictureToExportFile(format);
    } else {
        SavePictureWithDialog(format);
    }
    // Only a report built above is deleted; the previewed one is still in use by the preview.
    if (!previewPage)
        dropExportReport();
    QApplication::restoreOverrideCursor();
    return result;
}

// ExportFile must hold the target path beforehand, as ChooseDiagramJpegFile leaves it.
void ExportDiagramJpeg(int16_t picture, int16_t viewMode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BuildPictureExportPage(picture, viewMode);
    fitDisplayToPage();
    renderCurrentPage(1);
    SavePicture(bitmap(), common::pathTable().ExportFile, 8, true);
    dropExportReport();
    QApplication::restoreOverrideCursor();
}

void ExportContainerReportJpegs(const std::string& path, std::vector<std::string>& names, int16_t fullPath)
{
    std::string folder, fileName;
    common::SplitPath(path, folder, fileName);
    // Drops the last four characters as the extension: "plan.jpg" gives "plan", and container 2 is
    // then saved as "plan #2.jpg". A name shorter than four characters leaves an empty base.
    const std::string base = fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0);
    results::ViewerState& state = results::viewerState();
    // Sized before the run, so each container can fill its own slot by number; a negative count
    // gives an empty list.
    names.assign(std::max<int16_t>(state.ContainerCount, 0), {});
    {
        FullOrderRun run;
        run.forEachContainer([&](int16_t i) {
            state.OutputState = results::kOutputContainerRun;
            BuildExportReportPage();
            fitDisplayToPage();
            renderCurrentPage(1);
            const std::string picture = folder + base + " #" + std::to_string(i) + ".jpg";
            common::pathTable().ExportFile = picture;
            // Unlike ExportDiagramJpeg, this save follows the 256-colour setting, because
            // fixedJpeg is not passed.
            SavePictureToExportFile(8);
            names[i - 1] = fullPath == -1 ? picture : common::FileNamePart(picture);
        });
    }
    dropExportReport();
    state.OutputState = results::kOutputNone;
}

namespace {

std::vector<QImage>& customPictures()
{
    static std::vector<QImage> pictures;
    return pictures;
}

} // namespace

const std::vector<QImage>& CustomReportPictures()
{
    return customPictures();
}

void MakeCustomReportPictures()
{
    customPictures().clear();
    LoadPageSettings(2);
    const TemplateRecord& t = templateRecord();
    ReportPage& page = reportPage();
    page.ReportPageWidth = templatePageUnits(t.Width);
    page.ReportPageHeight = templatePageUnits(t.Height);
    // Reports are found by their key, so one left under this key is deleted before the new one
    // takes it. The context below is treated the same way.
    const GkHandle load = common::currentLoad();
    if (const GkHandle old = GkLoadFindReportByString(load, "nqReportExport", common::PropKey))
        GkLoadDeleteReport(old);
    page.CurrentReport = GkLoadNewReport(load);
    GkSetString(page.CurrentReport, common::PropKey, "nqReportExport");
    GkRptAddFont(page.CurrentReport, 8, 16, 400, "Courier New");
    startTemplatePage(1);

    const GkHandle outer = results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
    if (const GkHandle old = GkLoadFindContextByString(load, "nqConTextCR", common::PropKey))
        GkLoadDeleteContext(old);
    const GkHandle context = common::NewDiagramContext(outer, "nqConTextCR", 2950, 2570, 5, 5);
    const bool twoPictures = t.ReportType == 1;
    const int32_t recordedId = common::cQueryObject::RecordedDiagramId(outer);
    const int16_t kinds[2] = {t.ViewKind1, t.ViewKind2};
    const int16_t format = t.PictureType == 1 ? platform::image::kJpeg : platform::image::kPcx;
    const char* extension = format == platform::image::kJpeg ? ".jpg" : ".pcx";
    for (int k = 1; k <= (twoPictures ? 2 : 1); ++k) {
        if (k == 2)
            startTemplatePage(2);
        // A template with one picture counts as kind 1, which gives label index 0 below, and
        // leaves the orientation and faces alone.
        const int16_t kind = twoPictures ? kinds[k - 1] : 1;
        if (twoPictures) {
            // Kind 3 sets orientation 2 and shows faces B, C and F. A kind outside 1..4 keeps the
            // faces as they were. These settings and the labels must be in place before
            // GkRptDrawLoad draws the context.
            GkSetShort(context, common::PropViewOrientation, static_cast<int16_t>(kind - 1));
            if (kind >= 1 && kind <= 4)
                setFaces(outer, kKindFaces[kind]);
        }
        results::SetDiagramDimensionLabels(context, outer, recordedId, static_cast<int16_t>(kind - 1), "11111");
        TellPictureContextObserver(context);
        GkRptDrawLoad(page.CurrentReport, context, 5, 5, page.ReportPageWidth - 10, page.ReportPageHeight - 10);
        renderCurrentPage(k);
        // QImage shares its data until one side changes, so this copy is cheap. Drawing the next
        // page assigns a new image to the bitmap and leaves the stored one intact.
        customPictures().push_back(bitmap());
        // One picture is saved as norqword, two as norqword1 and norqword2.
        const std::string name = twoPictures ? "norqword" + std::to_string(k) : "norqword";
        common::pathTable().ExportFile = common::pathTable().TempFolder + name + extension;
        SavePictureToExportFile(format);
    }
    // Both pages are drawn from the same context, so it is deleted only after the loop.
    GkLoadDeleteContext(context);
    dropExportReport();
    // The loop changed the faces of the container diagram itself. They are set to a fixed D, E and
    // F here, not to their values before the call.
    if (twoPictures) {
        GkSetShort(outer, common::PropHideContent, 1);
        setFaces(outer, {0, 0, 0, 1, 1, 1});
    }
}

} // namespace reports
