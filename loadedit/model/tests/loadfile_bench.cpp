// Reading and writing an interchange file of 2,000 items of 20 products (the
// singles merged into blocks, repaired and sorted on reading), and recalculating
// it as a trailer load.
#include "filefixture.h"
#include "loadedit/loadfile.h"
#include "loadedit/recalculate.h"

#include <benchmark/benchmark.h>

namespace {

using namespace loadedit;
using loadedit::testing::FileFixture;
using loadedit::testing::FixtureProduct;

std::vector<uint8_t> twoThousandItems(bool vehicle = false)
{
    FileFixture f;
    if (vehicle) {
        // A 13.6 m trailer: two axles and three sections (the fixture's records).
        f.kindText = "LSC";
        f.kindChar = '4';
        f.insideLength = 13600;
    }
    f.baseLength = 13600, f.baseWidth = 2400, f.maxHeight = 2700;
    f.products.clear();
    for (int p = 0; p < 20; ++p)
        f.products.push_back(FixtureProduct{"P" + std::to_string(p), "000", 300, 200, 100, 5, 200, 1, "", "P"});
    // Each product a wall of 10 x 10 items, the walls side by side along x.
    for (int p = 0; p < 20; ++p)
        for (int j = 0; j < 10; ++j)
            for (int k = 0; k < 10; ++k)
                f.items.push_back({int16_t(p + 1), 0, 1, p * 3000 + 10, j * 2000, k * 1000});
    return loadedit::testing::buildFile(f);
}

void ReadTwoThousandItems(benchmark::State& state)
{
    const std::vector<uint8_t> file = twoThousandItems();
    for (auto _ : state) {
        CLoadModel load;
        benchmark::DoNotOptimize(ReadLoadFile(load, file));
    }
}
BENCHMARK(ReadTwoThousandItems)->Unit(benchmark::kMillisecond);

void WriteTwoThousandItems(benchmark::State& state)
{
    CLoadModel load;
    ReadLoadFile(load, twoThousandItems());
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteLoadFile(load));
}
BENCHMARK(WriteTwoThousandItems)->Unit(benchmark::kMillisecond);

// The editing view's recalculation of a trailer load: extents, drawing order,
// totals, 2,000 single items over the axles and the blocks over the sections.
void RecalculateTrailerLoad(benchmark::State& state)
{
    CLoadModel load;
    ReadLoadFile(load, twoThousandItems(true));
    load.rectMode1 = {0, 0, 1200, 400};
    for (auto _ : state)
        Recalculate(load, 1, 1);
}
BENCHMARK(RecalculateTrailerLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
