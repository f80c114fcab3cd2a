// The calculation road's speed: a 40-foot container with 20 box types and 2,000
// boxes (about 70 % of its volume) through the real loading component, from the
// calculate command to the first vehicle drawn into an 800 x 600 picture; and a
// plan of 300 vehicles read back from its result files and rebuilt in the kernel,
// one of them drawn.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <chrono>
#include <filesystem>

#include <loadcalc/loadercomponent.h>
#include <scenecore/painter.h>
#include <scenecore_qt/qtpainter.h>

#include "calc/calculationdriver.h"
#include "calc/loadedvehicle.h"
#include "calc/resultfiles.h"
#include "calc/wizardoptions.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/viewersettings.h"
#include "loadrecords/numbers.h"
#include "loadrecords/records.h"
#include "testsupport/scratchfolder.h"

namespace {

using loadrecords::loadRecords;
using loadrecords::ProductRecord;

// Stands in for the planner's windows: the window callbacks do nothing, and only the component
// call goes on to the base class, timed on its way.
class BenchHost : public calc::CalculationHost {
public:
    void setFrameEnabled(bool) override {}
    void setFrameVisible(bool) override {}
    void openResultsWindow() override {}
    void closeMainWindow() override {}
    calc::LoadingRun runLoadingComponent(std::string& path) override
    {
        const auto start = std::chrono::steady_clock::now();
        calc::LoadingRun run = CalculationHost::runLoadingComponent(path);
        componentSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return run;
    }
    // Overwritten by each component run, so a caller wanting a total must add it up after every
    // calculation.
    double componentSeconds = 0;
};

// The analysis's outers are made once, as the planner keeps them from one calculation
// to the next: made anew for every run they would pile up and slow each lookup by key.
GkHandle box(const std::string& key, double l, double w, double h, double weight)
{
    GkHandle o = common::FindOuterByKey(key);
    if (o <= 0) {
        o = GkLoadNewBoxOuter(common::currentLoad());
        common::SetStringProp(o, common::PropKey, key);
    }
    // The nominal size (1004-1006) repeats the modelled one (1001-1003). All are rewritten on a
    // reused outer too, so it follows the arguments.
    const std::pair<uint16_t, double> values[] = {{1001, l}, {1002, w}, {1003, h},     {1004, l},
                                                  {1005, w}, {1006, h}, {3222, weight}};
    for (auto [id, v] : values)
        common::SetDoubleProp(o, id, v);
    return o;
}

// The analysis: the container's records, its "nqSpace" and one input outer a box type.
void fortyFootContainer()
{
    auto& r = loadRecords();
    // Starts from empty records; otherwise each further call would append another 20 products to
    // the lists.
    r = {};
    r.input.setText(103, 1, "M");
    r.input.setWizardOptions(calc::kDefaultWizardOptions);
    const float length = 12032, width = 2352, height = 2393;
    // Pairs of slot number and value. The inside size goes in twice, at 0-2 and 14-16, and slot 13
    // is slot 10 less slot 3: 30480 - 3800 = 26680.
    const std::pair<int, float> values[] = {{0, length}, {1, width},  {2, height},  {3, 3800},   {9, height},
                                            {10, 30480}, {13, 26680}, {14, length}, {15, width}, {16, height}};
    for (auto [k, v] : values)
        r.vehicle.setValue(k, v);
    box("nqSpace", length, width, height, 3800);
    for (int i = 0; i < 20; ++i) {
        // The remainders by 5 and 4 together repeat only after 20 steps, so no two types share a
        // size; i = 7 gives 320 x 280 x 285.
        const float l = 300.0f + 10 * (i % 5), w = 250.0f + 10 * (i % 4), h = 280.0f + 5 * (i % 3);
        ProductRecord p;
        p.setText(ProductRecord::kName, 12, "Type " + std::to_string(i + 1));
        p.setText(ProductRecord::kStyleCode, 20, "100");
        const float metric[] = {l, w, h, 8};
        // Singles of four bytes lie one after another: length at +0, width at +4, height at +8,
        // weight at +12.
        for (int k = 0; k < 4; ++k)
            p.setSingle(ProductRecord::kMetric + 4 * static_cast<std::size_t>(k), metric[k]);
        p.setInteger(ProductRecord::kQuantity, 100);
        p.setInteger(ProductRecord::kOrientCode, 9);
        r.products.push_back(p);
        // One default rule and shape for each product keeps the three lists equally long.
        r.rules.emplace_back();
        r.shapes.emplace_back();
        box("nqInputBox" + std::to_string(i + 1), l, w, h, 8);
    }
    // Must equal the number of products pushed above.
    r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 20);
}

// Picture, context and device are made and released on every call, so their cost counts in the
// timings and no context is left in the load.
void draw(GkHandle vehicle)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    const GkHandle context = common::NewDiagramContext(vehicle, "nqBench", 800, 600, 0, 0);
    gk::QtPainter painter(image);
    const GkDevice device = gk::attachDevice(painter);
    GkLoadDraw(common::currentLoad(), context, device, 0);
    // Detached while the painter it draws through still exists.
    GkDeviceDetach(device);
    GkLoadDeleteContext(context);
}

// Gives a benchmark its own scratch folder and kernel file, and makes that file's load the current
// one that box and draw use.
struct Installation {
    testsupport::ScratchFolder temp{"calcbench"};
    GkHandle file = GkNewFile();
    Installation()
    {
        common::pathTable().TempFolder = temp.path().string() + "/";
        common::inputFileHandles().CurrentLoad = GkFileNewLoad(file);
    }
    ~Installation()
    {
        // Cleared first, so the shared handle never names a load of a deleted file.
        common::inputFileHandles().CurrentLoad = 0;
        GkDeleteFile(file);
    }
};

// Times the driver and the drawing of the first vehicle; clearing old results and refilling the
// records happen while the clock is paused.
void BM_CalculateFortyFootContainer(benchmark::State& state)
{
    Installation site;
    BenchHost host;
    double component = 0;
    for (auto _ : state) {
        state.PauseTiming();
        calc::ClearResultOuters();
        fortyFootContainer();
        state.ResumeTiming();
        calc::CalculationDriver driver(host);
        driver.RunCalculation();
        draw(common::FindOuterByKey("nqCargoVane1"));
        component += host.componentSeconds;
    }
    state.counters["component_ms"] = 1000 * component / static_cast<double>(state.iterations());
    // Read from the last iteration's results, while the load still exists.
    state.counters["placed"] = GkOuterGetNumInners(common::FindOuterByKey("nqCargoVane1"));
    state.counters["vehicles"] = common::viewerSettings().VehicleCount;
}
BENCHMARK(BM_CalculateFortyFootContainer)->Unit(benchmark::kMillisecond);

// One real calculation, outside the timing, supplies the first result file; its copies serve as
// vehicles 2 to 300, so all hold the same load.
void BM_RebuildPlanOf300Vehicles(benchmark::State& state)
{
    Installation site;
    BenchHost host;
    fortyFootContainer();
    calc::CalculationDriver(host).RunCalculation();
    const std::string first = site.temp.file("CargoVan.C001");
    for (int v = 2; v <= 300; ++v)
        std::filesystem::copy_file(first, site.temp.file(calc::ResultFileName(static_cast<int16_t>(v))),
                                   std::filesystem::copy_options::overwrite_existing);
    for (auto _ : state) {
        // Not paused here: removing the previous round's vehicles is part of the measured time.
        calc::ClearResultOuters();
        for (int16_t v = 1; v <= 300; ++v) {
            // Each file is read just before its vehicle is built, because the builder receives
            // only the number.
            calc::ReadResultFile(site.temp.file(calc::ResultFileName(v)));
            calc::BuildLoadedVehicle(v);
        }
        draw(common::FindOuterByKey("nqCargoVane150"));
    }
}
BENCHMARK(BM_RebuildPlanOf300Vehicles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes first because painting needs the application object; it also takes Qt's own switches
    // out of the arguments before the benchmark library parses them.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
