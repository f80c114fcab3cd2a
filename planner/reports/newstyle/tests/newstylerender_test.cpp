// The new-style report as a person sees it: printed to a PDF file, pages
// converted back to pictures and compared with stored ones, and the preview.
#include "reports/newstylecommands.h"
#include "reports/pagesettings.h"

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <platform/reportpreview.h>
#include <platform/reportrender.h>
#include <platform/screenshot.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using reports_testkit::sourceDir;

// These tests look at finished pages instead of single fields. The report is written to a PDF,
// which the tools pdfinfo and pdftoppm read back, so its page count and look are judged by other
// programs than the one that wrote it. The drawn container picture and the preview dialog are
// checked directly. SetUp makes the load drawable first, because the fixture's outers have no real
// sizes and some stop short in the loading sequence.
class NewStyleRender : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports::LoadPageSettings(1);
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
        // The scene draws outers by their real sizes; the fixture gives nominal ones.
        for (const char* key : { "nqCargoVane1", "nqCargoVane2", "nqProduct1", "nqProduct2", "nqProduct5" }) {
            const GkHandle outer = GkLoadFindOuterByString(common::currentLoad(), key, common::PropKey);
            // The three size properties follow one another in both groups, so one offset picks the
            // matching pair.
            for (uint16_t axis = 0; axis < 3; ++axis)
                GkSetDouble(outer, static_cast<uint16_t>(common::PropLength + axis),
                    common::GetDoubleProp(outer, static_cast<uint16_t>(common::PropNominalLength + axis)));
            // No sequence stop: the whole load is drawn.
            GkRemoveProp(outer, common::PropSequenceStop);
        }
    }
    QString scratch(const char* name) const { return QString::fromStdString(root().string() + "/" + name); }
};

// Waits at most 30 seconds and reports no error itself. When the program is missing or fails, the
// output is empty or the expected file is absent, and the caller's next ASSERT catches that.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Averages the absolute difference over the three colour channels, on the scale 0 to 255. Two
// pixels of which one differs by 30 in each channel give 90 / 6 = 15. The loops follow the size of
// a, so b must have the same size; the caller asserts this first. An empty picture would divide by
// zero.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST_F(NewStyleRender, PdfHasTheDocumentsPagesAndItsPagesLookAsStored)
{
    const platform::report::Document doc = reports::BuildNewStyleReport(reports::ReportScope::CurrentContainer);
    const QString pdf = scratch("report.pdf");
    ASSERT_TRUE(platform::report::writePdf(doc, pdf, "Report"));

    const QString info = run("pdfinfo", { pdf });

    // pdfinfo prints a line such as "Pages:   6"; the number is captured and compared with the
    // document's own count.
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), doc.pageCount());
    const std::pair<int, const char*> looked[] = { { 1, "newstyle-first" }, { 2, "newstyle-axle" },
        { 3, "newstyle-products" } };
    for (const auto& [page, name] : looked) {
        SCOPED_TRACE(name);
        const QString prefix = scratch(name);
        // One page is converted at a time. With -singlefile the tool adds no page number, so the
        // result is exactly the prefix with .png after it.
        run("pdftoppm", { "-r", "50", "-png", "-singlefile", "-f", QString::number(page), "-l", QString::number(page),
                            pdf, prefix });
        const QImage image = QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        if (const char* dir = std::getenv("SCREENSHOT_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        const QString golden =
            QString::fromStdString((sourceDir() / "planner/reports/tests/golden" / (std::string(name) + ".png")).string());
        // With UPDATE_GOLDEN set, the new picture replaces the stored one before that is read, so
        // the comparison then passes against itself. Look at the pictures before keeping them.
        if (std::getenv("UPDATE_GOLDEN"))
            image.save(golden);
        const QImage stored = QImage(golden).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(stored.size(), image.size());
        // A mean of up to 2 leaves room for small differences in smoothing and fonts. It is an
        // average over the whole page, so a small local change can stay below it.
        EXPECT_LT(meanDifference(image, stored), 2.0);
    }
}

// Counts the pixels that are not white in the first page's pictures, each of which must be 634 x
// 255. An empty frame would give 0; more than 1000 of its 161670 pixels means something was really
// drawn.
TEST_F(NewStyleRender, ContainerPictureIsDrawnByTheKernel)
{
    const platform::report::Document doc = reports::BuildNewStyleReport(reports::ReportScope::CurrentContainer);

    int drawn = 0;
    for (const platform::report::Primitive& p : doc.pages[0].items) {
        if (p.kind != platform::report::Primitive::Kind::Image)
            continue;
        EXPECT_EQ(p.image.size(), QSize(634, 255));
        for (int y = 0; y < p.image.height(); ++y)
            for (int x = 0; x < p.image.width(); ++x)
                drawn += p.image.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(drawn, 1000);
}

TEST_F(NewStyleRender, PreviewShowsTheReportUnderItsCaption)
{
    QString caption;
    int pages = 0;
    // The runner takes the place of the modal loop, so the dialog is driven from code and the test
    // does not wait for a user. It writes to local variables, and the old runner is put back
    // before the checks.
    const auto old = platform::report::setPreviewRunner([&](platform::report::PreviewDialog& dialog) {
        caption = dialog.windowTitle();
        pages = dialog.document().pageCount();
        // A maximized window would not take the size set next, so its state is cleared first.
        dialog.setWindowState(Qt::WindowNoState);
        dialog.resize(1000, 800);
        dialog.show();
        dialog.setZoom(75);
        platform::ui::saveScreenshot(dialog, "newstyle-preview");
        dialog.accept();
    });

    reports::NewStylePreview(nullptr, reports::ReportScope::CurrentContainer);

    platform::report::setPreviewRunner(old);
    EXPECT_EQ(caption, "P3774");
    // A fixed number for this fixture and scope: a page gained or lost anywhere in the report
    // shows up here.
    EXPECT_EQ(pages, 6);
}

} // namespace
