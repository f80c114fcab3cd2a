// A PDF of JPEG pages as poppler reads it: its pages, its information in any
// script, each picture stored as it was given and drawn where it was placed.
#include "platform/picturepdf.h"
#include "platform/imagewriter.h"

#include <testsupport/scratchfolder.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::pdf::JpegPicture;
using platform::pdf::PicturePdf;

// Returns only what the program writes to standard output. A program that cannot be started gives
// an empty string, so the checks on its text fail rather than this helper.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A white picture with a black square in its top left quarter.
JpegPicture squarePicture(int bits)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is encoded.
    QPainter(&image).fillRect(QRect(0, 0, 50, 50), Qt::black);
    // The flag that marks a picture as grey must agree with the depth it was encoded with, so both
    // come from bits.
    return {platform::image::encodeJpeg(image, bits, 2), image.width(), image.height(), bits == 8};
}

TEST(PicturePdf, PopplerReadsItsPagesInformationAndPicturesWhereTheyWerePlaced)
{
    const testsupport::ScratchFolder scratch("cv-picturepdf");
    const QString path = QString::fromStdString((scratch.path() / "two.pdf").string());
    const JpegPicture colour = squarePicture(24), grey = squarePicture(8);
    // The title holds umlauts and an en dash, which lies outside Latin-1, to show that such text
    // survives. The page is 612 by 792 points, 8.5 by 11 inches.
    PicturePdf pdf(QSizeF(612, 792), {QString::fromUtf8("Ladeplan Größe – 2"), "Author", "Creator", "Producer"});
    // Placed at 200 by 100 points, the picture's size in pixels, so at 72 dpi one picture pixel
    // covers one page pixel.
    pdf.addPage(colour, QRectF(100, 200, 200, 100));
    pdf.addPage(grey, QRectF(0, 0, 612, 306));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(pdf.bytes()));
    // Closed before the tools run, since they are separate processes and see only what has been
    // written out.
    file.close();

    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromUtf8("Ladeplan Größe – 2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info.toStdString();
    const QString list = run("pdfimages", {"-list", path});
    // The columns matched are page, picture number, kind, width, height, colour, components, bits
    // per component and encoding.
    EXPECT_TRUE(list.contains(QRegularExpression("1\\s+0\\s+image\\s+200\\s+100\\s+rgb\\s+3\\s+8\\s+jpeg")))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QRegularExpression("2\\s+1\\s+image\\s+200\\s+100\\s+gray\\s+1\\s+8\\s+jpeg")));
    const QString stem = QString::fromStdString((scratch.path() / "picture").string());
    // With -j the JPEG data is written out as it lies in the PDF, which makes the byte comparison
    // below possible.
    run("pdfimages", {"-j", path, stem});
    QFile stored(stem + "-000.jpg");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.readAll().toStdString() == colour.bytes) << "stored as given";

    // 72 dpi gives one pixel per point, so the pixel positions below are page positions counted
    // from the top left. -singlefile keeps the page number out of the file name.
    run("pdftoppm", {"-r", "72", "-f", "1", "-l", "1", "-png", "-singlefile", path, stem + "-page"});
    const QImage page(stem + "-page.png");
    ASSERT_EQ(page.size(), QSize(612, 792));
    // The picture covers 100 to 300 across and 200 to 300 down, its square the first 50 of each.
    // (110, 210) is inside the square and (200, 280) below it; the limits are loose because JPEG
    // blurs edges.
    EXPECT_LT(qGray(page.pixel(110, 210)), 60) << "the square at the picture's top left";
    EXPECT_GT(qGray(page.pixel(90, 210)), 200) << "paper left of the picture";
    EXPECT_GT(qGray(page.pixel(200, 280)), 200) << "paper inside the picture, below the square";
}

} // namespace
