/*
 * Turns report pages into a PDF that holds one JPEG picture a page. WritePagePicturePdf takes the
 * sheet size from the current printer, and addPages draws each page through the kernel and passes
 * the bitmap to another thread for encoding. The encoded pictures are collected in page order,
 * placed on the sheet and written out only when every one of them has content. Drawing stays on
 * the calling thread, and the ring of bitmaps is what it shares with the encoders.
 */
#include "reports/pagepicturepdf.h"

#include "reports/pagesettings.h"

#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/printer.h>
#include <common/qttext.h>
#include <platform/files.h>
#include <platform/imagewriter.h>
#include <platform/picturepdf.h>
#include <scenecore_qt/qtpainter.h>

#include <QImage>
#include <QPrinter>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>

namespace reports {

namespace {

constexpr double kLetterWidth = 612; // points
constexpr double kLetterHeight = 792;
// A picture 720 pixels wide comes to 720 * 0.85 = 612 points, the full width of a Letter sheet.
constexpr double kPictureScale = 0.85; // points a pixel on a Letter sheet
constexpr double kCorner = 1; // points
constexpr int kDotsPerMetre = 3937; // 100 an inch: one pixel a page unit
constexpr int kJpegQualityFactor = 2;

// The page drawn on white into picture, which is reused from page to page. The
// kernel draws on this thread only.
void renderPage(GkHandle report, const PdfPage& page, QImage& picture)
{
    // QPainter cannot paint on an empty image, so a page without extent still gets one pixel.
    const QSize size(std::max<int>(page.width, 1), std::max<int>(page.height, 1));
    if (picture.size() != size) {
        picture = QImage(size, QImage::Format_RGB32);
        picture.setDotsPerMeterX(kDotsPerMetre);
        picture.setDotsPerMeterY(kDotsPerMetre);
    }
    picture.fill(Qt::white);
    GkRptSetDisplayRect(report, 0, 0, page.width, page.height);
    GkRptSetZoom(report, 0);
    gk::QtPainter painter(picture);
    const GkDevice device = gk::attachDevice(painter);
    GkRptOnPreview(report, device, page.index);
    GkDeviceDetach(device);
}

platform::pdf::JpegPicture encoded(const QImage& picture, int bits)
{
    return {platform::image::encodeJpeg(picture, bits, kJpegQualityFactor), picture.width(), picture.height(),
            bits == 8};
}

// Draws the pages in order on this thread and encodes them on others: while the
// kernel draws a page, the pages before it are being encoded. Each picture in
// the ring is drawn again only once its encoding has been collected.
bool addPages(platform::pdf::PicturePdf& pdf, GkHandle report, const std::vector<PdfPage>& pages, const QSizeF& sheet)
{
    const int bits = Read256Colours() == 1 ? 8 : 24;
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<QImage> ring(2 * workers);
    // Declared after ring so that it is destroyed first: a future from std::async waits for its
    // task, so no encoder outlives the bitmap it reads.
    std::deque<std::future<platform::pdf::JpegPicture>> pending;
    bool complete = true;
    // Takes the oldest encoding, waiting for it if need be, so the pages reach the PDF in order.
    // An empty result marks the run incomplete, but the remaining pages are still worked through.
    const auto collect = [&] {
        platform::pdf::JpegPicture picture = pending.front().get();
        pending.pop_front();
        complete = complete && !picture.bytes.empty();
        pdf.addPage(picture, PagePicturePlace(sheet, QSize(picture.width, picture.height)));
    };
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // With 4 workers the ring holds 8 pictures. Page index 8 would reuse slot 0, which belongs
        // to the oldest pending encoding until that is collected.
        if (pending.size() == ring.size())
            collect();
        QImage& picture = ring[k % ring.size()];
        renderPage(report, pages[k], picture);
        pending.push_back(std::async(std::launch::async, [&picture, bits] { return encoded(picture, bits); }));
    }
    while (!pending.empty())
        collect();
    return complete;
}

} // namespace

const char* const kProgramWebAddress = "https://www.cargovane.example";

PdfDocumentInfo ReportPdfInfo(const QString& title)
{
    const std::string program = common::GetPhrase(48);
    const std::string version = program + " " + common::GetPhrase(1245);
    return {title, common::QtText(program), common::QtText(version + " (" + kProgramWebAddress + ")"),
            common::QtText(version)};
}

QString AnalysisPdfTitle()
{
    const std::string& name = common::pathTable().LoadFileTitle;
    return common::QtText(name.empty() ? common::GetPhrase(3712) : name);
}

QPageSize PagePictureSheet()
{
    return common::currentPrinter().pageLayout().pageSize();
}

QRectF PagePicturePlace(const QSizeF& sheetPoints, const QSize& picture)
{
    // A sheet smaller than Letter shrinks the picture; a larger one does not enlarge it. A4 at 595
    // by 842 points gives 595 / 612 = 0.972, hence a scale of about 0.826.
    const double shrink =
        std::min({1.0, sheetPoints.width() / kLetterWidth, sheetPoints.height() / kLetterHeight});
    const double scale = kPictureScale * shrink;
    return QRectF(kCorner, kCorner, picture.width() * scale, picture.height() * scale);
}

bool WritePagePicturePdf(const std::string& path, GkHandle report, const std::vector<PdfPage>& pages,
                         const PdfDocumentInfo& info, std::string* error)
{
    const QSizeF sheet = PagePictureSheet().size(QPageSize::Point);
    platform::pdf::PicturePdf pdf(sheet, info);
    if (!addPages(pdf, report, pages, sheet)) {
        if (error)
            *error = "A page could not be encoded as JPEG";
        return false;
    }
    return platform::files::writeAtomic(path, pdf.bytes(), error);
}

} // namespace reports
