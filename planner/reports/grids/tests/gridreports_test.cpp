// The printed order report and load details on the fixture load, read back
// from the engine's Document.
#include "reports/gridreports.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <platform/reportdocument.h>

#include "inputboxes.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::report::Document;

// Lets GoogleTest print a QString in its own way when a comparison fails.
void PrintTo(const QString& text, std::ostream* out);

namespace {

// Setup is a method the tests call themselves rather than SetUp, so that a test can choose the
// units and start afresh for every case in a loop.
class GridReports : public reports_testkit::ReportsTest {
protected:
    void prepare(bool inch = false)
    {
        useInch(inch);
        buildFixture();
        reports_tests::copyOrderDataToInputBoxes();
        results::viewerState().ContainerCount = 2;
        results::viewerState().CurrentContainer = 1;
    }
    // The fields are set before the Generate calls, and run comes last to produce the document.
    // When all is true, the container count in the viewer state decides what is printed; otherwise
    // current does.
    static Document orderReport(bool all, int16_t current)
    {
        reports::rptOrderReport report;
        report.mbPrintAll = all;
        report.miCurrentContainer = current;
        report.GenerateReportTitle();
        report.GenerateLoadDetails();
        return report.run();
    }
    // Takes no container number: prepare has made container 1 current.
    static Document loadDetails()
    {
        reports::rptSolutionDetails report;
        report.GenerateReportTitle();
        report.GenerateLoadDetails();
        report.GenerateTotalOrderSpread();
        return report.run();
    }
};

// Gives the page index, counted from 0, with each text, in page order, so one comparison checks
// both the order and the page breaks.
std::vector<std::pair<int, QString>> textsStarting(const Document& doc, const QString& start)
{
    std::vector<std::pair<int, QString>> found;
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const QString& t : doc.textsOnPage(i))
            if (t.startsWith(start))
                found.emplace_back(i, t);
    return found;
}

// Counts whole texts, not parts of them, so "0" does not match "120".
int count(const Document& doc, const QString& text)
{
    int n = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const auto texts = doc.textsOnPage(i);
        n += static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    return n;
}

TEST_F(GridReports, PrintingAllGivesEveryContainerBlockInOrderEachFromANewPage)
{
    prepare();
    // Raised after prepare, which sets the count to 2.
    results::viewerState().ContainerCount = 3;

    const Document doc = orderReport(true, 1);

    const std::vector<std::pair<int, QString>> expected { { 0, "Container #1" }, { 1, "Container #2" },
        { 2, "Container #3" } };
    EXPECT_EQ(textsStarting(doc, "Container #"), expected);
    // The title and the header label appear once in the whole document, not once per container.
    EXPECT_EQ(count(doc, "P3530"), 1);
    EXPECT_EQ(count(doc, "P4467"), 1);
}

// The last case asks for all containers while the count is 0, and no block may be printed.
TEST_F(GridReports, PrintingOneContainerGivesExactlyItsBlock)
{
    struct Case {
        const char* name;
        bool all;
        int16_t current, containers;
        std::vector<QString> blocks;
    };
    const Case cases[] = {
        { "the last container", false, 2, 2, { "Container #2" } },
        { "the first container", false, 1, 2, { "Container #1" } },
        { "no container", true, 1, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again in each pass, so nothing carries over from the case before.
        prepare();
        results::viewerState().ContainerCount = c.containers;

        const Document doc = orderReport(c.all, c.current);

        std::vector<QString> blocks;
        for (const auto& [page, text] : textsStarting(doc, "Container #"))
            blocks.push_back(text);
        EXPECT_EQ(blocks, c.blocks);
    }
}

TEST_F(GridReports, EmptyDatePrintsEmptyParentheses)
{
    prepare();
    // A date of blanks has to count as empty, so the parentheses must close up without the spaces
    // between them.
    GkSetString(common::FindOuterByKey("nqInput"), common::PropDate, "  ");

    EXPECT_EQ(count(orderReport(true, 1), "()"), 1);
    EXPECT_EQ(count(loadDetails(), "()"), 1);
}

// Rows follow the product numbers: five products and the totals make six, and product 5 is at
// index 4. Products without an input box keep an empty row here, while the window's table leaves
// them out. Two placements added to the fixture's one give 3 x 40 = 120 items.
TEST_F(GridReports, UnitLoadProductPrintsItsCountItsItemsPerLoadAndTheirProduct)
{
    prepare();
    const GkHandle container = common::FindOuterByKey("nqCargoVane1");
    const GkHandle pallet = common::FindOuterByKey("nqProduct5");
    GkOuterNewInner(container, 0, 0, 0, 0, pallet);
    GkOuterNewInner(container, 0, 0, 0, 0, pallet);

    const std::vector<reports::GridReportRow> rows = reports::CollectGridReportRows(1);

    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].ItemsInLoad, "3");
    EXPECT_EQ(rows[4].ItemsPerUnitLoad, "40");
    EXPECT_EQ(rows[4].UnitItemsInLoad, "120");
    EXPECT_EQ(rows[0].ItemsPerUnitLoad, "  -  ");
    EXPECT_EQ(rows[0].UnitItemsInLoad, rows[0].ItemsInLoad);
    EXPECT_TRUE(rows[2].Number.isEmpty()); // products 3 and 4 have no input box
    EXPECT_EQ(rows[5].Name, "P2514 / P6662");
    EXPECT_EQ(rows[5].Pieces, "-");
    // At least one, as the same figure may turn up elsewhere in the report.
    EXPECT_TRUE(count(orderReport(false, 1), "120") >= 1);
}

TEST_F(GridReports, LoadDetailsWithoutProductsPrintOnlyTheTotalsLine)
{
    prepare();
    // With a product count of 0 just the totals line remains. Its pieces column is the one dash,
    // and its sums print as zeros.
    GkSetShort(common::FindOuterByKey("nqInput"), common::PropProductCount, 0);

    const Document doc = loadDetails();

    EXPECT_EQ(count(doc, "P2514 / P6662"), 1);
    EXPECT_EQ(count(doc, "-"), 1);
    EXPECT_GE(count(doc, "0"), 4);
}

TEST_F(GridReports, LoadDetailsFigures)
{
    struct Case {
        const char* name;
        bool inch;
        const char* length;
        const char* volume;
    };
    const Case cases[] = {
        { "metric", false, "2000.0", "8.01" },
        { "inch", true, "78.740", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.inch);
        const GkHandle container = common::FindOuterByKey("nqCargoVane1");
        // Three lengths of 12 inches make the volume easy to check: 1728 cubic inches are one
        // cubic foot, printed as 1.00.
        if (c.inch)
            for (uint16_t id = 5201; id <= 5203; ++id)
                GkSetDouble(container, id, 12.0);

        const Document doc = loadDetails();
        const reports::DimensionTexts dims = reports::CollectDimensionTexts(1);

        // The efficiency is stored as a percentage, so it is printed without being multiplied by
        // 100.
        EXPECT_EQ(count(doc, "85.3%"), 1);
        EXPECT_EQ(count(doc, "Load"), 1);
        EXPECT_EQ(count(doc, "P2289"), 3); // table headings only, never the load row
        if (c.inch) {
            EXPECT_EQ(dims.load[0], "12.000");
            EXPECT_EQ(dims.load[5], "1.00"); // 1728 cubic inches
        } else {
            EXPECT_EQ(dims.load[0], c.length);
            // Index 5 is the volume, which follows the five figures read from the container.
            EXPECT_EQ(dims.load[5], c.volume);
        }
        EXPECT_EQ(count(doc, dims.container[5]), 1);
    }
}

// The printed report keeps the place of product 2 as an empty line, whereas the window closes the
// gap. Its neighbour Carton A must still be printed once.
TEST_F(GridReports, MissingInputBoxLeavesAnEmptyLine)
{
    prepare();
    GkLoadDeleteOuter(common::FindOuterByKey("nqInputBox2"));

    const std::vector<reports::GridReportRow> rows = reports::CollectGridReportRows(1);
    const Document doc = loadDetails();

    EXPECT_TRUE(rows[1].Number.isEmpty());
    EXPECT_TRUE(rows[1].Name.isEmpty());
    EXPECT_EQ(count(doc, "Carton B"), 0);
    EXPECT_EQ(count(doc, "Carton A"), 1);
}

} // namespace
