// Axle loads, centre of gravity and section weights of hand-worked loads,
// calculated through the real path (the product list, the vehicle tab with its
// axle record, Calculate, the result files, the weighing and the vehicle
// builder), then read where the user reads them: the axle form's figures, the
// report summary, the solution text and the load XML; and the result file's two
// axle pairs (the loading component's and the planner's) agree.
//
// Every load is weighed by hand from the front, the closed end where the first
// goods go: x from there, y from the side the loading component starts at. An
// item's share on the rear axle is w (cx - p1) / (p2 - p1), the rest on the front
// one, over the pre-weights. The boxes are as wide as the vehicle (but in the
// single-item case) and too tall to stack, so they stand one after the other from
// the front in the order of their loading sequence.

#include "plannerfixture.h"

#include "planner/calculatecommand.h"
#include "planner/frmzqtab.h"
#include "planner/inputrecords.h"
#include "planner/productmodels.h"

#include "calc/axleform.h"
#include "calc/frmaxels.h"
#include "calc/wizardoptions.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"

#include "loadrecords/recordfile.h"
#include "loadrecords/records.h"

#include <platform/files.h>
#include <platform/text.h>

#include "reports/orderdata.h"
#include "reports/reportsummary.h"
#include "reports/solutiontext.h"
#include "reports/solutionxml.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"
#include "platform/screenshot.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace planner;

namespace {

struct Product {
    double length, width, height, weight;
    int quantity, sequence;
};
struct Vehicle {
    double length, width, height, empty, maxLoad;
};
struct AxleSetUp {
    double front, rear, preFront, preRear, boundary1, boundary2;
};
// One loaded vehicle's figures in the analysis' units.
struct Figures {
    int items;
    double front, rear;
    std::array<double, 3> cg;
    std::array<double, 3> sections;
};
struct Case {
    const char* name;
    bool english;
    int16_t wizard;
    Vehicle vehicle;
    AxleSetUp axles;
    std::vector<Product> products;
    std::vector<Figures> vehicles;
};

const Vehicle kTrailer = {13600, 2480, 2100, 7000, 24000};
const AxleSetUp kTrailerAxles = {2040, 11560, 3500, 3500, 4000, 9000};
const Vehicle kRigid = {9600, 2400, 2600, 7000, 12000};
const AxleSetUp kRigidAxles = {1200, 6200, 5500, 3500, 3200, 6400};
const std::vector<Product> kRigidLoad = {{1000, 2400, 2000, 2000, 3, 1}, {1000, 2400, 2000, 20, 6, 2}};
// The rigid load: three 2000 kg boxes at 0-3000 mm (centres 500, 1500, 2500) and
// six of 20 kg at 3000-9000 (centres 3500 ... 8500); axles 1200 and 6200, 5000
// apart. Heavy: 2000 (-700 + 300 + 1300) / 5000 = 360 on the rear, 5640 on the
// front; light: 20 (36000 - 6 x 1200) / 5000 = 115.2 on the rear, 4.8 on the
// front. Front 5500 + 5640 + 4.8 = 11144.8, rear 3500 + 360 + 115.2 = 3975.2. CG x
// (2000 x 4500 + 20 x 36000) / 6120 = 1588.235. Sections end at 3200 and 6400:
// 6000 + 20 x 0.2 = 6004; 20 x (0.8 + 1 + 1 + 0.4) = 64; 20 x (0.6 + 1 + 1) = 52.
const Figures kRigidFigures = {9, 11144.8, 3975.2, {9720000.0 / 6120, 1200, 1000}, {6004, 64, 52}};

const Case kCases[] = {
    // Six 1000 kg boxes of 400 mm at the closed end of the trailer: centres 200
    // ... 2200, mean 1200; axles 2040 and 11560 (9520 apart). Front 3500 + 6000 x
    // 10360 / 9520 = 10029.412, rear 3500 - 6000 x 840 / 9520 = 2970.588. All in
    // the first section.
    {"HeavyAtTheClosedEnd",
     false,
     calc::LoadingComponentWizard,
     kTrailer,
     kTrailerAxles,
     {{400, 2480, 2000, 1000, 6, 1}},
     {{6, 3500 + 6000 * 10360.0 / 9520, 3500 - 6000 * 840.0 / 9520, {1200, 1240, 1000}, {6000, 0, 0}}}},
    // The same with 20 kg boxes: front 3500 + 120 x 10360 / 9520, rear 3500 - 120
    // x 840 / 9520.
    {"LightAtTheClosedEnd",
     false,
     calc::LoadingComponentWizard,
     kTrailer,
     kTrailerAxles,
     {{400, 2480, 2000, 20, 6, 1}},
     {{6, 3500 + 120 * 10360.0 / 9520, 3500 - 120 * 840.0 / 9520, {1200, 1240, 1000}, {120, 0, 0}}}},
    // A 2000 kg box at 0-1000 (centre 500) and a 1000 kg one at 1000-4000 (centre
    // 2500) in a 4000 mm truck, axles 500 and 3500 without pre-weights: the first
    // rests on the front axle, the second puts 1000 x 2000 / 3000 on the rear.
    // CG x 3500000 / 3000. Sections end at 1500 and 3000: 2000 + 1000 / 6, 500,
    // 1000 / 3.
    {"TwoWeightsAtOppositeEnds",
     false,
     calc::LoadingComponentWizard,
     {4000, 2400, 2400, 3000, 5000},
     {500, 3500, 0, 0, 1500, 3000},
     {{1000, 2400, 2000, 2000, 1, 1}, {3000, 2400, 2000, 1000, 1, 2}},
     {{2, 3000 - 2000.0 / 3, 2000.0 / 3, {3500000.0 / 3000, 1200, 1000}, {2000 + 1000.0 / 6, 500, 1000.0 / 3}}}},
    // One 500 kg box of 1200 x 800 x 1000 in the front corner: centre (600, 400,
    // 500); axles 1000 and 5000: 500 x -400 / 4000 = -50 on the rear, 550 front.
    {"ASingleItem",
     false,
     calc::LoadingComponentWizard,
     {6000, 2400, 2400, 3000, 5000},
     {1000, 5000, 0, 0, 2000, 4000},
     {{1200, 800, 1000, 500, 1, 1}},
     {{1, 550, -50, {600, 400, 500}, {500, 0, 0}}}},
    {"AsymmetricAxlesWithPreWeights",
     false,
     calc::LoadingComponentWizard,
     kRigid,
     kRigidAxles,
     kRigidLoad,
     {kRigidFigures}},
    {"TheBuiltInWizard", false, calc::BuiltInContainerWizard, kRigid, kRigidAxles, kRigidLoad, {kRigidFigures}},
    // The rigid load in inches and pounds: boxes 40 x 96 x 80 in of 4000 and 40 lb
    // in a 400 in truck, axles 50 and 250 in (200 apart) with 11000 and 7000 lb.
    // Heavy centres 20, 60, 100: 4000 x 30 / 200 = 600 on the rear; light centres
    // 140 ... 340: 40 x 1140 / 200 = 228 on the rear. Front 11000 + 11400 + 12,
    // rear 7000 + 600 + 228. CG x (12000 x 60 + 240 x 240) / 12240. Sections end
    // at 120 and 240 in: 12000, 120, 120.
    {"InchesAndPounds",
     true,
     calc::LoadingComponentWizard,
     {400, 96, 100, 15000, 26000},
     {50, 250, 11000, 7000, 120, 240},
     {{40, 96, 80, 4000, 3, 1}, {40, 96, 80, 40, 6, 2}},
     {{9, 22412, 7828, {777600.0 / 12240, 48, 40}, {12000, 120, 120}}}},
    // A 3000 mm truck takes two 1500 mm boxes: the 2000 kg one (sequence 1) at the
    // front, a 500 kg one behind it; the second 500 kg box goes into a second
    // vehicle. Axles 750 and 2250, under the boxes' centres: the first vehicle 2000
    // front and 500 rear, CG x (1500000 + 1125000) / 2500; the second 500 and 0.
    // Sections end at 1500 and 2250: the second box is half in each of the last two.
    {"TwoVehicles",
     false,
     calc::LoadingComponentWizard,
     {3000, 2400, 2400, 3000, 5000},
     {750, 2250, 0, 0, 1500, 2250},
     {{1500, 2400, 2000, 2000, 1, 1}, {1500, 2400, 2000, 500, 2, 2}},
     {{2, 2000, 500, {1050, 1200, 1000}, {2000, 250, 250}}, {1, 500, 0, {750, 1200, 1000}, {500, 0, 0}}}},
};

// The vehicle's maximum weight per axle, in the analysis' units.
constexpr double kMaximumPerAxle = 12000;

class AxleFiguresTest : public RealCalculationTest {
protected:
    void SetUp() override
    {
        RealCalculationTest::SetUp();
        problemTexts().Name = "Axles";
        problemTexts().Code = "A";
    }
    void TearDown() override
    {
        m_window.reset();
        RealCalculationTest::TearDown();
    }
    // The products, the vehicle tab's fields and the axle record, all in the
    // analysis' units (both unit sets of the axle record, as the axle form keeps
    // them), then Calculate.
    void calculate(bool english, int16_t wizard, const Vehicle& v, const AxleSetUp& a,
                   const std::vector<Product>& products)
    {
        common::pathTable().Units = english ? 1 : 0;
        SetProgramUnits(common::pathTable().Units);
        const int n = static_cast<int>(products.size());
        setProductCount(n);
        loadrecords::loadRecords().input.setInteger(loadrecords::InputDataRecord::kProductCount,
                                                    static_cast<int16_t>(n));
        for (int i = 0; i < n; ++i) {
            const Product& p = products[static_cast<std::size_t>(i)];
            setProduct(i, 0, float(p.length), float(p.width), float(p.height), float(p.weight));
            BuildBoxProduct(i);
        }
        m_window = std::make_unique<frmZQtab>();
        m_window->SetUnits();
        m_window->Fillspreadsheet();
        m_window->GetLoadingObj();
        for (int row = 0; row < n; ++row) {
            const Product& p = products[static_cast<std::size_t>(row)];
            m_window->productList().item(row, 9)->setText(QString::number(p.quantity));
            m_window->productList().item(row, 10)->setText(QString::number(p.sequence));
        }
        const double fields[] = {v.length, v.width, v.height, v.empty, v.maxLoad, v.height, v.length, v.width};
        for (int i = 0; i < 8; ++i)
            m_window->vehicleField(i).setText(QString::number(fields[i]));
        const auto mm = [&](double x) { return float(english ? x * 25.4 : x); };
        const auto inch = [&](double x) { return float(english ? x : x / 25.4); };
        const auto kg = [&](double x) { return float(english ? x / 2.2046 : x); };
        const auto lb = [&](double x) { return float(english ? x : x * 2.2046); };
        auto& axles = loadrecords::loadRecords().axles;
        auto& sections = loadrecords::loadRecords().sections;
        const double positions[] = {a.front, a.rear}, pre[] = {a.preFront, a.preRear},
                     bounds[] = {a.boundary1, a.boundary2};
        for (int k = 0; k < 2; ++k) {
            axles.setValue(1 + k, mm(positions[k]));
            axles.setValue(18 + k, inch(positions[k]));
            axles.setValue(13 + k, kg(pre[k]));
            axles.setValue(30 + k, lb(pre[k]));
            axles.setValue(9 + k, kg(kMaximumPerAxle));
            axles.setValue(26 + k, lb(kMaximumPerAxle));
            sections.setValue(1 + k, mm(bounds[k]));
            sections.setValue(6 + k, inch(bounds[k]));
        }
        calc::programModeFlags().WizardType = wizard;

        CalculateCommand(*m_window, 6);
        results::FillViewerNames();
        results::viewerState().ContainerCount = common::viewerSettings().VehicleCount;
    }
    loadrecords::LoadRecords resultFile(int v) const
    {
        loadrecords::LoadRecords file;
        const std::string name = common::pathTable().TempFolder + "CargoVan.C00" + std::to_string(v);
        EXPECT_TRUE(loadrecords::ReadRecordFileAt(name, file, loadrecords::kResultFileRead).read()) << name;
        return file;
    }
    std::unique_ptr<frmZQtab> m_window;
};

double numberOf(const std::string& text)
{
    const std::string t = platform::text::trim(text);
    return t.empty() ? std::nan("") : std::stod(t);
}

// The text of <inner> inside the first <outer> of an XML text.
std::string xmlValue(const std::string& xml, const std::string& outer, const std::string& inner)
{
    const std::size_t group = xml.find("<" + outer + ">");
    const std::size_t open = xml.find("<" + inner + ">", group);
    if (group == std::string::npos || open == std::string::npos)
        return {};
    const std::size_t from = open + inner.size() + 2;
    return xml.substr(from, xml.find("</" + inner + ">", from) - from);
}

void expectFiguresEverywhere(const Figures& f, double tolerance, const std::string& xmlPath)
{
    const auto stored = calc::ReadStoredAxleInfo();
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->supports[0], f.front, tolerance);
    EXPECT_NEAR(stored->supports[1], f.rear, tolerance);
    EXPECT_NEAR(stored->resulting[0], f.front, tolerance);
    EXPECT_NEAR(stored->resulting[1], f.rear, tolerance);
    EXPECT_NEAR(stored->centreOfGravity, f.cg[0], tolerance);
    const GkHandle c = common::FindOuterByKey("nqCargoVane" + std::to_string(results::viewerState().CurrentContainer));
    for (uint16_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(stored->sectionWeights[k], f.sections[k], tolerance) << "section " << k + 1;
        EXPECT_NEAR(common::GetDoubleProp(c, static_cast<uint16_t>(common::PropVehicleCentreOfGravity + k)), f.cg[k], tolerance) << "cg " << k;
    }

    reports::CollectReportSummary(results::viewerState().CurrentContainer);
    const reports::ReportSummary& s = reports::reportSummary();
    EXPECT_NEAR(numberOf(s.RptFrontAxleSupport), f.front, tolerance);
    EXPECT_NEAR(numberOf(s.RptRearAxleSupport), f.rear, tolerance);
    EXPECT_NEAR(numberOf(s.RptSection1Weight), f.sections[0], tolerance);
    EXPECT_NEAR(numberOf(s.RptSection3Weight), f.sections[2], tolerance);

    reports::CollectLoadData();
    const std::vector<std::string> text = reports::SolutionTextValues(true, 1);
    ASSERT_GE(text.size(), 32u);
    EXPECT_NEAR(numberOf(text[25]), f.front, tolerance);
    EXPECT_NEAR(numberOf(text[26]), f.rear, tolerance);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(numberOf(text[29 + k]), f.sections[k], tolerance) << "solution text section " << k + 1;

    ASSERT_TRUE(reports::WriteLoadXml(xmlPath));
    const auto bytes = platform::files::readAll(xmlPath);
    ASSERT_TRUE(bytes);
    const std::string xml(bytes->begin(), bytes->end());
    EXPECT_NEAR(numberOf(xmlValue(xml, "weight_on_axle", "front")), f.front, tolerance);
    EXPECT_NEAR(numberOf(xmlValue(xml, "weight_on_axle", "rear")), f.rear, tolerance);
    EXPECT_NEAR(numberOf(xmlValue(xml, "weights_per_section", "front")), f.sections[0], tolerance);
    EXPECT_NEAR(numberOf(xmlValue(xml, "weights_per_section", "centre")), f.sections[1], tolerance);
    EXPECT_NEAR(numberOf(xmlValue(xml, "weights_per_section", "rear")), f.sections[2], tolerance);
}

class HandWorkedLoads : public AxleFiguresTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HandWorkedLoads, ReadTheSameEverywhereAndInBothAxlePairs)
{
    const Case& c = GetParam();
    // Inches and pounds go through millimetres, kilograms and the loading
    // component's hundredths of a kilogram.
    const double tolerance = c.english ? 0.1 : 0.01;

    calculate(c.english, c.wizard, c.vehicle, c.axles, c.products);

    ASSERT_EQ(common::viewerSettings().VehicleCount, static_cast<int16_t>(c.vehicles.size()));
    for (std::size_t v = 1; v <= c.vehicles.size(); ++v) {
        SCOPED_TRACE("vehicle " + std::to_string(v));
        const Figures& f = c.vehicles[v - 1];
        results::viewerState().CurrentContainer = static_cast<int16_t>(v);
        EXPECT_EQ(common::GetLongProp(outer("nqCargoVane" + std::to_string(v)), common::PropVehicleItemCount), f.items);
        expectFiguresEverywhere(f, tolerance, (root() / "load.xml").string());
        calc::frmAxels form(3);
        form.Form_Load();
        platform::ui::saveScreenshot(form, std::string("axles-") + c.name + "-" + std::to_string(v));
        const loadrecords::LoadRecords file = resultFile(static_cast<int>(v));
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(file.axles.value(9 + k), file.axles.value(5 + k), tolerance) << "kg, axle " << k + 1;
            EXPECT_NEAR(file.axles.value(26 + k), file.axles.value(22 + k), 2.2046 * tolerance) << "lb, axle " << k + 1;
        }
    }
    // The analysis keeps the maximum per axle the user entered.
    const auto& axles = loadrecords::loadRecords().axles;
    EXPECT_NEAR(axles.value(c.english ? 26 : 9), kMaximumPerAxle, 0.01);
    EXPECT_NEAR(axles.value(c.english ? 27 : 10), kMaximumPerAxle, 0.01);
}

INSTANTIATE_TEST_SUITE_P(AxleFigures, HandWorkedLoads, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// 7000 kg empty, 24000 kg maximum load: the first vehicle takes 24 one-tonne boxes
// of the 40 asked for, though its floor has room for 34 (13600 / 400). In pounds:
// 53000 lb maximum load and boxes of 2200 lb, 24 of them (53000 / 2200 = 24.09),
// with room for 34 (535 / 15.7).
struct PayloadRow {
    const char* name;
    bool english;
    int16_t wizard;
};
class Payload : public AxleFiguresTest, public ::testing::WithParamInterface<PayloadRow> {};

TEST_P(Payload, TheLoadMayWeighTheMaximumLoadWeightAsEntered)
{
    const PayloadRow& row = GetParam();
    const Vehicle vehicle = row.english ? Vehicle{535, 97.6, 106, 15400, 53000} : kTrailer;
    const AxleSetUp axles = row.english ? AxleSetUp{80, 455, 7700, 7700, 160, 350} : kTrailerAxles;
    const Product box = row.english ? Product{15.7, 97.6, 78, 2200, 40, 1} : Product{400, 2480, 2000, 1000, 40, 1};

    calculate(row.english, row.wizard, vehicle, axles, {box});

    const GkHandle first = outer("nqCargoVane1");
    ASSERT_GT(first, 0);
    EXPECT_EQ(common::GetLongProp(first, common::PropVehicleItemCount), 24);
    EXPECT_NEAR(common::GetDoubleProp(first, common::PropVehiclePlacedWeight), 24 * box.weight, 0.1);
}

INSTANTIATE_TEST_SUITE_P(AxleFigures, Payload,
                         ::testing::Values(PayloadRow{"Component", false, calc::LoadingComponentWizard},
                                           PayloadRow{"BuiltInWizard", false, calc::BuiltInContainerWizard},
                                           PayloadRow{"ComponentInPounds", true, calc::LoadingComponentWizard},
                                           PayloadRow{"BuiltInWizardInPounds", true, calc::BuiltInContainerWizard}),
                         [](const ::testing::TestParamInfo<PayloadRow>& info) { return std::string(info.param.name); });

} // namespace
