// One unit of each picture drawn into an image: a plain box, a layered product on
// a block pallet, a cylinder, and a tray of 6 x 4 cans stamped from its cell
// sprite and drawn in place.
#include "loadedit/qpaintercontext.h"

#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/loadmodel.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/recalculate.h"

#include <loadrecords/records.h>

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace loadedit;

// Keeps load, product, block and image together, since the block only points to the product that
// the unit owns.
struct Unit {
    Unit(const char* style, int orientation, int direct)
    {
        load.space.length = 3000;
        load.space.width = 2000;
        load.space.height = 1500;
        load.rectMode0 = {0, 0, 800, 600};
        load.detailedSwitch = 1;
        Recalculate(load, 0, 1);
        load.directDrawing = direct;
        loadrecords::EditorProductRecord r;
        // Blanks the whole record first; apart from style code and colour, its fields stay blank.
        r.fill(0, r.kSize, ' ');
        r.setText(EditorProductFields::kStyleCode, 20, style);
        r.setLong(EditorProductFields::kColour, 0x3070b0);
        type = std::make_unique<CInnerType>(r, load.innerTypeSettings(), 1);
        type->secondColour = 0x50;
        // A unit of 2000 x 1400 with its top at 1200, inside the space of 3000 x 2000 x 1500.
        block.xMin = 500, block.xMax = 2500, block.yMin = 300, block.yMax = 1700, block.zMax = 1200;
        block.orientation = orientation;
        block.innerType = type.get();
        image.fill(Qt::white);
    }
    CLoadModel load;
    std::unique_ptr<CInnerType> type;
    CItemBlock block;
    QImage image{800, 600, QImage::Format_RGB32};
};

// Building the unit and its context stays outside the timed loop. The image is not cleared between
// rounds, so each round paints over the previous one.
void drawUnit(benchmark::State& state, const char* style, int orientation, int direct)
{
    Unit u(style, orientation, direct);
    QPainterContext dc(u.image);
    for (auto _ : state)
        DrawObject(u.load, u.block, dc, {}, false, false);
}

void BM_PlainBox(benchmark::State& state) { drawUnit(state, "000", 1, 0); }
void BM_LayeredOnBlockPallet(benchmark::State& state) { drawUnit(state, "3000000030000001", 1, 0); }
void BM_Cylinder(benchmark::State& state) { drawUnit(state, "200", 1, 0); }
// The two tray benchmarks differ in the last argument alone, which becomes directDrawing, so their
// times can be compared directly.
void BM_CanTrayThroughCellSprite(benchmark::State& state) { drawUnit(state, "1010604010000200", 1, 0); }
void BM_CanTrayDrawnDirectly(benchmark::State& state) { drawUnit(state, "1010604010000200", 1, 1); }

BENCHMARK(BM_PlainBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayeredOnBlockPallet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cylinder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanTrayThroughCellSprite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanTrayDrawnDirectly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before fonts or pixmaps are used. It also removes the options Qt knows from
    // argc and argv, leaving the others for the benchmark library.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
