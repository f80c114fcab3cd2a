// The one-page export reports for pictures and the copy to the clipboard.
#include "reports/picturepages.h"
#include "reports/reportpage.h"

#include "classicfixture.h"
#include "pagedump.h"

#include <common/pathtable.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace reports_tests;

class PicturePages : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // Set after the base class's SetUp(), so that nothing done there can replace these values.
        results::viewerState().PictureCount = 4;
        results::viewerState().iPRNSEL = 1;
    }
};

TEST_F(PicturePages, ViewsPageTakesTheExportSizeOnlyInItsOwnStates)
{
    useInch(true);
    buildFixture();
    // Covers the four states that use the export settings and six that get the fixed page. State 4
    // belongs to the first group while no template is in progress.
    for (int16_t state : {0, 1, 2, 3, 4, 5, 6, 7, 10, 14}) {
        SCOPED_TRACE(state);
        results::viewerState().OutputState = state;

        reports::BuildViewsExportPage();

        const bool ownSize = state == 4 || state == 6 || state == 7 || state == 10;
        EXPECT_EQ(reports::reportPage().ReportPageWidth, 640); // 6.4 in by default as well
        // Both kinds of page are 640 wide here, so the height alone tells them apart: 1000 from
        // the export settings, 800 fixed.
        EXPECT_EQ(reports::reportPage().ReportPageHeight, ownSize ? 1000 : 800);
        // Each build replaces the report under the key, so the lookup must give the newest one.
        EXPECT_EQ(keyedReport("nqReportExport"), reports::reportPage().CurrentReport);
    }
}

TEST_F(PicturePages, AllFourSideViewsFillTheQuarters)
{
    useInch(true);
    buildFixture();

    reports::BuildPictureExportPage(1, 9);

    // The left edge is 5 + 5 = 10 and the top 2 + 2 = 4. Each view is 320 wide and 490 high with
    // 20 between the rows, so the second row runs from 514 to 1004, which is 4 + 1000.
    std::vector<std::string> items;
    for (const std::string& line : dumpReportPage(reports::reportPage().CurrentReport, 1, true))
        if (line.rfind("item ", 0) == 0)
            items.push_back(line);
    // The page at (5, 2) inside margins (5, 2): four quarters of 640 x 1000.
    EXPECT_EQ(items, (std::vector<std::string>{"item 0 (10,4,330,494)", "item 1 (330,4,650,494)",
                                               "item 2 (10,514,330,1004)", "item 3 (330,514,650,1004)"}));
}

TEST_F(PicturePages, ReportCopyPutsThePageOnTheClipboardAndDropsTheReport)
{
    buildFixture();
    // Any state but kOutputViewsCopy makes the copy build the export report page instead of the
    // views page.
    results::viewerState().OutputState = results::kOutputReportCopy;

    reports::CopyReportToClipboard();

    EXPECT_EQ(QGuiApplication::clipboard()->image().width(), 748);
    // Both the keyed report and the shared handle must be gone, as the image no longer needs them.
    EXPECT_EQ(keyedReport("nqReportExport"), 0);
    EXPECT_EQ(reports::reportPage().CurrentReport, 0);
}

} // namespace
