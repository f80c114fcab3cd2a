// Products written to a product text file and read back: rows made from the
// input (texts without line breaks, sizes above 0) go through the export and
// the import's checks, and every field the layout carries comes back, the
// numbers within the precision they are written with.

#include "fuzzinput.h"
#include "scratch.h"

#include "productdb/kpffile.h"
#include "productdb/productdatabase.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/text.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using platform::db::Value;

// The entry point runs many times in one process, so the static flag keeps these process-wide
// settings to the first call.
void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::appFolder() = fuzz::scratchFolder(); // no set-up file: the default password
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
    productdb::openWithShellHook() = nullptr;
}

// A one-line Windows-1252 text of at most n characters; what a file cannot hold
// on one line, and blanks at either end (values are trimmed), are left out.
std::string lineText(fuzz::FuzzInput& in, std::size_t n)
{
    std::string s;
    for (char c : in.takeString())
        if (c != '\r' && c != '\n' && c != '\0')
            s += c;
    // The trim comes after the cut, since cutting can leave a blank at the new end: with n = 5,
    // "abcd ef" becomes "abcd " and then "abcd". The result may be empty.
    return platform::text::trim(s.substr(0, n));
}

// What one product is expected to read back as. The entry point later replaces the texts with what
// the database returns; the numbers stay as made here.
struct Row {
    int16_t type;
    std::string name, label, desc, sku, location, shape, link;
    double length, width, height, weight, wall;
    int32_t colour, quantity;
};

// Thirteen entries: the bounds 0 to 12 in rowOf index this table, so both must change together.
constexpr int16_t kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100, 101};

Row rowOf(fuzz::FuzzInput& in, int k)
{
    Row r;
    r.type = kTypes[in.takeInt(0, 12)];
    r.name = lineText(in, 12);
    // Name, label and link are never left empty; the other texts may be.
    if (r.name.empty())
        r.name = "P" + std::to_string(k);
    r.label = lineText(in, 5);
    if (r.label.empty())
        r.label = "L";
    r.desc = lineText(in, 25);
    r.sku = lineText(in, 20);
    r.location = lineText(in, 22);
    r.shape = lineText(in, 127);
    r.link = lineText(in, 199);
    if (r.link.empty())
        r.link = "load.ZQP";
    // Eighths from 0.125 to 8191.875. Each fits a float exactly, so the cast loses nothing and
    // later differences come from the file's rounding.
    auto size = [&] { return double(static_cast<float>(in.takeInt(1, 65535) / 8.0)); };
    r.length = size();
    // Type 4 takes its length as width and uses up no input for it.
    r.width = r.type == 4 ? r.length : size();
    r.height = size();
    r.weight = size() + 1;
    r.wall = size();
    r.colour = in.takeInt(21, 16777215);
    r.quantity = in.takeInt(0, 30000);
    return r;
}

// Only the text read is trimmed, because import records hold padded fields; the written side was
// trimmed already.
bool sameText(const std::string& read, const std::string& written)
{
    return platform::text::trim(read) == written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    fuzz::FuzzInput in(data, size);
    const std::string db = fuzz::scratchFolder() + "round.MDB";
    std::error_code ec;
    // SQLite's side files go with the database, or a journal left by an earlier input could be
    // applied to the new one. A missing file only sets ec, which is ignored.
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(db + side, ec);
    FUZZ_CHECK(!productdb::CreateProductDatabase(db));
    productdb::Database database;
    FUZZ_CHECK(!productdb::Database::open(db, platform::db::Key::Password, database));

    std::vector<Row> rows;
    const int count = in.takeInt(1, 4);
    for (int k = 0; k < count; ++k) {
        const Row r = rowOf(in, k);
        // Sixteen bound values and a literal 0 for the unit, which the last check expects back as
        // "M".
        FUZZ_CHECK(!database.execute(
            "INSERT INTO Products (Identifier, Name, Label, ProductDesc, SKUCode, Location, ShapeName, Link, "
            "ProductType, Length, Width, Height, Weight, TrayWallHeight, Colour, Quantity, UnitofMeasure) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
            {int64_t(k + 1), r.name, r.label, r.desc, r.sku, r.location, r.shape, r.link, int64_t(r.type), r.length,
             r.width, r.height, r.weight, r.wall, int64_t(r.colour), int64_t(r.quantity)}));
        rows.push_back(r);
    }
    productdb::Recordset products;
    FUZZ_CHECK(!database.openTable("Products", nullptr, products));
    // The texts as the database holds them (bytes it cannot hold come back otherwise).
    std::size_t at = 0;
    // Records are matched to rows by position, so the table must come back in the order of
    // insertion.
    for (products.moveFirst(); !products.eof(); products.moveNext(), ++at) {
        Row& r = rows[at];
        for (auto [field, text] : {std::pair{"Name", &r.name}, {"Label", &r.label}, {"ProductDesc", &r.desc},
                                   {"SKUCode", &r.sku}, {"Location", &r.location}, {"ShapeName", &r.shape},
                                   {"Link", &r.link}})
            *text = platform::text::trim(products.text(field));
    }
    const std::string kpf = fuzz::scratchFolder() + "round.KPF";
    FUZZ_CHECK(productdb::KpfExportDocument(products, count).save(kpf));

    FUZZ_CHECK(productdb::CheckKpfFile(kpf));

    const auto& records = productdb::kpfImportRecords();
    // This guards the indexing below. Nothing here clears the shared list between inputs, so
    // records left from an earlier one would fail it too.
    FUZZ_CHECK(records.size() == rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& w = rows[k];
        const auto& r = records[k];
        FUZZ_CHECK(!r.error);
        FUZZ_CHECK(r.productType == w.type);
        FUZZ_CHECK(sameText(r.name, w.name) && sameText(r.label, w.label) && sameText(r.description, w.desc));
        FUZZ_CHECK(sameText(r.sku, w.sku) && sameText(r.location, w.location));
        // Shape, link and wall height are compared only for the types listed with them.
        if (w.type == 100 || w.type == 101)
            FUZZ_CHECK(sameText(r.shapeName, w.shape));
        if (w.type == 9 || w.type == 10)
            FUZZ_CHECK(sameText(r.link, w.link));
        FUZZ_CHECK(std::fabs(r.length - w.length) <= 5e-5 && std::fabs(r.width - w.width) <= 5e-5);
        // The weight may be off by half a tenth: 2.25 read back as 2.2 or 2.3 passes. The 1e-9
        // absorbs binary rounding at exactly that limit.
        FUZZ_CHECK(std::fabs(r.height - w.height) <= 5e-5 && std::fabs(r.weight - w.weight) <= 0.05 + 1e-9);
        if (w.type == 3 || w.type == 100)
            FUZZ_CHECK(std::fabs(r.trayWall - w.wall) <= 0.5 + 1e-9);
        FUZZ_CHECK(r.colour == w.colour && r.quantity == w.quantity && r.units == "M");
    }
    return 0;
}
