/*
 * Lists the products of the running analysis with a tick column and stores the ticked ones in a
 * product database. The constructor takes its columns from one of two layout tables and has cellOf
 * build a row for each product; OK reads the product number back from the row and passes it to
 * StoreAnalysisProduct. Mode 1 serves an open database window, which is told through UpdateProduct
 * that its list is out of date, while mode 2 writes to the caller's recordset. Both layouts must
 * keep the number in column 0 and the tick in column 2, because SelectAll and OK address them by
 * position.
 */
#include "productdb/frmimport.h"

#include "productdb/analysisproducts.h"
#include "productdb/frmproddb.h"
#include "productdb/productlist.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/productcolours.h"

#include "common/formplacement.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qtcolour.h"
#include "common/qttext.h"

#include "platform/spreadgrid.h"
#include "platform/text.h"

#include "loadrecords/records.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace productdb {

using common::GetPhrase;
using common::QtText;
using loadrecords::ProductRecord;
using platform::ui::CellType;
using platform::ui::GridCell;
using platform::ui::GridColumn;

namespace {

// The order matters: the constructor takes Length through Weight as one range of numeric columns,
// so a member inserted between them becomes numeric too.
enum class Field { Number, Name, Check, Label, Type, Length, Width, Height, Wall, Weight, Description, Sku, Quantity };

// A negative firstPhrase stands for the text of the OK button. Otherwise a secondPhrase other than
// 0 is appended after a space, so Name is headed by phrase 5175, a space and phrase 4965.
struct ImportColumn {
    Field field;
    int firstPhrase; // 0: "#"
    int secondPhrase;
    int width;
};

constexpr ImportColumn kLayout1[] = {
    {Field::Number, 0, 0, 2},       {Field::Name, 5175, 4965, 8},    {Field::Check, -1, 0, 4},
    {Field::Label, 745, 0, 6},      {Field::Type, 4066, 4965, 10},   {Field::Length, 554, 0, 6},
    {Field::Width, 555, 0, 6},      {Field::Height, 556, 0, 6},      {Field::Wall, 3701, 0, 7},
    {Field::Weight, 557, 0, 5},     {Field::Description, 2673, 0, 21}, {Field::Sku, 2674, 0, 16},
    {Field::Quantity, 2349, 0, 6},
};
// The same fields as kLayout1, with Description moved up to the second column and Name placed
// behind the tick.
constexpr ImportColumn kLayout2[] = {
    {Field::Number, 0, 0, 2},       {Field::Description, 2673, 0, 18}, {Field::Check, -1, 0, 4},
    {Field::Name, 5175, 4965, 10},  {Field::Label, 745, 0, 6},       {Field::Type, 4066, 4965, 10},
    {Field::Length, 554, 0, 6},     {Field::Width, 555, 0, 6},       {Field::Height, 556, 0, 6},
    {Field::Wall, 3701, 0, 7},      {Field::Weight, 557, 0, 5},      {Field::Sku, 2674, 0, 16},
    {Field::Quantity, 2349, 0, 6},
};

// Any value other than 2 gives the first layout, so an unexpected setting still yields a full set
// of columns.
std::span<const ImportColumn> columnsOf(int16_t layout)
{
    return layout == 2 ? std::span<const ImportColumn>(kLayout2) : std::span<const ImportColumn>(kLayout1);
}

// Fixed texts of records never written hold NULs: shown as blanks.
GridCell text(std::string s)
{
    for (char& ch : s)
        if (ch == '\0')
            ch = ' ';
    return TextCell(s);
}

GridCell number(double v)
{
    return NumberCell(v);
}

// n counts from 1 and the record arrays from 0: product 1 is productRecord(0). GetProdTypeImp
// takes n itself.
GridCell cellOf(int n, Field field)
{
    const ProductRecord& record = planner::productRecord(n - 1);
    const auto& shape = planner::shapeRecord(n - 1);
    const planner::ProductSize size = planner::InputSize(record);
    using platform::text::toLowerAscii;
    using platform::text::trim;
    switch (field) {
    case Field::Number: return number(n);
    case Field::Name: return text(toLowerAscii(record.text(ProductRecord::kName, 12)));
    // The tick lives in the cell's checked flag, so the cell needs no content.
    case Field::Check: return {};
    case Field::Label: {
        GridCell c = text(record.text(ProductRecord::kLabel, 5));
        c.background = common::QtColour(planner::ProductPaletteColour(n - 1, n));
        return c;
    }
    case Field::Type: return text(GetProdTypeImp(n));
    case Field::Length: return number(size.Length);
    case Field::Width: return number(size.Width);
    case Field::Height: return number(size.Height);
    case Field::Wall: return number(planner::InputTrayWall(shape));
    case Field::Weight: return number(size.Weight);
    case Field::Description: return text(record.text(ProductRecord::kDescription, 25));
    // This text is found relative to the label: 20 characters starting 8 positions after the
    // label's start, beyond the 5 shown in the Label column.
    case Field::Sku: return text(trim(record.text(ProductRecord::kLabel + 8, 20)));
    case Field::Quantity: return number(record.integer(ProductRecord::kQuantity));
    }
    return {};
}

} // namespace

// The recordset is kept as a pointer and not owned, so the caller has to keep it alive while the
// dialog runs.
frmImport::frmImport(int iMode, platform::db::Recordset& products, frmProdDB* window, QWidget* parent)
    : QDialog(parent), m_mode(iMode), m_products(&products), m_window(window), m_grid(new platform::ui::SpreadGrid),
      m_ok(new QPushButton)
{
    // One phrase serves as both the OK button's text and the heading of the tick column, so the
    // two agree in either mode.
    const int checkPhrase = iMode == 1 ? 412 : 6471;
    setWindowTitle(iMode == 1 ? QtText(GetPhrase(3505))
                              : QtText(common::pathTable().ProductDatabaseFile + " - " + GetPhrase(3446)));
    m_ok->setText(QtText(GetPhrase(checkPhrase)));
    auto* cancel = new QPushButton(QtText(GetPhrase(2)));
    auto* selectAll = new QPushButton(QtText(GetPhrase(3136)));
    connect(m_ok, &QPushButton::clicked, this, [this] { OK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(selectAll, &QPushButton::clicked, this, [this] { SelectAll(); });

    const int16_t layout = ReadProductListLayout();
    std::vector<GridColumn> columns;
    for (const auto& def : columnsOf(layout)) {
        GridColumn c;
        c.heading = def.firstPhrase == 0 ? QString("#")
                    : def.firstPhrase < 0
                        ? QtText(GetPhrase(checkPhrase))
                        : QtText(GetPhrase(def.firstPhrase)
                                 + (def.secondPhrase ? " " + GetPhrase(def.secondPhrase) : std::string()));
        c.widthSample = def.width;
        c.checkBox = def.field == Field::Check;
        c.hidden = def.field == Field::Quantity;
        c.type = def.field == Field::Number || def.field == Field::Quantity ? CellType::Integer
                 : (def.field >= Field::Length && def.field <= Field::Weight) ? CellType::Number4
                                                                              : CellType::Text;
        c.align = c.type == CellType::Text ? Qt::AlignLeft : Qt::AlignRight;
        columns.push_back(c);
    }
    std::vector<platform::ui::GridRow> rows;
    // Without products the grid gets its headings and no rows, and OK then has nothing to store.
    if (!planner::NoProductsEntered())
        for (int n = 1; n <= planner::ProductCount(); ++n) {
            platform::ui::GridRow row;
            for (const auto& def : columnsOf(layout))
                row.push_back(cellOf(n, def.field));
            rows.push_back(std::move(row));
        }
    const auto& sign = common::regionalSymbols().DecimalSign;
    m_grid->sheet().setDecimalSign(sign.empty() ? QChar('.') : QChar(sign[0]));
    const auto scale = common::FormScale();
    m_grid->fill(std::move(columns), std::move(rows), scale.x, scale.y);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layoutBox->addLayout(buttons);
    resize(760, 420);
}

void frmImport::SelectAll()
{
    if (m_grid->rows() <= 1)
        return;
    for (int r = 0; r < m_grid->rows(); ++r)
        m_grid->sheet().cell(r, 2).checked = true;
    m_grid->viewport()->update();
}

void frmImport::OK()
{
    // GetAllProducts reopens the window's whole Products table and forgets its last search, so the
    // products are stored through the full table and not through a search result.
    if (m_mode == 1 && m_window) {
        m_window->GetAllProducts();
        m_products = &m_window->rdProduct;
    }
    for (int r = 0; r < m_grid->rows(); ++r) {
        if (!m_grid->sheet().cell(r, 2).checked)
            continue;
        // The number is read from the cell and not derived from r, so the result does not depend
        // on the order of the rows.
        const int n = static_cast<int>(m_grid->sheet().cell(r, 0).value);
        // The first error ends the run. Products stored before it stay stored, and an error
        // without text ends the loop with no message from here.
        if (platform::db::Error e = StoreAnalysisProduct(*m_products, n)) {
            if (!e.text.empty())
                common::ShowRunTimeError(e.code, e.text);
            break;
        }
        m_updated = true;
        // Raised inside the loop, so the window reloads its list even when a later product fails.
        if (m_window)
            m_window->UpdateProduct = true;
    }
    // The dialog is accepted after an error or without any tick as well, so acceptance alone does
    // not prove that something was stored.
    accept();
}

} // namespace productdb
