// The product database's speed on a full table of 32,767 rows: the next free
// Identifier when the only gap is near the end, the upgrade of a "v1.05"
// database of that size to the current version, and the Product Database window
// on it.

#include <benchmark/benchmark.h>

#include "productdb/analysisproducts.h"
#include "productdb/frmproddb.h"
#include "productdb/location.h"
#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "platform/spreadgrid.h"

#include "testsupport/scratchfolder.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using platform::db::Database;
using platform::db::Key;

constexpr int kRows = 32767;
constexpr int kGap = 32700;

void check(const platform::db::Error& e)
{
    if (e)
        throw std::runtime_error(e.text);
}

// Rows 1 to kRows, all but skip, into a Products table of the given fields.
void fill(const Database& db, int skip)
{
    check(db.begin());
    check(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO Products (Name, UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                     "Identifier) SELECT 'P' || i, 0, 100, 50, 25, 2, 0, i FROM n WHERE i <> ?",
                     {int64_t(kRows), int64_t(skip)}));
    check(db.commit());
}

struct Setup {
    testsupport::ScratchFolder folder{"productdb-bench"};
    Setup()
    {
        common::appFolder() = folder.path().string() + "/";
        common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
        productdb::UsePasswordSetting();
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

void NextProductIdentifierWithOneGapNearTheEnd(benchmark::State& state)
{
    const std::string path = setup().folder.file("gap.MDB");
    if (!std::filesystem::exists(path)) {
        check(productdb::CreateProductDatabase(path));
        Database db;
        check(Database::open(path, Key::Password, db));
        fill(db, kGap);
    }
    Database db;
    check(Database::open(path, Key::Password, db));
    productdb::Recordset rs;
    check(db.openTable("Products", &productdb::kProductsTable, rs));
    for (auto _ : state) {
        const auto next = productdb::NextProductIdentifier(rs);
        if (next != kGap)
            state.SkipWithError("wrong identifier");
        benchmark::DoNotOptimize(next);
    }
}
BENCHMARK(NextProductIdentifierWithOneGapNearTheEnd)->Unit(benchmark::kMillisecond);

void UpgradeFromV105(benchmark::State& state)
{
    const std::string source = setup().folder.file("v105.MDB");
    const std::string path = setup().folder.file("upgrade.MDB");
    if (!std::filesystem::exists(source)) {
        Database db;
        check(Database::create(source, Key::Password, db));
        const auto& all = productdb::kProductsTable.fields;
        const std::vector<platform::db::FieldDef> fields(all.begin(), all.begin() + 24);
        check(db.createTable({"Products", fields, "Products_Identifier", "Identifier"}));
        check(db.setProperty(productdb::kVersionProperty, productdb::kVersion105));
        fill(db, 0);
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!productdb::UpgradeProductDatabase(path))
            state.SkipWithError("upgrade refused");
    }
}
BENCHMARK(UpgradeFromV105)->Unit(benchmark::kMillisecond)->Iterations(3);


// The window on a full table: its start (open, count, fill in Format 1, the
// stored sort), the size sort, and 200 selected rows of mixed types exported to
// the analysis with their models.
void fullWindowDatabase(const std::string& path)
{
    if (std::filesystem::exists(path))
        return;
    check(productdb::CreateProductDatabase(path));
    Database db;
    check(Database::open(path, Key::Password, db));
    check(db.begin());
    check(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO Products (Name, Label, Colour, UnitofMeasure, Length, Width, Height, Weight, "
                     "ProductType, Identifier) SELECT 'P' || i, 'L', i * 7919 % 16777216, i % 2, 100 + i % 97, "
                     "50 + i % 13, 25 + i % 7, 2 + i % 5, (i % 6), i FROM n",
                     {int64_t(kRows)}));
    check(db.commit());
}

struct WindowSetup {
    WindowSetup()
    {
        auto& paths = common::pathTable();
        paths.UserSettingsPath = setup().folder.file("nzqabc.ini");
        paths.TempFolder = setup().folder.path().string() + "/";
        productdb::SetCurrentProductDatabase(setup().folder.path().string() + "/", "window.MDB");
        fullWindowDatabase(productdb::CurrentProductDatabasePath());
        planner::NewInputData();
    }
    ~WindowSetup() { planner::CloseInputData(); }
};

WindowSetup& windowSetup()
{
    static WindowSetup s;
    return s;
}

void WindowStart(benchmark::State& state)
{
    windowSetup();
    for (auto _ : state) {
        productdb::frmProdDB window;
        if (!window.Form_Load() || window.grid().rows() != kRows)
            state.SkipWithError("not listed");
    }
}
BENCHMARK(WindowStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void SizeSort(benchmark::State& state)
{
    windowSetup();
    productdb::frmProdDB window;
    window.Form_Load();
    for (auto _ : state)
        window.ProccessSortBy(0);
}
BENCHMARK(SizeSort)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportTwoHundredRows(benchmark::State& state)
{
    windowSetup();
    productdb::frmProdDB window;
    window.Form_Load();
    common::setModalRunner([](QDialog&) {});
    for (auto _ : state) {
        state.PauseTiming();
        productdb::ClearAllProducts();
        planner::SetProductCount(1);
        window.grid().clearSelection();
        for (int r = 0; r < 200; ++r)
            window.grid().selectionModel()->select(window.grid().model()->index(r * 150, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        state.ResumeTiming();
        window.ExportToAnalysis();
        if (planner::ProductCount() != 200)
            state.SkipWithError("not 200 products");
    }
}
BENCHMARK(ExportTwoHundredRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
