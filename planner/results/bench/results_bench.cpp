// What the results window adds to a calculation: a 20-foot container with eight
// box types through the real loading component, then the window opened on the
// result with both pictures of its standard layout and the quick-info panel
// drawn, and closed; and the window's part alone on a calculated load.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>

#include <loadcalc/loadercomponent.h>

#include "calc/calculationdriver.h"
#include "calc/loadedvehicle.h"
#include "calc/resultfiles.h"
#include "calc/wizardoptions.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "loadrecords/records.h"
#include "results/frmmvg.h"
#include "testsupport/scratchfolder.h"

namespace {

using loadrecords::ProductRecord;

// Receives the driver's callbacks. Only the request for the results window does anything, and open
// decides whether it is followed, so one calculation can be timed with and without the window. The
// pointer is kept for close(), since the window deletes itself on closing.
class BenchHost : public calc::CalculationHost {
public:
    void setFrameEnabled(bool) override {}
    void setFrameVisible(bool) override {}
    void openResultsWindow() override
    {
        if (open)
            window = results::OpenResultsWindow();
    }
    void closeMainWindow() override {}
    bool open = true;
    results::frmMVG* window = nullptr;
};

// Adds a box to the current load, which must already be set, and gives it the key by which it can
// be found later. The sizes go in both as actual and as nominal dimensions.
void keyedBox(const std::string& key, double l, double w, double h)
{
    const GkHandle o = GkLoadNewBoxOuter(common::currentLoad());
    common::SetStringProp(o, common::PropKey, key);
    const double sizes[] = {l, w, h};
    // The width and height ids are reached by adding 1 and 2 to the length id, so each group of
    // three must stay consecutive.
    for (uint16_t i = 0; i < 3; ++i) {
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropLength + i), sizes[i]);
        common::SetDoubleProp(o, static_cast<uint16_t>(common::PropNominalLength + i), sizes[i]);
    }
    common::SetWordProp(o, common::PropProductType, 1);
}

// Describes the same load twice, in the load records and as keyed boxes in the kernel, so sizes
// changed in one must be changed in the other. Resetting the records first keeps repeated calls
// from piling up products.
void twentyFootContainer()
{
    auto& r = loadrecords::loadRecords();
    r = {};
    r.input.setText(103, 1, "M");
    r.input.setWizardOptions(calc::kDefaultWizardOptions);
    const float length = 5898, width = 2352, height = 2393;
    const std::pair<int, float> values[] = {{0, length}, {1, width},  {2, height},  {3, 2200},   {9, height},
                                            {10, 28000}, {13, 28000}, {14, length}, {15, width}, {16, height}};
    for (auto [k, v] : values)
        r.vehicle.setValue(k, v);
    keyedBox("nqSpace", length, width, height);
    for (int i = 0; i < 8; ++i) {
        // The three cycles differ in length, so no two of the eight boxes have the same sizes: i =
        // 5 gives 450 x 320 x 310.
        const float l = 400.0f + 50 * (i % 4), w = 300.0f + 20 * (i % 2), h = 250.0f + 30 * (i % 3);
        ProductRecord p;
        p.setText(ProductRecord::kName, 12, "Box " + std::to_string(i + 1));
        p.setText(ProductRecord::kStyleCode, 20, "100");
        const float metric[] = {l, w, h, 10};
        // The four singles lie side by side in the record, four bytes apart.
        for (int k = 0; k < 4; ++k)
            p.setSingle(ProductRecord::kMetric + 4 * static_cast<std::size_t>(k), metric[k]);
        p.setInteger(ProductRecord::kQuantity, 40);
        p.setInteger(ProductRecord::kOrientCode, 9);
        // Products, rules and shapes grow together, so one index serves all three lists.
        r.products.push_back(p);
        r.rules.emplace_back();
        r.shapes.emplace_back();
        keyedBox("nqInputBox" + std::to_string(i + 1), l, w, h);
    }
    r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 8);
}

// Sets up the global state a calculation needs and takes it down again. Create it before the host
// and any load: the boxes go into the load opened here, and being declared first it is destroyed
// last.
struct Installation {
    testsupport::ScratchFolder folder{"resultsbench"};
    GkHandle file = GkNewFile();
    Installation()
    {
        // Scripted answers keep a message box from waiting for a user in the middle of a run.
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        auto& paths = common::pathTable();
        // The trailing slash lets file names be appended directly to the folder.
        paths.TempFolder = folder.path().string() + "/";
        paths.SystemFolder = paths.TempFolder;
        paths.UserSettingsPath = folder.file("user.ini");
        paths.StartMode = 200;
        folder.write("user.ini", "[Main-Viewer]\r\nCloseAlert=-1\r\n");
        common::appFolder() = std::string(CV_SOURCE_DIR) + "/data/site/";
        common::inputFileHandles().KernelFile = file;
        common::inputFileHandles().CurrentLoad = GkFileNewLoad(file);
    }
    ~Installation()
    {
        // The shared handles are cleared before the file is deleted, so none of them is left
        // pointing at it.
        common::inputFileHandles() = {};
        GkDeleteFile(file);
        common::setMessageBoxBackend(nullptr);
    }
};

// Does nothing to a window that was never opened or failed to open. Pending events are run here,
// while the callers have timing paused, so they do not count in the next pass.
void close(BenchHost& host)
{
    if (host.window)
        host.window->close();
    host.window = nullptr;
    QApplication::processEvents();
}

// Argument 0 times the calculation alone and 1 the calculation with the window opened on its
// result; the difference is what the window adds. Each pass clears the old results and rebuilds
// the input with the clock stopped.
void BM_CalculateAndShowResults(benchmark::State& state)
{
    Installation site;
    BenchHost host;
    host.open = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        calc::ClearResultOuters();
        twentyFootContainer();
        state.ResumeTiming();
        calc::CalculationDriver driver(host);
        driver.RunCalculation();
        state.PauseTiming();
        close(host);
        state.ResumeTiming();
    }
    // Read after the loop, so it reports the last pass; it shows whether both variants arrived at
    // the same load.
    state.counters["vehicles"] = common::GetWordProp(common::FindOuterByKey("nqCargoVane1"), common::PropVehicleCount);
}
BENCHMARK(BM_CalculateAndShowResults)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The calculation runs once, before the loop, with open false so that the driver does not open a
// window itself. Each pass then times only OpenResultsWindow on that same solution, with closing
// left out.
void BM_ResultsWindowSetUpAndDrawing(benchmark::State& state)
{
    Installation site;
    BenchHost host;
    host.open = false;
    twentyFootContainer();
    calc::CalculationDriver(host).RunCalculation();
    for (auto _ : state) {
        host.window = results::OpenResultsWindow();
        state.PauseTiming();
        close(host);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResultsWindowSetUpAndDrawing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need the application object, so it exists before any benchmark runs; it also takes
    // its own options out of argc and argv before the benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
