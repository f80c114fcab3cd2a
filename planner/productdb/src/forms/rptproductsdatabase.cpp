/*
 * Prints or previews the product list as a landscape report. filePrint copies the grid's shown
 * texts through CollectPrintRows into rows of thirteen, gives them to the report and runs it. The
 * constructor places the labels and boxes, dataInitialize declares the fields and fills in the
 * headings, and fetchData then delivers one row per call. The thirteen-entry tables are tied
 * together by position: entry i of each, and of a PrintRow, means the same column.
 */
#include "productdb/rptproductsdatabase.h"

#include "productdb/frmproddb.h"
#include "productdb/productlist.h"

#include "reports/reportoutput.h"

#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"

#include "platform/spreadgrid.h"
#include "platform/text.h"

namespace productdb {

using common::GetPhrase;
using common::QtText;
using platform::report::Label;
using platform::report::Line;
using platform::report::Section;
using platform::report::TextBox;

namespace {

// Equals the right edge of the last column, 14173 + 1134; a change to the widths in kColumns has
// to be carried over here.
constexpr int kPrintableWidth = 15307;
constexpr int kControlHeight = 227;

// The report's columns: detail field, left and width in twips, the phrases of
// the heading's lower line.
struct PrintColumn {
    const char* field;
    int left, width;
    int heading;
};
// Each column starts where the one before it ends, as 567 + 1474 = 2041. HeightPD and
// TrayWallHeightPD share phrase 7219 and are told apart by the upper line.
constexpr std::array<PrintColumn, 13> kColumns{{
    {"NoPD", 0, 567, 4449},
    {"NamePD", 567, 1474, 5175},
    {"LabelPD", 2041, 680, 745},
    {"TypePD", 2721, 1588, 4066},
    {"MeasurePD", 4309, 907, 3541},
    {"LengthPD", 5216, 1020, 4471},
    {"WidthPD", 6236, 1021, 4472},
    {"HeightPD", 7257, 1020, 7219},
    {"TrayWallHeightPD", 8277, 907, 7219},
    {"WeightPD", 9184, 1021, 4429},
    {"DescriptionPD", 10205, 2834, 4783},
    {"SKUCodePD", 13039, 1134, 2674},
    {"QuantityPD", 14173, 1134, 2349},
}};

// The heading's upper line: field, left, width, phrase.
constexpr std::array<PrintColumn, 5> kUpperHeadings{{
    {"Product1HeaderPD", 567, 1474, 4965},
    {"Product2HeaderPD", 2721, 1588, 4965},
    {"UnitsOfHeaderPD", 4309, 907, 3540},
    {"TrayWallHeaderPD", 8277, 907, 1594},
    {"Product3HeaderPD", 10205, 2834, 4965},
}};

// The heading texts of the lower line by their report fields.
constexpr std::array<const char*, 13> kLowerHeadings{
    "NoHeaderPD",     "NameHeaderPD",        "LabelHeaderPD",         "TypeHeaderPD",     "MeasureHeaderPD",
    "LengthHeaderPD", "WidthHeaderPD",       "HeightHeaderPD",        "TrayWallHeightHeaderPD", "WeightHeaderPD",
    "DescriptionHeaderPD", "SKUCodeHeaderPD", "QuantityHeaderPD"};

// The list columns (1-based) of the thirteen texts in each layout.
constexpr std::array<int, 13> kFormat1{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18};
// Layout 2 shows the description in list column 2 and moves name to weight one place right; the
// order on paper stays that of layout 1.
constexpr std::array<int, 13> kFormat2{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 12, 18};

} // namespace

rptProductsDatabase::rptProductsDatabase() : Report("rptProductsDatabase")
{
    // Landscape Letter: 11 inches less margins leave the layout's printable width.
    pageSize = {platform::report::kLetterHeight, platform::report::kLetterWidth};
    // With 11 inches as 15840 twips, (15840 - 15307) / 2 leaves 266 on either side.
    const int side = (platform::report::kLetterHeight - kPrintableWidth) / 2;
    margins = {side, 360, side, 360};

    Section& header = section(Section::Kind::PageHeader);
    header.height = 924;
    for (auto [name, rect] : {std::pair{"TitleRH", QRect(0, 340, 6236, 340)},
                              std::pair{"DatabaseRH", QRect(7370, 340, 7370, 340)}}) {
        auto& title = header.add<Label>(name, rect);
        title.style.bold = true;
        title.style.points = 14;
    }
    Section& heading = section(Section::Kind::GroupHeader);
    heading.height = 816;
    for (const auto& c : kUpperHeadings)
        heading.add<Label>(c.field, QRect(c.left, 340, c.width, kControlHeight));
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        heading.add<Label>(kLowerHeadings[i], QRect(kColumns[i].left, 567, kColumns[i].width, kControlHeight));
    heading.add<Line>("HeadingRule", QPoint(0, 794), QPoint(kPrintableWidth, 794));
    Section& detail = section(Section::Kind::Detail);
    detail.height = 252;
    // The same name marks the box and its data field, so it has to match what dataInitialize adds
    // and fetchData sets.
    for (const auto& c : kColumns)
        detail.add<TextBox>(c.field, QRect(c.left, 0, c.width, kControlHeight), c.field);
    section(Section::Kind::GroupFooter).height = 0;
    section(Section::Kind::PageFooter).height = 312;
}

void rptProductsDatabase::GenerateProductsDetails()
{
    auto set = [this](const char* name, const std::string& text) {
        if (auto* label = findControlAs<Label>(name))
            label->text = QtText(text);
    };
    set("TitleRH", GetPhrase(1201));
    set("DatabaseRH", common::StoredText(DatabaseName));
    for (const auto& c : kUpperHeadings)
        set(c.field, GetPhrase(c.heading));
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        set(kLowerHeadings[i], GetPhrase(kColumns[i].heading));
}

void rptProductsDatabase::dataInitialize()
{
    // Starting from no fields and row 0 lets the same report be run again.
    clearFields();
    for (const auto& c : kColumns)
        addField(c.field);
    GenerateProductsDetails();
    m_row = 0;
}

void rptProductsDatabase::fetchData(bool& endOfData)
{
    // The end is reported one call after the last row: two rows take three calls, and an empty
    // list ends at the first.
    if (m_row >= m_rows.size()) {
        endOfData = true;
        return;
    }
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        setField(kColumns[i].field, m_rows[m_row][i]);
    ++m_row;
}

std::vector<PrintRow> CollectPrintRows(frmProdDB& window)
{
    const auto& columns = ReadProductListLayout() == 2 ? kFormat2 : kFormat1;
    const auto& sheet = window.grid().sheet();
    std::vector<PrintRow> rows;
    for (int r = 0; r < window.grid().rows(); ++r) {
        PrintRow row;
        // The tables count list columns from 1 and the sheet from 0: in layout 2 the description,
        // entry 10, is read from sheet column 1.
        for (std::size_t i = 0; i < columns.size(); ++i)
            row[i] = sheet.shown(r, columns[i] - 1).trimmed();
        rows.push_back(std::move(row));
    }
    window.ReadSortBy();
    return rows;
}

void filePrint(frmProdDB& window, int item)
{
    // The window stays disabled until the last line; a return added in between would leave it so.
    window.setEnabled(false);
    rptProductsDatabase report;
    report.DatabaseName = QtText(platform::text::trim(common::pathTable().ProductDatabaseFile));
    report.SetProductRecords(CollectPrintRows(window));
    const platform::report::Document doc = report.run();
    if (item == 13)
        reports::PrintWithDialog(&window, doc);
    else
        reports::ShowReportPreview(&window, doc, {QtText(GetPhrase(1201))});
    window.setEnabled(true);
}

} // namespace productdb
