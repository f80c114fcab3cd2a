// A full solution's worth of kernel work: 300 vehicle outers with 2,000
// inners each, built through the flat API, saved and loaded again.

#include "scenecore/gk.h"

#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// One solution holds 300 x 2,000 = 600,000 inners. The lookup of "nqCargoVane300" in
// BM_BuildSaveLoadSolution spells out the last vehicle's number, so it has to change together with
// kVehicles.
constexpr int kVehicles = 300;
constexpr int kInnersPerVehicle = 2000;

// The process id keeps two runs at the same time from writing the same file, and each benchmark
// passes its own stem and removes its file at the end.
std::string scratchFile(const char* stem)
{
    return platform::paths::privateTempFolder() + stem + std::to_string(::getpid()) + ".gkf";
}

// The caller owns the returned file and releases it with GkDeleteFile.
GkHandle buildSolution()
{
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    GkSetWord(load, 5031, 201);
    GkHandle product = GkLoadNewBoxOuter(load);
    GkSetDouble(product, 1001, 600);
    GkSetDouble(product, 1002, 400);
    GkSetDouble(product, 1003, 300);
    for (int v = 0; v < kVehicles; ++v) {
        GkHandle vehicle = GkLoadNewTruckOuter(load);
        GkSetString(vehicle, 5005, ("nqCargoVane" + std::to_string(v + 1)).c_str());
        // Positions step by the product's sides, 20 along, 6 across, then up a layer every 120: i
        // = 1999 gives 19 * 600 = 11400, 3 * 400 = 1200 and 16 * 300 = 4800.
        for (int i = 0; i < kInnersPerVehicle; ++i)
            GkOuterNewInner(vehicle, (i % 20) * 600, (i / 20 % 6) * 400, (i / 120) * 300, int16_t(i % 2), product);
    }
    return file;
}

void BM_BuildSaveLoadSolution(benchmark::State& state)
{
    std::string path = scratchFile("kernel_bench_");
    for (auto _ : state) {
        GkHandle file = buildSolution();
        if (GkFileSave(file, path.c_str()) != GK_OK)
            state.SkipWithError("save failed");
        GkHandle loaded = GkNewFile();
        if (GkFileLoad(loaded, path.c_str()) != GK_OK)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(
            GkOuterGetNumInners(GkLoadFindOuterByString(GkFileGetLoad(loaded, 0), "nqCargoVane300", 5005)));
        // Both files go within the pass, so solutions do not pile up in memory; their deletion is
        // part of the measured time.
        GkDeleteFile(loaded);
        GkDeleteFile(file);
    }
    state.counters["inners"] = double(kVehicles) * kInnersPerVehicle;
    std::remove(path.c_str());
}

BENCHMARK(BM_BuildSaveLoadSolution)->Unit(benchmark::kMillisecond)->Iterations(3);

// The save and the load alone, on one solution built beforehand.
void BM_SaveSolution(benchmark::State& state)
{
    std::string path = scratchFile("kernel_bench_save_");
    GkHandle file = buildSolution();
    for (auto _ : state)
        if (GkFileSave(file, path.c_str()) != GK_OK)
            state.SkipWithError("save failed");
    GkDeleteFile(file);
    std::remove(path.c_str());
}

BENCHMARK(BM_SaveSolution)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadSolution(benchmark::State& state)
{
    std::string path = scratchFile("kernel_bench_load_");
    GkHandle file = buildSolution();
    GkFileSave(file, path.c_str());
    // Each pass loads into the handle that already holds a solution, not into a new file as
    // BM_BuildSaveLoadSolution does.
    for (auto _ : state)
        if (GkFileLoad(file, path.c_str()) != GK_OK)
            state.SkipWithError("load failed");
    GkDeleteFile(file);
    std::remove(path.c_str());
}

BENCHMARK(BM_LoadSolution)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
