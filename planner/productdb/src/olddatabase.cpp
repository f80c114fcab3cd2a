/*
 * Recognises product databases of the old layout and carries their rows over into newly created
 * ones. ConvertOldRows walks the old table inside a single transaction and hands each row to
 * convertRow, which maps and rescales the fields. A savepoint around each row lets one be dropped
 * without losing the others, and the result then tells that something is missing. The new database
 * must exist before rows are converted, which is why CreateDatabaseOrSay comes first in
 * ConvertOldDatabaseFile.
 */
#include "productdb/olddatabase.h"

#include "productdb/productcodes.h"
#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "calc/vehiclemodel.h"

#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/text.h"

#include <filesystem>

namespace productdb {

using platform::db::Error;
using platform::db::Key;
using platform::db::Value;
using platform::db::isNull;

namespace {

namespace fs = std::filesystem;

// Counts directories as well as files, so a numbered name never collides with either.
bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// One step of a row: a value that is missing or refused leaves the field as it is.
void put(Recordset& row, std::string_view field, const Value& value)
{
    if (!isNull(value))
        (void)row.setField(field, value);
}

// factor × the old fields; nothing when one of them is missing.
Value scaled(const Recordset& old, double factor, std::initializer_list<std::string_view> fields, double divisor = 1)
{
    // With factor 10, fields of 20 and 50 and divisor 100 the result is 10 × 20 × 50 / 100 = 100.
    // The empty value returned for a missing field makes put skip the target field.
    double v = factor;
    for (const auto field : fields) {
        const Value f = old.field(field);
        if (isNull(f))
            return {};
        v *= platform::db::asNumber(f);
    }
    return v / divisor;
}

// One old row as a new row; false when it could not be stored.
bool convertRow(Recordset& target, const Recordset& old, int16_t& identifier)
{
    if (const auto next = NextProductIdentifier(target))
        identifier = *next;
    // Database calls return an error that tests true on failure, so this branch is the failed
    // case.
    if (target.addNew())
        return false;
    put(target, "Name", old.field("ProductID"));
    put(target, "ProductDesc", old.field("ProductDesc"));
    put(target, "Label", old.field("Label"));
    put(target, "SKUCode", old.field("SKUCode"));
    const Value location = old.field("Location");
    if (!isNull(location)) {
        const std::string trimmed = platform::text::trim(platform::db::asText(location));
        // A text of up to 24 characters after trimming goes over as it was read; a longer one is
        // trimmed and cut, so 30 characters become the first 24.
        put(target, "Location", trimmed.size() < 25 ? location : Value(trimmed.substr(0, 24)));
    }
    if (const Value colour = old.field("ColorCode"); !isNull(colour)) {
        int32_t code = static_cast<int32_t>(platform::db::asNumber(colour));
        put(target, "Colour", int64_t(ColourCodeToRgb(code)));
    }
    const std::string units = platform::text::toUpperAscii(platform::text::trim(old.text("UnitsOfMeasure")));
    // Unit "C" multiplies lengths by 10: a Dim1 of 12.5 becomes a Length of 125. Only "E" sets
    // UnitofMeasure to 1, and its lengths are not rescaled. Case and surrounding blanks do not
    // matter.
    const double factor = units == "C" ? 10.0 : 1.0;
    put(target, "UnitofMeasure", int64_t(units == "E" ? 1 : 0));
    put(target, "Length", scaled(old, factor, {"Dim1"}));
    put(target, "Width", scaled(old, factor, {"Dim2"}));
    put(target, "Height", scaled(old, factor, {"Dim3"}));
    // The old layout gives the tray wall as a percentage of Dim3, the new one as a height, hence
    // the divisor of 100.
    put(target, "TrayWallHeight", scaled(old, factor, {"Dim3", "TrayWallPct"}, 100));
    put(target, "Weight", old.field("Weight"));
    if (const Value style = old.field("StyleCode"); !isNull(style))
        put(target, "ProductType", int64_t(StyleCodeToProductType(static_cast<int32_t>(platform::db::asNumber(style)))));
    put(target, "Sequence", int64_t(1));
    put(target, "OrientCode", old.field("OrientationCode"));
    put(target, "PriorityCode", old.field("PriorityCode"));
    put(target, "StackRestriction", old.field("StackRestriction"));
    put(target, "LoadCode", old.field("LoadCode"));
    put(target, "ControlFace", int64_t(ControlFaceLetterToCode(old.text("ControlFace"))));
    // Crosswise, as the old layout held them.
    put(target, "LayersPerLoad", old.field("NumPerLayer"));
    put(target, "ProductsPerLayer", old.field("NumLayers"));
    put(target, "Identifier", int64_t(identifier));
    if (target.update()) {
        // Discards the pending row so that the next addNew starts from a clean state.
        target.cancelUpdate();
        return false;
    }
    return true;
}

} // namespace

// Returns true only when every old row was stored and committed; an old table without rows also
// gives true. ConvertChosenOldDatabase deletes the renamed original on the strength of this
// result, so no lost row may go unreported.
bool ConvertOldRows(const std::string& newPath, const std::string& oldPath)
{
    Database target, source;
    if (!OpenProductDatabase(target, newPath))
        return false;
    if (Error e = Database::open(oldPath, Key::None, source)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    Recordset newRows, oldRows;
    if (Error e = target.openTable("Products", &kProductsTable, newRows); e || source.openTable("Products", nullptr, oldRows)) {
        // When the new table opened but the old one did not, e holds no error, so a general code
        // and a fixed text stand in.
        common::ShowRunTimeError(e ? e.code : platform::db::kEngineError, e ? e.text : "The old database has no products.");
        return false;
    }
    if (Error e = target.begin()) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    bool all = true;
    int16_t identifier = 0;
    for (oldRows.moveFirst(); !oldRows.eof(); oldRows.moveNext()) {
        // Without a savepoint a failed row could not be undone alone, so the row is skipped and
        // counted as lost.
        if (target.savepoint()) {
            all = false;
            continue;
        }
        if (convertRow(newRows, oldRows, identifier))
            target.release();
        else {
            all = false;
            target.rollbackToSavepoint();
        }
    }
    // Commits even when some rows failed: those that converted are kept, and the false result
    // reports the gap.
    if (Error e = target.commit()) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    return all;
}

bool CreateDatabaseOrSay(const std::string& path)
{
    if (Error e = CreateProductDatabase(path)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    return true;
}

// Old means that every field of Products is known to the old layout. One unknown field rules it
// out, while missing old fields do not. A file that cannot be opened without a key, or has no such
// fields, counts as not old.
bool IsOldFormatDatabase(const std::string& path)
{
    Database database;
    if (Database::open(path, Key::None, database))
        return false;
    const auto names = database.fieldNames("Products");
    if (names.empty())
        return false;
    for (const auto& name : names) {
        bool known = false;
        for (const auto& field : kOldProductsTable.fields)
            known = known || platform::text::toUpperAscii(name) == platform::text::toUpperAscii(field.name);
        if (!known)
            return false;
    }
    return true;
}

std::string FreeNumberedDatabaseName(const std::string& fileName, const std::string& folder)
{
    // Drops the last four characters as the extension: "Fleet.mdb" gives "Fleet_(1).MDB", or
    // "Fleet_(2).MDB" if that is taken. A name of four characters or fewer leaves an empty stem.
    const std::string stem = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    for (int k = 1;; ++k) {
        std::string name = stem + "_(" + std::to_string(k) + ").MDB";
        if (!fileExists(folder + name))
            return name;
    }
}

// Leaves the source file in place; if its name is taken in the per-user folder, the new database
// gets the numbered name. An empty name in the result means that no database could be created,
// while a name with allRows false means that the conversion was incomplete or failed.
ConvertedFile ConvertOldDatabaseFile(const std::string& folder, const std::string& fileName)
{
    const std::string& userFolder = common::pathTable().UserDatabaseFolder;
    ConvertedFile result;
    result.name = fileExists(userFolder + fileName) ? FreeNumberedDatabaseName(fileName, userFolder) : fileName;
    if (!CreateDatabaseOrSay(userFolder + result.name)) {
        result.name.clear();
        return result;
    }
    result.allRows = ConvertOldRows(userFolder + result.name, folder + fileName);
    return result;
}

// A single list for the whole program, handed out by reference, so changes by one caller are seen
// by the others.
std::vector<ConvertedDatabase>& ConvertedDatabaseList()
{
    static std::vector<ConvertedDatabase> list;
    return list;
}

} // namespace productdb
