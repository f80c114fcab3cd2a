// The printed order report and load details as PDF files: their page counts,
// and their first pages as pictures for a person to look at.
#include "reports/gridreports.h"

#include <platform/reportrender.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "inputboxes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both documents go through look(), which writes the PDF under root() and lets the poppler
// command-line tools judge it, so the page count and sheet size come from the file itself and not
// from the Document that produced it.
class GridReportsRender : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports_tests::copyOrderDataToInputBoxes();
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
    }
    // Writes the PDF, checks its page count and converts its first page.
    void look(const platform::report::Document& doc, const std::string& name)
    {
        const QString pdf = QString::fromStdString(root().string() + "/" + name + ".pdf");
        // An ASSERT in this helper leaves only look(), not the test, so a first document that
        // fails here does not keep the second from being examined.
        ASSERT_TRUE(platform::report::writePdf(doc, pdf));
        QProcess info;
        info.start("pdfinfo", { pdf });
        info.waitForFinished(30000);
        // If pdfinfo cannot start or prints no page line, the captured text has no match and the
        // next ASSERT stops before the count is read.
        const QRegularExpressionMatch pages =
            QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
        ASSERT_TRUE(pages.hasMatch());
        EXPECT_EQ(pages.captured(1).toInt(), doc.pageCount());
        const QString prefix = QString::fromStdString(root().string() + "/" + name);
        QProcess convert;
        // With -singlefile the tool writes exactly prefix.png, without a page number in the name,
        // and the QImage below depends on that name.
        convert.start("pdftoppm", { "-r", "50", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, prefix });
        convert.waitForFinished(30000);
        const QImage first(prefix + ".png");
        // At 50 dots an inch, 425 by 550 is a sheet of 8.5 by 11 inches. A picture that was not
        // made loads as a null image of size 0 by 0 and fails here too.
        EXPECT_EQ(first.size(), QSize(425, 550));
        if (const char* dir = std::getenv("SCREENSHOT_DIR"))
            first.save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + ".png");
    }
};

TEST_F(GridReportsRender, OrderReportAndLoadDetailsPrintToPdf)
{
    reports::rptOrderReport order;
    order.mbPrintAll = true;
    order.GenerateReportTitle();
    order.GenerateLoadDetails();
    reports::rptSolutionDetails details;
    details.GenerateReportTitle();
    details.GenerateLoadDetails();
    details.GenerateTotalOrderSpread();

    const platform::report::Document orderDoc = order.run();
    const platform::report::Document detailsDoc = details.run();

    EXPECT_EQ(orderDoc.pageCount(), 2);
    EXPECT_EQ(detailsDoc.pageCount(), 1);
    look(orderDoc, "order-report-page");
    look(detailsDoc, "load-details-page");
}

} // namespace
