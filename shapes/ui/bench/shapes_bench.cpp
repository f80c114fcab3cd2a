// What one accepted edit costs the user: in the face editor a width typed into a
// tray face (the outer rebuilt, the 3-D view and the face picture drawn again),
// and in the profile editor the rebuild and the preview of a 12-section bag and a
// 9-section oval bottle into the design's picture (3285 x 5955 twips at scale 1).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "common/pathtable.h"
#include "platform/placement.h"
#include "shapes/defaultprofile.h"
#include "shapes/profileview.h"
#include "shapes/shape.h"
#include "shapes/vtraycutaway.h"

namespace {

using shapes::shape;

void FaceEditorEdit(benchmark::State& state)
{
    shapes::resetShape();
    common::pathTable().StartMode = 606;
    auto& m = shape();
    m.ShapeKind = 5;
    m.DimX = m.DimY = m.DimZ = 200;
    m.ParamsAccepted = 1;
    shapes::VTrayCutAway editor;
    editor.load();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        editor.widthEntered(0);
        editor.widthBox(0)->setText(wide ? "60" : "40");
        editor.widthLeft(0);
    }
    editor.close();
    GkDeleteFile(m.PreviewFile);
    shapes::resetShape();
}
BENCHMARK(FaceEditorEdit)->Unit(benchmark::kMillisecond);

void ProfilePreview(benchmark::State& state, int16_t kind, int16_t sections)
{
    shapes::resetShape();
    auto& m = shape();
    m.ShapeKind = kind;
    m.SectionCount = sections;
    m.DimX = 100;
    m.DimY = 50;
    m.DimZ = 200;
    m.IsNewShape = 1;
    shapes::BuildDefaultProfile();
    m.PreviewFile = GkNewFile();
    m.PreviewLoad = GkFileNewLoad(m.PreviewFile);
    shapes::ProfileView view;
    view.ShowEditor();
    const QRect size = platform::ui::twipsToRect(0, 0, 3285, 5955);
    view.picView()->resize(size.size());
    for (auto _ : state) {
        view.RegenerateShape();
        view.Repaint();
    }
    GkDeleteFile(m.PreviewFile);
    shapes::resetShape();
}
BENCHMARK_CAPTURE(ProfilePreview, bag12, 1, 12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProfilePreview, oval9, 7, 9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
