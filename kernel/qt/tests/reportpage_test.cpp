// Report pages on real Qt devices: a preview picture, a printed picture at
// 100 dpi, which must match it, the zoomed preview, and a page printed to PDF
// through QPrinter. The QGuiApplication is the one this test program sets up
// for all its tests.

#include "scenecore_qt/qtpainter.h"

#include "goldenlook.h"
#include "scenefixtures.h"

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Builds one report page through the flat kernel API, draws it on Qt devices and checks single
// pixels and the bounds of dark ink against positions worked out by hand. The fixture makes a
// file, a load, a report and the page's items, and its preview helper draws the page into a 96 dpi
// picture. The print tests attach their own painter to a picture or a QPrinter instead. Each
// drawing follows the same order: make the painter, attach it as a device, render, detach. The
// print tests also end the painter's scope before they read the result.
constexpr QRgb kBack = qRgb(255, 255, 250);

QImage picture(int w, int h, double dpi = 96)
{
    // Qt keeps resolution in dots per metre, so 96 dpi becomes 96 / 0.0254 = 3779.5, rounded to
    // 3780, and 100 dpi becomes 3937.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The darkest-pixel bounds of whatever is not white or the back colour.
QRect inkBounds(const QImage& image, QRect area)
{
    // A null QRect united with another gives the other, so the first dark pixel sets the bounds
    // and an area without ink returns an empty rectangle. The threshold is on grey: pure red has
    // qGray 87 and counts as ink, yellow has 215 and does not.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A page of the classic report's kinds: a label in font 0, an annotation with
// its leader, a table box, a line and a picture of a box, with margins of 50
// and 30.
class ReportOnQt : public ::testing::Test {
protected:
    // The page must be made current before the first item, because items go to the report's
    // current page.
    void SetUp() override
    {
        m_file = GkNewFile();
        m_report = GkLoadNewReport(GkFileNewLoad(m_file));
        GkRptAddFont(m_report, 8, 16, 400, "Courier New");
        GkRptSetPageNo(m_report, 1);
        GkRptSetPageSize(m_report, 750, 900);
        GkRptSetMargins(m_report, 50, 30);
        // With the margins added, the label starts at 100 + 50 = 150 and 200 + 30 = 230, in the
        // font added first, index 0.
        GkRptDrawText(m_report, "Page #1", 0, 0, 100, 200, 400, 16);
        // Colours hold red in the lowest byte, so 0xFAFFFF is kBack and 0xFF is pure red. With the
        // margins the box covers 350 to 500 across and 430 to 470 down.
        GkRptDrawAnno(m_report, "Fragile", 16, "Arial", 14, -1, 300, 400, 150, 40, 0xFAFFFF, 0, 0xFF, 375, 520);
        GkRptDrawRect(m_report, " 1", 0, 0, 7, 600, 34, 18, 0x00FFFF, 0, 0);
        GkRptDrawLine(m_report, 4, 700, 600, 0);
        GkHandle load = GkFileGetLoad(m_file, 0);
        GkHandle box = GkLoadNewBoxOuter(load);
        GkSetDouble(box, 1001, 1200), GkSetDouble(box, 1002, 800), GkSetDouble(box, 1003, 1000);
        // With the margins the picture covers 500 to 750 across and 50 to 200 down, the area the
        // preview test searches.
        GkRptDrawLoad(m_report, gk::test::contextFor(load, box, 1, 0, 750, 900), 450, 20, 250, 150);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    // The zoom is an offset from 100 %, so 0 shows the page at full size and -40 at 60 %.
    QImage preview(int zoom)
    {
        QImage image = picture(750, 900);
        GkRptSetDisplayRect(m_report, 0, 0, 750, 900);
        GkRptSetZoom(m_report, zoom);
        gk::QtPainter painter(image);
        GkDevice device = gk::attachDevice(painter);
        EXPECT_EQ(GkRptOnPreview(m_report, device, 1), GK_OK);
        GkDeviceDetach(device);
        return image;
    }

    GkHandle m_file = 0, m_report = 0;
};

// A page with a picture of a loaded container keeps its look off the edges.
TEST_F(ReportOnQt, PageWithAPictureOfALoadKeepsItsLookOffTheEdges)
{
    GkHandle load = GkFileGetLoad(m_file, 0);
    auto packed = gk::test::packContainer(load, 2000, 20, 5);
    GkRptDrawLoad(m_report, gk::test::contextFor(load, packed.container, 1, 0, 750, 900), 60, 640, 640, 240);

    expectLookOffEdges(preview(0), "look-report-page");
}

TEST_F(ReportOnQt, PreviewPutsATextAtItsPagePositionPlusTheMargins)
{
    QImage image = preview(0);
    if (const char* shots = std::getenv("SCREENSHOT_DIR"))
        image.save(QString::fromLocal8Bit(shots) + "/report-preview.png");

    QRect label = inkBounds(image, {140, 220, 300, 40});
    ASSERT_FALSE(label.isEmpty());
    EXPECT_NEAR(label.left(), 150, 2);
    EXPECT_GE(label.top(), 230);
    EXPECT_LE(label.bottom(), 246);
    EXPECT_NEAR(label.width(), 7 * 8, 8) << "seven characters of 8 units";
    EXPECT_EQ(image.pixel(400, 450), kBack) << "inside the annotation";
    EXPECT_FALSE(inkBounds(image, {500, 50, 250, 150}).isEmpty()) << "the box's picture";
    EXPECT_TRUE(inkBounds(image, {0, 0, 750, 45}).isEmpty()) << "nothing above the picture's rectangle";
    // x = 350 is the annotation's left edge, 300 + 50. Asking for red well above blue, not for
    // exact red, leaves room for a blended edge.
    QRgb frame = image.pixel(350, 450);
    EXPECT_GT(qRed(frame) - qBlue(frame), 100) << "its frame in the line colour";
}

TEST_F(ReportOnQt, ZoomMinusFortyShowsThePageAtSixtyPercent)
{
    QImage image = preview(-40);

    // The label's place shrinks with the page: 150 * 0.6 = 90 and 230 * 0.6 = 138.
    QRect label = inkBounds(image, {80, 125, 200, 30});
    ASSERT_FALSE(label.isEmpty());
    EXPECT_NEAR(label.left(), 90, 2);
    EXPECT_NEAR(label.width(), 0.6 * 7 * 8, 6);
    EXPECT_EQ(image.pixel(int(0.6 * 400), int(0.6 * 450)), kBack);
    // At 60 % this pixel shows page point (667, 750), where the page has no item.
    EXPECT_EQ(image.pixel(400, 450), qRgb(255, 255, 255)) << "nothing where the page was at 100 %";
}

TEST_F(ReportOnQt, PrintingAtAHundredDotsAnInchMatchesThePreview)
{
    QImage shown = preview(0);
    // At 100 dpi one page unit is one dot, so the picture has the preview's pixel size and the ink
    // bounds can be compared exactly.
    QImage printed = picture(750, 900, 100);
    {
        gk::QtPainter painter(printed);
        GkDevice device = gk::attachDevice(painter);
        ASSERT_EQ(GkRptOnPrint(m_report, device, 1, 0), GK_OK);
        GkDeviceDetach(device);
    }

    EXPECT_EQ(inkBounds(printed, printed.rect()), inkBounds(shown, shown.rect()));
    EXPECT_EQ(printed.pixel(400, 450), kBack);
}

TEST_F(ReportOnQt, FastPrintShowsTheSameItemsThroughItsHalfSizeImage)
{
    // 200 dpi gives two dots a page unit, so the label is expected at 2 * 150 = 300 and the
    // annotation's inside at (800, 900).
    QImage printed = picture(1500, 1800, 200);
    {
        gk::QtPainter painter(printed);
        GkDevice device = gk::attachDevice(painter);
        ASSERT_EQ(GkRptOnPrint(m_report, device, 1, 2), GK_OK);
        GkDeviceDetach(device);
    }

    QRect label = inkBounds(printed, {280, 440, 600, 80});
    EXPECT_NEAR(label.left(), 300, 4);
    EXPECT_EQ(printed.pixel(800, 900), kBack);
}

TEST_F(ReportOnQt, APagePrintedToPdfThroughQPrinterIsOnePage)
{
    QTemporaryDir dir;
    QString path = dir.path() + "/page.pdf";
    {
        QPrinter printer(QPrinter::HighResolution);
        // Format and file name are set before the painter is made, since QPrinter does not let
        // them change while it is printing.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        gk::QtPainter painter(printer);
        GkDevice device = gk::attachDevice(painter);
        ASSERT_EQ(GkRptOnPrint(m_report, device, 1, 0), GK_OK);
        GkDeviceDetach(device);
    }

    // The scope above has ended the painter and the printer, so the PDF is complete on disk before
    // it is read.
    std::ifstream in(path.toStdString(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
    if (const char* shots = std::getenv("SCREENSHOT_DIR")) {
        QString kept = QString::fromLocal8Bit(shots) + "/report-page.pdf";
        // QFile::copy does not overwrite, so a copy kept from an earlier run has to go first.
        QFile::remove(kept);
        QFile::copy(path, kept);
    }
}

} // namespace
