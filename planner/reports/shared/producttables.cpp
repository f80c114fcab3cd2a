/*
 * Draws the load table, the product table and the SKU listing, each in a printed and a preview
 * form. A Draw function first lets walkRows turn the range first to last into RowData and sums,
 * then builds a TableLayout whose cells turn a RowData into text. lineOf sets those cells into one
 * fixed-width line, and drawRows places a line and a number box for each row. The walk has to come
 * before the layout, because the totals cells copy the sums while the layout is built. Printed
 * tables follow the page settings for borders and AdjustBorder; previews ignore both.
 */
#include "reports/producttables.h"

#include "reports/fixedline.h"
#include "reports/pagesettingsrecord.h"
#include "reports/printphrases.h"
#include "reports/producttext.h"
#include "reports/reportnumber.h"
#include "reports/reportpage.h"

#include <common/cqueryobject.h>
#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <results/loadcounts.h>
#include <results/outertree.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <functional>

namespace reports {
namespace {

// The values go to FixedLine::put as plain numbers, so they must keep matching its alignment
// codes. None of them is 0, which leaves 0 free to mean "no own alignment" in Cell::adjustedAlign.
enum Align : int { kRight = 1, kLeft = 2, kCentre = 3 };

// What a row shows of its product.
struct RowData {
    // The number printed in the row, counted on from the first row asked for; it is not the
    // product's own number when products are missing in between.
    int16_t number = 0;
    GkHandle outer = 0;
    int32_t count = 0;
    // Stays 1 for a product that is not a pallet load, so that count * perLoad gives its pieces
    // without a special case.
    int32_t perLoad = 1;
    bool palletLoad = false;
};

using CellText = std::function<std::string(const RowData&)>;

// One cell: 1-based start column, width, alignment and the columns AdjustBorder
// moves it left; headings with their own alignment under AdjustBorder give it.
struct Cell {
    int start, width, align, shift;
    CellText text;
    int adjustedAlign = 0;
};

// The cells count in characters of a line of `length`, while verticals and ruleLength are
// positions on the page. Headings, row and totals are separate lists, so moving a column means
// changing its start in each of them and its vertical too.
struct TableLayout {
    int length;
    std::vector<std::vector<Cell>> headings;
    std::vector<Cell> row;
    std::vector<Cell> totals;
    std::vector<int32_t> verticals;
    int32_t ruleLength;
};

// Headings and totals are passed an empty RowData, so their cells must not depend on the row. With
// adjust on, a cell {34, 6, kLeft, 1, ..., kRight} is put at column 33 and right-aligned; with it
// off, at column 34 and left-aligned.
std::string lineOf(const std::vector<Cell>& cells, const RowData& data, int length, bool adjust)
{
    FixedLine line(length);
    for (const Cell& c : cells) {
        const int align = adjust && c.adjustedAlign != 0 ? c.adjustedAlign : c.align;
        line.put(c.start - (adjust ? c.shift : 0), c.text(data), c.width, align);
    }
    return line.text();
}

// The cell owns its copy of the text, since it is called after the string it was made from may be
// gone.
CellText fixed(std::string text)
{
    return [text = std::move(text)](const RowData&) { return text; };
}
// The width chooses the phrase and need not equal the cell's width: phrase(8, 15) is used in a
// cell of 6. The phrase is fetched when the line is composed, not when the layout is built.
CellText phrase(int width, int n, std::string before = {}, std::string after = {})
{
    return [=](const RowData&) { return before + PrintPhrase(width, n) + after; };
}
CellText text(uint16_t id)
{
    return [id](const RowData& r) { return common::GetStringProp(r.outer, id); };
}
// The handle is tested first so that a missing product gives an empty cell instead of a formatted
// zero.
CellText measure(uint16_t id)
{
    return [id](const RowData& r) {
        return r.outer ? FormatReportNumber(common::GetDoubleProp(r.outer, id), UnitFormat()) : "";
    };
}
CellText rowNumber()
{
    return [](const RowData& r) { return std::to_string(r.number); };
}
// A row whose product is missing stays blank but for its number.
CellText count()
{
    return [](const RowData& r) { return r.outer ? std::to_string(r.count) : ""; };
}
// A product that is not a pallet load shows a dash, although its perLoad holds 1 for the
// arithmetic.
CellText perLoad()
{
    return [](const RowData& r) { return !r.outer ? "" : r.palletLoad ? std::to_string(r.perLoad) : "-"; };
}
// Five placements of a pallet load of 12 give 60; five placements of a loose product give 5 * 1 =
// 5.
CellText pieces()
{
    return [](const RowData& r) { return r.outer ? std::to_string(r.count * r.perLoad) : ""; };
}
CellText description()
{
    return [](const RowData& r) {
        return results::StripTrailingAmp(common::GetStringProp(r.outer, common::PropProductDescription));
    };
}
CellText typeText()
{
    return [](const RowData& r) {
        return r.outer ? ProductTypeText(common::GetWordProp(r.outer, common::PropProductType)) : "";
    };
}
CellText quantity()
{
    return [](const RowData& r) {
        return r.outer ? std::to_string(common::GetWordProp(r.outer, common::PropQuantity)) : "";
    };
}
// The unit is settled here, when the layout is built, because fixed() takes finished text;
// measure() asks for the units later, as each row is composed.
CellText lengthUnit()
{
    return fixed(InchUnits() ? "(in)" : "(mm)");
}
CellText weightUnit()
{
    return fixed(InchUnits() ? "(lb)" : "(kg)");
}

// The tables take their container from the viewer state and not from a parameter, so
// CurrentContainer must be set before a table is drawn.
GkHandle containerOuter()
{
    return results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
}

RowData rowData(int16_t number, const ProductRow& product, GkHandle container)
{
    RowData r;
    r.number = number;
    r.outer = product.outer;
    // A missing product keeps count 0 and perLoad 1, so it adds 0 * 1 = 0 pieces to the sums.
    if (r.outer == 0)
        return r;
    r.count = results::CountProductPlacements(r.outer, container);
    // The query is given FindDiagramOuter as its way to look up outers, and is asked by diagram id
    // rather than by the handle already found.
    r.palletLoad =
        common::cQueryObject(results::FindDiagramOuter).IsPalletLoadType(common::ProductDiagramId(product.product));
    const GkHandle outer = r.outer;
    if (r.palletLoad)
        r.perLoad = common::GetLongProp(outer, common::PropItemCount);
    return r;
}

// Sums over the drawn rows, shown by the totals cells.
struct Totals {
    // total() picks one of these sums through a member pointer, so each has to remain an int32_t.
    int32_t count = 0, pieces = 0, quantity = 0;
};

} // namespace

// Gives one entry for each number from first to last, or none if first is greater than last. The
// cursor jumps over gaps: with products 1, 2 and 5 and a range of 1 to 3, the third step finds no
// product 3, FindNextProduct(3) leads to 5, and the entries are 1, 2 and 5.
std::vector<ProductRow> ProductRows(int16_t first, int16_t last)
{
    std::vector<ProductRow> rows;
    // Starts one below first because the loop raises the cursor before it looks a product up.
    int16_t cursor = static_cast<int16_t>(first - 1);
    for (int16_t i = first; i <= last; ++i) {
        ++cursor;
        GkHandle outer = results::FindDiagramOuter(common::ProductDiagramId(cursor));
        if (outer == 0) {
            cursor = results::FindNextProduct(cursor);
            // A cursor below 1 means that no next product was found. The entry is still added,
            // with handle 0, so the table keeps its number of rows.
            outer = cursor < 1 ? 0 : results::FindDiagramOuter(common::ProductDiagramId(cursor));
        }
        rows.push_back({cursor, outer});
    }
    return rows;
}

namespace {

// Rows and sums come from the same pass, so the totals line covers the rows drawn by this call and
// not the whole load.
struct Walk {
    std::vector<RowData> rows;
    Totals totals;
};

Walk walkRows(int16_t first, int16_t last)
{
    Walk w;
    const GkHandle container = containerOuter();
    const std::vector<ProductRow> outers = ProductRows(first, last);
    for (std::size_t i = 0; i < outers.size(); ++i) {
        // Numbers run on from first whatever product the cursor reached: with first = 11, the
        // entry at index 2 is row 13.
        RowData r = rowData(static_cast<int16_t>(first + static_cast<int16_t>(i)), outers[i], container);
        w.totals.count += r.count;
        w.totals.pieces += r.count * r.perLoad;
        // Handle 0 has no quantity to read; count and pieces need no such test because rowData
        // leaves the count at 0.
        if (r.outer)
            w.totals.quantity += common::GetWordProp(r.outer, common::PropQuantity);
        w.rows.push_back(r);
    }
    return w;
}

CellText total(int32_t Totals::*member, const Totals& t)
{
    // The sum is read now and kept as text. A layout built before the walk has finished would show
    // unfinished sums, while the Totals object itself may go away afterwards.
    const int32_t value = t.*member;
    return fixed(std::to_string(value));
}

// Draws the row number again, centred in a box in the product's colour, at the left of the row. A
// missing product gets a white box. The x given here is a position on the page, so the box does
// not move with the x of the table's text.
void drawBox(const RowData& r, int32_t x, int32_t y, int32_t width, int32_t height, int columnWidth)
{
    std::string number = std::to_string(r.number);
    FixedLine cell(columnWidth);
    cell.put(1, number, columnWidth, kCentre);
    GkRptDrawRect(reportPage().CurrentReport, cell.text().c_str(), 0, kFontTable, x, y, width, height,
                  static_cast<uint32_t>(ProductColour(r.outer)), 0, 0);
}

void drawTitle(const std::string& title, int32_t x, int32_t y)
{
    // The title's height is 18 whatever line height the table uses.
    GkRptDrawText(reportPage().CurrentReport, title.c_str(), 0, kFontTitle, x, y, reportPage().ReportPageWidth, 18);
}

void drawRule(int32_t y, int32_t length)
{
    // The last two arguments are extents, not an end point. A rule of length 704 starting at 4
    // therefore ends at 708, on the last vertical of the load table.
    GkRptDrawLine(reportPage().CurrentReport, 4, y, length, 0);
}

// The line's height is bottom - top, so both ends must be known first; the tables call this after
// their rows have been drawn.
void drawVerticals(const std::vector<int32_t>& xs, int32_t top, int32_t bottom)
{
    for (int32_t x : xs)
        GkRptDrawLine(reportPage().CurrentReport, x, top, 0, bottom - top);
}

bool adjusting()
{
    return pageSettings().AdjustBorder != 0;
}
bool borders()
{
    return pageSettings().DrawBorders != 0;
}

// The widest table, with two heading lines above ten columns. The shifts grow from left to right,
// up to 3 in the last column, so AdjustBorder pulls the right-hand columns further left than the
// left-hand ones.
TableLayout loadTable(const Totals& t)
{
    TableLayout l;
    l.length = 90;
    l.headings = {
        {{2, 3, kLeft, 0, phrase(6, 7)},
         {7, 15, kLeft, 0, phrase(20, 17)},
         {24, 8, kLeft, 1, phrase(8, 13)},
         {34, 6, kRight, 1, phrase(6, 12, "", "/")},
         {42, 6, kRight, 1, phrase(6, 12, "", "/")},
         {50, 6, kRight, 1, phrase(6, 1)},
         {58, 6, kRight, 2, phrase(6, 2)},
         {66, 6, kRight, 2, phrase(6, 3)},
         {74, 6, kRight, 2, phrase(6, 8)},
         {82, 6, kRight, 3, phrase(6, 10)}},
        {{24, 8, kLeft, 1, phrase(8, 2, "/")},
         {34, 6, kLeft, 1, phrase(8, 15), kRight},
         {42, 6, kLeft, 1, phrase(8, 2), kRight},
         {50, 6, kCentre, 1, lengthUnit()},
         {58, 6, kCentre, 1, lengthUnit()},
         {66, 6, kCentre, 2, lengthUnit()},
         {74, 6, kCentre, 2, weightUnit()},
         {82, 6, kRight, 3, phrase(6, 9)}},
    };
    l.row = {{2, 3, kLeft, 0, rowNumber()},
             {7, 15, kLeft, 0, text(common::PropName)},
             {24, 8, kCentre, 0, count()},
             {34, 6, kCentre, 1, perLoad()},
             {42, 6, kCentre, 1, pieces()},
             {50, 6, kRight, 1, measure(common::PropNominalLength)},
             {58, 6, kRight, 2, measure(common::PropNominalWidth)},
             {66, 6, kRight, 2, measure(common::PropNominalHeight)},
             {74, 6, kRight, 2, measure(common::PropWeight)},
             {82, 6, kRight, 3, quantity()}};
    // The label may take columns 2 to 21, across the number and name columns, and ends before the
    // count at 24. The pieces per load and the measures have no sum, so their columns stay empty.
    l.totals = {{2, 20, kLeft, 0, phrase(20, 19)},
                {24, 8, kCentre, 0, total(&Totals::count, t)},
                {42, 6, kCentre, 1, total(&Totals::pieces, t)},
                {82, 6, kRight, 3, total(&Totals::quantity, t)}};
    // Each inner line stands 4 before its column's text, at 8 units a character: column 24 begins
    // at (24 - 1) * 8 = 184, so its line is at 180. A column that moves by one character moves its
    // line by 8.
    l.verticals = {4, 44, 180, 260, 324, 388, 452, 516, 580, 644, 708};
    // The last vertical less the rules' starting point: 708 - 4 = 704.
    l.ruleLength = 704;
    return l;
}

// One heading line and six columns, with the count as the last. The total's label stands in the
// type column, next to the sum it names.
TableLayout productTable(const Totals& t)
{
    TableLayout l;
    l.length = 94;
    l.headings = {{{2, 3, kLeft, 0, phrase(6, 7)},
                   {7, 15, kLeft, 0, phrase(20, 17)},
                   {24, 27, kLeft, 1, phrase(20, 18)},
                   {52, 5, kLeft, 2, phrase(6, 11)},
                   {59, 20, kLeft, 2, phrase(20, 21)},
                   {81, 6, kLeft, 3, phrase(8, 2, "#/")}}};
    l.row = {{2, 3, kLeft, 0, rowNumber()},     {7, 15, kLeft, 0, text(common::PropName)},
             {24, 27, kLeft, 0, description()}, {52, 5, kCentre, 2, text(common::PropLabel)},
             {59, 20, kLeft, 2, typeText()},    {81, 6, kCentre, 2, count()}};
    l.totals = {{59, 10, kLeft, 2, phrase(20, 20)}, {81, 6, kCentre, 2, total(&Totals::count, t)}};
    // Placed by the same sum as in the load table: column 52 begins at 51 * 8 = 408, so its line
    // is at 404. The rules run 700 - 4 = 696.
    l.verticals = {4, 44, 180, 404, 460, 636, 700};
    l.ruleLength = 696;
    return l;
}

// AdjustBorder changes wording here as well as position: two headings switch from phrases to fixed
// English text, which is why the setting is read while the layout is built.
TableLayout skuListing(const Totals& t)
{
    const bool adjust = adjusting();
    TableLayout l;
    l.length = 94;
    l.headings = {{{2, 3, kLeft, 0, phrase(6, 7)},
                   {7, 27, kLeft, 0, phrase(20, 18)},
                   {36, 20, kLeft, 1, adjust ? fixed("SKU Code") : phrase(20, 22)},
                   {58, 22, kLeft, 2, adjust ? fixed("Location") : phrase(20, 23)},
                   {82, 6, kLeft, 3, phrase(8, 2, "#/")}}};
    l.row = {{2, 3, kLeft, 0, rowNumber()},
             {7, 27, kLeft, 0, description()},
             {36, 20, kLeft, 1, text(common::PropSku)},
             {58, 22, kLeft, 2, text(common::PropLocation)},
             {82, 6, kCentre, 3, count()}};
    l.totals = {{58, 10, kLeft, 2, phrase(20, 20)}, {82, 6, kCentre, 4, total(&Totals::count, t)}};
    l.verticals = {4, 44, 276, 452, 644, 708};
    l.ruleLength = 704;
    return l;
}

// The rows from y on, each 2 below the last one's bottom, with its number box;
// returns the bottom of the last row.
int32_t drawRows(const TableLayout& l, const Walk& w, int32_t x, int32_t y, int32_t h, bool adjust, int32_t boxX,
                 int32_t boxWidth, int32_t boxHeight, int boxColumn)
{
    for (const RowData& r : w.rows) {
        // With y = 100 and h = 16, the first row is drawn at 102 and ends at 118, the second at
        // 120 and ends at 136, and 136 is returned. Without rows y comes back unchanged.
        y += 2;
        DrawReportLine(lineOf(l.row, r, l.length, adjust), x, y, h);
        // Comes after the text line because the box lies over the number column that the line has
        // just filled.
        drawBox(r, boxX, y, boxWidth, boxHeight, boxColumn);
        y += h;
    }
    return y;
}

} // namespace

void DrawContainerLoadTable(int32_t x, int32_t y, int16_t first, int16_t last)
{
    const int32_t h = ReportLineHeight();
    const bool adjust = adjusting();
    const Walk w = walkRows(first, last);
    const TableLayout l = loadTable(w.totals);
    drawTitle(common::GetPhrase(1759) + " #" + std::to_string(results::viewerState().CurrentContainer), x, y + h);
    // For y = 0 and h = 16 the title is at 16, the heading lines at 52 and 68, and the rule above
    // the rows at 84; the first row then starts at 86.
    const int32_t y1 = y + 2 * h + 20;
    DrawReportLine(lineOf(l.headings[0], {}, l.length, adjust), x, y1, h);
    DrawReportLine(lineOf(l.headings[1], {}, l.length, adjust), x, y1 + h, h);
    // Equals y1 + 2 * h, the bottom of the second heading line. A change to the gap of 20 must be
    // made in both places.
    int32_t y2 = y + 4 * h + 20;
    if (borders()) {
        drawRule(y1, l.ruleLength);
        drawRule(y2, l.ruleLength);
    }
    // From here on y2 is the bottom of the last row, which places the closing rule, the verticals
    // and the totals.
    y2 = drawRows(l, w, x, y2, h, adjust, 7, 34, h, 3);
    if (borders()) {
        drawRule(y2, l.ruleLength);
        drawVerticals(l.verticals, y1, y2);
    }
    DrawReportLine(lineOf(l.totals, {}, l.length, adjust), x, y2 + 2, h);
    DrawReportLine(std::string(static_cast<std::size_t>(l.length), ' '), x, y2 + 2 + h, h);
}

void DrawProductTable(int32_t x, int32_t y, int16_t first, int16_t last)
{
    const int32_t h = ReportLineHeight();
    const bool adjust = adjusting();
    const Walk w = walkRows(first, last);
    const TableLayout l = productTable(w.totals);
    drawTitle(common::GetPhrase(2620), x, y + h);
    // The gap under the title is 20 plus half a line. For y = 0 and h = 16 the heading is at 44,
    // its lower rule at 60 and the first row at 62.
    const int32_t y1 = y + h + 20 + h / 2;
    DrawReportLine(lineOf(l.headings[0], {}, l.length, adjust), x, y1, h);
    if (borders()) {
        drawRule(y1, l.ruleLength);
        drawRule(y1 + h, l.ruleLength);
    }
    const int32_t bottom = drawRows(l, w, x, y1 + h, h, adjust, 7, 34, h, 3);
    if (borders()) {
        drawRule(bottom, l.ruleLength);
        drawVerticals(l.verticals, y1, bottom);
    }
    DrawReportLine(lineOf(l.totals, {}, l.length, adjust), x, bottom + 2, h);
}

// Works like DrawProductTable but moves the caller's y along. On return y is the top of the totals
// line, not its bottom, so a caller that draws on below must add the line height. With y = 0, h =
// 16 and two rows, the heading is at 44, the rows at 62 and 80, and y ends at 98.
void DrawSkuListing(int32_t x, int32_t& y, int16_t first, int16_t last)
{
    const int32_t h = ReportLineHeight();
    const bool adjust = adjusting();
    const Walk w = walkRows(first, last);
    const TableLayout l = skuListing(w.totals);
    y += h;
    drawTitle("SKU Code/Location Listing", x, y);
    y = y + 20 + h / 2;
    // Kept because y moves on with the rows, while the verticals have to start at the heading's
    // top.
    const int32_t headingY = y;
    DrawReportLine(lineOf(l.headings[0], {}, l.length, adjust), x, y, h);
    if (borders())
        drawRule(y, l.ruleLength);
    y += h;
    if (borders())
        drawRule(y, l.ruleLength);
    y = drawRows(l, w, x, y, h, adjust, 7, 34, h, 3);
    if (borders()) {
        drawRule(y, l.ruleLength);
        drawVerticals(l.verticals, headingY, y);
    }
    y += 2;
    DrawReportLine(lineOf(l.totals, {}, l.length, adjust), x, y, h);
}

namespace {

// The preview tables: rows 18 high and 20 apart whatever the output, no
// borders, no AdjustBorder, a row-number column of 4.
TableLayout previewLoadTable(const Totals& t)
{
    // Starts from the printed table, so a change to the row cells in loadTable reaches the preview
    // too. Headings and totals are replaced whole and have to be changed here separately.
    TableLayout l = loadTable(t);
    l.headings = {
        {{2, 4, kLeft, 0, phrase(6, 7)},
         {7, 15, kLeft, 0, phrase(20, 17)},
         {24, 8, kLeft, 0, phrase(8, 13)},
         {34, 6, kRight, 0, phrase(6, 12, "", "/")},
         {42, 6, kRight, 0, phrase(6, 12, "", "/")},
         {50, 6, kRight, 0, phrase(6, 1)},
         {58, 6, kRight, 0, phrase(6, 2)},
         {66, 6, kRight, 0, phrase(6, 3)},
         {74, 6, kRight, 0, phrase(6, 8)},
         {82, 6, kRight, 0, phrase(6, 10)}},
        {{24, 8, kLeft, 0, phrase(8, 2, "/")},
         {34, 6, kRight, 0, phrase(8, 15)},
         {42, 6, kRight, 0, phrase(8, 2)},
         {50, 6, kCentre, 0, lengthUnit()},
         {58, 6, kCentre, 0, lengthUnit()},
         {66, 6, kCentre, 0, lengthUnit()},
         {74, 6, kCentre, 0, weightUnit()},
         {82, 6, kRight, 0, phrase(6, 9)}},
    };
    // Matches the number heading, which is 4 wide here instead of 3.
    l.row[0].width = 4;
    for (Cell& c : l.row)
        c.shift = 0;
    l.totals = {{2, 20, kLeft, 0, phrase(20, 19)},
                {24, 8, kCentre, 0, total(&Totals::count, t)},
                {42, 6, kCentre, 0, total(&Totals::pieces, t)},
                {82, 6, kRight, 0, total(&Totals::quantity, t)}};
    return l;
}

// Label, type and count start one column further right than in the printed table. The count is one
// narrower, so it still ends at column 86: 82 + 5 - 1 here, 81 + 6 - 1 there.
TableLayout previewProductTable(const Totals& t)
{
    TableLayout l;
    l.length = 94;
    l.headings = {{{2, 4, kLeft, 0, phrase(6, 7)},
                   {7, 15, kLeft, 0, phrase(20, 17)},
                   {24, 27, kLeft, 0, phrase(20, 18)},
                   {53, 5, kLeft, 0, phrase(6, 11)},
                   {60, 20, kLeft, 0, phrase(20, 21)},
                   {82, 5, kLeft, 0, phrase(8, 2, "#")}}};
    l.row = {{2, 4, kLeft, 0, rowNumber()},     {7, 15, kLeft, 0, text(common::PropName)},
             {24, 27, kLeft, 0, description()}, {53, 5, kCentre, 0, text(common::PropLabel)},
             {60, 20, kLeft, 0, typeText()},    {82, 5, kRight, 0, count()}};
    l.totals = {{60, 10, kLeft, 0, phrase(20, 20)}, {82, 5, kRight, 0, total(&Totals::count, t)}};
    return l;
}

// The count ends at column 87 as in the printed listing, 83 + 5 - 1 against 82 + 6 - 1, but is
// right-aligned instead of centred.
TableLayout previewSkuListing(const Totals& t)
{
    TableLayout l;
    l.length = 94;
    l.headings = {{{2, 4, kLeft, 0, phrase(6, 7)},
                   {7, 27, kLeft, 0, phrase(20, 18)},
                   {36, 20, kLeft, 0, phrase(20, 22)},
                   {58, 22, kLeft, 0, phrase(20, 23)},
                   {83, 5, kLeft, 0, phrase(8, 2, "#/")}}};
    l.row = {{2, 4, kLeft, 0, rowNumber()},
             {7, 27, kLeft, 0, description()},
             {36, 20, kLeft, 0, text(common::PropSku)},
             {58, 22, kLeft, 0, text(common::PropLocation)},
             {83, 5, kRight, 0, count()}};
    l.totals = {{58, 10, kLeft, 0, phrase(20, 20)}, {83, 5, kRight, 0, total(&Totals::count, t)}};
    return l;
}

// Used in place of ReportLineHeight(), so that the preview's spacing does not follow the output
// state. The fixed offsets in the preview functions are built on it.
constexpr int32_t kPreviewRow = 18;

} // namespace

void DrawPreviewLoadTable(int32_t x, int32_t y, int16_t first, int16_t last)
{
    const Walk w = walkRows(first, last);
    const TableLayout l = previewLoadTable(w.totals);
    drawTitle(PrintPhrase(40, 8) + " #" + std::to_string(results::viewerState().CurrentContainer), x, y + 18);
    DrawReportLine(lineOf(l.headings[0], {}, l.length, false), x, y + 56, kPreviewRow);
    DrawReportLine(lineOf(l.headings[1], {}, l.length, false), x, y + 74, kPreviewRow);
    // The rows follow two heading lines of 18, 56 + 36 = 92, so the first row starts at y + 94.
    const int32_t bottom = drawRows(l, w, x, y + 92, kPreviewRow, false, 5, 24, kPreviewRow, 4);
    DrawReportLine(lineOf(l.totals, {}, l.length, false), x, bottom + 2, kPreviewRow);
}

void DrawPreviewProductTable(int32_t x, int32_t y, int16_t first, int16_t last)
{
    const Walk w = walkRows(first, last);
    const TableLayout l = previewProductTable(w.totals);
    drawTitle(PrintPhrase(40, 7), x, y + 18);
    DrawReportLine(lineOf(l.headings[0], {}, l.length, false), x, y + 47, kPreviewRow);
    // A single heading line here: 47 + 18 = 65, and the first row starts at y + 67.
    const int32_t bottom = drawRows(l, w, x, y + 65, kPreviewRow, false, 5, 32, kPreviewRow, 4);
    DrawReportLine(lineOf(l.totals, {}, l.length, false), x, bottom + 2, kPreviewRow);
}

void DrawPreviewSkuListing(int32_t x, int32_t& y, int16_t first, int16_t last)
{
    const Walk w = walkRows(first, last);
    const TableLayout l = previewSkuListing(w.totals);
    drawTitle(PrintPhrase(40, 6), x, y + 18);
    DrawReportLine(lineOf(l.headings[0], {}, l.length, false), x, y + 47, kPreviewRow);
    // As in DrawSkuListing, y is left at the top of the totals line: from y = 0 with two rows,
    // drawRows returns 105 and y ends at 107.
    y = drawRows(l, w, x, y + 47 + kPreviewRow, kPreviewRow, false, 7, 32, kPreviewRow, 4);
    y += 2;
    DrawReportLine(lineOf(l.totals, {}, l.length, false), x, y, kPreviewRow);
}

} // namespace reports
