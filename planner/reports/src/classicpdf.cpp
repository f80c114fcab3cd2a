/*
 * Turns the classic report into a PDF by way of pictures. The pages of one container, or of the
 * full order, are first built in the shared report; each is then rendered to a temporary picture
 * and painted on a Letter page. Building and drawing meet in the viewer state and the report page,
 * so the height table must be sized before the build, and the build must end before drawing
 * starts. The PDF grows under a partial name and is renamed to the wanted path once the painter
 * has finished.
 */
#include "reports/classicpdf.h"

#include "reports/classicprint.h"
#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/fullorderrun.h"
#include "reports/pictureexport.h"
#include "reports/reportpage.h"

#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <common/qttext.h>
#include <platform/text.h>
#include <results/viewerstate.h>

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace reports {

const char* const kProgramWebAddress = "https://www.cargovane.example";

namespace {

constexpr double kScale = 0.85;
constexpr int kResolution = 1200;

// The temporary picture: the time of day as a whole number and the user id, in
// the user's private temporary folder.
std::string temporaryPicture()
{
    const QTime now = QTime::currentTime();
    // Noon gives 0.5 and so the number 5000000000. One millisecond moves the number by about 116,
    // so two different milliseconds of a day never share a name.
    const double dayFraction = now.msecsSinceStartOfDay() / 86400000.0;
    const auto number = static_cast<long long>(dayFraction * 1e10);
    const common::PathTable& paths = common::pathTable();
    return paths.TempFolder + std::to_string(number) + platform::text::trim(paths.UserId) + ".jpg";
}

// Removes a file when the export ends, however it ends.
class RemovedFile {
public:
    explicit RemovedFile(std::string path) : m_path(std::move(path)) {}
    ~RemovedFile()
    {
        // With the error code overload a missing or locked file raises no exception, which must
        // not leave a destructor.
        std::error_code error;
        std::filesystem::remove(m_path, error);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

QString xmlEscaped(const std::string& text)
{
    // Titles and names go in as element content, where a bare & or < would break the XML.
    return QString::fromStdString(text).toHtmlEscaped();
}

// Author and producer, which the document information of QPdfWriter cannot take.
QByteArray xmpMetadata(const std::string& title, const std::string& author, const std::string& creator,
                       const std::string& producer)
{
    // One arg call fills all four places in a single pass, so a title that itself contains %2 is
    // kept as it is.
    const QString xmp =
        QString("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
                " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
                "<pdf:Producer>%4</pdf:Producer>\n"
                "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
            .arg(xmlEscaped(title), xmlEscaped(author), xmlEscaped(creator), xmlEscaped(producer));
    return xmp.toUtf8();
}

void buildPages(int16_t scope, int16_t perContainer)
{
    results::ViewerState& state = results::viewerState();
    if (scope == 2) {
        // The run object lives just for the loop and is gone before any page is drawn.
        FullOrderRun run;
        run.forEachContainer([&](int16_t i) {
            state.OutputState = results::kOutputContainerRun;
            // The argument is the container's first page number: with 3 pages per container,
            // container 2 starts at 3 * (2 - 1) + 1 = 4.
            BuildExportReportPages(static_cast<int16_t>(perContainer * (i - 1) + 1));
        });
        return;
    }
    // A single container is built as number 1 of the order; the index goes back to 0 straight
    // after.
    state.FullOrderIndex = 1;
    state.OutputState = results::kOutputContainerRun;
    BuildExportReportPages(1);
    state.FullOrderIndex = 0;
}

// Draws every page; false when the painter could not open the file.
bool drawPages(QPdfWriter& writer, int containers, const std::string& picture)
{
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    results::ViewerState& state = results::viewerState();
    ReportPage& page = reportPage();
    const int pages = state.ExportPagesPerContainer * containers;
    // This is 0.85 * 1200 / 100 = 10.2 device units, so a picture 800 pixels wide takes 8160
    // units, or 6.8 inches.
    const double pixel = kScale * kResolution / 100.0; // one picture pixel on the page
    const double corner = kResolution / 72.0; // one point
    for (int k = 1; k <= pages; ++k) {
        // Heights are indexed by page number from 1. A page beyond the table keeps the height of
        // the page before.
        if (static_cast<std::size_t>(k) < state.ExportPageHeights.size())
            page.ReportPageHeight = state.ExportPageHeights[k];
        // The rectangle is set anew for each page, before rendering, because the height can differ
        // from page to page.
        GkRptSetDisplayRect(page.CurrentReport, 0, 0, page.ReportPageWidth, page.ReportPageHeight);
        GkRptSetZoom(page.CurrentReport, 0);
        // The same file is overwritten for each page, so it has to be read back and drawn before
        // the next round.
        SavePicture(RenderReportPage(page.CurrentReport, k), picture, 8);
        // The writer already has its first page open when painting begins; a new page there would
        // leave a blank sheet in front.
        if (k > 1)
            writer.newPage();
        const QImage image(QString::fromStdString(picture));
        painter.drawImage(QRectF(corner, corner, image.width() * pixel, image.height() * pixel), image);
    }
    return painter.end();
}

} // namespace

bool ExportClassicReportPdf(const std::string& path, int16_t scope)
{
    ResultsWindowBusy busy;
    results::ViewerState& state = results::viewerState();
    const int16_t perContainer = CalcPageCount(kExportBlock, 2);
    const int containers = scope == 2 ? state.ContainerCount : 1;
    // Slot 0 stays unused, hence the extra one: 3 pages for each of 2 containers need 7 slots.
    state.ExportPageHeights.assign(static_cast<std::size_t>(perContainer * containers + 1), 0);
    buildPages(scope, perContainer);

    const RemovedFile picture(temporaryPicture());
    common::pathTable().ExportFile = picture.path();
    // The process id keeps two running programs from writing the same partial file. It lies beside
    // the target, so the rename stays within one folder.
    const std::string partial = path + ".~" + std::to_string(::getpid());
    bool written = false;
    {
        QPdfWriter writer(QString::fromStdString(partial));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // With no margins the painter's origin is the corner of the paper; drawPages adds its own
        // offset of one point.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kResolution);
        const std::string program = common::GetPhrase(48);
        const std::string creator =
            program + " " + common::GetPhrase(1245) + " (" + kProgramWebAddress + ")";
        writer.setTitle(common::PhraseText(3712));
        writer.setCreator(common::QtText(creator));
        writer.setDocumentXmpMetadata(
            xmpMetadata(common::GetPhrase(3712), program, creator, program + " " + common::GetPhrase(1245)));
        written = drawPages(writer, containers, picture.path());
    }
    std::error_code error;
    // A file already at the path is left alone until the new one is complete.
    if (written)
        std::filesystem::rename(partial, path, error);
    if (!written || error) {
        std::filesystem::remove(partial, error);
        common::ShowRunTimeError(75, "Path/File access error: " + path);
    }
    // The pages are rendered from this report, so it can go only after drawing. The handle is
    // cleared with it, after a failed export too.
    GkLoadDeleteReport(reportPage().CurrentReport);
    reportPage().CurrentReport = 0;
    state.OutputState = results::kOutputNone;
    return written && !error;
}

} // namespace reports
