/*
 * Looks up one packing arrangement by its identifier in a SQLite database and turns the row into a
 * new kernel box. The statement is prepared, bound and stepped once, then its columns are copied
 * by position into the box's properties, some lengths being converted to the units of the current
 * analysis. The box is made only after a row has been found, so a failed lookup returns an error
 * text and leaves no box behind.
 */
#include "calc/arrangementdb.h"

#include "calc/arrangement.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "loadrecords/records.h"

#include <sqlite3.h>

#include <memory>

namespace calc {

namespace {

using namespace common;

constexpr int16_t kDatabasePackType = 52;

// The readers below go by position, 0 for ArrangementX to 15 for ODimZ, so a column added in the
// middle shifts each number after it.
constexpr const char* kQuery =
    "SELECT ArrangementX, ArrangementY, ArrangementZ, NumPPperSP, ShapePath, TypeShape, DivCaliper, DividerType, "
    "ArrangeString, ShapeName, BDimX, BDimY, BDimZ, ODimX, ODimY, ODimZ FROM Arrangements WHERE Identifier = ?1";

struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

std::string textAt(sqlite3_stmt* s, int column)
{
    // SQLite gives a null pointer for a NULL column, and a std::string must not be built from one,
    // so such a column reads as empty.
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

int16_t analysisUnits()
{
    return loadrecords::loadRecords().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "E" ? 1 : 0;
}

// Row units into the analysis' units.
double factorFor(int16_t rowUnits)
{
    // Only "E" makes the analysis English, and a row unit other than 1 counts as metric. A caliper
    // of 0.5 from a row in unit 1 becomes 12.7 in a metric analysis.
    const int16_t analysis = analysisUnits();
    const int16_t row = rowUnits == 1 ? 1 : 0;
    if (row == analysis)
        return 1;
    return row == 1 ? 25.4 : 1 / 25.4;
}

} // namespace

ArrangementLoad LoadArrangementFromDatabase(sqlite3* database, int16_t rowUnits, int32_t identifier, int n)
{
    ArrangementLoad result;
    sqlite3_stmt* raw = nullptr;
    // The null test comes first so that neither the prepare nor sqlite3_errmsg is given a null
    // database. A failed prepare leaves raw null, so there is nothing to finalize on this path.
    if (!database || sqlite3_prepare_v2(database, kQuery, -1, &raw, nullptr) != SQLITE_OK) {
        result.error = database ? sqlite3_errmsg(database) : "no product database";
        return result;
    }
    // From here each return finalizes the statement.
    std::unique_ptr<sqlite3_stmt, Finalize> statement(raw);
    sqlite3_bind_int(raw, 1, identifier);
    const int step = sqlite3_step(raw);
    // SQLITE_DONE means the query ran and matched nothing, which gets its own message; any other
    // result is a real database error.
    if (step != SQLITE_ROW) {
        result.error = step == SQLITE_DONE ? "No arrangement with the identifier " + std::to_string(identifier)
                                           : std::string(sqlite3_errmsg(database));
        return result;
    }
    const double f = factorFor(rowUnits);
    const GkHandle a = GkLoadNewBoxOuter(currentLoad());
    SetStringProp(a, PropKey, "nqAZQ" + std::to_string(n));
    SetWordProp(a, PropArrangementX, static_cast<int16_t>(sqlite3_column_int(raw, 0)));
    SetWordProp(a, PropArrangementY, static_cast<int16_t>(sqlite3_column_int(raw, 1)));
    SetWordProp(a, PropArrangementZ, static_cast<int16_t>(sqlite3_column_int(raw, 2)));
    SetLongProp(a, PropPacksPerSecondaryPack, sqlite3_column_int(raw, 3));
    SetStringProp(a, PropShapePath, textAt(raw, 4));
    SetWordProp(a, common::PropShapeType, static_cast<int16_t>(sqlite3_column_int(raw, 5)));
    SetDoubleProp(a, PropDividerCaliper, sqlite3_column_double(raw, 6) * f);
    SetWordProp(a, PropDividerType, static_cast<int16_t>(sqlite3_column_double(raw, 7)));
    SetStringProp(a, PropArrangeString, textAt(raw, 8));
    SetStringProp(a, PropArrangeName, textAt(raw, 9));
    // Columns 10 to 12 and 13 to 15 go to two runs of three consecutive property ids, so both runs
    // must stay unbroken.
    for (int i = 0; i < 3; ++i) {
        SetDoubleProp(a, static_cast<uint16_t>(PropLength + i), sqlite3_column_double(raw, 10 + i));
        SetDoubleProp(a, static_cast<uint16_t>(PropNominalLength + i), sqlite3_column_double(raw, 13 + i) * f);
    }
    SetWordProp(a, PropPackType, kDatabasePackType);
    SetWordProp(a, PropFlag3238, 0);
    SetWordProp(a, PropFlag3240, 1);
    SetWordProp(a, PropLevel, 300);
    for (uint16_t face = 0; face < 6; ++face)
        SetWordProp(a, static_cast<uint16_t>(PropShowFaceA + face), 0);
    result.arrangement = a;
    return result;
}

} // namespace calc
