#pragma once
// Products between a database row and the analysis's product records: the
// temporary slot of Add and Edit, the moves each way with their unit rules, and
// clearing the analysis.

#include "platform/db/database.h"

#include <cstdint>
#include <string>

namespace productdb {

using platform::db::Database;
using platform::db::Recordset;

// A product slot borrowed at the end of the analysis's arrays for as long as the
// object lives; every way out gives it back.
class TemporarySlot {
public:
    TemporarySlot();
    ~TemporarySlot();
    TemporarySlot(const TemporarySlot&) = delete;
    TemporarySlot& operator=(const TemporarySlot&) = delete;

private:
    int16_t m_count;
};

// True unless a pallet-load row (type 9) names no object file in the pallet-loads
// folder; a Link that is not one plain file name counts as missing.
bool LinkFileExists(const Recordset& row);
// Appends the row as a new product of the analysis with its model; false, with
// nothing changed, when its object file is missing or it is a slave load (type 10).
bool AddDatabaseProductToAnalysis(const Recordset& row, const Database& database);

// The row with that Identifier into the slot at CurrentProductIndex: both unit
// sets, the texts padded. False when no row has it.
bool FillEditData(Recordset& products, int32_t identifier);
// The slot as a new row of the whole Products table (trimmed texts, a new
// Identifier); false after its message when the table is full or the row refused.
bool AddProductDB(const Database& database);
// The slot back into the row with that Identifier (texts at their full widths).
bool EditProductDB(Recordset& products, int32_t identifier);

// Analysis product i (1-based) as a new row of products.
platform::db::Error StoreAnalysisProduct(Recordset& products, int i);
// The type text of analysis product i (1-based).
std::string GetProdTypeImp(int i);

// Every product of the analysis gone, models included.
void ClearAllProducts();
// Lets go of the pallet-program file held for an import.
void CloseImportFile();

} // namespace productdb
