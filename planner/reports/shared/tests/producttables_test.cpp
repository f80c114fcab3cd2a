// The product tables on the fixture: products 1, 2 and 5 in container 1, placed
// 3, 2 and 1 times; product 5 a pallet load of 40.
#include "reports/pagesettings.h"
#include "reports/producttables.h"
#include "reports/reportpage.h"
#include "reports/viewblocks.h"

#include "pagedump.h"

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using reports_tests::dumpReportPage;

// Draws on page 1 of a new report and reads the page back through dumpReportPage as one text line
// per drawn item. The expectations therefore cover positions, colours and column offsets as well
// as wording.
class ProductTables : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports::LoadPageSettings(2);
        results::viewerState().OutputState = results::kOutputContainerRun;
        m_report = GkLoadNewReport(common::currentLoad());
        reports::AddReportFonts(m_report);
        GkRptSetPageNo(m_report, 1);
        // The page width of 748 is also what tableLines looks for, so the two have to change
        // together.
        reports::reportPage() = {m_report, 748, 1200};
    }
    std::vector<std::string> items(const std::string& kind) const
    {
        std::vector<std::string> all = dumpReportPage(m_report, 1), some;
        // The blank after the kind makes the whole first word match, and rfind from position 0
        // tests only the start of the line.
        std::copy_if(all.begin(), all.end(), std::back_inserter(some),
                     [&](const std::string& line) { return line.rfind(kind + " ", 0) == 0; });
        return some;
    }
    // The texts of the full-width font-0 lines, in the order drawn.
    std::vector<std::string> tableLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& item : items("text")) {
            if (item.find(",748,") == std::string::npos || item.find("Courier New 8/") == std::string::npos)
                continue;
            const std::size_t open = item.find('|');
            // The text runs from behind the first bar to just before the last character.
            // Subtracting 2 leaves out both the bar and that closing character.
            lines.push_back(item.substr(open + 1, item.size() - open - 2));
        }
        return lines;
    }
    void placeProduct5Twice()
    {
        const GkHandle c = GkLoadFindOuterByString(common::currentLoad(), "nqCargoVane1", common::PropKey);
        const GkHandle p5 = GkLoadFindOuterByString(common::currentLoad(), "nqProduct5", common::PropKey);
        GkOuterNewInner(c, 0, 0, 0, 0, p5);
        GkOuterNewInner(c, 0, 0, 0, 0, p5);
    }

    GkHandle m_report = 0;
};

TEST_F(ProductTables, LoadTableRowsWalkOverGapsAndCountPalletPieces)
{
    // With the fixture's one placement, product 5 is now placed 3 times, which gives 120 pieces at
    // 40 per pallet.
    placeProduct5Twice();

    reports::DrawContainerLoadTable(0, 0, 1, 3);

    const auto lines = tableLines();
    // Two headings, three rows, then the totals and a blank line. Row 3 shows product 5, because
    // the rows are numbered without the gap at 3 and 4. The totals are 3 + 2 + 3 = 8 placements
    // and 3 + 2 + 120 = 125 pieces.
    ASSERT_EQ(lines.size(), 2u + 3u + 2u);
    EXPECT_EQ(lines[2].substr(0, 21), " 1    Carton A       ");
    EXPECT_EQ(lines[4].substr(0, 21), " 3    Pallet C       ");
    EXPECT_EQ(lines[2].substr(23, 24), "    3       -       3   ");
    EXPECT_EQ(lines[4].substr(23, 24), "    3       40      120 ");
    EXPECT_EQ(lines[5].substr(0, 10), " text20-19");
    EXPECT_EQ(lines[5].substr(23, 8), "    8   ");
    EXPECT_EQ(lines[5].substr(41, 6), "  125 ");
}

TEST_F(ProductTables, NumberBoxesAreColouredAndBordersFollowTheSetting)
{
    reports::DrawProductTable(0, 0, 1, 3);
    const auto boxes = items("box");
    const std::size_t linesWithBorders = items("line").size();
    reports::pageSettings().DrawBorders = 0;
    // The second drawing goes to its own page, so the items drawn with borders on page 1 do not
    // enter its counts. Without borders the lines disappear, but the three number boxes remain.
    GkRptSetPageNo(m_report, 2);

    reports::DrawProductTable(0, 0, 1, 3);

    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[0].find("(7,"), std::string::npos);
    EXPECT_NE(boxes[0].find("back 123456"), std::string::npos);
    EXPECT_NE(boxes[2].find("back FFFFFF"), std::string::npos); // a pallet load of type 400
    EXPECT_EQ(linesWithBorders, 3u + 7u);
    auto page2 = dumpReportPage(m_report, 2);
    EXPECT_EQ(std::count_if(page2.begin(), page2.end(), [](const std::string& l) { return l.rfind("line ", 0) == 0; }),
              0);
    EXPECT_EQ(std::count_if(page2.begin(), page2.end(), [](const std::string& l) { return l.rfind("box ", 0) == 0; }),
              3);
}

TEST_F(ProductTables, AdjustBorderShiftsTheSkuColumnsAndFixesTheirHeadings)
{
    reports::pageSettings().AdjustBorder = -1;
    int32_t y = 0;

    reports::DrawSkuListing(0, y, 1, 3);

    const auto lines = tableLines();
    ASSERT_EQ(lines.size(), 1u + 3u + 1u);
    // These headings are plain words, not phrase texts, and start in the same columns, 34 and 55,
    // as the values below them.
    EXPECT_EQ(lines[0].substr(34, 8), "SKU Code");
    EXPECT_EQ(lines[0].substr(55, 8), "Location");
    EXPECT_EQ(lines[1].substr(34, 7), "SKU-001");
    EXPECT_EQ(lines[1].substr(55, 5), "Bay 1");
}

TEST_F(ProductTables, AnEmptyRangeDrawsItsTotalsRightBelowTheHeadings)
{
    // A last row below the first gives an empty range; the table still draws headings and totals,
    // with a total of 0.
    reports::DrawContainerLoadTable(0, 0, 1, 0);

    const auto texts = items("text");
    const auto lines = tableLines();
    ASSERT_EQ(lines.size(), 4u); // two headings, totals, the blank line below
    EXPECT_EQ(lines[2].substr(23, 8), "    0   ");
    // headings at 2h + 20 and 3h + 20, the totals 2 below the rule at 4h + 20
    EXPECT_NE(texts[3].find("(0,86,"), std::string::npos);
}

TEST_F(ProductTables, ABlockOfLaterRowsNumbersThemFromItsFirstRow)
{
    for (int p = 6; p <= 90; ++p) {
        const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
        GkSetString(o, common::PropKey, ("nqProduct" + std::to_string(p)).c_str());
    }

    // The walk starts at product number 46 and takes 90 - 46 + 1 = 45 products. It does not look
    // for the 46th existing product, which would be 48 because 3 and 4 are missing. From 1, three
    // steps give 1, 2 and 5.
    const auto rows = reports::ProductRows(46, 90);

    ASSERT_EQ(rows.size(), 45u);
    EXPECT_EQ(rows.front().product, 46);
    EXPECT_EQ(rows.back().product, 90);
    const auto gaps = reports::ProductRows(1, 3);
    EXPECT_EQ((std::vector<int16_t>{gaps[0].product, gaps[1].product, gaps[2].product}),
              (std::vector<int16_t>{1, 2, 5}));
}

TEST_F(ProductTables, PreviewLoadTableKeepsSeventeenCharactersOfALongName)
{
    const GkHandle p1 = GkLoadFindOuterByString(common::currentLoad(), "nqProduct1", common::PropKey);
    GkSetString(p1, common::PropName, "ABCDEFGHIJKLMNOPQRSTUV");

    reports::DrawPreviewLoadTable(0, 0, 1, 3);

    const auto lines = tableLines();
    ASSERT_EQ(lines.size(), 2u + 3u + 1u);
    // The name has 22 letters; 17 remain, A to Q, and the eighteenth character is a blank that
    // separates the next column.
    EXPECT_EQ(lines[2].substr(6, 18), "ABCDEFGHIJKLMNOPQ ");
}

TEST_F(ProductTables, AxleLinesAre16HighOnExportPagesAnd18InTheClassicReport)
{
    for (int16_t state : {16, 1}) {
        SCOPED_TRACE(state);
        results::viewerState().OutputState = state;
        // States 16 and 1 draw on pages 17 and 2, so the count of ten items covers one drawing
        // only.
        GkRptSetPageNo(m_report, state + 1);
        int32_t y = 0;

        reports::DrawAxleReportBlock(0, y);

        const int h = state == 1 ? 18 : 16;
        // y comes back moved below the block: 16 + 20 + 8 + 9 * 18 = 206 for height 16, and 18 +
        // 20 + 9 + 9 * 20 = 227 for height 18.
        EXPECT_EQ(y, h + 20 + h / 2 + 9 * (h + 2));
        auto page = dumpReportPage(m_report, state + 1);
        ASSERT_EQ(page.size(), 10u);
        EXPECT_NE(page[1].find(",748," + std::to_string(h) + ") Courier New"), std::string::npos);
    }
}

} // namespace
