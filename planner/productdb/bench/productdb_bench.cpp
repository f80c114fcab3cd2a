// The product database's speed on a full table of 32,767 rows: the next free
// Identifier when the only gap is near the end, the upgrade of a "v1.05"
// database of that size to the current version, the Product Database window on
// it, the product text file both ways and the purge; and a search of 100,000 rows.

#include <benchmark/benchmark.h>

#include "productdb/analysisproducts.h"
#include "productdb/duplicates.h"
#include "productdb/frmproddb.h"
#include "productdb/kpffile.h"
#include "productdb/location.h"
#include "productdb/productdatabase.h"
#include "productdb/productsearch.h"
#include "productdb/schema.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"

#include "calc/vehiclemodel.h"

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

// The largest number a signed 16-bit integer can hold.
constexpr int kRows = 32767;
// Only 67 rows follow the gap, so a search that starts at 1 has to pass almost the whole table.
constexpr int kGap = 32700;

// Turns a database error into an exception, so that a failed preparation stops the run instead of
// producing times for a half-filled table.
void check(const platform::db::Error& e)
{
    if (e)
        throw std::runtime_error(e.text);
}

// Rows 1 to kRows, all but skip, into a Products table of the given fields.
void fill(const Database& db, int skip)
{
    // All rows go into one transaction; without it the table would be filled outside any explicit
    // commit.
    check(db.begin());
    // The recursive query counts from 1 to the first parameter and leaves out the second. Because
    // counting starts at 1, a skip of 0 leaves out nothing.
    check(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO Products (Name, UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                     "Identifier) SELECT 'P' || i, 0, 100, 50, 25, 2, 0, i FROM n WHERE i <> ?",
                     {int64_t(kRows), int64_t(skip)}));
    check(db.commit());
}

// Settings shared by all benchmarks. The scratch folder is a member and so exists before the
// constructor body uses its path. The scripted message box keeps a message from stopping the run.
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
    // Created on the first call and kept until the program ends, so databases made by one
    // benchmark can be used by another.
    static Setup s;
    return s;
}

void NextProductIdentifierWithOneGapNearTheEnd(benchmark::State& state)
{
    const std::string path = setup().folder.file("gap.MDB");
    // The library may call this function several times while it looks for a suitable number of
    // iterations. The check keeps the table from being filled again at each call.
    if (!std::filesystem::exists(path)) {
        check(productdb::CreateProductDatabase(path));
        Database db;
        check(Database::open(path, Key::Password, db));
        fill(db, kGap);
    }
    Database db;
    check(Database::open(path, Key::Password, db));
    productdb::Recordset rs;
    // Opening the table stays outside the loop, so only the search for the identifier is timed.
    check(db.openTable("Products", &productdb::kProductsTable, rs));
    for (auto _ : state) {
        const auto next = productdb::NextProductIdentifier(rs);
        // Numbers 1 to 32699 are taken, so 32700 is the only right answer. A quick but wrong
        // result must not count as a time.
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
        // The first 24 fields of today's table make up the old layout, so new fields must be added
        // behind them or this database would no longer match its version.
        const std::vector<platform::db::FieldDef> fields(all.begin(), all.begin() + 24);
        check(db.createTable({"Products", fields, "Products_Identifier", "Identifier"}));
        check(db.setProperty(productdb::kVersionProperty, productdb::kVersion105));
        // Runs after the table has been created and leaves no gap, since no row has the number 0.
        fill(db, 0);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The upgrade changes the file, so each pass needs a fresh copy of the old database. The
        // copying is kept out of the time.
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!productdb::UpgradeProductDatabase(path))
            state.SkipWithError("upgrade refused");
    }
}
// The fixed count of three switches off the library's own search for a number of iterations.
BENCHMARK(UpgradeFromV105)->Unit(benchmark::kMillisecond)->Iterations(3);


// The window on a full table: its start (open, count, fill in Format 1, the
// stored sort), the size sort, and 200 selected rows of mixed types exported to
// the analysis with their models.
void fullWindowDatabase(const std::string& path)
{
    // An existing file is taken as complete, and all benchmarks that need the full window share
    // it.
    if (std::filesystem::exists(path))
        return;
    check(productdb::CreateProductDatabase(path));
    Database db;
    check(Database::open(path, Key::Password, db));
    check(db.begin());
    // The remainders give varied rows that are the same in every run. Row 100, for example, gets
    // colour 791900, unit 0, length 103, width 59, height 27, weight 2 and type 4.
    check(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                     "INSERT INTO Products (Name, Label, Colour, UnitofMeasure, Length, Width, Height, Weight, "
                     "ProductType, Identifier) SELECT 'P' || i, 'L', i * 7919 % 16777216, i % 2, 100 + i % 97, "
                     "50 + i % 13, 25 + i % 7, 2 + i % 5, (i % 6), i FROM n",
                     {int64_t(kRows)}));
    check(db.commit());
}

// Adds what the window needs to the common setup. The paths come first, then the current database,
// whose path is used to create the file, and last an empty analysis to export into. Because the
// constructor calls setup(), the scratch folder is created earlier and destroyed later than this
// object.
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
    // Called before the loop so that filling the database on first use is not timed.
    windowSetup();
    for (auto _ : state) {
        // A new window in each pass, so its construction and destruction are part of the time.
        productdb::frmProdDB window;
        if (!window.Form_Load() || window.grid().rows() != kRows)
            state.SkipWithError("not listed");
    }
}
BENCHMARK(WindowStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void SizeSort(benchmark::State& state)
{
    windowSetup();
    // One window serves all passes, which leaves only the sort inside the loop.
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
    // Dialogs return at once without an answer, so the export never waits.
    common::setModalRunner([](QDialog&) {});
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the products of the previous pass and goes back to a count of one. The check for
        // exactly 200 afterwards means that this one product is not kept in addition to the
        // exported rows.
        productdb::ClearAllProducts();
        planner::SetProductCount(1);
        window.grid().clearSelection();
        // Every 150th row is selected, from 0 to 29850, which stays within the table and mixes the
        // product types.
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

// A search of a table far beyond what the program allocates: three numeric
// conditions and a Name pattern, the count included.
void SearchOfAHundredThousandRows(benchmark::State& state)
{
    const std::string path = setup().folder.file("search.MDB");
    if (!std::filesystem::exists(path)) {
        check(productdb::CreateProductDatabase(path));
        Database db;
        check(Database::open(path, Key::Password, db));
        check(db.begin());
        // Names run from P1AB to P100000AB. The sizes are remainders of the row number: row 1234
        // gets length 234, width 34 and height 34.
        check(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                         "INSERT INTO Products (Name, UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                         "Identifier) SELECT 'P' || i || 'AB', 0, i % 1000, i % 300, i % 200, 2, i % 6, i FROM n"));
        check(db.commit());
    }
    productdb::ProductSearch search;
    // The four calls add their conditions to the same search object, which is then used unchanged
    // in every pass.
    productdb::GenerateSQL(search, 2, productdb::kGreater, "500", "", ".");
    productdb::GenerateSQL(search, 3, productdb::kBetween, "10", "100", ".");
    productdb::GenerateSQL(search, 4, productdb::kLess, "150", "", ".");
    productdb::GenerateSQL(search, 0, productdb::kEquals, "9*AB", "", ".");
    for (auto _ : state) {
        productdb::Recordset found;
        check(productdb::ExecuteSearch(path, search, found));
        // Goes to the end of the result before the count is read, so the time covers the whole
        // result and not just its first row.
        found.moveLast();
        if (found.recordCount() == 0)
            state.SkipWithError("nothing found");
    }
}
BENCHMARK(SearchOfAHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The product text file of a full table, and its import into a new database.
void KpfExportOfAFullTable(benchmark::State& state)
{
    windowSetup();
    Database db;
    check(Database::open(productdb::CurrentProductDatabasePath(), Key::Password, db));
    productdb::Recordset products;
    // The recordset stays open across the passes, so the time covers building the document and
    // writing the file.
    check(db.openTable("Products", nullptr, products));
    const std::string kpf = setup().folder.file("full.KPF");
    for (auto _ : state)
        if (!productdb::WriteKpfFile(kpf, productdb::KpfExportDocument(products, kRows)))
            state.SkipWithError("not written");
}
BENCHMARK(KpfExportOfAFullTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void KpfImportIntoANewDatabase(benchmark::State& state)
{
    windowSetup();
    const std::string kpf = setup().folder.file("full.KPF");
    // The export benchmark leaves this file behind. When it has been filtered out on the command
    // line, the file is written here instead.
    if (!std::filesystem::exists(kpf)) {
        Database db;
        check(Database::open(productdb::CurrentProductDatabasePath(), Key::Password, db));
        productdb::Recordset products;
        check(db.openTable("Products", nullptr, products));
        productdb::WriteKpfFile(kpf, productdb::KpfExportDocument(products, kRows));
    }
    const std::string folder = setup().folder.path().string() + "/";
    for (auto _ : state) {
        state.PauseTiming();
        // The import must start without its target, so the database of the previous pass is
        // removed, outside the timed part.
        std::filesystem::remove(folder + "full.MDB");
        calc::currentFileNames().KpfPath = kpf;
        calc::currentFileNames().KpfName = "full.KPF";
        productdb::SetCurrentProductDatabase(folder, "window.MDB");
        state.ResumeTiming();
        // The order matters, because the import needs the database that the first call creates. If
        // that fails, the import is not tried.
        if (!productdb::CreateKpfImportDatabase() || !productdb::ImportKpfFile())
            state.SkipWithError("not imported");
    }
    // The other window benchmarks open whatever database is current, so the full table is made
    // current again at the end.
    productdb::SetCurrentProductDatabase(folder, "window.MDB");
}
BENCHMARK(KpfImportIntoANewDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

// A purge of a full table holding 1,000 duplicates: the search for them and the
// deletion with its renumbering.
void PurgeOfAThousandDuplicates(benchmark::State& state)
{
    const std::string source = setup().folder.file("dupes.MDB");
    const std::string path = setup().folder.file("purge.MDB");
    if (!std::filesystem::exists(source)) {
        check(productdb::CreateProductDatabase(source));
        Database db;
        check(Database::open(source, Key::Password, db));
        check(db.begin());
        // Every 32nd row repeats the sizes of the row before it.
        check(db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                         "INSERT INTO Products (Name, UnitofMeasure, Length, Width, Height, Weight, ProductType, "
                         "Identifier) SELECT 'P' || i, 0, CASE WHEN i % 32 = 0 THEN i - 1 ELSE i END, 50, 25, 2, 0, i "
                         "FROM n",
                         {int64_t(kRows)}));
        check(db.commit());
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The purge deletes rows, so each pass works on a new copy. The database object of the
        // pass before has already gone out of scope when its file is overwritten.
        std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        Database db;
        check(Database::open(path, Key::Password, db));
        state.ResumeTiming();
        int groups = 0;
        // Must come first: it fills the list of marks that the loop below reads.
        check(productdb::FindDuplicateProducts(db, &groups));
        std::vector<int32_t> doomed;
        // Only rows marked 1 are deleted; the other marked rows are left in the table.
        for (const auto& m : productdb::DuplicateMarks())
            if (m.mark == 1)
                doomed.push_back(m.identifier);
        check(productdb::DeleteDuplicateProducts(db, doomed));
        // Row 32 has the length of row 31, row 64 that of row 63, and so on. 32767 / 32 gives 1023
        // whole groups, each a pair.
        if (groups != kRows / 32)
            state.SkipWithError("wrong groups");
    }
}
BENCHMARK(PurgeOfAThousandDuplicates)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The library's ready-made main cannot be used, because Qt needs its application object before
    // any window is created and until the last benchmark has ended.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
