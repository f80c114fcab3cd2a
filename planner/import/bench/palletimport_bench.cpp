// Opening, checking and selecting the solution of the large order-fulfilment file
// (largeorderfile.h). Each operation copies the file and reads it through the
// kernel.

#include <benchmark/benchmark.h>

#include "largeorderfile.h"

#include "palletimport/palletloadfile.h"

#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "testsupport/scratchfolder.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Times three dependent steps on one saved order file: open it into the import slot, check that it
// is an order fulfilment, and select its unit load. Setup writes the file and names it as the
// import source once, and the passes leave that source in place. This file also holds the main
// function that runs the registered benchmarks.
struct Setup {
    testsupport::ScratchFolder folder{"palletimport-bench"};
    std::uintmax_t bytes = 0;
    Setup()
    {
        common::pathTable().TempFolder = folder.path().string() + "/";
        common::pathTable().UserId = "bch";
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        const std::string path = (folder.path() / "ORDERS.NLF").string();
        if (importbench::WriteLargeOrderFile(path) != 0)
            throw std::runtime_error("the order file was not saved");
        bytes = std::filesystem::file_size(path);
        planner::ImportSource().Path = path;
    }
};

void OpenCheckAndSelectOrderFulfilment(benchmark::State& state)
{
    static Setup setup;
    for (auto _ : state) {
        GkHandle unitLoad = 0;
        // The order matters: the check and the selection work on the load just opened, and a
        // refusal at one step skips those after it.
        if (!palletimport::OpenPalletLoadFile() || !palletimport::IsOrderFulfilmentFile() ||
            !palletimport::SelectPalletLoadToImport(unitLoad))
            state.SkipWithError("the order file was refused");
        benchmark::DoNotOptimize(unitLoad);
    }
    state.counters["file_bytes"] = static_cast<double>(setup.bytes);
    // Closed once after the last pass, so this close is not in the measured time.
    productdb::CloseImportFile();
}
BENCHMARK(OpenCheckAndSelectOrderFulfilment)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Made before the benchmarks run, because Qt widgets can only be created while a QApplication
    // exists.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
