// Grid walks of one attempt on a 12 m trailer floor holding a few hundred boxes.
#include "grid/gridareas.h"

#include "grid/surfacestrategyforgrid.h"
#include "gridstrategyfakes.h"
#include "gridtesttypes.h"

#include "loadinputs.h"

#include "columnbuilder.h"
#include "containertype.h"
#include "stowlinestrategy.h"
#include "whatrequesttype.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>

using namespace VLoader;

namespace {

// A 120000 x 24000 floor (tenths of a mm) with rows of boxes of mixed footprints, each
// row stacked a few high, so the grid has many lines and several levels.
DynamicGrid loadedFloor(int boxes)
{
    DynamicGrid grid(120000, 24000);
    std::mt19937 random(7);
    const std::int32_t lengths[] = {4000, 6000, 8000, 12000};
    const std::int32_t widths[] = {3000, 4000, 6000, 8000};
    std::int32_t x = 0;
    int placed = 0;
    while (placed < boxes && x < 120000) {
        const std::int32_t l = std::min(lengths[random() % 4], 120000 - x);
        std::int32_t y = 0;
        while (placed < boxes && y < 24000) {
            const std::int32_t w = std::min(widths[random() % 4], 24000 - y);
            const int high = 1 + static_cast<int>(random() % 4);
            for (int k = 0; k < high && placed < boxes; ++k, ++placed) {
                const std::int32_t h = 1500 + static_cast<std::int32_t>(random() % 4) * 500;
                grid.addPlaced({x, y, l, w, h, 2000, 9999999.0, typeToken(k % 4)});
            }
            y += w;
        }
        x += l;
    }
    return grid;
}

// The worst case for the grid: boxes dropped at scattered positions, so nearly every
// box adds two column lines and two row lines.
DynamicGrid scatteredFloor(int boxes)
{
    DynamicGrid grid(120000, 24000);
    std::mt19937 random(11);
    for (int i = 0; i < boxes; ++i) {
        const std::int32_t l = 3000 + static_cast<std::int32_t>(random() % 60) * 100;
        const std::int32_t w = 2000 + static_cast<std::int32_t>(random() % 40) * 100;
        const std::int32_t x = static_cast<std::int32_t>(random() % static_cast<unsigned>(120000 - l));
        const std::int32_t y = static_cast<std::int32_t>(random() % static_cast<unsigned>(24000 - w));
        grid.addPlaced({x, y, l, w, 2000, 2000, 9999999.0, typeToken(i % 4)});
    }
    return grid;
}

template <DynamicGrid (*floor)(int)>
void BM_AttemptWalks(benchmark::State& state)
{
    DynamicGrid grid = floor(static_cast<int>(state.range(0)));
    CompareAllAreas comparator;
    std::size_t level = 0;
    for (auto _ : state) {
        const std::int32_t h = grid.levels()[level++ % grid.levels().size()];
        const bool found = grid.hasCellsAtLevel(h);
        GridAreaList areas;
        collectGridAreas(grid, areas, comparator, h);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(areas.data());
    }
    state.counters["cells"] = static_cast<double>(grid.cells().size());
}
BENCHMARK(BM_AttemptWalks<loadedFloor>)->Arg(100)->Arg(300);
BENCHMARK(BM_AttemptWalks<scatteredFloor>)->Arg(100)->Arg(300);

template <DynamicGrid (*floor)(int)>
void BM_RecordPlacements(benchmark::State& state)
{
    for (auto _ : state) {
        DynamicGrid grid = floor(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(grid.cells().data());
    }
}
BENCHMARK(BM_RecordPlacements<loadedFloor>)->Arg(300);
BENCHMARK(BM_RecordPlacements<scatteredFloor>)->Arg(300);

// A whole surface preparation per iteration on the rows-of-stacks floor, the grid
// unchanged: the level's view, the areas cut to the surface and the fakes, which a
// level makes once for its cut areas and lends to every surface that gets them.
void BM_PrepareSurface(benchmark::State& state)
{
    using namespace gridtest;
    TestWhere where(120000, 24000, 26000);
    ScriptedSurfaceStrategy surfaces;
    DynamicGridWhereLoadStrategy strategy(&where, &surfaces, 0.0, 1.0);
    TestBoxType box(4000, 3000, 2000, 2000);
    RequestCluster cluster;
    auto member = std::make_unique<WhatRequest>(&box, 1);
    WhatRequest& request = *member;
    cluster.insert(0, std::move(member));
    const DynamicGrid shape = loadedFloor(static_cast<int>(state.range(0)));
    std::deque<TestBoxType> types;
    // Replay the boxes' footprints through the strategy, one per cell block.
    for (int c = 0; c < shape.columnCount(); ++c) {
        for (int r = 0; r < shape.rowCount(); ++r) {
            const std::int32_t top = shape.cell(c, r).top;
            if (top == 0)
                continue;
            const auto& xs = shape.columnLines();
            const auto& ys = shape.rowLines();
            TestBoxType& type = types.emplace_back(xs[c + 1] - xs[c], ys[r + 1] - ys[r], top, 100);
            WhatA& added = where.addWhat(where.newWhat(&type, nullptr, Position{xs[c], ys[r], -1}, 0));
            strategy.addPlacedWhat(dynamic_cast<What&>(added));
        }
    }
    std::size_t level = 0;
    for (auto _ : state) {
        const auto& levels = strategy.grid().levels();
        const std::int32_t h = levels[level++ % levels.size()];
        auto surface = strategy.prepareSurface(h, cluster, request, strategy.areaComparator());
        benchmark::DoNotOptimize(surface.get());
        surfaces.openedLevels.clear();
        surfaces.fittedBounds.clear();
    }
    state.counters["cells"] = static_cast<double>(strategy.grid().cells().size());
}
BENCHMARK(BM_PrepareSurface)->Arg(300);

using BoxTypes = std::vector<std::unique_ptr<CustomCode::WhatRequestType>>;

// One vehicle loaded through the real surface strategy and column builder, walls on,
// in the engine's cycle (upright first, then all orientations, while boxes go in):
// the grid walks of every attempt, the cuts of every placed box. Returns the boxes
// placed.
std::size_t loadVehicle(const loadcalc::LoaderRecord& record, const BoxTypes& types,
                        const std::vector<std::int32_t>& quantities)
{
    CustomCode::TrailerType trailer(record);
    std::unique_ptr<WhereA> where = trailer.newWhere();
    ColumnBuilder builder(0);
    CustomCode::StowLineStrategy stowLine("StowLineStrategy", builder);
    SurfaceStrategyForGrid surfaces(stowLine);
    DynamicGridWhereLoadStrategy strategy(where.get(), &surfaces, 0.0, 1.0);
    RequestCluster cluster;
    for (std::size_t i = 0; i < types.size(); ++i)
        cluster.insert(cluster.size(), std::make_unique<WhatRequest>(types[i].get(), quantities[i]));
    for (std::int32_t start = cluster.remainingQty() + 1;
         cluster.remainingQty() > 0 && cluster.remainingQty() < start;) {
        start = cluster.remainingQty();
        stowLine.setOrientationMask(OrientationSet("000011"));
        strategy.load(cluster, 2);
        stowLine.setOrientationMask(OrientationSet().set());
        strategy.load(cluster, 2);
    }
    return where->contents().size();
}

void timeLoads(benchmark::State& state, const loadcalc::LoaderRecord& record, const BoxTypes& types,
               const std::vector<std::int32_t>& quantities)
{
    std::size_t placed = 0;
    for (auto _ : state) {
        placed = loadVehicle(record, types, quantities);
        benchmark::DoNotOptimize(placed);
    }
    state.counters["boxes"] = static_cast<double>(placed);
}

// A 12 m trailer (12000 x 2400 x 2600 mm) with three box types.
void BM_LoadTrailer(benchmark::State& state)
{
    const std::int32_t quantity = static_cast<std::int32_t>(state.range(0));
    const loadcalc::LoaderRecord record = vehicleRecord(12000, 2400, 2600);
    const double sizes[3][3] = {{400, 300, 200}, {600, 400, 300}, {500, 350, 250}};
    BoxTypes types;
    for (int i = 0; i < 3; ++i)
        types.push_back(std::make_unique<CustomCode::WhatRequestType>(
            boxTypeInput(sizes[i][0], sizes[i][1], sizes[i][2], 10.0), i + 1, "Box", false, 0));
    const std::vector<std::int32_t> quantities(3, quantity);
    timeLoads(state, record, types, quantities);
}
BENCHMARK(BM_LoadTrailer)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// A 20-foot container (5870 x 2330 x 2200 mm) filled with many box types of few boxes
// each, drawn as the strongly heterogeneous benchmark classes are: sides of 300 to
// 1200, 250 to 1000 and 200 to 800 mm, copies sharing out the container's volume.
// The time per type count shows how the cost grows with the number of types.
void BM_LoadManyTypes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const loadcalc::LoaderRecord record = vehicleRecord(5870, 2330, 2200);
    std::mt19937 random(3);
    auto side = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    BoxTypes types;
    std::vector<std::int32_t> quantities;
    const double share = 0.995 * 5870.0 * 2330.0 * 2200.0 / count;
    for (int i = 0; i < count; ++i) {
        const double l = side(300, 1200), w = side(250, 1000), h = side(200, 800);
        types.push_back(
            std::make_unique<CustomCode::WhatRequestType>(boxTypeInput(l, w, h, 10.0), i + 1, "Box", false, 0));
        quantities.push_back(std::max(1, static_cast<int>(share / (l * w * h) + 0.5)));
    }
    timeLoads(state, record, types, quantities);
}
BENCHMARK(BM_LoadManyTypes)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
