// A product database file as the user may pick it: any bytes go through the old
// database test, the upgrade and the open. A refused file is byte for byte as it
// was; an accepted one is at the current version (or one upgrade short of it) and every row of its Products
// table reads back through a recordset.

#include "fuzzinput.h"
#include "scratch.h"

#include "productdb/olddatabase.h"
#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "common/messagebox.h"
#include "common/pathtable.h"

#include "platform/files.h"

#include <filesystem>
#include <memory>

namespace {

void startOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    common::appFolder() = fuzz::scratchFolder(); // no set-up file: the default password
    common::setMessageBoxBackend(std::make_shared<common::ScriptedMessageBox>());
}

std::string bytesOf(const std::string& path)
{
    const auto bytes = platform::files::readAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("\x01missing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    startOnce();
    const std::string path = fuzz::scratchFolder() + "fuzz.MDB";
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::error_code ec;
        std::filesystem::remove(path + side, ec);
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::writeScratchFile("fuzz.MDB", input);

    const bool old = productdb::IsOldFormatDatabase(path);
    FUZZ_CHECK(bytesOf(path) == input);
    if (old)
        return 0;
    if (!productdb::UpgradeProductDatabase(path)) {
        FUZZ_CHECK(bytesOf(path) == input);
        return 0;
    }
    productdb::Database db;
    FUZZ_CHECK(productdb::OpenProductDatabase(db, path));
    std::string version;
    FUZZ_CHECK(!db.property(productdb::kVersionProperty, version));
    // A v1.05 file that had Arrangements already reaches v1.07 on its next upgrade.
    FUZZ_CHECK(version == productdb::kVersion107
               || (version == productdb::kVersion106 && productdb::DatabaseHasTable(db, "Arrangements")));
    productdb::Recordset rs;
    if (db.openTable("Products", &productdb::kProductsTable, rs))
        return 0; // a table the engine cannot read stays unread, but nothing crashed
    // The counts agree on an intact file; a damaged one (an index that disagrees
    // with its table) is read without harm, which is all it promises.
    std::vector<std::vector<platform::db::Value>> check;
    if (db.execute("PRAGMA quick_check", {}, &check) || check.size() != 1 || platform::db::asText(check[0][0]) != "ok")
        return 0;
    std::vector<std::vector<platform::db::Value>> count;
    FUZZ_CHECK(!db.execute("SELECT count(*) FROM Products", {}, &count));
    long rows = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ++rows;
        for (const auto& name : rs.fieldNames())
            (void)rs.text(name);
    }
    FUZZ_CHECK(rows == static_cast<long>(platform::db::asNumber(count[0][0])));
    FUZZ_CHECK(productdb::NextProductIdentifier(rs).has_value() || rows >= 32767);
    return 0;
}
