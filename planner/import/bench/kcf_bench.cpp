// A line-coded text file of 999 products (a 40-foot box, metric): read, checked
// and written as impKCF.KCF, and stored as 999 rows of a new product database.

#include <benchmark/benchmark.h>

#include "palletimport/kcffile.h"

#include "productdb/location.h"
#include "productdb/productdatabase.h"

#include "calc/vehiclemodel.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "testsupport/scratchfolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Builds the order text in memory, saves it once in a scratch folder, and times two halves of its
// import. The first benchmark reads the file and writes the load file on each pass; the second
// reads it once and then only stores the resulting records in new databases. Both rely on the
// shared Setup for the paths and on the import state that the last read leaves behind.
std::string kcfOf999Products()
{
    std::string text = "10001,.\"\r\n"
                       "10002,\"M\",\"Bench\",\"Nine hundred and ninety-nine\",\"\"\r\n"
                       "10003,\"ORDER.C01\",\"011031100000\"\r\n"
                       "20001,3,12000,2400,2600,3000,30000,11800,2350,2500,0,0,0,1000,2000\r\n"
                       "20002,\"\",\"Box 40\"\r\n"
                       "20003,1000,11000,15000,15000,1500,1500,1,2,3,4000,8000\r\n"
                       "30000,999\r\n";
    for (int k = 1; k <= 999; ++k) {
        // The record code needs three digits: k = 7 gives "007" and so the codes 30071 and 30072.
        // The padding length cannot go negative, as k stops at 999.
        std::string n = std::to_string(k);
        n = std::string(3 - n.size(), '0') + n;
        text += "3" + n + "1," + "0," + std::to_string(k % 21) + ",1200,800,1000,25.5,0,10,1,3,1,9999,0\r\n";
        text += "3" + n + "2,\"P" + n + "\",\"" + (k % 2 ? "30001002000000000000" : "10100000000005000000") +
                "\",\"\",\"Product " + n + "\",\"L" + n + "\",\"SKU" + n + "\",\"Aisle " + n + "\"\r\n";
    }
    return text;
}

struct Setup {
    testsupport::ScratchFolder folder{"kcf-bench"};
    Setup()
    {
        auto& paths = common::pathTable();
        paths.TempFolder = folder.path().string() + "/";
        paths.PrivateFolder = paths.TempFolder;
        paths.UserDatabaseFolder = paths.TempFolder;
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        productdb::ReloadPasswordSetting();
        auto& state = productdb::kcfImportState();
        state.FileName = "ORDER.KCF";
        state.Path = folder.file(state.FileName);
        // Binary mode keeps the CR LF pairs as written. The unnamed stream closes at the end of
        // the statement, so the file is complete before a benchmark reads it.
        std::ofstream(state.Path, std::ios::binary) << kcfOf999Products();
    }
};

Setup& setup()
{
    // Built on the first call and shared by both benchmarks, whichever runs first.
    static Setup s;
    return s;
}

void ReadCheckAndWrite999Products(benchmark::State& state)
{
    setup();
    for (auto _ : state) {
        // The read has to come first: it sets LoadFilePath and builds the records that the writer
        // saves.
        if (!palletimport::ImportKcfFile() || !palletimport::WriteKcfLoadFile(productdb::kcfImportState().LoadFilePath))
            state.SkipWithError("the file was refused");
    }
}
BENCHMARK(ReadCheckAndWrite999Products)->Unit(benchmark::kMillisecond);

void Store999ProductsInANewDatabase(benchmark::State& state)
{
    Setup& s = setup();
    // One read outside the timed loop is enough, since its records stay until the next import
    // starts and each pass stores the same ones.
    if (!palletimport::ImportKcfFile())
        state.SkipWithError("the file was refused");
    static int round = 0; // every run of the benchmark makes new files
    for (auto _ : state) {
        // Chosen before the create call, which makes the database at the current path.
        productdb::SetCurrentProductDatabase(s.folder.path().string() + "/", "New" + std::to_string(++round) + ".MDB");
        if (!palletimport::CreateKcfImportDatabase() || !palletimport::StoreKcfProducts())
            state.SkipWithError("the rows were not stored");
    }
}
BENCHMARK(Store999ProductsInANewDatabase)->Unit(benchmark::kMillisecond);

} // namespace
