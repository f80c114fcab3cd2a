/*
 * Builds a search of the Products table one condition at a time, runs it, and keeps the user's
 * search choices in the settings file. Each GenerateSQL call adds a condition to the same
 * ProductSearch, in which the statement with its question marks, the readable text and the bound
 * values grow together. ExecuteSearch needs at least one condition added before it, because it
 * only appends the sort order to the statement. Settings refer to fields by their position in the
 * field table.
 */
#include "productdb/productsearch.h"

#include "common/pathtable.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <charconv>

namespace productdb {

using platform::db::Value;

namespace {

constexpr const char* kSection = "Cargovane SEARCH";

// The position in this table is the field number that searchField takes, so a new order would
// change the meaning of saved settings. The names go straight into the SQL and must be real
// columns of Products. The last member marks fields stored as Single.
constexpr std::array<SearchField, 8> kFields{{
    {7454, SearchFieldKind::Text, "Name", false},
    {745, SearchFieldKind::Text, "Label", false},
    {554, SearchFieldKind::Number, "Length", true},
    {555, SearchFieldKind::Number, "Width", true},
    {556, SearchFieldKind::Number, "Height", true},
    {3701, SearchFieldKind::Number, "TrayWallHeight", true},
    {4429, SearchFieldKind::Number, "Weight", true},
    {1592, SearchFieldKind::Number, "ProductType", false},
}};

// The comparison each operator code stands for, as the statement and its text write it.
const char* comparisonOf(int code)
{
    switch (code) {
    case kEquals: return " = ";
    case kGreater: return " > ";
    case kLess: return " < ";
    case kAtMost: return " <= ";
    case kAtLeast: return " >= ";
    // kBetween also lands here, which is why GenerateSQL tests for it before asking for a
    // comparison.
    default: return nullptr;
    }
}

// The typed pattern as a LIKE pattern with '\' as its escape: "*" and "?" keep
// their meaning, SQLite's own "%", "_" and "\" stand for themselves.
std::string likePattern(const std::string& typed)
{
    // The added percent signs make the pattern match anywhere in the field. Typed 5%*a becomes
    // %5\%%a%, where the second percent sign is a literal one and the third is the user's star.
    std::string pattern = "%";
    for (char c : typed) {
        if (c == '*')
            pattern += '%';
        else if (c == '?')
            pattern += '_';
        else if (c == '%' || c == '_' || c == '\\')
            pattern += {'\\', c};
        else
            pattern += c;
    }
    return pattern + "%";
}

// A number bound against a field as the field stores it: a Single through float,
// so that "= 12.3" meets the stored 12.3; the product type as a whole number.
Value bound(const SearchField& field, double value)
{
    // As a float 12.3 is about 12.30000019, and the plain double 12.3 would not equal that.
    if (field.single)
        return double(static_cast<float>(value));
    // The cast drops any fraction, so 3.7 searches for type 3.
    if (field.kind == SearchFieldKind::Number && !field.single)
        return static_cast<int64_t>(value);
    return value;
}

int settingOf(const std::string& key)
{
    const std::string text = platform::ini::getString(common::pathTable().UserSettingsPath, kSection, key, "-1", 6);
    int value = -1;
    const auto t = platform::text::trim(text);
    // If no number can be read, from_chars leaves value alone and -1 stands, the same as for a
    // missing entry.
    std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
}

} // namespace

const SearchField& searchField(int index)
{
    // An index out of range, such as the -1 of an unset row, falls back to the first field, Name.
    return kFields[static_cast<std::size_t>(index >= 0 && index <= kProductTypeField ? index : 0)];
}

const std::vector<SearchOperator>& searchOperators(SearchFieldKind kind)
{
    // Text fields offer just the equals sign, yet GenerateSQL turns it into a LIKE and does not
    // look at the operator for them. The lists are static, so the returned reference stays valid.
    static const std::vector<SearchOperator> text{{"=", 0, kEquals}};
    static const std::vector<SearchOperator> number{{"=", 0, kEquals}, {">", 0, kGreater}, {"<", 0, kLess},
                                                    {"", 2683, kBetween}, {"<=", 0, kAtMost}, {">=", 0, kAtLeast}};
    return kind == SearchFieldKind::Text ? text : number;
}

const std::array<SearchProductType, 12>& searchProductTypes()
{
    // The second number is the product type to search for. It does not follow the position: 9
    // comes last, after 100 and 101.
    static constexpr std::array<SearchProductType, 12> types{{{787, 0},
                                                              {788, 1},
                                                              {789, 2},
                                                              {5604, 3},
                                                              {4041, 4},
                                                              {2676, 5},
                                                              {3371, 6},
                                                              {3372, 7},
                                                              {3373, 8},
                                                              {1324, 100},
                                                              {1325, 101},
                                                              {3506, 9}}};
    return types;
}

std::optional<double> SearchNumber(const std::string& text, const std::string& decimalSign)
{
    std::string t = platform::text::trim(text);
    // from_chars knows only the point, so the user's decimal sign is replaced first. With a comma
    // as the sign, 12,5 becomes 12.5.
    if (!decimalSign.empty() && decimalSign != ".")
        for (auto at = t.find(decimalSign); at != std::string::npos; at = t.find(decimalSign, at + 1))
            t.replace(at, decimalSign.size(), ".");
    // A single comma is taken as a decimal sign even when the setting says otherwise, so 1,234
    // reads as 1.234. Two commas are left alone and make the number fail.
    if (t.find('.') == std::string::npos) {
        const auto comma = t.find(',');
        if (comma != std::string::npos && t.find(',', comma + 1) == std::string::npos)
            t[comma] = '.';
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text has to be used up: 12cm is refused, not read as 12.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

bool GenerateSQL(ProductSearch& search, int fieldIndex, int operatorCode, const std::string& value,
                 const std::string& second, const std::string& decimalSign)
{
    const SearchField& field = searchField(fieldIndex);
    const std::string name = field.name;
    // The condition is put together in locals first, so a false return leaves the search as it
    // was.
    std::string condition, text;
    std::vector<Value> params;
    if (field.kind == SearchFieldKind::Text) {
        // The typed value reaches the statement as a parameter; only the readable text contains it
        // directly.
        condition = name + " LIKE ? ESCAPE '\\'";
        text = name + " Like '*" + value + "*'";
        params.push_back(likePattern(value));
    } else {
        const auto first = SearchNumber(value, decimalSign);
        if (!first)
            return false;
        // From 10 to 20 on Length gives "Length BETWEEN ? AND ?" with 10 and 20 bound in that
        // order. Both ends are included, and a first value above the second matches nothing.
        if (operatorCode == kBetween) {
            const auto last = SearchNumber(second, decimalSign);
            if (!last)
                return false;
            condition = name + " BETWEEN ? AND ?";
            text = name + " BETWEEN " + platform::text::trim(value) + " AND " + platform::text::trim(second);
            params.clear();
            params.push_back(bound(field, *first));
            params.push_back(bound(field, *last));
        } else if (const char* comparison = comparisonOf(operatorCode)) {
            condition = name + comparison + "?";
            text = name + comparison + platform::text::trim(value);
            params.push_back(bound(field, *first));
        } else {
            return false;
        }
    }
    // Taken before sql changes, so that statement and text make the same choice between a new
    // SELECT and a further AND.
    const bool more = !search.empty();
    search.sql = (more ? search.sql + " AND " : std::string("SELECT * FROM Products WHERE ")) + condition;
    search.text = (more ? search.text + " AND " : std::string("SELECT * FROM Products WHERE ")) + text;
    // Values are added at the end, which keeps them in the order of the question marks across all
    // conditions.
    search.params.insert(search.params.end(), params.begin(), params.end());
    return true;
}

platform::db::Error ExecuteSearch(const std::string& path, const ProductSearch& search, platform::db::Recordset& found)
{
    platform::db::Database database;
    if (platform::db::Error e = platform::db::Database::open(path, platform::db::Key::Password, database))
        return e;
    // Stored order, as the window lists the whole table.
    return database.openQuery(search.sql + " ORDER BY rowid", search.params, found);
}

SearchSettings GetSearchSettings()
{
    SearchSettings s;
    for (std::size_t row = 0; row < 3; ++row) {
        // Rows count from 0 here but from 1 in the file, so row 0 is Search1 and Operator1.
        // Search4 holds the product type.
        s.field[row] = settingOf("Search" + std::to_string(row + 1));
        s.op[row] = settingOf("Operator" + std::to_string(row + 1));
    }
    s.productType = settingOf("Search4");
    return s;
}

void SaveSearchSettings(const SearchSettings& s)
{
    const std::string& file = common::pathTable().UserSettingsPath;
    for (std::size_t row = 0; row < 3; ++row) {
        // A row without a field is not written, so its earlier entries stay in the file.
        if (s.field[row] < 0)
            continue;
        platform::ini::writeString(file, kSection, "Operator" + std::to_string(row + 1), std::to_string(s.op[row]));
        platform::ini::writeString(file, kSection, "Search" + std::to_string(row + 1), std::to_string(s.field[row]));
    }
    platform::ini::writeString(file, kSection, "Operator4", "0");
    platform::ini::writeString(file, kSection, "Search4", std::to_string(s.productType));
}

} // namespace productdb
