/*
 * Turns product records into columns and rows for two grids, the window's list and the picker, and
 * keeps the chosen layout and sorting in the user's settings file. Four constant tables drive the
 * grids: headings, cell types, cell contents and column numbers are all taken from the same table,
 * so cell n of a row belongs to column n as long as both were asked for with the same kind and
 * layout. Sort items are tied to contents and looked up as column numbers.
 */
#include "productdb/productlist.h"

#include "productdb/productcodes.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qtcolour.h"
#include "common/qttext.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <array>
#include <cmath>

namespace productdb {

using platform::ui::CellType;
using platform::ui::GridCell;
using platform::ui::GridColumn;
using platform::ui::GridRow;

namespace {

constexpr const char* kSection = "ZQLAYOUT";

// Names what a column shows, apart from where it stands. The White entries hold the same text as
// their plain partners but force a white background. HiddenIdentifier repeats the identifier in a
// column the user does not see.
enum class Content {
    Identifier,
    NameLower,
    NameLowerWhite,
    Label,
    TypeText,
    TypeTextWhite,
    Units,
    Length,
    Width,
    Height,
    TrayWall,
    Weight,
    Description,
    Sku,
    Sequence,
    Priority,
    Stack,
    Location,
    HiddenIdentifier,
    Quantity,
    Check,
};

// One column of a layout. Its position in the array is its column number in the grid, so moving an
// entry moves both heading and cells.
struct ColumnDef {
    Content content;
    int firstPhrase; // 0: the literal "#"; -1: none
    int secondPhrase; // joined with one blank; 0 none
    int width;
    Qt::Alignment align;
};

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;

// The window's list, layouts 1 and 2.
constexpr std::array<ColumnDef, 18> kWindow1{{
    {Content::Identifier, 0, 0, 2, R},       {Content::NameLower, 4965, 5175, 8, L},
    {Content::Label, 745, 0, 6, R},          {Content::TypeTextWhite, 4965, 4066, 10, L},
    {Content::Units, 403, 0, 8, R},          {Content::Length, 554, 0, 6, R},
    {Content::Width, 555, 0, 6, R},          {Content::Height, 556, 0, 6, R},
    {Content::TrayWall, 3701, 0, 7, R},      {Content::Weight, 557, 0, 5, R},
    {Content::Description, 2673, 0, 21, L},  {Content::Sku, 2674, 0, 14, L},
    {Content::Sequence, 2675, 0, 6, L},      {Content::Priority, 2678, 0, 4, L},
    {Content::Stack, 7390, 0, 5, L},         {Content::Location, 3375, 0, 13, L},
    {Content::HiddenIdentifier, -1, 0, 0, L}, {Content::Quantity, 2349, 0, 6, L},
}};
// HiddenIdentifier has to stay at index 16, as in kWindow1, because IdentifierColumn looks only at
// layout 1.
constexpr std::array<ColumnDef, 18> kWindow2{{
    {Content::Identifier, 0, 0, 2, R},       {Content::Description, 2673, 0, 18, L},
    {Content::NameLowerWhite, 4965, 5175, 10, L}, {Content::Label, 745, 0, 6, R},
    {Content::TypeText, 4965, 4066, 10, L},  {Content::Units, 403, 0, 8, R},
    {Content::Length, 554, 0, 6, R},         {Content::Width, 555, 0, 6, R},
    {Content::Height, 556, 0, 6, R},         {Content::TrayWall, 3701, 0, 7, R},
    {Content::Weight, 557, 0, 5, R},         {Content::Sku, 2674, 0, 16, L},
    {Content::Sequence, 2675, 0, 6, L},      {Content::Priority, 2678, 0, 4, L},
    {Content::Stack, 7390, 0, 5, L},         {Content::Location, 3375, 0, 16, L},
    {Content::HiddenIdentifier, -1, 0, 0, L}, {Content::Quantity, 2349, 0, 6, L},
}};
// The picker, layouts 1 and 2.
constexpr std::array<ColumnDef, 15> kPicker1{{
    {Content::Identifier, 0, 0, 2, R},       {Content::NameLower, 5175, 4965, 8, L},
    {Content::Check, 412, 0, 4, L},          {Content::Label, 745, 0, 6, R},
    {Content::TypeText, 4066, 4965, 10, L},  {Content::Units, 403, 0, 8, R},
    {Content::Length, 554, 0, 6, R},         {Content::Width, 555, 0, 6, R},
    {Content::Height, 556, 0, 6, R},         {Content::TrayWall, 3701, 0, 7, R},
    {Content::Weight, 557, 0, 5, R},         {Content::Description, 2673, 0, 21, L},
    {Content::Sku, 2674, 0, 16, L},          {Content::HiddenIdentifier, -1, 0, 0, L},
    {Content::Quantity, 2349, 0, 6, L},
}};
// Check at index 2 and HiddenIdentifier at index 13 have to match kPicker1, since CheckColumn and
// IdentifierColumn look only at layout 1.
constexpr std::array<ColumnDef, 15> kPicker2{{
    {Content::Identifier, 0, 0, 2, R},       {Content::Description, 2673, 0, 18, L},
    {Content::Check, 412, 0, 4, L},          {Content::NameLower, 5175, 4965, 10, L},
    {Content::Label, 745, 0, 6, R},          {Content::TypeText, 4066, 4965, 10, L},
    {Content::Units, 403, 0, 8, R},          {Content::Length, 554, 0, 6, R},
    {Content::Width, 555, 0, 6, R},          {Content::Height, 556, 0, 6, R},
    {Content::TrayWall, 3701, 0, 7, R},      {Content::Weight, 557, 0, 5, R},
    {Content::Sku, 2674, 0, 16, L},          {Content::HiddenIdentifier, -1, 0, 0, L},
    {Content::Quantity, 2349, 0, 6, L},
}};

std::span<const ColumnDef> layoutOf(ProductListKind kind, int16_t layout)
{
    // Any layout other than 2 gives layout 1. The spans point at constant arrays with static
    // lifetime, so they stay valid for the caller.
    if (kind == ProductListKind::Window)
        return layout == 2 ? std::span<const ColumnDef>(kWindow2) : std::span<const ColumnDef>(kWindow1);
    return layout == 2 ? std::span<const ColumnDef>(kPicker2) : std::span<const ColumnDef>(kPicker1);
}

CellType typeOf(Content c)
{
    switch (c) {
    case Content::Identifier:
    case Content::HiddenIdentifier: return CellType::Integer;
    case Content::Length:
    case Content::Width:
    case Content::Height:
    case Content::TrayWall:
    case Content::Weight: return CellType::Number4;
    // Quantity ends up here too, so its column is text although its name suggests a number.
    default: return CellType::Text;
    }
}

QString heading(const ColumnDef& c)
{
    if (c.firstPhrase == 0)
        return "#";
    if (c.firstPhrase < 0)
        return {};
    // Phrases 4965 and 5175, for example, become one heading with a blank between them; the picker
    // swaps the two.
    std::string text = common::GetPhrase(c.firstPhrase);
    if (c.secondPhrase)
        text += " " + common::GetPhrase(c.secondPhrase);
    return common::QtText(text);
}

// A number put in as the row's Format pattern gives it (decimals places).
GridCell numberCell(double value, int decimals)
{
    // Value and text are rounded alike, so the number kept is the number shown: 12.34567 with 4
    // decimals is scaled to 123456.7, rounded to 123457 and kept as 12.3457.
    const double scale = std::pow(10.0, decimals);
    GridCell cell;
    cell.value = std::round(value * scale) / scale;
    cell.isNumber = true;
    cell.text = QString::number(cell.value, 'f', decimals);
    return cell;
}

QColor windowsColour(double rgb)
{
    // The step through int64_t matters for negative colours, as converting a negative double
    // straight to an unsigned type is undefined. With it, -1 becomes 0xFFFFFFFF.
    const auto v = static_cast<uint32_t>(static_cast<int64_t>(rgb));
    return common::QtColour(v);
}

GridCell cellOf(const platform::db::Recordset& rs, Content content)
{
    using platform::text::toLowerAscii;
    using platform::text::trim;
    // Reads the current record and does not move it, so the caller sets the position and must not
    // be at eof.
    switch (content) {
    case Content::Identifier:
    case Content::HiddenIdentifier: {
        GridCell cell = numberCell(rs.number("Identifier"), 0);
        return cell;
    }
    case Content::NameLower: return TextCell(toLowerAscii(rs.text("Name")));
    case Content::NameLowerWhite: {
        GridCell cell = TextCell(toLowerAscii(rs.text("Name")));
        cell.background = QColor(Qt::white);
        return cell;
    }
    case Content::Label: {
        GridCell cell = TextCell(rs.text("Label"));
        // The label cell is the one that carries the product's own colour.
        cell.background = windowsColour(rs.number("Colour"));
        return cell;
    }
    case Content::TypeText: return TextCell(ProductTypeTextOfRecord(rs));
    case Content::TypeTextWhite: {
        GridCell cell = TextCell(ProductTypeTextOfRecord(rs));
        cell.background = QColor(Qt::white);
        return cell;
    }
    // Unit 1 takes phrase 1213 and every other value, 0 included, takes 1214.
    case Content::Units: return TextCell(" " + common::GetPhrase(rs.number("UnitofMeasure") == 1 ? 1213 : 1214) + " ");
    case Content::Length: return numberCell(rs.number("Length"), 4);
    case Content::Width: return numberCell(rs.number("Width"), 4);
    case Content::Height: return numberCell(rs.number("Height"), 4);
    case Content::TrayWall: {
        const double wall = rs.number("TrayWallHeight");
        // A wall height of 0 shows a dash. That cell comes from TextCell and is not marked as a
        // number, although its column has a number type.
        return wall == 0 ? TextCell(" - ") : numberCell(wall, 4);
    }
    case Content::Weight: return numberCell(rs.number("Weight"), 2);
    case Content::Description: return TextCell(rs.text("ProductDesc"));
    case Content::Sku: return TextCell(rs.text("SKUCode"));
    case Content::Sequence: return TextCell(rs.text("Sequence"));
    case Content::Priority: return TextCell(rs.text("PriorityCode"));
    case Content::Stack: return TextCell(rs.text("StackRestriction"));
    case Content::Location: return TextCell(trim(rs.text("Location")));
    case Content::Quantity: return TextCell(rs.text("Quantity"));
    // The empty cell holds the column's place; without it the cells after it would shift by one.
    case Content::Check: return {};
    }
    return {};
}

int columnOf(ProductListKind kind, int16_t layout, Content content)
{
    // Gives -1 when the layout lacks the content, as for NameLower in the window's layout 2, which
    // has NameLowerWhite instead.
    const auto defs = layoutOf(kind, layout);
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].content == content)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int16_t ReadProductListLayout()
{
    // A missing or odd setting reads as layout 1, so callers get only 1 or 2.
    return platform::ini::getInt(common::pathTable().UserSettingsPath, kSection, "ProdDB_Format", 1) == 2 ? 2 : 1;
}

void WriteSolLayout(int16_t layout)
{
    // Shares its key with ReadProductListLayout. The number is not checked here, so a 3 would be
    // stored and read back as 1.
    platform::ini::writeString(common::pathTable().UserSettingsPath, kSection, "ProdDB_Format", std::to_string(layout));
}

int16_t StoredSortBy()
{
    // The default, 4, sorts by identifier. The stored number is passed on without a range check,
    // and SortItemColumns answers an unknown item with an empty list.
    return static_cast<int16_t>(platform::ini::getInt(common::pathTable().UserSettingsPath, kSection, "SORTBY", 4));
}

void WriteSortBy(int16_t item)
{
    platform::ini::writeString(common::pathTable().UserSettingsPath, kSection, "SORTBY", std::to_string(item));
}

bool ReadSortOrder()
{
    // Only the exact word DESCENDING gives false; a missing entry or other text means ascending.
    return platform::ini::getString(common::pathTable().UserSettingsPath, kSection, "SORTORDER", "ASCENDING", 11)
           != "DESCENDING";
}

void WriteSortOrder(bool ascending)
{
    platform::ini::writeString(common::pathTable().UserSettingsPath, kSection, "SORTORDER",
                               ascending ? "ASCENDING" : "DESCENDING");
}

GridCell TextCell(const std::string& text)
{
    GridCell cell;
    cell.text = common::QtText(text);
    return cell;
}

GridCell NumberCell(double value)
{
    // Unlike numberCell above, this neither rounds the value nor fills in the text.
    GridCell cell;
    cell.value = value;
    cell.isNumber = true;
    return cell;
}

std::vector<GridColumn> ProductListColumns(ProductListKind kind, int16_t layout)
{
    std::vector<GridColumn> columns;
    for (const auto& def : layoutOf(kind, layout)) {
        GridColumn column;
        column.heading = heading(def);
        column.widthSample = def.width;
        column.align = def.align;
        column.type = typeOf(def.content);
        // The hidden column is still delivered, so that column numbers and row cells stay in step.
        column.hidden = def.content == Content::HiddenIdentifier;
        column.checkBox = def.content == Content::Check;
        columns.push_back(column);
    }
    return columns;
}

GridRow ProductListRow(const platform::db::Recordset& products, ProductListKind kind, int16_t layout)
{
    GridRow row;
    for (const auto& def : layoutOf(kind, layout))
        row.push_back(cellOf(products, def.content));
    return row;
}

std::vector<GridRow> ProductListRows(platform::db::Recordset& products, ProductListKind kind, int16_t layout)
{
    std::vector<GridRow> rows;
    rows.reserve(static_cast<std::size_t>(products.recordCount()));
    // Walks the whole recordset, so the caller's current record is lost; afterwards the first one
    // is current.
    for (products.moveFirst(); !products.eof(); products.moveNext())
        rows.push_back(ProductListRow(products, kind, layout));
    products.moveFirst();
    return rows;
}

int IdentifierColumn(ProductListKind kind)
{
    // Layout 1 answers for both layouts because the tables keep this column in the same place: 16
    // in the window, 13 in the picker.
    return columnOf(kind, 1, Content::HiddenIdentifier);
}

int CheckColumn(ProductListKind kind)
{
    // Gives 2 for the picker in either layout and -1 for the window, which has no check column.
    return columnOf(kind, 1, Content::Check);
}

std::vector<int> SortItemColumns(int item, int16_t layout)
{
    const auto k = ProductListKind::Window;
    switch (item) {
    case 0: // by size: the last sort decides first
        // In layout 1 this is 8, 7, 6, 5. Sorting by these in turn orders by length, then width,
        // height and tray wall, provided each sort keeps the order of equal rows.
        return {columnOf(k, layout, Content::TrayWall), columnOf(k, layout, Content::Height),
                columnOf(k, layout, Content::Width), columnOf(k, layout, Content::Length)};
    case 1: return {columnOf(k, layout, Content::Weight)};
    // The two layouts use different contents for the type, and asking for the wrong one would give
    // -1. The name item below has the same split.
    case 2: return {columnOf(k, layout, layout == 2 ? Content::TypeText : Content::TypeTextWhite)};
    case 3: return {columnOf(k, layout, layout == 2 ? Content::NameLowerWhite : Content::NameLower)};
    case 4: return {columnOf(k, layout, Content::Identifier)};
    case 5: return {columnOf(k, layout, Content::Sku)};
    default: return {};
    }
}

int SortItemOfColumn(int column, int16_t layout)
{
    // Calling front needs a list that is not empty, so every item below kSortItems must have a
    // case in SortItemColumns. In layout 1, column 9 gives item 1, column 5 gives 0 and the label
    // column gives -1.
    for (int item = 1; item < kSortItems; ++item)
        if (SortItemColumns(item, layout).front() == column)
            return item;
    // The size item sorts last by length, and length is its column.
    return SortItemColumns(0, layout).back() == column ? 0 : -1;
}

} // namespace productdb
