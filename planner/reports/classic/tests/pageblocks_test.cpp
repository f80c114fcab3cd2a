// The blocks of a report page on the fixture load: what each draws where, read
// back from the page as the kernel paints it.
#include "reports/exportpage.h"
#include "reports/pagesettings.h"
#include "reports/producttables.h"
#include "reports/reportpage.h"
#include "reports/reportsummary.h"
#include "reports/viewblocks.h"

#include "pagedump.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <common/screenmode.h>
#include <reports_testkit/reportstest.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using reports_tests::dumpReportPage;

class PageBlocks : public reports_testkit::ReportsTest {
protected:
    // The drawing functions take no report handle and use reportPage() instead, so the new report
    // has to be stored there before a block is drawn. The fonts are added first because text is
    // drawn by font index.
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        LoadPageSettingsForBlocks();
        m_report = GkLoadNewReport(common::currentLoad());
        reports::AddReportFonts(m_report);
        GkRptSetPageNo(m_report, 1);
        reports::reportPage() = {m_report, 748, 1200};
    }
    static void LoadPageSettingsForBlocks()
    {
        reports::LoadPageSettings(2);
        // Set after the page settings are loaded, so every test starts from this output unless it
        // chooses another.
        results::viewerState().OutputState = results::kOutputContainerRun;
    }
    // Returns the items of page 1 in dump order, either all of them or those whose line starts
    // with the given kind and a space.
    std::vector<std::string> items(const std::string& kind = {}) const
    {
        std::vector<std::string> all = dumpReportPage(m_report, 1);
        if (kind.empty())
            return all;
        std::vector<std::string> some;
        std::copy_if(all.begin(), all.end(), std::back_inserter(some),
                     [&](const std::string& line) { return line.rfind(kind + " ", 0) == 0; });
        return some;
    }
    // The text between the bars of a text item.
    static std::string textOf(const std::string& item)
    {
        const std::size_t open = item.find('|');
        // The closing bar is the last character of the item, so the length leaves out everything
        // up to the opening bar and that final one.
        return item.substr(open + 1, item.size() - open - 2);
    }
    static int yOf(const std::string& item)
    {
        const std::size_t open = item.find('(');
        const std::size_t comma = item.find(',', open);
        // Inside the brackets stand x, y, width and height, so the number after the first comma is
        // the y.
        return std::stoi(item.substr(comma + 1));
    }

    GkHandle m_report = 0;
};

// The gross weight picks the unit and the decimals for both weights: 1250 kg turns the 900 kg
// beside it into 0.900 t, and 9999 lb leaves 1.000 lb as 1.0. Volume changes from cm^3 to m^3 at
// 1e8 mm^3, which is 0.10 m^3. Just below that, 99999.999 cm^3 is cut to 99999, not rounded up. In
// inches, 12 x 12 x 12 is one cubic foot.
TEST_F(PageBlocks, SummaryTotalsSwitchUnitsAtTheirLimits)
{
    struct Case {
        const char* name;
        bool inch;
        const char *length, *width, *height, *itemsWeight, *grossWeight;
        const char *weights, *weightUnit, *volume, *volumeUnit;
    };
    const Case cases[] = {
        {"KilogramsBelowATonne", false, "1.0", "1.0", "1.0", "900.000", "950.000", " 900.000  950.000 Kg", "Kg",
         "       0", "cm^3"},
        {"TonnesFromATonne", false, "1.0", "1.0", "1.0", "900.000", "1250.000", "   0.900    1.250  t", " t",
         "       0", "cm^3"},
        {"CubicCentimetresBelow1e8", false, "99999999.0", "1.0", "1.0", "1.000", "1.000", "   1.000    1.000 Kg", "Kg",
         "   99999", "cm^3"},
        {"CubicMetresFrom1e8", false, "100000000.0", "1.0", "1.0", "1.000", "1.000", "   1.000    1.000 Kg", "Kg",
         "    0.10", " m^3"},
        {"CubicFeet", true, "12.000", "12.000", "12.000", "1.000", "9998.000", "   1.000 9998.000 lb", "lb", "    1.00",
         "cuft"},
        {"PoundsWithOneDecimalFrom9999", true, "12.000", "12.000", "12.000", "1.000", "9999.000",
         "     1.0   9999.0 lb", "lb", "    1.00", "cuft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useInch(c.inch);
        // The fields are texts and are filled directly, so the formatting is tested without a
        // container of that size in the load.
        auto& s = reports::reportSummary();
        s.RptLoadLength = c.length;
        s.RptLoadWidth = c.width;
        s.RptLoadHeight = c.height;
        s.RptItemsWeight = c.itemsWeight;
        s.RptItemsGrossWeight = c.grossWeight;

        const std::string line = reports::SummaryTotalsLines("Load", "Container")[0];

        EXPECT_EQ(line.size(), 87u);
        // These offsets count from 0. The unit at 69 is the tail of the 20 characters checked
        // here, so a shifted column fails both checks.
        EXPECT_EQ(line.substr(51, 20), c.weights);
        EXPECT_EQ(line.substr(69, 2), c.weightUnit);
        EXPECT_EQ(line.substr(72, 8), c.volume);
        EXPECT_EQ(line.substr(81, 4), c.volumeUnit);
    }
}

// The overhang line is the eleventh and appears when ShowOverhang is -1. The stored line count is
// three more than the lines drawn, 14 for 11 and 13 for 10. The pitch is 18 for output states 1, 5
// and 8, and 16 for 3 and 16.
TEST_F(PageBlocks, SummaryBlockHasTenOrElevenLinesAtThePitchOfTheOutput)
{
    struct Case {
        int16_t state;
        int16_t overhang;
        std::size_t lines;
        int16_t summaryLines;
        int pitch;
    };
    const Case cases[] = {
        {1, -1, 11, 14, 18}, {5, 0, 10, 13, 18}, {8, 0, 10, 13, 18}, {16, -1, 11, 14, 16}, {3, 0, 10, 13, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case draws on a page of its own, so the lines of an earlier case cannot enter its
        // count.
        GkRptSetPageNo(m_report, c.state + 1);
        results::viewerState().OutputState = c.state;
        reports::pageSettings().ShowOverhang = c.overhang;
        reports::CollectReportSummary(1);

        reports::DrawSolutionSummary(0, 100);

        std::vector<std::string> lines = dumpReportPage(m_report, c.state + 1);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(reports::RptSummaryLines(), c.summaryLines);
        // The first line is drawn one pitch below the y passed in, not on it.
        EXPECT_EQ(yOf(lines[0]), 100 + c.pitch);
        EXPECT_EQ(yOf(lines[1]) - yOf(lines[0]), c.pitch);
    }
}

TEST_F(PageBlocks, SummaryLinesCarryTheOrderSpaceAndContainer)
{
    reports::CollectReportSummary(1);

    reports::DrawSolutionSummary(0, 0);

    const auto lines = items("text");
    ASSERT_GE(lines.size(), 6u);
    // The label takes 8 characters and is padded so that the value starts at offset 21. The
    // value's 13 characters and 51 blanks fill the line to 85.
    EXPECT_EQ(textOf(lines[0]),
              std::string("text20-1") + std::string(13, ' ') + "Fixture Order" + std::string(51, ' '));
    EXPECT_EQ(textOf(lines[2]).substr(21, 20), "        (14/03/2026)");
    EXPECT_EQ(textOf(lines[4]).substr(21, 7), " 85.3 %");
    EXPECT_EQ(textOf(lines[5]).substr(21, 4), "20ft");
    EXPECT_EQ(textOf(lines[5]).substr(46, 6), "     6");
    EXPECT_EQ(textOf(lines[5]).substr(53, 22), "  Order7.NLF / text8-2");
}

// A file name loses its extension and is put in lower case. Without a dot, or with nothing before
// the dot, eight blanks stand in its place. A space name is cut at a dot unless the dot comes
// first. An uncut name is padded to 8 characters, while a cut one stays short and a longer one
// stays whole.
TEST_F(PageBlocks, SummaryNamesFollowTheirCuttingRules)
{
    struct Case {
        const char* file;
        const char* space;
        const char* fileName;
        const char* spaceName;
    };
    const Case cases[] = {
        {"/data/orders/Order7.NLF", "20ft.std", "order7", "20ft"},
        {"/data/orders/noext", "Trailer13m", "        ", "Trailer13m"},
        {"/data/orders/.hidden", ".std", "        ", ".std    "},
        {"", "40ft", "        ", "40ft    "},
    };
    const GkHandle space = GkLoadFindOuterByString(common::currentLoad(), "nqSpace", common::PropKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        common::pathTable().LoadFilePath = c.file;
        GkSetString(space, common::PropName, c.space);

        reports::CollectReportSummary(1);

        EXPECT_EQ(reports::reportSummary().RptFileName, c.fileName);
        EXPECT_EQ(reports::reportSummary().RptSpaceName, c.spaceName);
    }
}

TEST_F(PageBlocks, ShortUserTextGivesShortAndEmptyLines)
{
    const GkHandle input = GkLoadFindOuterByString(common::currentLoad(), "nqInput", common::PropKey);
    // 100 characters split into lines of 70, so the first is full, the second holds 30 and the
    // rest are empty.
    GkSetString(input, common::PropUserText, std::string(100, 'u').c_str());

    reports::CollectReportSummary(1);

    const auto& lines = reports::reportSummary().RptUserText;
    EXPECT_EQ(lines[0].size(), 70u);
    EXPECT_EQ(lines[1].size(), 30u);
    EXPECT_TRUE(lines[2].empty() && lines[5].empty());
}

TEST_F(PageBlocks, MissingContainerIsToldAndKeepsTheLastContainersValues)
{
    // The first call collects an existing container, so there are values for the failed call to
    // keep.
    reports::CollectReportSummary(1);
    const GkHandle input = GkLoadFindOuterByString(common::currentLoad(), "nqInput", common::PropKey);
    GkSetString(input, common::PropProductName, "Renamed");

    // The fixture has no container 7. The order's own fields are still read again, hence
    // "Renamed", while the solution reference stays as the first call left it.
    reports::CollectReportSummary(7);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P10 P3955");
    EXPECT_EQ(m_box->shown()[0].title, "P3845");
    EXPECT_EQ(reports::reportSummary().RptProductName, "Renamed");
    EXPECT_EQ(reports::reportSummary().RptSolutionRef, "REF-1");
}

TEST_F(PageBlocks, AnUnknownLayoutIsToldAndDrawsNothing)
{
    results::viewerState().iPRNSEL = 13;
    results::viewerState().PictureCount = 4;
    int32_t x = 0, y = 0;

    // The height of the view block is stored before the layout is checked, so it is set even
    // though nothing is drawn.
    reports::DrawViewsByLayout(x, y);

    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P2625\nP2626 (iPRNSEL=13)");
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(reports::RptViewBlockHeight(), 500); // a PDF page without the logo
}

TEST_F(PageBlocks, UserTextTakesTheViewersFontScaledByTheScreen)
{
    reports::CollectReportSummary(1);
    int32_t x = 0, y = 100;

    reports::DrawUserTextLines(x, y);

    const auto lines = items("text");
    ASSERT_EQ(lines.size(), 6u);
    // A size of 8 at 15 twips per pixel gives these figures: 8 x 0.9 = 7.2, rounded to 7, and 8 x
    // 15 / 10 = 12.
    EXPECT_NE(lines[0].find("(0,116,748,12) Arial 7/12/400"), std::string::npos) << lines[0];
    EXPECT_EQ(yOf(lines[1]) - yOf(lines[0]), 16);
    // Six lines at a step of 16 end at 196, and one more step after the last line gives 212.
    EXPECT_EQ(y, 212);
}

} // namespace
