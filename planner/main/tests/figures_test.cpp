// A small load whose figures are worked out by hand, calculated through the real
// path (the product list and the vehicle tab, the loading component, the result
// files, the axle-weight library and the vehicle builder), then read where the
// user reads them: the loaded vehicle's properties, the report summary and its
// totals lines, the solution export's values and the summary grid.

#include "plannerfixture.h"

#include "planner/calculatecommand.h"
#include "planner/frmzqtab.h"
#include "planner/inputrecords.h"
#include "planner/productmodels.h"

#include "common/kernelaccess.h"
#include "common/nqdialogs.h"
#include "common/sequencelists.h"
#include "common/viewersettings.h"

#include "loadrecords/records.h"

#include <loadcalc/loadercomponent.h>

#include "reports/orderdata.h"
#include "reports/reportsummary.h"
#include "reports/summarygrid.h"
#include "results/loadcounts.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include <platform/text.h>

#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>

using namespace planner;
using loadrecords::ProductRecord;

namespace {

// Two products of four boxes each, every box 3000 x 2400 x 1000 mm: two stacks of
// two a product fill the 12000 x 2400 mm floor, A (1000 kg a box, sequence 1)
// from the end where loading starts, B (3000 kg, sequence 2) after it. In the
// vehicle's picture that end lies at x = 12000: A's stacks stand at 9000-12000
// and 6000-9000 mm, B's at 3000-6000 and 0-3000.
class FiguresTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        loadcalc::registerLoaderComponent();
        common::setModalRunner([](QDialog& dialog) { dialog.reject(); });
        problemTexts().Name = "Figures";
        problemTexts().Code = "F";
        setProductCount(2);
        loadrecords::loadRecords().input.setInteger(loadrecords::InputDataRecord::kProductCount, 2);
        const float weights[] = {1000, 3000};
        for (int i = 0; i < 2; ++i) {
            setProduct(i, 0, 3000, 2400, 1000, weights[i]);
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
        const char* fields[] = {"12000", "2400", "2600", "8000", "32000", "2600", "12000", "2400"};
        for (int i = 0; i < 8; ++i)
            m_window->vehicleField(i).setText(fields[i]);
        auto& axles = loadrecords::loadRecords().axles;
        axles.setValue(1, 2000); // mm from x = 0 of the vehicle's picture
        axles.setValue(2, 10000);
        axles.setValue(13, 3000); // pre-weights, kg
        axles.setValue(14, 5000);
        auto& sections = loadrecords::loadRecords().sections;
        sections.setValue(1, 4000);
        sections.setValue(2, 8000);
    }
    void TearDown() override
    {
        m_window.reset();
        common::setModalRunner(nullptr);
        PlannerTest::TearDown();
    }
    GkHandle calculate()
    {
        CalculateCommand(*m_window, 6);
        results::FillViewerNames();
        results::viewerState().CurrentContainer = 1;
        results::viewerState().ContainerCount = common::viewerState().VehicleCount;
        return outer("nqCargoVane1");
    }
    std::unique_ptr<frmZQtab> m_window;
};

std::string trimmed(const std::string& text)
{
    return platform::text::trim(text);
}

TEST_F(FiguresTest, OneLoadReadsTheSameEverywhere)
{
    const GkHandle c = calculate();

    ASSERT_GT(c, 0);
    struct Figure {
        uint16_t property;
        double value;
    };
    // CG x = (2 x 1000 x (10500 + 7500) + 2 x 3000 x (4500 + 1500)) / 16000. The
    // axles (2000 and 10000 mm, 8000 apart) share each stack's weight by where its
    // centre stands: 2000 x (8500 + 5500) / 8000 + 6000 x (2500 - 500) / 8000 =
    // 5000 kg of the load on the rear axle and 11000 on the front one, over the
    // pre-weights of 5000 and 3000. Sections end at 4000 and 8000 mm: B's stacks
    // give 6000 + 2000 kg to the front one.
    const Figure figures[] = {
        {5201, 12000},      {5202, 2400},
        {5203, 2000},       {5206, 100.0 * 8 * 3000 * 2400 * 1000 / (12000.0 * 2400 * 2600)},
        {8019, 16000},      {9051, 16000},
        {9052, 16000},      {3222, 24000},
        {9072, 2000},       {9073, 10000},
        {9076, 3000},       {9077, 5000},
        {9080, 14000},      {9081, 10000},
        {9082, 8000},       {9083, 16000.0 / 3},
        {9084, 8000.0 / 3}, {9085, 4500},
        {9086, 1200},       {9087, 1000},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.property);
        EXPECT_NEAR(common::GetDoubleProp(c, f.property), f.value, 0.01);
    }
    EXPECT_EQ(common::GetLongProp(c, 5216), 8);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct1"), c), 4);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct2"), c), 4);

    reports::CollectReportSummary(1);
    const reports::ReportSummary& s = reports::reportSummary();
    EXPECT_EQ(trimmed(s.RptVolumeEfficiency), "76.9");
    EXPECT_EQ(s.RptItemCount, 8);
    EXPECT_EQ(trimmed(s.RptFrontAxleSupport), "14000.000");
    EXPECT_EQ(trimmed(s.RptRearAxleSupport), "10000.000");
    EXPECT_EQ(trimmed(s.RptSection2Weight), "5333.333");
    const auto totals = reports::SummaryTotalsLines("Load", "Container");
    EXPECT_EQ(totals[0].substr(15), "   12000.0     2400.0     2000.0 mm   16.000   16.000  t    57.60  m^3  ");
    EXPECT_EQ(totals[1].substr(15), "   12000.0     2400.0     2600.0 mm   16.000   24.000  t    74.88  m^3  ");

    reports::CollectLoadData();
    EXPECT_EQ(s.RptVolumeEfficiency, "76.9");
    EXPECT_EQ(s.RptItemsWeight, "16000.000");
    EXPECT_EQ(s.RptFrontAxleSupport, "14000.000");
    EXPECT_EQ(s.RptSection3Weight, "2666.667");

    const reports::SummaryCells cells = reports::CollectSummaryCells();
    EXPECT_EQ(cells.at(4, 2).text.toStdString(), "76.9%");
}

// The stepper counts the items up to each stop, and after it the reports count
// every placed item again.
TEST_F(FiguresTest, CountsPerStopAddUpAndSurviveTheStepper)
{
    const GkHandle c = calculate();
    ASSERT_GT(c, 0);

    common::ApplyLoadingSequence(c);
    std::vector<int> upToStop;
    for (const std::string& stop : common::SplitAtList(common::GetStringProp(c, 3274))) {
        int drawn = 0;
        for (int i = 0; i < GkOuterGetNumInners(c); ++i)
            drawn += GkInnerGetSequenceNo(GkOuterGetInner(c, i)) < std::stoi(stop) + 1;
        upToStop.push_back(drawn);
    }
    common::RestoreInnerSequence(c);

    EXPECT_EQ(upToStop, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct1"), c), 4);
    EXPECT_EQ(results::CountProductPlacements(outer("nqProduct2"), c), 4);
}

} // namespace
