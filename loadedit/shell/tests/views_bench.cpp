// The plan view's editing and the main view's redraw on a trailer load of 2,000
// items, in the editor as it starts: one drag step (the step converted, the
// block moved against its neighbours, the feedback worked out), a click's
// release (settle, merge and the plan picture drawn again for hint 6), and the
// main picture drawn again for a view-direction command.
#include "filefixture.h"
#include "testsupport/scratchfolder.h"

#include <loadedit/jwapp.h>
#include <loadedit/jwdoc.h>
#include <loadedit/jwview.h>
#include <loadedit/mainframe.h>
#include <loadedit/recalculate.h>

#include <platform/messagebox.h>

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace loadedit;

struct Editor {
    Editor()
    {
        const std::vector<uint8_t> file = loadedit::testing::twoThousandItems(true);
        folder.write("edtruck.c01", std::string(file.begin(), file.end()));
        folder.write("zqsetup.ini", "[Dictionary]\r\nDictPath=" LOADEDIT_TEST_SITE "/system/\r\n"
                                    "LangFile=zqlang1.lan\r\n[Colors]\r\nNumColors=1\r\nColor1=255 0 0\r\n"
                                    "PalletDeckIndex=1\r\nPalletBoardIndex=1\r\n");
        platform::setMessageBoxBackend(std::make_shared<platform::ScriptedMessageBox>());
        started = app.InitInstance(folder.file("edtruck.c01") + "\"" + folder.file("zqsetup.ini"));
        if (started) {
            app.frame()->resize(1400, 900);
            app.frame()->tileWindows(true);
            QApplication::processEvents();
        }
    }
    ~Editor() { app.ExitInstance(); }
    CJwView& plan() { return *app.frame()->planView(); }
    // The client point over the middle of the first block of the current layer.
    ScreenPoint firstBlock()
    {
        CLoadModel& load = app.document()->load;
        Recalculate(load, 1, 0);
        const CItemBlock& b = *load.GetCurrentLayer()->blocks.front();
        return plan().editor().planToClient((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, b.zMax);
    }
    testsupport::ScratchFolder folder;
    CJwApp app;
    bool started = false;
};

void DragStep(benchmark::State& state)
{
    Editor e;
    if (!e.started)
        return state.SkipWithError("the editor did not start");
    PlanEditor& ed = e.plan().editor();
    const ScreenPoint p = e.firstBlock();
    ed.press(p, 0);
    int i = 0;
    for (auto _ : state) {
        const ScreenPoint to{ed.state.LastPoint.x + ((i++ & 1) ? -1 : 1), ed.state.LastPoint.y};
        ed.move(to, 0);
        benchmark::DoNotOptimize(ed.feedbackLines().size());
    }
    ed.release(ed.state.LastPoint, 0);
}
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

void ReleaseWithHint6(benchmark::State& state)
{
    Editor e;
    if (!e.started)
        return state.SkipWithError("the editor did not start");
    e.app.document()->AutoUpdate = 0; // the plan picture only
    PlanEditor& ed = e.plan().editor();
    const ScreenPoint p = e.firstBlock();
    for (auto _ : state) {
        state.PauseTiming();
        ed.press(p, 0);
        state.ResumeTiming();
        ed.release(p, 0);
    }
}
BENCHMARK(ReleaseWithHint6)->Unit(benchmark::kMillisecond);

void MainViewDirection(benchmark::State& state)
{
    Editor e;
    if (!e.started)
        return state.SkipWithError("the editor did not start");
    int i = 0;
    for (auto _ : state)
        e.app.document()->ViewDirection(2000 + (i++ % 4));
}
BENCHMARK(MainViewDirection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
