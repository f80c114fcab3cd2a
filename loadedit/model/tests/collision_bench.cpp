// Every pair of a layer of 2,000 blocks through BlocksCollide: boxes and
// cylinders of all three round kinds, packed closely so the round tests run.
#include "loadedit/collision.h"
#include "loadedit/innertype.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace loadedit;

loadrecords::EditorProductRecord record(const char* style)
{
    // Blanks the whole record first, so that no field other than the style code holds leftover
    // bytes.
    loadrecords::EditorProductRecord r;
    r.fill(0, r.kSize, ' ');
    r.setText(EditorProductFields::kStyleCode, 20, style);
    return r;
}

void CollideEveryPairOfALayer(benchmark::State& state)
{
    // The blocks keep plain pointers to these two types, so both must outlive the vector.
    CInnerType box(record("000"), {}, 1);
    CInnerType cylinder(record("200"), {}, 2);
    constexpr int kOrientations[4] = {1, 1, 5, 6};
    std::vector<CItemBlock> blocks;
    for (int i = 0; i < 2000; ++i) {
        CItemBlock b;
        const int kind = i % 4;
        b.innerType = kind == 0 ? &box : &cylinder;
        b.orientation = kOrientations[kind];
        // A grid of 50 x 8 x 5 places. Blocks of 300 stand 250 apart, so neighbours overlap by 50.
        // Block 437, a standing cylinder, starts at (9250, 0, 250).
        b.xMin = (i % 50) * 250;
        b.yMin = (i / 50 % 8) * 250;
        b.zMin = (i / 400) * 250;
        b.xMax = b.xMin + 300;
        b.yMax = b.yMin + 300;
        b.zMax = b.zMin + 300;
        blocks.push_back(b);
    }
    for (auto _ : state) {
        int collisions = 0;
        // Each pair is tested once: 2000 * 1999 / 2 = 1,999,000 calls a pass.
        for (std::size_t a = 0; a < blocks.size(); ++a)
            for (std::size_t b = a + 1; b < blocks.size(); ++b)
                collisions += BlocksCollide(blocks[a], blocks[b]);
        // Keeps the compiler from dropping the loops because the sum goes unused.
        benchmark::DoNotOptimize(collisions);
    }
}
BENCHMARK(CollideEveryPairOfALayer)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
