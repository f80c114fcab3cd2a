// An M99 file of 999 products (trays of six primary packs and plain cases) and
// 30,000 placed items, converted into the import slot and saved as its kernel
// file in the temporary folder.

#include <benchmark/benchmark.h>

#include "recordfilekit.h"

#include "palletimport/palletloadconversion.h"

#include "planner/palletimport.h"
#include "productdb/analysisproducts.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "testsupport/scratchfolder.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Times the conversion of one generated M file. ConversionSetup points the path table at a scratch
// folder, installs a scripted message box and writes the source; the benchmark then repeats one
// cycle: reset the import source, name the file again, convert, close the import file. The setup
// must come first, as the cycle takes the path and the failure text from it.
constexpr int kProducts = 999;
constexpr int kItems = 30000;

struct ConversionSetup {
    testsupport::ScratchFolder folder{"palletimport-conversion-bench"};
    std::string source;
    std::shared_ptr<common::ScriptedMessageBox> box;
    ConversionSetup()
    {
        auto& paths = common::pathTable();
        paths.TempFolder = folder.path().string() + "/";
        paths.SystemFolder = CV_SITE_SYSTEM;
        paths.UserId = "bch";
        box = std::make_shared<common::ScriptedMessageBox>();
        common::setMessageBoxBackend(box);
        importkit::PalletRecordFile f;
        for (int p = 0; p < kProducts; ++p)
            f.product("P" + std::to_string(p + 1), p % 2 == 0 ? "100030201" : "000", 300, 200, 100, 5);
        f.pallet("EURO", 1200, 800, 144);
        f.load(1200, 800, 2000);
        // Items fill a 4 x 4 grid, and each further 16 start a new height: the last, i = 29999, is
        // product 30 at 9000, 6000, 1874000.
        for (int i = 0; i < kItems; ++i)
            f.item(static_cast<int16_t>(i % kProducts + 1), (i % 4) * 3000, ((i / 4) % 4) * 2000, (i / 16) * 1000);
        std::filesystem::create_directories(folder.path() / "Loads");
        source = (folder.path() / "Loads/LOAD.M99").string();
        if (!importkit::writeBytes(source, f.mFile()))
            throw std::runtime_error("the M file was not written");
    }
};

void ConvertLargeMFile(benchmark::State& state)
{
    // Static, because the library may call this function several times with different pass counts;
    // the file is written once, outside the timed loop.
    static ConversionSetup setup;
    for (auto _ : state) {
        planner::resetImportSource();
        planner::ImportSource().Path = setup.source;
        planner::ImportSource().Name = "LOAD.M99";
        if (!palletimport::ConvertMFile())
            state.SkipWithError(("the M file was not converted: " + (setup.box->shown().empty() ? std::string("no message") : setup.box->shown().back().prompt)).c_str());
        productdb::CloseImportFile();
    }
    state.counters["items"] = kItems;
}
BENCHMARK(ConvertLargeMFile)->Unit(benchmark::kMillisecond);

} // namespace
