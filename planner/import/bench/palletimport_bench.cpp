// Opening, checking and selecting the solution of a large order-fulfilment file:
// 100 order lines, each a unit load on a pallet base of 40 layers over 5 patterns
// of 30 packs, every layer holding its pattern's 30 packs as the sister program
// stores them. Each operation copies the file and reads it through the kernel.

#include <benchmark/benchmark.h>

#include "palletfilekit.h"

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

constexpr int kOrderLines = 100;
constexpr int kLayers = 40;
constexpr int kPatterns = 5;
constexpr int kPacksPerPattern = 30;

void buildOrderLine(importkit::PalletFile& f, int n)
{
    const auto line = f.orderLine(n, 1);
    const std::string prefix = "nqMP" + std::to_string(n);
    GkHandle patterns[kPatterns];
    for (int p = 0; p < kPatterns; ++p) {
        patterns[p] = f.outer(prefix + "Pattern" + std::to_string(p + 1), 350);
        for (int k = 0; k < kPacksPerPattern; ++k)
            GkOuterNewInner(patterns[p], (k % 6) * 200, (k / 6) * 160, 0, 0, line.packCase);
    }
    for (int l = 0; l < kLayers; ++l) {
        const GkHandle layer = f.outer(prefix + "Layer" + std::to_string(l + 1), 375);
        GkSetString(layer, common::PropPatternName, (prefix + "Pattern" + std::to_string(l % kPatterns + 1)).c_str());
        for (int k = 0; k < kPacksPerPattern; ++k)
            GkOuterNewInner(layer, (k % 6) * 200, (k / 6) * 160, 0, static_cast<int16_t>(l % 2), line.packCase);
        GkOuterNewInner(line.outer, 0, 0, 150 + l * 100, 0, layer);
    }
}

struct Setup {
    testsupport::ScratchFolder folder{"palletimport-bench"};
    std::uintmax_t bytes = 0;
    Setup()
    {
        common::pathTable().TempFolder = folder.path().string() + "/";
        common::pathTable().UserId = "bch";
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        importkit::PalletFile f(12);
        f.viewerData("");
        for (int n = 1; n <= kOrderLines; ++n)
            buildOrderLine(f, n);
        const std::string path = (folder.path() / "ORDERS.NLF").string();
        if (f.save(path) != 0)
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
        if (!palletimport::OpenPalletLoadFile() || !palletimport::IsOrderFulfilmentFile() ||
            !palletimport::SelectPalletLoadToImport(unitLoad))
            state.SkipWithError("the order file was refused");
        benchmark::DoNotOptimize(unitLoad);
    }
    state.counters["file_bytes"] = static_cast<double>(setup.bytes);
    productdb::CloseImportFile();
}
BENCHMARK(OpenCheckAndSelectOrderFulfilment)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
