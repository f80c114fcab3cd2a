// The fixture's export page painted as a picture, the way the picture exports
// render it: compared with a stored picture within a small tolerance, and
// written to SCREENSHOT_DIR for a person to look at.
#include "reports/exportpage.h"
#include "reports/reportpage.h"

#include "classicfixture.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>
#include <scenecore_qt/qtpainter.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using reports_testkit::sourceDir;
using reports_tests::giveRealSizes;

class ExportPicture : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Tests join folder and file names by plain concatenation, so the folder is given with its
        // closing slash.
        common::pathTable().ImagesFolder = programFolder() + "images/";
        results::viewerState().PictureCount = 4;
    }
};

// Draws whatever reportPage() holds at this moment, so BuildExportReportPage must have run first.
// The image and the display rectangle share the size 748 by ReportPageHeight.
QImage renderExportPage()
{
    const reports::ReportPage& page = reports::reportPage();
    QImage image(748, page.ReportPageHeight, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised. Without the fill, any spot the report does not paint
    // would compare by chance.
    image.fill(Qt::white);
    {
        // The device is detached while the painter still lives, and the inner block ends the
        // painter before the image is returned.
        gk::QtPainter painter(image);
        const GkDevice device = gk::attachDevice(painter);
        GkRptSetDisplayRect(page.CurrentReport, 0, 0, 748, page.ReportPageHeight);
        GkRptSetZoom(page.CurrentReport, 0);
        GkRptOnPreview(page.CurrentReport, device, 1);
        GkDeviceDetach(device);
    }
    return image;
}

// Mean difference over all channels, 0..255.
double meanDifference(const QImage& a, const QImage& b)
{
    // The loops run over a's size and read b at the same place, so both must be equally large; the
    // caller asserts that first. If one channel were off by 6 everywhere, the result would be 6 /
    // 3 = 2.0, which already fails the limit.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

TEST_F(ExportPicture, FixturePageLooksAsStored)
{
    buildFixture();
    giveRealSizes();
    results::viewerState().OutputState = results::kOutputContainerRun;
    reports::BuildExportReportPage();

    const QImage image = renderExportPage();

    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        image.save(QString::fromLocal8Bit(dir) + "/export-page-metric.png");
    const QString golden =
        QString::fromStdString((sourceDir() / "planner/reports/tests/golden/export-page-metric.png").string());
    // The golden is written before it is read, so an updating run compares the picture with
    // itself.
    if (std::getenv("UPDATE_GOLDEN"))
        image.save(golden);
    // A golden that cannot be loaded gives a null image of size 0 by 0, and the size assertion
    // stops the test before any pixel is read.
    const QImage stored = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), image.size());
    EXPECT_LT(meanDifference(image, stored), 2.0);
}

TEST_F(ExportPicture, NinetyTableCharactersSpan720Units)
{
    QImage image(800, 100, QImage::Format_RGB32);
    gk::QtPainter painter(image);

    // 720 units over 90 characters is 8 a character, the third value of the font. The tolerance of
    // 1 covers the whole string, so even a small error in each character adds up and shows.
    const gk::SizeF extent = painter.textExtent(gk::Font{"Courier New", 16, 8, 400}, std::string(90, '0'));

    EXPECT_NEAR(extent.width, 720, 1);
}

} // namespace
