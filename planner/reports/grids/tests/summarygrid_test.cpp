// The container summary grid of the two grid windows on the fixture load.
#include "reports/summarygrid.h"

#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <reports_testkit/reportstest.h>
#include <results/viewerstate.h>

#include <QTableWidget>

#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup and prints a QString as text when a
// comparison fails. It has to stand in the global namespace, where QString lives, and not in the
// unnamed one below.
void PrintTo(const QString& text, std::ostream* out);

namespace {

// Tests write properties straight into the kernel objects of the fixture, collect the cells and
// compare the finished texts. SummaryCells counts rows and columns from 1, while the QTableWidget
// filled from it counts from 0.
class SummaryGrid : public reports_testkit::ReportsTest {
protected:
    // This is a plain method and not SetUp() because the unit must be chosen before the fixture is
    // built, and because the looping tests call it again for a fresh load in each case.
    void prepare(bool inch = false)
    {
        useInch(inch);
        buildFixture();
        results::viewerState().CurrentContainer = 1;
    }
    // Looked up by key at each call, so no handle is carried over a prepare() that rebuilds the
    // load.
    static GkHandle container() { return common::FindOuterByKey("nqCargoVane1"); }
    static QStringList row(const reports::SummaryCells& cells, int r, int from = 2, int to = 7)
    {
        QStringList texts;
        for (int c = from; c <= to; ++c)
            texts << cells.at(r, c).text;
        return texts;
    }
};

TEST_F(SummaryGrid, SizesAndVolumesInBothUnits)
{
    struct Case {
        const char* name;
        bool inch;
        int row; // 8 the load, 9 the container
        // The property id of the length; width and height follow it, so 5201 stands for 5201, 5202
        // and 5203.
        uint16_t first;
        double l, w, h;
        QStringList shown;
    };
    const Case cases[] = {
        { "metric load", false, 8, 5201, 12000, 2300, 2400, { "12000.0", "2300.0", "2400.0" } },
        { "inch container", true, 9, 1004, 480, 92, 94, { "480.000", "92.000", "94.000" } },
    };
    // In the order of cases. Metric: 12000 x 2300 x 2400 cubic millimetres are 66.24 cubic metres.
    // Inch: 480 x 92 x 94 = 4151040 cubic inches, divided by 1728 gives 2402.22 cubic feet.
    const char* volumes[] = { "66.24", "2402.22" };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        prepare(c.inch);
        GkSetDouble(container(), c.first, c.l);
        GkSetDouble(container(), c.first + 1, c.w);
        GkSetDouble(container(), c.first + 2, c.h);

        const reports::SummaryCells cells = reports::CollectSummaryCells();

        EXPECT_EQ(row(cells, c.row, 2, 4), c.shown);
        EXPECT_EQ(cells.at(c.row, 7).text, volumes[i]);
        // section() returns what follows the first point, so only the number of decimals is
        // tested, not the weight.
        EXPECT_EQ(cells.at(c.row, 5).text.section('.', 1).size(), 3); // weights: three decimals
    }
}

TEST_F(SummaryGrid, CubeUsedIsThePercentageWithOneDecimal)
{
    // The property already holds a percentage, not a fraction: 100 shows as 100.0%, and 85.21 is
    // rounded to 85.2%.
    const std::pair<double, const char*> cases[] = { { 100, "100.0%" }, { 0, "0.0%" }, { 85.21, "85.2%" } };
    for (const auto& [efficiency, shown] : cases) {
        prepare();
        GkSetDouble(container(), common::PropVehicleEfficiency, efficiency);

        EXPECT_EQ(reports::CollectSummaryCells().at(4, 2).text, shown) << efficiency;
    }
}

TEST_F(SummaryGrid, LabelsAreBlueValuesTrimmedAndRowsSixAndTenEmpty)
{
    prepare();
    GkSetString(container(), common::PropLoadDescription, "  REF-1  ");
    GkSetString(common::FindOuterByKey("nqInput"), common::PropProductName, " Fixture Order ");

    const reports::SummaryCells cells = reports::CollectSummaryCells();

    EXPECT_EQ(cells.at(1, 2).text, "Fixture Order");
    EXPECT_EQ(cells.at(3, 1).text, "Solution Ref");
    EXPECT_EQ(cells.at(3, 2).text, "REF-1");
    EXPECT_TRUE(cells.at(1, 1).label);
    EXPECT_FALSE(cells.at(1, 2).label);
    // Row 7 holds the headings of the figures below it, so its cells are labels from column 2 on
    // and its first cell stays empty.
    EXPECT_TRUE(cells.at(7, 2).label);
    EXPECT_TRUE(cells.at(7, 1).text.isEmpty());
    for (int c = 1; c <= 7; ++c) {
        EXPECT_TRUE(cells.at(6, c).text.isEmpty());
        EXPECT_TRUE(cells.at(10, c).text.isEmpty());
    }
}

TEST_F(SummaryGrid, MissingContainerGivesEmptyTextsAndZeros)
{
    prepare();
    // No container of the load answers to 9, so the lookup behind the cells comes back without
    // one.
    results::viewerState().CurrentContainer = 9;

    const reports::SummaryCells cells = reports::CollectSummaryCells();

    EXPECT_TRUE(cells.at(3, 2).text.isEmpty());
    EXPECT_EQ(cells.at(4, 2).text, "0.0%");
    // Zeros keep the format of their column: one decimal for metric sizes, three for weights, two
    // for the volume. The parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(row(cells, 9), (QStringList { "0.0", "0.0", "0.0", "0.000", "0.000", "0.00" }));
    EXPECT_TRUE(m_box->shown().empty());
}

TEST_F(SummaryGrid, TableGetsTheCellsColoursAndAlignments)
{
    prepare();
    QTableWidget table;

    reports::FillSummaryGrid(table, reports::CollectSummaryCells());

    EXPECT_EQ(table.rowCount(), 10);
    EXPECT_EQ(table.columnCount(), 7);
    // Table item (0, 0) is cell (1, 1), a label; item (0, 1) beside it is a value and stays black.
    EXPECT_EQ(table.item(0, 0)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(table.item(0, 1)->foreground().color(), QColor(Qt::black));
    // Item (5, 3) lies in row 6 of the cells, one of the two empty rows, which is drawn as a grey
    // band.
    EXPECT_EQ(table.item(5, 3)->background().color(), QColor(192, 192, 192));
    EXPECT_TRUE(table.item(0, 0)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(table.item(7, 3)->textAlignment() & Qt::AlignRight);
    EXPECT_FALSE(table.item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST(SummaryGridWidths, ColumnsThreeToSevenShareWhatIsLeft)
{
    reports::SummaryWidthInput in;
    in.tenW = 1500;
    in.fifteenW = 2250;
    in.scaleX = 1.0;
    in.gridWidthTwips = 9405;
    in.scrollBarPixels = 17;
    in.twipsPerPixel = 15;

    const auto widths = reports::SummaryColumnWidthsTwips(in);

    EXPECT_EQ(widths[0], 1500);
    EXPECT_EQ(widths[1], 2250);
    // 9405 - 1500 - 2250 - 420 leaves 5235; a fifth of that is 1047, and the added 10 makes 1057
    // twips.
    EXPECT_EQ(widths[2], (9405 - 1500 - 2250 - 28 * 15) / 5 + 10);
    EXPECT_EQ(widths[6], widths[2]);
}

} // namespace
