// A pallet load of 60 layers over 6 patterns with 3,000 placed packs on a pallet
// base of five boards: opened in the import slot, rebuilt, written as its object
// file and added to a fresh analysis, as the viewer's export to the analysis does.

#include <benchmark/benchmark.h>

#include "palletfilekit.h"

#include "palletimport/importslot.h"
#include "palletimport/objectfileproduct.h"
#include "palletimport/objectfilewriter.h"
#include "palletimport/rebuild.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "testsupport/scratchfolder.h"

#include <QApplication>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Times the whole way of a pallet load from its file into an analysis. Setup saves a generated
// load once; each pass then opens a copy in the import slot, rebuilds the unit load, writes the
// object file, copies it under a fixed name and adds it to a new analysis file. The import slot
// and the analysis hold separate kernel files, and a pass ends by releasing both, so that the next
// one starts from the same state.
constexpr int kLayers = 60;
constexpr int kPatterns = 6;
constexpr int kPacksPerLayer = 50;

struct Setup {
    testsupport::ScratchFolder folder{"palletimport-rebuild-bench"};
    std::string source;
    Setup()
    {
        auto& paths = common::pathTable();
        paths.TempFolder = folder.path().string() + "/";
        paths.PalletLoadsFolder = folder.path().string() + "/";
        paths.SystemFolder = CV_SITE_SYSTEM;
        paths.UserId = "bch";
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        importkit::PalletFile f(1);
        const GkHandle unit = f.outer("nqUnitLoadSP1", 400);
        const GkHandle base = f.outer("nqBase", 50);
        const GkHandle board = f.outer("board");
        // The boards stand 200 apart, from 0 to 800; only the third (b = 2) gets 1 instead of 0 as
        // its fifth argument.
        for (int b = 0; b < 5; ++b)
            GkOuterNewInner(base, 0, b * 200, 0, b == 2 ? 1 : 0, board);
        GkOuterNewInner(unit, 0, 0, 0, 0, base);
        const GkHandle pack = f.outer("nqSecondaryPackSP1", 300);
        // Equal stated and modelled lengths give a ratio of 200 / 200 = 1, so the pack itself
        // calls for no rescaling.
        GkSetDouble(pack, common::PropLength, 200);
        GkSetDouble(pack, common::PropNominalLength, 200);
        for (int p = 1; p <= kPatterns; ++p) {
            const GkHandle pattern = f.outer("nqPattern" + std::to_string(p), 350);
            GkSetString(pattern, common::PropName, ("P" + std::to_string(p)).c_str());
            // Ten packs a row in five rows: k = 49 stands at 1080, 640. The layers below use the
            // same grid.
            for (int k = 0; k < kPacksPerLayer; ++k)
                GkOuterNewInner(pattern, (k % 10) * 120, (k / 10) * 160, 0, static_cast<int16_t>(p % 2), pack);
        }
        for (int l = 0; l < kLayers; ++l) {
            const GkHandle layer = f.outer("nqLayer", 375);
            // The name ties a layer to its pattern: l = 0 and l = 6 both give "P1", l = 59 gives
            // "P6", so ten layers share each pattern.
            GkSetString(layer, common::PropName, ("P" + std::to_string(l % kPatterns + 1)).c_str());
            for (int k = 0; k < kPacksPerLayer; ++k)
                GkOuterNewInner(layer, (k % 10) * 120, (k / 10) * 160, 0, 0, pack);
            // Layers start at 150 and rise by 100, which puts the last one (l = 59) at 6050.
            GkOuterNewInner(unit, 0, 0, 150 + l * 100, 0, layer);
        }
        source = (folder.path() / "LAYERS.NLF").string();
        if (f.save(source) != 0)
            throw std::runtime_error("the pallet file was not saved");
    }
};

void RebuildWriteAndAddPalletLoad(benchmark::State& state)
{
    static Setup setup;
    int placedPacks = 0;
    for (auto _ : state) {
        planner::resetImportSource();
        planner::ImportSource().Path = setup.source;
        if (!palletimport::OpenImportCopy(true, false))
            state.SkipWithError("the pallet file was not opened");
        // Looked up again on each pass, since the handle belongs to the load just opened and does
        // not outlive the close at the end.
        const GkHandle unit =
            GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, "nqUnitLoadSP1", common::PropKey);
        // The objects must be built before they can be written, and the file written before it is
        // copied.
        palletimport::BuildPalletLoadObjects(unit);
        palletimport::WritePalletLoadObjectFile();
        // Overwriting is needed from the second pass on, when layers.ZQP is already there.
        std::filesystem::copy_file(palletimport::TempObjectFilePath(), setup.folder.path() / "layers.ZQP",
                                   std::filesystem::copy_options::overwrite_existing);
        auto& analysis = common::inputFileHandles();
        analysis.KernelFile = GkNewFile();
        analysis.CurrentLoad = GkFileNewLoad(analysis.KernelFile);
        // Index 0 makes the added product number 1, hence the key "nqBuild1" below.
        planner::CurrentProductIndex() = 0;
        if (!palletimport::AddObjectFileProduct((setup.folder.path() / "layers").string()))
            state.SkipWithError("the object file was not added");
        // Set back to 0 on each pass, so the counter reports the packs of one pass and not a
        // running sum.
        placedPacks = 0;
        const GkHandle build = common::FindOuterByKey("nqBuild1");
        // Starting at 1 leaves out the inner with sequence number 0; for a base followed by 60
        // layers, l runs from 1 to 60.
        for (int l = 1; l < GkOuterGetNumInners(build); ++l)
            placedPacks += GkOuterGetNumInners(GkInnerGetOuter(GkOuterGetInnerBySequence(build, static_cast<int16_t>(l))));
        // Deleted only after the count, which still reads from this file; clearing the handles
        // then keeps the next pass from meeting stale ones.
        GkDeleteFile(analysis.KernelFile);
        analysis = {};
        productdb::CloseImportFile();
    }
    state.counters["placed_packs"] = placedPacks;
}
BENCHMARK(RebuildWriteAndAddPalletLoad)->Unit(benchmark::kMillisecond);

} // namespace
