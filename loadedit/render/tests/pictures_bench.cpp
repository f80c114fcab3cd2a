// The pictures of the 40-foot container holding 2,000 boxes of 20 products, in
// an 800 x 600 scene and editing view: the first render (every sprite made), the
// renders after a block moved (sprites cached) with the hit test under the
// pointer, and the whole load drawn onto a 600-dpi A4 page.
#include "loadedit/qpaintercontext.h"

#include "containerload.h"

#include "loadedit/blockqueries.h"
#include "loadedit/loaddrawing.h"
#include "loadedit/projection.h"
#include "loadedit/sceneimage.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace loadedit;
using loadedit::testing::ContainerLoad;

struct Views : ContainerLoad {
    Views()
    {
        PrepareSceneBitmap(load, screen, {0, 0, 802, 602});
        PrepareEditBitmap(load, screen, {0, 0, 802, 602});
    }
    QImage screenImage{1, 1, QImage::Format_ARGB32_Premultiplied};
    QPainterContext screen{screenImage};
};

void firstRender(benchmark::State& state)
{
    Views v;
    for (auto _ : state) {
        v.load.FreeSceneSprites();
        v.load.FreeEditViewSprites();
        RenderSceneImage(v.load, v.screen);
        RenderEditViewImage(v.load, v.screen);
    }
}

void afterAMove(benchmark::State& state)
{
    Views v;
    CItemBlock& moved = *v.load.layers[1]->blocks.back();
    int32_t step = 10;
    for (auto _ : state) {
        moved.x += step;
        step = -step;
        RenderSceneImage(v.load, v.screen);
        RenderEditViewImage(v.load, v.screen);
        const ScreenPoint p = ProjectToScreen(v.load, moved.xMin + 100, moved.yMin + 100, moved.zMax);
        benchmark::DoNotOptimize(HitTestBlock(v.load, v.load.layers[1]->blocks, p.x, p.y));
    }
}

void printedPage(benchmark::State& state)
{
    ContainerLoad c;
    QImage page(4961, 7016, QImage::Format_RGB32); // A4 at 600 dpi
    page.setDotsPerMeterX(23622);
    page.setDotsPerMeterY(23622);
    c.load.rectMode0 = {300, 300, 4661, 3500};
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainterContext dc(page);
        Recalculate(c.load, 0, 1);
        c.load.shownItemCount = int32_t(CountAllItems(c.load));
        c.load.itemRequest = 0;
        DrawLoad(c.load, dc);
    }
}

} // namespace

BENCHMARK(firstRender)->Unit(benchmark::kMillisecond);
BENCHMARK(afterAMove)->Unit(benchmark::kMillisecond);
BENCHMARK(printedPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
