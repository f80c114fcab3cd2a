#pragma once
// The product lists of the database: the settings of [ZQLAYOUT], the columns of
// the Product Database window and of the picker, each in two layouts, and the
// cells of one row, all as tables of data.

#include "platform/db/database.h"
#include "platform/spreadgrid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace productdb {

// ProdDB_Format: 2 is layout 2, anything else layout 1.
int16_t ReadProductListLayout();
void WriteSolLayout(int16_t layout);
// SORTBY, 0 to 5 (default 4, Record Number).
int16_t StoredSortBy();
void WriteSortBy(int16_t item);
// SORTORDER: exactly "DESCENDING" is descending.
bool ReadSortOrder(); // true: ascending
void WriteSortOrder(bool ascending);

enum class ProductListKind {
    Window, // the Product Database window: 18 columns
    Picker, // frmExportDB: 15 columns with a check box
};

// A cell of a Windows-1252 text, and of a number shown as its column's type formats it.
platform::ui::GridCell TextCell(const std::string& text);
platform::ui::GridCell NumberCell(double value);

std::vector<platform::ui::GridColumn> ProductListColumns(ProductListKind kind, int16_t layout);
// The cells of the recordset's current row.
platform::ui::GridRow ProductListRow(const platform::db::Recordset& products, ProductListKind kind, int16_t layout);
// Every row of the recordset from the first, in its order.
std::vector<platform::ui::GridRow> ProductListRows(platform::db::Recordset& products, ProductListKind kind,
                                                   int16_t layout);
// 0-based columns of the hidden Identifier and of the check box (-1 none).
int IdentifierColumn(ProductListKind kind);
int CheckColumn(ProductListKind kind);

// The six sort items of the window: the 0-based columns they sort by, in the
// order of the sorts (the size item sorts four times).
inline constexpr int kSortItems = 6;
std::vector<int> SortItemColumns(int item, int16_t layout);
// The item whose column this is, or -1.
int SortItemOfColumn(int column, int16_t layout);

} // namespace productdb
