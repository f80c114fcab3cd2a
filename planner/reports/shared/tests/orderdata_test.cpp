/*
 * Checks what collecting the open load leaves in two shared records, the report summary and the
 * order rows. The tests start from a freshly built fixture load, adjust its outers by key, run
 * CollectLoadData, CollectOrderData or both, and compare the resulting text. Both collectors write
 * to the same summary, so a value left by the first has to be read before the second runs.
 */
#include "reports/orderdata.h"

#include "reports/reportsummary.h"
#include "reports_testkit/reportstest.h"

#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

namespace {

using reports::orderDataRows;
using reports::reportSummary;

class OrderDataTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        reports::ClearCollectedLoads();
    }

    static GkHandle outer(const std::string& key)
    {
        return GkLoadFindOuterByString(common::currentLoad(), key.c_str(), common::PropKey);
    }
    static GkHandle newOuter(const std::string& key)
    {
        const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
        GkSetString(o, common::PropKey, key.c_str());
        return o;
    }
    void decimals(int places) { writeSettings("[Export]\nDecimal Places=" + std::to_string(places) + "\n"); }
};

TEST_F(OrderDataTest, LengthsFollowTheExportDecimalsPlainOrRightAligned)
{
    decimals(2);
    useCommaLocale();
    struct Case {
        double length;
        const char* plain;
        const char* aligned;
    };
    // CollectOrderData pads the length to eight characters: "930.00" has six and gains two blanks,
    // while "12030.50" already fills the width. The comma locale is active, yet the expected texts
    // keep the point.
    for (const Case& c : {Case{12030.5, "12030.50", "12030.50"}, Case{930, "930.00", "  930.00"}}) {
        SCOPED_TRACE(c.plain);
        GkSetDouble(outer("nqSpace"), common::PropNominalLength, c.length);

        reports::CollectLoadData();
        // This has to be a copy, because CollectOrderData rewrites the same summary field with the
        // padded form.
        const std::string plain = reportSummary().RptSpaceLength;
        reports::CollectOrderData("Order.NLF");

        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(reportSummary().RptSpaceLength, c.aligned);
        EXPECT_EQ(orderDataRows().ExportNumberFormat, "0.00");
    }
}

TEST_F(OrderDataTest, FileAndSpaceNamesAreCutByTheirRules)
{
    struct Case {
        const char* input;
        const char* fromPath;
        const char* fromName;
    };
    // Both cuts lower the case and drop only the last extension, so "Order.Main.NLF" keeps
    // ".main". DataFileNameOf also drops the folder and gives eight blanks when there is no dot,
    // or nothing before it. OrderFileNameOf keeps such names whole and gives blanks only for empty
    // input.
    const Case cases[] = {
        {"/loads/Order.Main.NLF", "order.main", "/loads/order.main"},
        {"/loads/plain", "        ", "/loads/plain"},
        {".hidden", "        ", ".hidden"},
        {"", "        ", "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(reports::DataFileNameOf(c.input), c.fromPath);
        EXPECT_EQ(reports::OrderFileNameOf(c.input), c.fromName);
    }

    // Space names are cut at the first dot unless it is the leading character. Cutting
    // ".Trailer.13m" at its last dot would give ".Trailer", but the name must stay whole.
    for (const auto& [name, cut] : {std::pair{"Trailer.13m", "Trailer"}, std::pair{".Trailer.13m", ".Trailer.13m"}}) {
        GkSetString(outer("nqSpace"), common::PropName, name);
        reports::CollectLoadData();
        EXPECT_EQ(reportSummary().RptSpaceName, cut);
        reports::CollectOrderData("");
        EXPECT_EQ(reportSummary().RptSpaceName, cut);
    }
}

TEST_F(OrderDataTest, UserTextIsCutIntoLinesOfSeventy)
{
    const std::string text = std::string(70, 'a') + std::string(30, 'b');
    GkSetString(outer("nqInput"), common::PropUserText, text.c_str());

    reports::CollectLoadData();

    EXPECT_EQ(reportSummary().RptUserText[0], std::string(70, 'a'));
    EXPECT_EQ(reportSummary().RptUserText[1], std::string(30, 'b'));
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(reportSummary().RptUserText[static_cast<std::size_t>(i)], "");
}

TEST_F(OrderDataTest, LoadDataWithoutTheContainerTellsTheUserAndKeepsTheOldValues)
{
    reports::CollectLoadData();
    EXPECT_EQ(reportSummary().RptSolutionRef, "REF-1");
    EXPECT_EQ(reportSummary().RptLoadLength, "2000.0");
    EXPECT_EQ(reportSummary().RptItemCount, 6);
    // The load has no container 7. The product name comes from nqInput and is still refreshed,
    // while the container's own values stay as the first call left them and one message is shown.
    results::viewerState().CurrentContainer = 7;
    GkSetString(outer("nqInput"), common::PropProductName, "Changed");

    reports::CollectLoadData();

    EXPECT_EQ(reportSummary().RptProductName, "Changed");
    EXPECT_EQ(reportSummary().RptSolutionRef, "REF-1");
    ASSERT_EQ(m_box->shown().size(), 1u);
    EXPECT_EQ(m_box->shown()[0].prompt, "P10 P3955");
}

TEST_F(OrderDataTest, ProductRowsArePackedAndPalletLoadsCountTheirItems)
{
    // The fixture has three input boxes and this adds a fourth without a product. The type count
    // therefore becomes 4, although only products 1, 2 and 5 fill rows.
    newOuter("nqInputBox3");
    GkOuterNewInner(outer("nqCargoVane1"), 0, 0, 0, 0, outer("nqProduct5"));
    GkOuterNewInner(outer("nqCargoVane1"), 0, 0, 0, 0, outer("nqProduct5"));
    // Row 4 has no product to fill it, so this marker must survive the collection; rows past the
    // last product are not cleared.
    orderDataRows().ProductRows.at(4).Name = "kept";

    reports::CollectOrderData("Order.NLF");

    const auto& rows = orderDataRows();
    EXPECT_EQ(rows.OrderProductTypes, 4);
    EXPECT_EQ(rows.OrderContainers, 2);
    EXPECT_EQ(rows.ProductRows(3).Name, common::GetStringProp(outer("nqProduct5"), common::PropName));
    EXPECT_EQ(rows.ProductRows(4).Name, "kept");
    const auto& first = rows.ContainerRows(1);
    EXPECT_EQ(first.SolutionRef, "REF-1");
    EXPECT_EQ(first.Products(3).ItemsPerPallet, "40");
    EXPECT_EQ(first.Products(3).ItemsPerLoad, "120");
    EXPECT_EQ(first.Products(1).Placed, "3");
    EXPECT_EQ(first.Products(1).ItemsPerPallet, "0");
    EXPECT_EQ(first.Products(1).ItemsPerLoad, "0");
    // Ordinary products count by placement and pallet loads by piece: 3 and 2 placements plus 3
    // pallets of 40 make 125.
    EXPECT_EQ(first.ItemTotal, 3 + 2 + 120);
    EXPECT_EQ(rows.ContainerRows(2).ItemTotal, 2);
}

TEST_F(OrderDataTest, LargeOrderIsCollectedWhole)
{
    // Products 6 to 30 add 25 to the fixture's three, giving 28 types. Numbers 3 and 4 do not
    // exist, so product 30 lands in row 28.
    for (int p = 6; p <= 30; ++p) {
        newOuter("nqInputBox" + std::to_string(p));
        const GkHandle product = newOuter("nqProduct" + std::to_string(p));
        GkSetString(product, common::PropName, ("P" + std::to_string(p)).c_str());
        results::setViewerName(common::ProductDiagramId(p), "nqProduct" + std::to_string(p));
    }
    for (int n = 3; n <= 25; ++n) {
        const GkHandle c = newOuter("nqCargoVane" + std::to_string(n));
        GkSetString(c, common::PropLoadDescription, std::to_string(n).c_str());
        results::setViewerName(common::ContainerDiagramId(n), "nqCargoVane" + std::to_string(n));
    }
    results::viewerState().ContainerCount = 25;

    reports::CollectOrderData("Order.NLF");

    const auto& rows = orderDataRows();
    EXPECT_EQ(rows.OrderProductTypes, 28);
    // The description "25" is right-aligned to five characters. Row 26 lies past ContainerCount
    // and must read as empty.
    EXPECT_EQ(rows.ContainerRows(25).SolutionRef, "   25");
    EXPECT_EQ(rows.ProductRows(28).Name, "P30");
    EXPECT_EQ(rows.ContainerRows(25).Products(28).Name, "P30");
    EXPECT_EQ(rows.ContainerRows(26).SolutionRef, "");
}

} // namespace
