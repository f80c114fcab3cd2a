// Scene drawing speed: a 40-foot container of 500 to 32,000 boxes drawn into an
// 800 x 600 picture again and again (a repaint) and after an edit each time, the
// far-to-near order from 500 to 8,000 boxes, and a
// plan of 300 vehicles built in the kernel with one of them drawn.

#include "draw/depthorder.h"

#include "scenecore_qt/qtpainter.h"

#include "scenefixtures.h"

#include "scenecore/gk.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// A property id the kernel's drawing does not read.
constexpr uint16_t kUnshownProperty = 9000;

struct Drawn {
    GkHandle file = GkNewFile();
    GkHandle load = GkFileNewLoad(file);
    ~Drawn() { GkDeleteFile(file); }
};

void drawInto(QImage& image, GkHandle load, GkHandle context)
{
    image.fill(Qt::white);
    gk::QtPainter painter(image);
    GkDevice device = gk::attachDevice(painter);
    GkLoadDraw(load, context, device, 0);
    GkDeviceDetach(device);
}

// Up to 2,000 boxes of the sides the other pictures have; more of smaller ones, so
// that they fill the container as 2,000 do. With edits, a property no picture shows
// is set before each drawing: what a repaint keeps is worked out again, but for the
// far-to-near order of the same boxes.
void drawContainer(benchmark::State& state, bool edits)
{
    const int boxes = int(state.range(0));
    Drawn d;
    auto packed = gk::test::packContainer(d.load, boxes, 20, 5, std::min(1.0, std::cbrt(2000.0 / boxes)));
    GkHandle context = gk::test::contextFor(d.load, packed.container, 1, 0, 800, 600);
    QImage image(800, 600, QImage::Format_RGB32);
    int32_t edit = 0;
    for (auto _ : state) {
        if (edits)
            GkSetLong(packed.container, kUnshownProperty, ++edit);
        drawInto(image, d.load, context);
    }
    state.SetComplexityN(packed.placed);
    state.counters["boxes"] = packed.placed;
}

void containerSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oAuto);
}

void BM_DrawContainer(benchmark::State& state)
{
    drawContainer(state, false);
}
BENCHMARK(BM_DrawContainer)->Apply(containerSizes);

void BM_DrawContainerAfterAnEdit(benchmark::State& state)
{
    drawContainer(state, true);
}
BENCHMARK(BM_DrawContainerAfterAnEdit)->Apply(containerSizes);

// A dense pack of n boxes of random sizes in a block shaped like a container.
std::vector<gk::draw::Box3> densePack(int n)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> shrink(0.5, 1.0);
    int ny = std::max(1, int(std::cbrt(n / 5.0))), nz = ny, nx = std::max(1, n / (ny * nz));
    std::vector<gk::draw::Box3> boxes;
    for (int x = 0; x < nx; ++x)
        for (int y = 0; y < ny; ++y)
            for (int z = 0; z < nz; ++z)
                boxes.push_back(
                    {{double(x), double(y), double(z)}, {x + shrink(random), y + shrink(random), z + shrink(random)}});
    return boxes;
}

void BM_FarToNear(benchmark::State& state)
{
    auto boxes = densePack(int(state.range(0)));
    auto camera = gk::draw::Camera::forProjection(1);
    std::size_t overlaps = 0;
    for (auto _ : state) {
        auto result = gk::draw::farToNear(boxes, camera);
        overlaps = result.overlaps;
        benchmark::DoNotOptimize(result.order.data());
    }
    state.SetComplexityN(int64_t(boxes.size()));
    state.counters["boxes"] = double(boxes.size());
    state.counters["overlaps"] = double(overlaps);
}
BENCHMARK(BM_FarToNear)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// 300 loaded vehicles of 2,000 placements each, as the results are rebuilt in
// the kernel, then the first vehicle drawn.
void BM_Plan300VehiclesBuiltAndOneDrawn(benchmark::State& state)
{
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        Drawn d;
        GkHandle first = 0;
        for (int v = 0; v < 300; ++v) {
            auto packed = gk::test::packContainer(d.load, 2000, 20, unsigned(v));
            if (v == 0)
                first = packed.container;
        }
        drawInto(image, d.load, gk::test::contextFor(d.load, first, 1, 0, 800, 600));
    }
}
BENCHMARK(BM_Plan300VehiclesBuiltAndOneDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
