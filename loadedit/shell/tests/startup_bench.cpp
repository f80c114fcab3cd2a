// The start of the editor on a trailer load of 2,000 items, from InitInstance
// until the main frame shows both document windows (the reading included).
#include "filefixture.h"
#include "testsupport/scratchfolder.h"

#include <loadedit/colortable.h>
#include <loadedit/jwapp.h>
#include <loadedit/mainframe.h>

#include <platform/messagebox.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Each pass starts and ends a whole editor, with no pause in the timing, so leaving the editor and
// destroying it count towards the figure as well.
void StartOnTwoThousandItems(benchmark::State& state)
{
    testsupport::ScratchFolder folder;
    const std::vector<uint8_t> file = loadedit::testing::twoThousandItems(true);
    folder.write("edtruck.c01", std::string(file.begin(), file.end()));
    folder.write("zqsetup.ini", "[Dictionary]\r\nDictPath=" LOADEDIT_TEST_SITE "/system/\r\nLangFile=zqlang1.lan\r\n"
                                "[Colors]\r\nNumColors=1\r\nColor1=255 0 0\r\nPalletDeckIndex=1\r\n"
                                "PalletBoardIndex=1\r\n");
    // Messages go to a scripted box, so that none waits for a user while the clock runs.
    platform::setMessageBoxBackend(std::make_shared<platform::ScriptedMessageBox>());
    // One string names both files: the path of the load, a single quote character as the divider,
    // then the path of the settings.
    const std::string line = folder.file("edtruck.c01") + "\"" + folder.file("zqsetup.ini");
    for (auto _ : state) {
        loadedit::CJwApp editor;
        if (!editor.InitInstance(line))
            state.SkipWithError("the editor did not start");
        // Windows only queue their first events, so these are delivered before the pass ends.
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor.frame()->documentWindows().size());
        editor.ExitInstance();
    }
}
BENCHMARK(StartOnTwoThousandItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need the application object first, and it takes Qt's own arguments out before the
    // benchmark library reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
