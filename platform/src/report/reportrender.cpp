/*
 * Paints a document's primitives to an image, a PDF, a printer or the clipboard. The page outputs
 * all go through paintPage, which scales the painter so that primitives keep their twip
 * coordinates; the outputs differ in the scale they pass. Page indexes start at zero, while a
 * printer's page range starts at one. The clipboard gets all pages stacked in one image.
 */
#include "platform/reportrender.h"

#include "platform/files.h"
#include "platform/reportfonts.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

void paintPrimitive(QPainter& painter, const Primitive& p)
{
    switch (p.kind) {
    case Primitive::Kind::Text:
        painter.setFont(twipsFont(p.style));
        painter.setPen(p.style.colour);
        // The text is already broken into lines, so it is drawn as a single line from the top of
        // its rectangle.
        painter.drawText(QRectF(p.rect), static_cast<int>(p.align | Qt::AlignTop | Qt::TextSingleLine), p.text);
        break;
    case Primitive::Kind::Line:
        painter.setPen(QPen(p.pen, p.penWidth));
        painter.drawLine(p.from, p.to);
        break;
    case Primitive::Kind::Rect:
        // An invalid colour stands for no outline here, and for no fill in the next line.
        painter.setPen(p.pen.isValid() ? QPen(p.pen, p.penWidth) : QPen(Qt::NoPen));
        painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(p.rect);
        painter.setBrush(Qt::NoBrush);
        break;
    case Primitive::Kind::Image: painter.drawImage(QRectF(p.rect), p.image); break;
    // A mark stays in the list but leaves nothing on the page.
    case Primitive::Kind::Mark: break;
    }
}

// Letter is passed by its standard id; other sizes are given in inches, so 12240 twips become 8.5.
QPageSize pageSizeOf(const Document& doc)
{
    if (doc.pageSize == QSize(kLetterWidth, kLetterHeight))
        return QPageSize(QPageSize::Letter);
    return QPageSize(QSizeF(doc.pageSize.width() / double(kTwipsPerInch), doc.pageSize.height() / double(kTwipsPerInch)),
        QPageSize::Inch);
}

} // namespace

// Draws one page with the painter's origin at the paper's corner. An index out of range draws
// nothing.
void paintPage(QPainter& painter, const Document& doc, int pageIndex, double devicePerTwip)
{
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return;
    // Saving and restoring keeps the scale from multiplying up when one painter draws several
    // pages.
    painter.save();
    painter.scale(devicePerTwip, devicePerTwip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(QPoint(0, 0), doc.pageSize), Qt::white);
    // List order is drawing order, so later items cover earlier ones.
    for (const Primitive& p : doc.pages[static_cast<std::size_t>(pageIndex)].items)
        paintPrimitive(painter, p);
    painter.restore();
}

// At 96 dpi a page 12240 twips wide becomes 12240 * 96 / 1440 = 816 pixels. An index out of range
// gives a blank white page.
QImage pageImage(const Document& doc, int pageIndex, int dpi)
{
    const double scale = dpi / double(kTwipsPerInch);
    const QSize size(static_cast<int>(std::lround(doc.pageSize.width() * scale)),
        static_cast<int>(std::lround(doc.pageSize.height() * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, pageIndex, scale);
    return image;
}

QImage stackedPages(const Document& doc, int dpi)
{
    // The null image tells copyToClipboard that there is nothing to copy.
    if (doc.pageCount() == 0)
        return {};
    const QImage first = pageImage(doc, 0, dpi);
    QImage all(first.width(), first.height() * doc.pageCount(), QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter painter(&all);
    // The pages share one size, so the first page's height is the step between them; that page is
    // reused, not rendered twice.
    for (int i = 0; i < doc.pageCount(); ++i)
        painter.drawImage(0, i * first.height(), i == 0 ? first : pageImage(doc, i, dpi));
    return all;
}

// Builds the whole PDF in memory and writes the file last, so a painting failure leaves the path
// untouched. An empty document counts as a failure.
bool writePdf(const Document& doc, const QString& path, const QString& title, const QString& creator)
{
    if (doc.pageCount() == 0)
        return false;
    QByteArray bytes;
    {
        // The inner block destroys painter, writer and buffer before bytes is read below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        // No margins, because the document's coordinates already cover the full sheet.
        writer.setPageLayout(QPageLayout(pageSizeOf(doc), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(creator.isEmpty() ? QGuiApplication::applicationName() : creator);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        for (int i = 0; i < doc.pageCount(); ++i) {
            // The writer starts on its first page, so a new one is needed just between pages.
            if (i > 0)
                writer.newPage();
            // This 1200 must match the resolution set above.
            paintPage(painter, doc, i, 1200.0 / kTwipsPerInch);
        }
        if (!painter.end())
            return false;
    }
    return files::writeAtomic(QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// An empty document counts as success here, unlike in writePdf.
bool printDocument(const Document& doc, QPrinter& printer)
{
    if (doc.pageCount() == 0)
        return true;
    // Full page mode and paper size are set before the painter begins, so the first page already
    // uses them.
    printer.setFullPage(true);
    printer.setPageSize(pageSizeOf(doc));
    // Zero means that no range was chosen. With three pages, a range of 2 to 9 prints pages 2 and
    // 3.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), doc.pageCount()) : doc.pageCount();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / double(kTwipsPerInch);
    for (int page = from; page <= to; ++page) {
        if (page > from)
            printer.newPage();
        paintPage(painter, doc, page - 1, scale);
    }
    return painter.end();
}

// Returns false and leaves the clipboard alone when there are no pages.
bool copyToClipboard(const Document& doc)
{
    const QImage image = stackedPages(doc);
    if (image.isNull())
        return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

} // namespace platform::report
