#pragma once
// The product search: up to three conditions on product fields and one on the
// product type, turned into a statement of our own over Products with every
// typed value bound as a parameter, and the choices remembered per user in
// [Cargovane SEARCH].

#include "platform/db/database.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace productdb {

// A search the window lists: a statement of our own, its bound values, and the
// text that describes it to the user and the logs (never run). Empty while the
// whole table is listed.
struct ProductSearch {
    std::string sql;
    std::vector<platform::db::Value> params;
    std::string text;
    bool empty() const { return sql.empty(); }
};

enum class SearchFieldKind { Text = 1, Number = 4 };

// The seven fields of a condition row (list index 0 to 6) and the product type (7).
struct SearchField {
    int phrase;
    SearchFieldKind kind;
    const char* name; // the field of Products
    bool single; // stored through float
};
inline constexpr int kSearchFields = 7;
inline constexpr int kProductTypeField = 7;
const SearchField& searchField(int index);

// The operators a field kind offers, in list order, with their codes.
struct SearchOperator {
    const char* text; // empty: the phrase's text
    int phrase;
    int code;
};
inline constexpr int kEquals = 1, kBetween = 2, kGreater = 3, kLess = 4, kAtMost = 14, kAtLeast = 15;
const std::vector<SearchOperator>& searchOperators(SearchFieldKind kind);

// The product-type list: item phrase and the ProductType code it stands for.
struct SearchProductType {
    int phrase;
    int code;
};
const std::array<SearchProductType, 12>& searchProductTypes();

// A typed value as a number: the regional decimal sign, "." or a lone "," taken as
// the sign; nothing when the text is no number.
std::optional<double> SearchNumber(const std::string& text, const std::string& decimalSign);

// Appends one condition to the search (joined by " AND " to those before it):
// text fields match the value as a pattern anywhere in the field ("*" any run,
// "?" one character, everything else literally, letters without case); number
// fields compare with the operator, between taking second too. False, with the
// search unchanged, when a number field's value (or between's second) is no number.
bool GenerateSQL(ProductSearch& search, int field, int operatorCode, const std::string& value,
                 const std::string& second, const std::string& decimalSign);

// Runs the search on the database at path (sharing the connection a window of
// this process holds). found gets the rows in stored order. An engine failure
// comes back as the error.
platform::db::Error ExecuteSearch(const std::string& path, const ProductSearch& search, platform::db::Recordset& found);

// The remembered choices: field and operator list indexes of rows 0 to 2 and the
// product type's list index, -1 where nothing was stored.
struct SearchSettings {
    std::array<int, 3> field{-1, -1, -1};
    std::array<int, 3> op{-1, -1, -1};
    int productType = -1;
};
SearchSettings GetSearchSettings();
void SaveSearchSettings(const SearchSettings& settings);

} // namespace productdb
