#pragma once
// The product database's tables as field rules: Products and Arrangements of
// the current version, and Products of the old 16-bit databases converted from.

#include "platform/db/database.h"

#include <span>
#include <string_view>

namespace productdb {

inline constexpr const char* kVersionProperty = "NORQ CargoVane Version";
inline constexpr const char* kVersion105 = "v1.05";
inline constexpr const char* kVersion106 = "v1.06";
inline constexpr const char* kVersion107 = "v1.07";

// Products with all 27 fields, Arrangements with its 18, in creation order.
extern const platform::db::TableDef kProductsTable;
extern const platform::db::TableDef kArrangementsTable;
// The fields the upgrades add: Quantity and Pieces (both with default 0) and ArrangementID.
extern const platform::db::FieldDef kQuantityField;
extern const platform::db::FieldDef kPiecesField;
extern const platform::db::FieldDef kArrangementIdField;

// The 34 fields of an old 16-bit Products table, with the types we give them.
extern const platform::db::TableDef kOldProductsTable;

} // namespace productdb
