// The editing view's work on a 13.6 m trailer load of 2,000 items in an 800-pixel
// view (170 units a pixel): a released block that rests on a wall, whose sideways
// search runs to its end, one released over free floor, and a hit test over a
// layer of 2,000 singles.
#include "filefixture.h"
#include "loadedit/blocklists.h"
#include "loadedit/blockmoves.h"
#include "loadedit/blockqueries.h"
#include "loadedit/loadfile.h"
#include "loadedit/recalculate.h"

#include <benchmark/benchmark.h>

namespace {

using namespace loadedit;

struct Trailer {
    Trailer()
    {
        ReadLoadFile(load, loadedit::testing::twoThousandItems(true));
        load.rectMode1 = {0, 0, 800, 141};
        Recalculate(load, 1, 1);
    }
    // A single of the first product put down at (x, 0, z).
    CItemBlock& single(int32_t x, int32_t z)
    {
        CLayer::BlockList& blocks = load.layers[1]->blocks;
        auto b = std::make_unique<CItemBlock>(*blocks.front());
        b->countX = b->countY = b->countZ = 1;
        b->xMin = b->x = x, b->xMax = x + 3000;
        b->yMin = b->y = 0, b->yMax = 2000;
        b->zMin = b->z = z, b->zMax = z + 1000;
        blocks.push_back(std::move(b));
        return *blocks.back();
    }
    void release(CItemBlock& b)
    {
        CLayer::BlockList& blocks = load.layers[1]->blocks;
        SlideOffWeakSupport(load, blocks, b);
        Recalculate(load, 1, 1);
        MergeBlocks(blocks, &b);
    }
    CLoadModel load;
};

void ReleaseOnAWall(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Trailer t;
        CItemBlock& b = t.single(4000, 10000);
        state.ResumeTiming();
        t.release(b);
    }
}
BENCHMARK(ReleaseOnAWall)->Unit(benchmark::kMillisecond);

void ReleaseOverFreeFloor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Trailer t;
        CItemBlock& b = t.single(120000, 5000);
        state.ResumeTiming();
        t.release(b);
    }
}
BENCHMARK(ReleaseOverFreeFloor)->Unit(benchmark::kMillisecond);

void HitTestTwoThousandSingles(benchmark::State& state)
{
    Trailer t;
    ExplodeBlocks(t.load.layers[1]->blocks);
    for (auto _ : state)
        benchmark::DoNotOptimize(HitTestBlock(t.load, t.load.layers[1]->blocks, 400, 70));
}
BENCHMARK(HitTestTwoThousandSingles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
