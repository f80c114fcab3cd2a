// Printing the classic report to a PDF file through a printer dialog answered in
// code, and the page loop's qualities on a recording painter.
#include "reports/classicprint.h"
#include "reports/classicreport.h"
#include "reports/reportpage.h"

#include "classicfixture.h"
#include "printtestsupport.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/printer.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>
#include <scenecore/painter.h>
#include <scenecore_qt/qtpainter.h>

#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace reports_tests;

// Prints into a PDF file, with the print dialog replaced by one that answers in code. The backend
// found at the start is kept in m_oldDialog and put back in TearDown, since it is set for the
// whole process.
class ClassicPrint : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
        m_pdf = root().string() + "/printed.pdf";
        m_dialog = std::make_shared<PdfPrintDialog>(m_pdf);
        m_oldDialog = common::setPrintDialogBackend(m_dialog);
        reports::setResultsServices(&m_results);
        // The printer is shared between tests, and one of them changes its copy count.
        common::currentPrinter().setCopyCount(1);
    }
    void TearDown() override
    {
        common::setPrintDialogBackend(m_oldDialog);
        ReportsTest::TearDown();
    }
    // Holds once PrintClassicReport has returned: the destructor of ResultsWindowBusy hides the
    // progress line and enables the window, on the early returns too.
    void expectWindowBack() const
    {
        EXPECT_TRUE(m_results.windowEnabled);
        EXPECT_FALSE(m_results.progressShown);
    }

    std::string m_pdf;
    std::shared_ptr<PdfPrintDialog> m_dialog;
    std::shared_ptr<common::PrintDialogBackend> m_oldDialog;
};

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after each hit, so overlapping hits count: "aa" is found
    // twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(ClassicPrint, OneContainerPrintsHeaderAxleAndLoadTablePages)
{
    writeSettings("[Printing]\ndesc=0\nShowSKU=0");
    buildFixture();

    reports::PrintClassicReport(1);

    EXPECT_EQ(pdfPageCount(m_pdf), 3);
    // Each page carries one label, so the labels must be as many as the pages.
    EXPECT_EQ(countOf(pdfText(m_pdf), "P7240 #"), 3);
    EXPECT_EQ(m_dialog->lastRequest.flags, 0x40105);
    EXPECT_FALSE(m_dialog->lastRequest.pageRange);
    EXPECT_EQ(m_results.progressLines.at(0), "P4037");
    expectWindowBack();
    if (const char* dir = std::getenv("SCREENSHOT_DIR"))
        std::filesystem::copy_file(m_pdf, std::string(dir) + "/classic-print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ClassicPrint, FullOrderPrintsEveryContainersPagesAndCleansUp)
{
    writeSettings("[Printing]\ndesc=0");
    buildFixture();
    useContainers(4);
    results::viewerState().CurrentContainer = 3;

    reports::PrintClassicReport(2);

    // Four containers with a header, an axle and a load table page each make twelve.
    EXPECT_EQ(pdfPageCount(m_pdf), 12);
    const std::string text = pdfText(m_pdf);
    // BuildClassicReport starts its labels at 1 for each container, so each of the three labels
    // turns up four times instead of running on to 12.
    for (const char* label : {"P7240 #1", "P7240 #2", "P7240 #3"})
        EXPECT_EQ(countOf(text, label), 4) << label;
    // The full order run changes the viewer state while it works; both values must be back as they
    // were set before it.
    EXPECT_EQ(results::viewerState().CurrentContainer, 3);
    EXPECT_EQ(results::viewerState().iPRNSEL, 1);
    expectOrderCleanedUp(4);
    expectWindowBack();
}

TEST_F(ClassicPrint, CancelledDialogPrintsNothingAndStillCleansUp)
{
    m_dialog = std::make_shared<PdfPrintDialog>(m_pdf, false);
    // The returned backend is dropped on purpose here: m_oldDialog already holds the one that
    // TearDown puts back.
    common::setPrintDialogBackend(m_dialog);
    buildFixture();
    useContainers(3);

    reports::PrintClassicReport(2);

    // The dialog comes after the pages are composed, so a cancelled print has a whole order's
    // pages to clear away.
    EXPECT_EQ(m_dialog->shown, 1);
    EXPECT_FALSE(std::filesystem::exists(m_pdf));
    expectOrderCleanedUp(3);
    expectWindowBack();
}

TEST_F(ClassicPrint, CopiesComeFromTheSettingsUnlessSkipped)
{
    struct Case {
        const char* name;
        const char* settings;
        int copies;
    };
    for (const Case& c : {Case{"three copies", "NCOPY=3", 3}, Case{"skipped", "NCOPY=3\nCopiesSkip=1", 2}}) {
        SCOPED_TRACE(c.name);
        writeSettings(std::string("[Printing]\n") + c.settings);
        buildFixture();
        // Two differs from the 3 in the settings and from the 1 of SetUp, so seeing 2 in the
        // skipped case shows that the printer's own count was left alone.
        common::currentPrinter().setCopyCount(2);

        reports::PrintClassicReport(1);

        // Read when the dialog opens, which is after setCopies has run.
        EXPECT_EQ(m_dialog->copiesSeen, c.copies);
    }
}

TEST_F(ClassicPrint, FastPrintSendsPicturesAndNormalPrintSendsText)
{
    for (int quality : {0, 2}) {
        SCOPED_TRACE(quality);
        writeSettings("[Printing]\ndesc=0\nShowAxle=0\nPrintQuality=" + std::to_string(quality));
        buildFixture();

        reports::PrintClassicReport(1);

        EXPECT_EQ(pdfPageCount(m_pdf), 2);
        // At quality 2 a page is sent as one picture, so its label cannot be found as text; at 0
        // the label is text and there is no picture.
        EXPECT_EQ(pdfImageCount(m_pdf), quality == 2 ? 2 : 0);
        EXPECT_EQ(countOf(pdfText(m_pdf), "P7240 #"), quality == 2 ? 0 : 2);
    }
}

// Counts the pages and the pictures a fast print makes.
class CountingPainter : public gk::Painter {
public:
    int images = 0;
    // Starts at 1 because the page loop calls nextPaper between pages and not for the first sheet.
    int papers = 1;

    gk::SizeF size() const override { return {850, 1100}; }
    double dpi() const override { return 100; }
    void save() override {}
    void restore() override {}
    void setClip(const gk::RectF&) override {}
    void setPen(gk::Rgb, double, gk::PenStyle) override {}
    void setBrush(gk::Rgb, gk::BrushStyle) override {}
    void polygon(std::span<const gk::PointF>) override {}
    void polyline(std::span<const gk::PointF>) override {}
    void line(gk::PointF, gk::PointF) override {}
    void rect(const gk::RectF&) override {}
    void text(const gk::RectF&, std::string_view, const gk::Font&, int, gk::Rgb) override {}
    // Gives each character the font's full width, so that measured text has a size although
    // nothing is drawn.
    gk::SizeF textExtent(const gk::Font& f, std::string_view b) override { return {f.width * b.size(), f.height}; }
    gk::SizeF imageSize(std::string_view) override { return {0, 0}; }
    bool image(std::string_view, gk::PointF, gk::PointF, gk::PointF) override { return true; }
    void beginLayer(double) override {}
    void endLayer() override {}
    std::unique_ptr<gk::Painter> makeImage(int, int) override
    {
        // Counted on the painter that was asked. The new painter starts its own counts, so
        // pictures made inside a picture would not show up here.
        ++images;
        return std::make_unique<CountingPainter>();
    }
    void drawImage(const gk::RectF&, gk::Painter&) override {}
};

// Page 1 printed on a 100-dpi picture.
QImage printedHeaderPage(GkHandle report, int quality)
{
    QImage image(850, 1100, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 100 dots an inch are 3937 a metre, and 850 by 1100 pixels make a
    // Letter sheet.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    image.fill(Qt::white);
    gk::QtPainter painter(image);
    // With a single page nextPaper is not called, so an empty function will do.
    reports::PrintReportPagesOn(painter, report, 1, 1, quality, {});
    return image;
}

TEST_F(ClassicPrint, QualityChoosesFullDraftOrPictureDrawing)
{
    buildFixture();
    giveRealSizes();
    // Hatched cartons in view: the draft drawing leaves the hatching out (it keeps the outlines).
    common::RemoveProp(GkLoadFindOuterByString(common::currentLoad(), "nqCargoVane1", common::PropKey), common::PropSequenceStop);
    GkSetDWord(GkLoadFindOuterByString(common::currentLoad(), "nqProduct1", common::PropKey), common::PropFaceStyle, 769);
    // Sets the same output state as PrintClassicReport does before it builds the pages.
    results::viewerState().OutputState = results::kOutputPrint;
    reports::BuildClassicReport(1, 0);
    const GkHandle report = reports::reportPage().CurrentReport;
    CountingPainter full, fast;

    // Both painters get the same two pages, so the counts differ through the quality alone.
    reports::PrintReportPagesOn(full, report, 1, 2, 0, [&] { ++full.papers; });
    reports::PrintReportPagesOn(fast, report, 1, 2, 2, [&] { ++fast.papers; });

    EXPECT_EQ(full.papers, 2);
    EXPECT_EQ(full.images, 0);
    EXPECT_EQ(fast.images, 2);
    EXPECT_NE(printedHeaderPage(report, 0), printedHeaderPage(report, 1));
    // Drawing the same page twice gives the same picture, so the difference found above comes from
    // the quality and not from chance.
    EXPECT_EQ(printedHeaderPage(report, 1), printedHeaderPage(report, 1));
}

} // namespace
