// Small loads whose figures are worked out by hand, calculated through the real
// path (the product list and the vehicle tab, the loading component, the result
// files, the axle-weight library and the vehicle builder), then read where the
// user reads them: the loaded vehicle's properties, the report summary and its
// totals lines, the solution export's values, the summary grid and the counts
// per stop.

#include "plannerfixture.h"

#include "planner/calculatecommand.h"
#include "planner/frmzqtab.h"
#include "planner/inputrecords.h"
#include "planner/productmodels.h"

#include "calc/wizardoptions.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/sequencelists.h"
#include "common/viewersettings.h"

#include "loadrecords/recordfile.h"
#include "loadrecords/records.h"

#include "reports/gridreports.h"
#include "reports/orderdata.h"
#include "reports/reportsummary.h"
#include "reports/solutiontext.h"
#include "reports/summarygrid.h"
#include "results/loadcounts.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include <platform/text.h>

#include <QLineEdit>
#include <QTableWidget>

using namespace planner;
using loadrecords::ProductRecord;

namespace {

// Two products of four boxes each, every box as wide as the vehicle and a quarter
// of its length: two stacks of two a product fill the floor, A (sequence 1) from
// the end where loading starts, B (sequence 2, three times as heavy) after it. In
// the vehicle's picture that end lies at the far end of x: A's stacks take the
// last two quarters of the length, B's the first two.
//
// Metric: boxes 3000 x 2400 x 1000 mm of 1000 and 3000 kg in 12000 x 2400 x 2600
// mm; axles at 2000 and 10000 mm with 3000 and 5000 kg before loading; sections
// end at 4000 and 8000 mm. English: every length a twenty-fifth of that in inches,
// every weight twice as many pounds (boxes 120 x 96 x 40 in of 2000 and 6000 lb,
// axles at 80 and 400 in with 6000 and 10000 lb, sections ending at 160 and 320 in).
class FiguresTest : public RealCalculationTest {
protected:
    void SetUp() override
    {
        RealCalculationTest::SetUp();
        problemTexts().Name = "Figures";
        problemTexts().Code = "F";
    }
    void TearDown() override
    {
        m_window.reset();
        RealCalculationTest::TearDown();
    }
    void enterLoad(bool english)
    {
        common::pathTable().Units = english ? 1 : 0;
        SetProgramUnits(common::pathTable().Units);
        const double length = english ? 1 / 25.0 : 1, weight = english ? 2 : 1;
        setProductCount(2);
        loadrecords::loadRecords().input.setInteger(loadrecords::InputDataRecord::kProductCount, 2);
        for (int i = 0; i < 2; ++i) {
            setProduct(i, 0, float(3000 * length), float(2400 * length), float(1000 * length),
                       float((i == 0 ? 1000 : 3000) * weight));
            BuildBoxProduct(i);
        }
        m_window = std::make_unique<frmZQtab>();
        m_window->SetUnits();
        m_window->Fillspreadsheet();
        m_window->GetLoadingObj();
        for (int row = 0; row < 2; ++row) {
            m_window->productList().item(row, 9)->setText("4");
            m_window->productList().item(row, 10)->setText(row == 0 ? "1" : "2");
        }
        const double fields[] = {12000 * length, 2400 * length, 2600 * length,  8000 * weight,
                                 32000 * weight, 2600 * length, 12000 * length, 2400 * length};
        for (int i = 0; i < 8; ++i)
            m_window->vehicleField(i).setText(QString::number(fields[i]));
        // Both unit sets, as the axle form keeps them: positions from the front,
        // the end where loading starts, weights on the axles before loading.
        const auto mm = [&](double v) { return float(english ? v * 25.4 : v); };
        const auto inch = [&](double v) { return float(english ? v : v / 25.4); };
        const auto kg = [&](double v) { return float(english ? v / 2.2046 : v); };
        const auto lb = [&](double v) { return float(english ? v : v * 2.2046); };
        auto& axles = loadrecords::loadRecords().axles;
        auto& sections = loadrecords::loadRecords().sections;
        const double positions[] = {2000, 10000}, preWeights[] = {3000, 5000}, boundaries[] = {4000, 8000};
        for (int k = 0; k < 2; ++k) {
            axles.setValue(1 + k, mm(positions[k] * length));
            axles.setValue(18 + k, inch(positions[k] * length));
            axles.setValue(13 + k, kg(preWeights[k] * weight));
            axles.setValue(30 + k, lb(preWeights[k] * weight));
            sections.setValue(1 + k, mm(boundaries[k] * length));
            sections.setValue(6 + k, inch(boundaries[k] * length));
        }
    }
    GkHandle calculate()
    {
        CalculateCommand(*m_window, 6);
        results::FillViewerNames();
        results::viewerState().CurrentContainer = 1;
        results::viewerState().ContainerCount = common::viewerSettings().VehicleCount;
        return outer("nqCargoVane1");
    }
    std::unique_ptr<frmZQtab> m_window;
};

struct Figure {
    uint16_t property;
    double value;
};

void expectFigures(GkHandle c, const std::vector<Figure>& figures, double tolerance)
{
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.property);
        EXPECT_NEAR(common::GetDoubleProp(c, f.property), f.value, tolerance);
    }
}

// The metric load, worked out by hand from the front, where A's stacks stand
// (centres 1500 and 4500 mm, 2000 kg each) before B's (7500 and 10500, 6000 kg
// each). CG x = (2000 x (1500 + 4500) + 6000 x (7500 + 10500)) / 16000 = 7500. The
// axles (2000 and 10000 mm, 8000 apart) share each stack's weight by where its
// centre stands: 2000 x (-500 + 2500) / 8000 + 6000 x (5500 + 8500) / 8000 =
// 11000 kg of the load on the rear axle and 5000 on the front one, over the
// pre-weights of 3000 and 5000. Sections end at 4000 and 8000 mm: A's first stack
// and a third of its second, 2000 + 2000 / 3, to the front one; B's second stack
// and a third of its first, 6000 + 2000, to the rear one. The loading component
// gives the same pair (9078, 9079) as the planner's weighing (9080, 9081).
const std::vector<Figure> kMetricFigures = {
    {5201, 12000},      {5202, 2400},        {5203, 2000},  {5206, 100.0 * 8 / 10.4},
    {8019, 16000},      {9051, 16000},       {9052, 16000}, {3222, 24000},
    {9072, 2000},       {9073, 10000},       {9076, 3000},  {9077, 5000},
    {9078, 8000},       {9079, 16000},       {9080, 8000},  {9081, 16000},
    {9082, 8000.0 / 3}, {9083, 16000.0 / 3}, {9084, 8000},  {9085, 7500},
    {9086, 1200},       {9087, 1000}};

TEST_F(FiguresTest, OneLoadReadsTheSameEverywhere)
{
    enterLoad(false);

    const GkHandle c = calculate();

    ASSERT_GT(c, 0);
    expectFigures(c, kMetricFigures, 0.01);
    EXPECT_EQ(common::GetLongProp(c, common::PropVehicleItemCount), 8);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct1"), c), 4);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct2"), c), 4);

    reports::CollectReportSummary(1);
    const reports::ReportSummary& s = reports::reportSummary();
    EXPECT_EQ(platform::text::trim(s.RptVolumeEfficiency), "76.9");
    EXPECT_EQ(s.RptItemCount, 8);
    EXPECT_EQ(platform::text::trim(s.RptFrontAxleSupport), "8000.000");
    EXPECT_EQ(platform::text::trim(s.RptRearAxleSupport), "16000.000");
    EXPECT_EQ(platform::text::trim(s.RptSection2Weight), "5333.333");
    const auto totals = reports::SummaryTotalsLines("Load", "Container");
    EXPECT_EQ(totals[0].substr(15), "   12000.0     2400.0     2000.0 mm   16.000   16.000  t    57.60  m^3  ");
    EXPECT_EQ(totals[1].substr(15), "   12000.0     2400.0     2600.0 mm   16.000   24.000  t    74.88  m^3  ");

    reports::CollectLoadData();
    EXPECT_EQ(s.RptVolumeEfficiency, "76.9");
    EXPECT_EQ(s.RptItemsWeight, "16000.000");
    EXPECT_EQ(s.RptFrontAxleSupport, "8000.000");
    EXPECT_EQ(s.RptSection3Weight, "8000.000");

    const std::vector<std::string> text = reports::SolutionTextValues(true, 1);
    ASSERT_EQ(text.size(), 33u + 2 * 12);
    EXPECT_EQ(text[7], "8");
    EXPECT_EQ(text[8], "76.9");
    EXPECT_EQ(text[16], "16000.000");
    EXPECT_EQ(text[25], "8000.000");
    EXPECT_EQ(text[26], "16000.000");
    EXPECT_EQ(text[33 + 5], "4");
    EXPECT_EQ(text[33 + 12 + 5], "4");

    const reports::SummaryCells cells = reports::CollectSummaryCells();
    EXPECT_EQ(cells.at(4, 2).text.toStdString(), "76.9%");
}

// The built-in wizard builds the same walls (two boxes high, a box long): the same
// figures, and the result file it leaves holds them too.
TEST_F(FiguresTest, TheBuiltInWizardGivesTheSameFigures)
{
    enterLoad(false);
    calc::programModeFlags().WizardType = calc::BuiltInContainerWizard;

    const GkHandle c = calculate();

    ASSERT_GT(c, 0);
    expectFigures(c, kMetricFigures, 0.01);
    loadrecords::LoadRecords file;
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(common::pathTable().TempFolder + "CargoVan.C001", file,
                                              loadrecords::kResultFileRead)
                    .read());
    EXPECT_FLOAT_EQ(file.summary.single(84), 16000);
    EXPECT_NEAR(file.summary.single(42), 100.0 * 8 / 10.4, 1e-4);
    common::ApplyLoadingSequence(c);
    common::RestoreInnerSequence(c);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct1"), c), 4);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct2"), c), 4);
}

// The same load in inches and pounds: every figure in the analysis' units.
TEST_F(FiguresTest, AnEnglishLoadGivesItsFiguresInInchesAndPounds)
{
    enterLoad(true);

    const GkHandle c = calculate();

    ASSERT_GT(c, 0);
    expectFigures(c, {{5201, 480},         {5202, 96},          {5203, 80},    {5206, 100.0 * 8 / 10.4},
                      {8019, 32000},       {9051, 32000},       {9052, 32000}, {3222, 48000},
                      {9072, 80},          {9073, 400},         {9076, 6000},  {9077, 10000},
                      {9078, 16000},       {9079, 32000},       {9080, 16000}, {9081, 32000},
                      {9082, 16000.0 / 3}, {9083, 32000.0 / 3}, {9084, 16000}, {9085, 300},
                      {9086, 48},          {9087, 40}},
                  0.05);

    reports::CollectReportSummary(1);
    const auto totals = reports::SummaryTotalsLines("Load", "Container");
    EXPECT_EQ(totals[0].substr(15), "   480.000     96.000     80.000 in  32000.0  32000.0 lb  2133.33 cuft  ");
    EXPECT_EQ(totals[1].substr(15), "   480.000     96.000    104.000 in  32000.0  48000.0 lb  2773.33 cuft  ");
}

// The stepper counts the items up to each stop, and after it the reports count
// every placed item again.
TEST_F(FiguresTest, CountsPerStopAddUpAndSurviveTheStepper)
{
    enterLoad(false);
    const GkHandle c = calculate();
    ASSERT_GT(c, 0);

    common::ApplyLoadingSequence(c);
    std::vector<int> upToStop;
    for (const std::string& stop : common::SplitAtList(common::GetStringProp(c, common::PropStopList))) {
        int drawn = 0;
        for (int i = 0; i < GkOuterGetNumInners(c); ++i)
            drawn += GkInnerGetSequenceNo(GkOuterGetInner(c, i)) < std::stoi(stop) + 1;
        upToStop.push_back(drawn);
    }
    common::RestoreInnerSequence(c);

    EXPECT_EQ(upToStop, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct1"), c), 4);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct2"), c), 4);
    const auto details = reports::CollectGridReportRows(1); // the load details' table
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0].ItemsInLoad.toStdString(), "4");
    EXPECT_EQ(details[1].ItemsInLoad.toStdString(), "4");
    EXPECT_EQ(details[2].ItemsInLoad.toStdString(), "8");
}

// Half the length takes A's two stacks only, so B goes into a second vehicle: the
// order's export rows count each product in its own container.
TEST_F(FiguresTest, TwoVehiclesCountEachProductInItsOwnContainer)
{
    enterLoad(false);
    m_window->vehicleField(0).setText("6000");
    m_window->vehicleField(6).setText("6000");

    calculate();

    ASSERT_EQ(common::viewerSettings().VehicleCount, 2);
    reports::CollectOrderData("figures.NLF");
    const reports::OrderDataRows& rows = reports::orderDataRows();
    EXPECT_EQ(rows.OrderContainers, 2);
    EXPECT_EQ(rows.OrderTotalQuantity, 8);
    struct Row {
        int container;
        const char *a, *b, *weight;
        int items;
    };
    for (const Row& row : {Row{1, "4", "0", "4000.000", 4}, Row{2, "0", "4", "12000.000", 4}}) {
        SCOPED_TRACE(row.container);
        const reports::ContainerExportRow& c = rows.ContainerRows(row.container);
        EXPECT_EQ(c.Products(1).Placed, row.a);
        EXPECT_EQ(c.Products(2).Placed, row.b);
        EXPECT_EQ(platform::text::trim(c.ItemsWeight), row.weight);
        EXPECT_EQ(c.InnerCount, row.items);
        EXPECT_EQ(c.ItemTotal, row.items);
    }
}

// A product that takes no other on top goes to the loading component as tall as
// the load may be, but its centre of gravity stays where its own height puts it:
// four boxes side by side on the floor, centres 500 mm up.
TEST_F(FiguresTest, NonStackableBoxesKeepTheirOwnHeightInTheCentreOfGravity)
{
    enterLoad(false);
    shapeRecord(1).NonStackable = 1;
    m_window->productList().item(0, 9)->setText("0");

    const GkHandle c = calculate();

    ASSERT_GT(c, 0);
    EXPECT_EQ(common::GetLongProp(c, common::PropVehicleItemCount), 4);
    expectFigures(c, {{5203, 1000}, {5206, 100.0 * 4 / 10.4}, {9085, 6000}, {9086, 1200}, {9087, 500}}, 0.01);
    // The result file's efficiency and load height are those of the boxes as they
    // stand (the loading component had them as tall as the load may be).
    loadrecords::LoadRecords file;
    ASSERT_TRUE(loadrecords::ReadRecordFileAt(common::pathTable().TempFolder + "CargoVan.C001", file,
                                              loadrecords::kResultFileRead)
                    .read());
    EXPECT_NEAR(file.summary.single(42), 100.0 * 4 / 10.4, 1e-4);
    EXPECT_FLOAT_EQ(file.summary.single(80), 1000);
}

} // namespace
