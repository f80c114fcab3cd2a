// The load-file viewer on the large order-fulfilment file (largeorderfile.h), as
// the Database menu shows it: line 1 when the window opens (the line rebuilt,
// written as the object file, reloaded, drawn into an 800 x 600 picture, the grid
// filled), and one step to the next line, which does the same for that line.

#include <benchmark/benchmark.h>

#include "largeorderfile.h"

#include "palletimport/frmviewloadfile.h"
#include "palletimport/palletloadfile.h"

#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "testsupport/scratchfolder.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using palletimport::frmViewLoadFile;
using palletimport::ViewerMode;

struct ViewerSetup {
    testsupport::ScratchFolder folder{"palletimport-viewer-bench"};
    ViewerSetup()
    {
        auto& paths = common::pathTable();
        paths.TempFolder = folder.path().string() + "/";
        paths.PalletLoadsFolder = folder.path().string() + "/";
        // A copy of the site's system folder (pallet styles): the viewer lists its
        // temporary files there.
        std::filesystem::copy(CV_SITE_SYSTEM, folder.path() / "system", std::filesystem::copy_options::recursive);
        paths.SystemFolder = (folder.path() / "system").string() + "/";
        paths.UserId = "bch";
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        const std::string path = (folder.path() / "ORDERS.NLF").string();
        if (importbench::WriteLargeOrderFile(path) != 0)
            throw std::runtime_error("the order file was not saved");
        planner::ImportSource().Path = path;
        planner::ImportSource().Name = "ORDERS.NLF";
        if (!palletimport::OpenPalletLoadFile() || !palletimport::IsOrderFulfilmentFile())
            throw std::runtime_error("the order file was refused");
    }
};

// A viewer whose picture is 800 x 600, its first line shown; false when refused.
bool openViewer(frmViewLoadFile& viewer)
{
    viewer.picPLoad->setFixedSize(800, 600);
    return viewer.Form_Load();
}

void countWhatIsShown(benchmark::State& state, const frmViewLoadFile& viewer)
{
    const QImage picture = viewer.picPLoad->pixmap().toImage();
    state.counters["picture_width"] = picture.width();
    state.counters["picture_height"] = picture.height();
    state.counters["grid_rows"] = viewer.sprdPalletLoads->rowCount();
}

void ViewerShowsOrderLine1(benchmark::State& state)
{
    static ViewerSetup setup;
    for (auto _ : state) {
        frmViewLoadFile viewer(ViewerMode::OrderFulfilment);
        if (!openViewer(viewer)) {
            state.SkipWithError("the first line was not shown");
            break;
        }
        state.PauseTiming();
        countWhatIsShown(state, viewer);
        state.ResumeTiming();
    }
}
BENCHMARK(ViewerShowsOrderLine1)->Unit(benchmark::kMillisecond);

// Next from line 1 to 2, then Previous back, and so on: each a step to a line.
void ViewerStepsToTheNextLine(benchmark::State& state)
{
    static ViewerSetup setup;
    frmViewLoadFile viewer(ViewerMode::OrderFulfilment);
    if (!openViewer(viewer)) {
        state.SkipWithError("the first line was not shown");
        return;
    }
    for (auto _ : state) {
        if (viewer.stepper().current() == 1)
            viewer.NextLine();
        else
            viewer.PreviousLine();
    }
    countWhatIsShown(state, viewer);
    state.counters["lines"] = viewer.stepper().count();
    productdb::CloseImportFile();
}
BENCHMARK(ViewerStepsToTheNextLine)->Unit(benchmark::kMillisecond);

} // namespace
