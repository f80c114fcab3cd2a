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

using loadedit::testing::twoThousandItems;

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
