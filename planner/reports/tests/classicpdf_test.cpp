// The classic report as a PDF document: one page picture a page, the document
// information, and what is left behind.
#include "reports/classicpdf.h"
#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/pictureexport.h"
#include "reports/reportpage.h"

#include "classicfixture.h"
#include "printtestsupport.h"

#include <common/pathtable.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace reports_tests;
namespace fs = std::filesystem;

// Exports into a PDF file in the scratch folder and examines it from outside with the pdfinfo and
// pdftoppm tools, besides the program state the export has to restore.
class ClassicPdf : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
        // The temp folder belongs to this test alone and starts empty, so a picture found there
        // later was left by the export.
        common::pathTable().TempFolder = root().string() + "/temp/";
        fs::create_directories(common::pathTable().TempFolder);
        writeSettings("[Export]\nShowAxle=0\nDesc=0");
        buildFixture();
        reports::setResultsServices(&m_results);
        m_pdf = root().string() + "/report.pdf";
    }
    // Looks only at ".jpg" files directly in the temp folder, not in folders below it.
    bool temporaryPicturesLeft() const
    {
        for (const auto& entry : fs::directory_iterator(common::pathTable().TempFolder))
            if (entry.path().extension() == ".jpg")
                return true;
        return false;
    }
    // Returns standard output only. A tool that cannot start gives an empty string, and one that
    // runs past 30 seconds gives what it wrote so far, so either shows up as a failed expectation
    // in the caller.
    static std::string run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return process.readAllStandardOutput().toStdString();
    }
    std::string m_pdf;
};

// Three containers at two pages each make the six pages, and the equal image count shows one
// picture for each. The current container is set to 2 beforehand, because the run visits all three
// and must put it back. The stub dictionary makes phrases appear as "P<n>" in the document
// information.
TEST_F(ClassicPdf, FullOrderGivesOnePicturePageAPage)
{
    useContainers(3);
    results::viewerState().CurrentContainer = 2;

    ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 2));

    EXPECT_EQ(pdfPageCount(m_pdf), 6);
    EXPECT_EQ(pdfImageCount(m_pdf), 6);
    const std::string info = run("pdfinfo", {QString::fromStdString(m_pdf)});
    EXPECT_NE(info.find(" P3712\n"), std::string::npos) << info;
    EXPECT_NE(info.find(" P48 P1245 (https://"), std::string::npos) << info;
    const std::string meta = run("pdfinfo", {"-meta", QString::fromStdString(m_pdf)});
    EXPECT_NE(meta.find("<rdf:li>P48</rdf:li>"), std::string::npos) << meta;
    EXPECT_NE(meta.find("<pdf:Producer>P48 P1245</pdf:Producer>"), std::string::npos);
    EXPECT_FALSE(temporaryPicturesLeft());
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
    expectOrderCleanedUp(3);
    EXPECT_TRUE(m_results.windowEnabled);
    EXPECT_EQ(reports::reportPage().CurrentReport, 0);
}

// The fixture has two containers; with 1 as second argument only the current one is written, hence
// two pages instead of four.
TEST_F(ClassicPdf, OneContainerWritesOnlyItsPages)
{
    results::viewerState().CurrentContainer = 2;

    ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 1));

    EXPECT_EQ(pdfPageCount(m_pdf), 2);
    EXPECT_EQ(results::viewerState().CurrentContainer, 2);
}

// Compares the first PDF page, rendered at 100 dots per inch, with the same page drawn directly
// and scaled to 85 percent. A size of 850 by 1100 pixels at that resolution is 8.5 by 11 inches.
TEST_F(ClassicPdf, PagePictureStandsAtEightyFivePercentFromOnePoint)
{
    ASSERT_TRUE(reports::ExportClassicReportPdf(m_pdf, 1));
    const std::string stem = root().string() + "/page";
    run("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", "-singlefile", QString::fromStdString(m_pdf),
                     QString::fromStdString(stem)});
    const QImage rendering(QString::fromStdString(stem + ".png"));
    ASSERT_FALSE(rendering.isNull());
    EXPECT_EQ(rendering.size(), QSize(850, 1100));

    // The pages are built again for the direct drawing, since an export leaves no current report
    // behind.
    results::viewerState().FullOrderIndex = 1;
    reports::BuildExportReportPages(1);
    const reports::ReportPage& page = reports::reportPage();
    const QImage direct = reports::RenderReportPage(page.CurrentReport, 1)
                              .scaled(std::lround(page.ReportPageWidth * 0.85), std::lround(page.ReportPageHeight * 0.85),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // One point is 100/72, about 1.4 pixels at this resolution, which rounds to an offset of 1.
    const QImage area = rendering.copy(1, 1, direct.width(), direct.height()).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            sum += std::abs(qGray(area.pixel(x, y)) - qGray(direct.pixel(x, y)));
    // The mean grey difference per pixel, on a scale of 0 to 255. The limit leaves room for
    // scaling and picture compression; black against white on 5 percent of the pixels would
    // already give 12.75 and fail.
    EXPECT_LT(sum / (direct.width() * direct.height()), 12.0);
    // For looking at both pictures by eye; nothing is written unless the variable is set.
    if (const char* dir = std::getenv("SCREENSHOT_DIR")) {
        rendering.save(QString(dir) + "/classic-pdf-page1.png");
        direct.save(QString(dir) + "/classic-pdf-direct.png");
    }
}

// The target's folder does not exist and must not be created. A failed export has to clean up as a
// successful one does: no temporary pictures, the window enabled again, and a critical message as
// the last one shown.
TEST_F(ClassicPdf, AnUnwritableFolderLeavesNoFileAndNoPicture)
{
    const std::string path = root().string() + "/missing/report.pdf";

    EXPECT_FALSE(reports::ExportClassicReportPdf(path, 1));

    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(root() / "missing"));
    EXPECT_FALSE(temporaryPicturesLeft());
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(m_box->shown().empty());
    EXPECT_EQ(m_box->shown().back().icon, common::MB_ICONCRITICAL);
    EXPECT_TRUE(m_results.windowEnabled);
}

} // namespace
