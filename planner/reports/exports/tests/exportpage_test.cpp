// The one-page export report of the fixture and the page count of the classic
// report.
#include "reports/exportpage.h"
#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/reportsummary.h"

#include "pagedump.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

using reports_testkit::sourceDir;
using reports_tests::dumpReportPage;
using reports_tests::joinLines;

// Builds the export page from the fixture order and examines it through text dumps, one line for
// each item. Settings and units are written before buildFixture() and build(), because the page is
// laid out from them.
class ExportPage : public reports_testkit::ReportsTest {
protected:
    // The example installation keeps its pictures in its images folder.
    void SetUp() override
    {
        ReportsTest::SetUp();
        common::pathTable().ImagesFolder = programFolder() + "images/";
        results::viewerState().PictureCount = 4;
    }
    // The output state is set first, since it takes part in the layout: a report picture gets the
    // exported page width.
    void build(int16_t outputState = results::kOutputContainerRun)
    {
        results::viewerState().OutputState = outputState;
        reports::BuildExportReportPage();
    }
    // Gives the first line that starts with "image ". Without one the result is empty, and a
    // search in it fails the caller's check.
    std::string imageItem() const
    {
        for (const std::string& line : dumpReportPage(reports::reportPage().CurrentReport, 1)) {
            if (line.rfind("image ", 0) == 0)
                return line;
        }
        return {};
    }
    // Both ends are included: 6 to 48 adds 43 boxes, with the keys nqProduct6 to nqProduct48.
    void addProducts(int from, int to)
    {
        for (int p = from; p <= to; ++p) {
            const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
            GkSetString(o, common::PropKey, ("nqProduct" + std::to_string(p)).c_str());
        }
    }
};

// The golden dumps were traced by hand against the column tables once; set
// UPDATE_GOLDEN to write them anew after a deliberate change.
TEST_F(ExportPage, FixturePageDumpsAsItsGoldenFile)
{
    for (bool inch : {false, true}) {
        SCOPED_TRACE(inch ? "inch" : "metric");
        useInch(inch);
        buildFixture();
        build();

        const std::string dump = joinLines(dumpReportPage(reports::reportPage().CurrentReport, 1, true));

        const auto golden =
            sourceDir() / "planner/reports/tests/golden" / (inch ? "export-page-inch.txt" : "export-page-metric.txt");
        if (std::getenv("UPDATE_GOLDEN")) {
            // The temporary stream closes at the end of this statement, so the comparison below
            // already reads the new content and passes in an update run.
            std::ofstream(golden, std::ios::binary) << dump;
        }
        EXPECT_EQ(dump, readFile(golden.string()));
    }
}

TEST_F(ExportPage, ReportPicturesTakeTheExportedWidthAndLogosTheirRoundedWidth)
{
    struct Case {
        bool inch;
        const char* settings;
        int width;
        const char* logo;
    };
    // Without a width setting the page is 748 and the logo 500 wide. A page of 6.5 inches gives
    // 650, so an inch is 100 units; a logo of 1.5 inches gives 200 and not 150, because it is
    // rounded to whole inches first.
    const Case cases[] = {
        {false, "[Export]\nLogo=1", 748, ",500,100)"},
        {true, "[Export]\nLogo=1\nLogoWidth-IN=1.5", 748, ",200,100)"},
        {true, "[Export]\nLogo=1\nExportRptWidth(in)=6.5", 650, ",500,100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        useInch(c.inch);
        writeSettings(c.settings);
        buildFixture();

        build(results::kOutputReportPicture);

        EXPECT_EQ(reports::reportPage().ReportPageWidth, c.width);
        // Matches the end of the item, its width and height, so the logo's position does not
        // matter.
        EXPECT_NE(imageItem().find(c.logo), std::string::npos) << imageItem();
    }
}

TEST_F(ExportPage, PublisherPagesAre21UnitsTallerThanTheirContent)
{
    buildFixture();
    build();
    // Copied now, because the next build overwrites the shared report page.
    const int16_t content = reports::reportPage().ReportPageHeight;
    reports::publishJob().PageMode = -1;

    build(results::kOutputReportPicture);

    EXPECT_EQ(reports::reportPage().ReportPageWidth, 748);
    EXPECT_EQ(reports::reportPage().ReportPageHeight, content + 21);
    // The job must carry the same size as the page, including the 21 extra units.
    EXPECT_EQ(reports::publishJob().PicHeight, content + 21);
    EXPECT_EQ(reports::publishJob().PicWidth, 748);
}

TEST_F(ExportPage, WithoutTheHeaderTheViewsFollowTheLogoAndDate)
{
    writeSettings("[Export]\nTOPSPEC=0\nLogo=1\nShowDate=-1");
    buildFixture();

    build();

    EXPECT_EQ(reports::RptSummaryLines(), 0);
    const auto page = dumpReportPage(reports::reportPage().CurrentReport, 1, true);
    // The checks below index the first two lines, so a shorter page has to stop the test here.
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page[0].rfind("image ", 0), 0u);
    EXPECT_NE(page[1].find("Times New Roman"), std::string::npos);
    // Logo 100 and date 20, the first picture 5 in, margins (5, 2).
    EXPECT_NE(std::find(page.begin(), page.end(), "item 2 (10,127,690,517)"), page.end());
}

TEST_F(ExportPage, PageCountAddsAxleDescriptionAndSkuPagesPerBlock)
{
    buildFixture();
    addProducts(6, 48);

    // The same 45 products give 8 pages with all three extras on and 3 with them off, so the
    // extras account for 5 pages.
    writeSettings("[Printing]\nShowAxle=1\ndesc=1\nShowSKU=1");
    EXPECT_EQ(reports::CalcPageCount(45, 1), 8);
    writeSettings("[Printing]\nShowAxle=0\ndesc=0\nShowSKU=0");
    EXPECT_EQ(reports::CalcPageCount(45, 1), 3);
    // These switches come from [Export] instead of [Printing], and only the SKU pages are on: one
    // page plus two for each of the two blocks makes 5.
    writeSettings("[Export]\nShowAxle=0\nDesc=0\nShowSKU=1");
    EXPECT_EQ(reports::CalcPageCount(43, 2), 1 + 2 * 2);
}

} // namespace
