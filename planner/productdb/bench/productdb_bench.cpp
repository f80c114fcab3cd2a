// The product database's speed on a full table of 32,767 rows: the next free
// Identifier when the only gap is near the end, and the upgrade of a "v1.05"
// database of that size to the current version.

#include <benchmark/benchmark.h>

#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "testsupport/scratchfolder.h"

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

} // namespace

BENCHMARK_MAIN();
