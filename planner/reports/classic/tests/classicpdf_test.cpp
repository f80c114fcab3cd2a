// The classic report as a PDF document: one page picture a page, each the
// picture export's JPEG of the page, standing so that it fills the sheet; the
// document information, and what is left behind.
#include "reports/classicpdf.h"
#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/pictureexport.h"
#include "reports/reportpage.h"

#include "classicfixture.h"
#include "printtestsupport.h"

#include <common/pathtable.h>
#include <common/printer.h>
#include <platform/imagewriter.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using namespace reports_tests;
namespace fs = std::filesystem;

// Pixels darker than paper in the rectangle.
int inkIn(const QImage& picture, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    // The area has to lie within the picture, as pixel() needs valid coordinates.
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
    return ink;
}

// The lowest row and the right-most column with ink.
QPoint inkExtent(const QImage& picture)
{
    // Rows are read downwards, so the last dark pixel gives the lowest row, while x keeps the
    // largest column seen so far. A blank picture gives (-1, -1).
    QPoint extent(-1, -1);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160)
                extent = QPoint(std::max(extent.x(), x), y);
    return extent;
}

class ClassicPdf : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
        common::pathTable().TempFolder = root().string() + "/temp/";
        fs::create_directories(common::pathTable().TempFolder);
        // With the axle and description pages off, a container comes to two pages, the header and
        // the load table. The page counts in the tests rest on this.
        writeSettings("[Export]\nShowAxle=0\nDesc=0");
        buildFixture();
        reports::setResultsServices(&m_results);
        m_pdf = root().string() + "/report.pdf";
    }
    // Looks at the folder itself and not below it, and counts nothing but names ending in .jpg.
    bool temporaryPicturesLeft() const
    {
        for (const auto& entry : fs::directory_iterator(common::pathTable().TempFolder))
            if (entry.path().extension() == ".jpg")
                return true;
        return false;
    }
    // Returns standard output alone, after at most 30 seconds. A program that does not start gives
    // an empty string, so the searches in the caller fail rather than pass.
    static std::string run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return process.readAllStandardOutput().toStdString();
    }
    std::string m_pdf;
};

TEST_F(ClassicPdf, FullOrderGivesOnePicturePageAPage)
{
    giveRealSizes();
    useContainers(3);
    results::viewerState().CurrentContainer = 2;

    ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 2));

    // Three containers with two pages each make six pages, and each page holds a single picture.
    EXPECT_EQ(pdfPageCount(m_pdf), 6);
    EXPECT_EQ(pdfImageCount(m_pdf), 6);
    const std::vector<std::string> pictures = pdfJpegs(m_pdf, root().string());
    ASSERT_EQ(pictures.size(), 6u);
    // The pages come in pairs of header and load table, so the headers are at 0, 2 and 4.
    for (std::size_t header : {0u, 2u, 4u}) {
        SCOPED_TRACE(header);
        const QImage page = QImage::fromData(QByteArray::fromStdString(pictures[header]), "JPEG");
        // The views stand between the summary and the user text.
        const QRect views(page.width() / 10, page.height() * 3 / 10, page.width() * 8 / 10, page.height() * 3 / 10);
        EXPECT_GT(inkIn(page, views), 500) << "the container's picture";
    }
    const std::string info = run("pdfinfo", {QString::fromStdString(m_pdf)});
    // Phrases read as P and their number under test, so these checks pin which phrase goes where
    // and not its wording.
    EXPECT_NE(info.find(" P3712\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" P48 P1245 (https://"), std::string::npos) << info;
    const std::string meta = run("pdfinfo", {"-meta", QString::fromStdString(m_pdf)});
    EXPECT_NE(meta.find("<rdf:li>P48</rdf:li>"), std::string::npos) << meta;
    EXPECT_NE(meta.find("<pdf:Producer>P48 P1245</pdf:Producer>"), std::string::npos);
    EXPECT_FALSE(temporaryPicturesLeft());
    // The run walks through all the containers, so the one chosen before has to be put back.
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
    expectOrderCleanedUp(3);
    EXPECT_TRUE(m_results.windowEnabled);
    // The export's own report must not stay behind as the current one.
    EXPECT_EQ(reports::reportPage().CurrentReport, 0);
}

// Three containers are not needed here: scope 1 covers the current container, so its two pages are
// the whole document.
TEST_F(ClassicPdf, OneContainerWritesOnlyItsPages)
{
    results::viewerState().CurrentContainer = 2;

    ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 1));

    EXPECT_EQ(pdfPageCount(m_pdf), 2);
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
}

TEST_F(ClassicPdf, PagesFillTheSheetOfThePrinter)
{
    struct Case {
        const char* name;
        QPageSize::PageSizeId sheet;
        double numberFrom, numberTo; // the page number's foot, a share of the height
    };
    // A page of 748 by 920 units fitted to Letter's width of 612 points is about 753 high on a
    // sheet of 792; fitted to A4's 595 it is about 732 on 842. The number at its foot therefore
    // stands higher up on A4, and the two ranges do not overlap.
    const Case cases[] = {{"Letter", QPageSize::Letter, 0.93, 0.98}, {"A4", QPageSize::A4, 0.85, 0.92}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::currentPrinter().setPageSize(QPageSize(c.sheet));

        ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 1));

        const QSize points = QPageSize(c.sheet).sizePoints();
        // At 72 dpi a pixel is one point, so the picture's size can be compared with the sheet's
        // size in points.
        const QImage header = pdfPageImage(m_pdf, 1, 72, root().string());
        const QImage table = pdfPageImage(m_pdf, 2, 72, root().string());
        ASSERT_EQ(header.size(), points);
        const double number = inkExtent(header).y() / double(points.height());
        EXPECT_GT(number, c.numberFrom);
        EXPECT_LT(number, c.numberTo);
        const int rightColumn = inkExtent(table).x();
        EXPECT_GT(rightColumn, points.width() * 0.95) << "the table reaches across the sheet";
        EXPECT_LT(rightColumn, points.width() - 1) << "and stays on it";
        if (const char* dir = std::getenv("SCREENSHOT_DIR"))
            header.save(QString(dir) + "/classic-pdf-" + c.name + ".png");
    }
    // The printer is shared, so the A4 sheet of the last case must not reach later tests.
    common::currentPrinter().setPageSize(QPageSize(QPageSize::Letter));
}

TEST_F(ClassicPdf, EveryPageIsThePictureExportsJpegOfIt)
{
    for (const char* colours : {"0", "1"}) {
        SCOPED_TRACE(colours);
        writeSettings(std::string("[Export]\nShowAxle=0\nDesc=0\n[Main-Viewer]\n256Colours=") + colours);

        ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 1));

        const std::vector<std::string> pictures = pdfJpegs(m_pdf, root().string());
        // Composes the same pages again to compare with. Index 1 makes BuildExportReportPages
        // start a new keyed report and count its labels from 1.
        results::viewerState().FullOrderIndex = 1;
        results::viewerState().OutputState = results::kOutputContainerRun;
        reports::BuildExportReportPages(1);
        reports::ReportPage& page = reports::reportPage();
        ASSERT_EQ(pictures.size(), 2u);
        for (int k = 1; k <= 2; ++k) {
            // Pages count from 1, as do the recorded heights, while the pictures taken from the
            // PDF count from 0.
            page.ReportPageHeight = results::viewerState().ExportPageHeights[static_cast<std::size_t>(k)];
            const std::string expected = platform::image::encodeJpeg(reports::RenderReportPage(page.CurrentReport, k),
                                                                     colours[0] == '1' ? 8 : 24, 2);
            // The bytes must be equal, so size, colour depth and quality all have to match.
            // Comparing inside EXPECT_TRUE keeps the binary data out of the failure message.
            EXPECT_TRUE(pictures[static_cast<std::size_t>(k - 1)] == expected) << "page " << k;

        }
        results::viewerState().FullOrderIndex = 0;
    }
}

// The name is 247 letters and ".pdf", 251 bytes. Common Linux file systems take 255, so the target
// itself can exist while a temporary name more than four bytes longer cannot.
TEST_F(ClassicPdf, AFailedWriteLeavesTheFileThereWhole)
{
    // A name so long that no file beside it can take a longer one.
    const std::string path = root().string() + "/" + std::string(247, 'r') + ".pdf";
    {
        // The file closes at the end of this block, so its text is on disk before the export runs.
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the report before");
    }

    EXPECT_FALSE(reports::ExportClassicReportPdf(path, 1));

    QFile kept(QString::fromStdString(path));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the report before"));
    // The old report itself matches the prefix, so a count of 1 means that nothing else was added.
    int beside = 0;
    for (const auto& entry : fs::directory_iterator(root()))
        beside += entry.path().filename().string().rfind("rrrr", 0) == 0 ? 1 : 0;
    EXPECT_EQ(beside, 1) << "nothing half written left beside it";
}

TEST_F(ClassicPdf, AnUnwritableFolderLeavesNoFileAndNoPicture)
{
    const std::string path = root().string() + "/missing/report.pdf";

    EXPECT_FALSE(reports::ExportClassicReportPdf(path, 1));

    EXPECT_FALSE(fs::exists(path));
    // The export must fail without creating the folder.
    EXPECT_FALSE(fs::exists(root() / "missing"));
    EXPECT_FALSE(temporaryPicturesLeft());
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_FALSE(m_box->shown().empty());
    EXPECT_EQ(m_box->shown().back().icon, common::MB_ICONCRITICAL);
    EXPECT_TRUE(m_results.windowEnabled);
}

} // namespace
