/*
 * Shows the duplicate products in a modal grid and deletes those left ticked. PurgeDuplicates is
 * the way in: it has the duplicates marked first, because the form fills its grid from the shared
 * marks and does no searching itself. The Delete button collects the ticked identifiers and passes
 * them on for deletion. The outcome travels back through PurgedFlag, not through the dialog's
 * result.
 */
#include "productdb/frmduplicates.h"

#include "productdb/duplicates.h"
#include "productdb/productcodes.h"
#include "productdb/productdatabase.h"
#include "productdb/productlist.h"

#include "common/messagebox.h"
#include "common/nqdialogs.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/qttext.h"
#include "common/formplacement.h"
#include "common/waitcursor.h"

#include "platform/spreadgrid.h"
#include "platform/text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace productdb {

using common::GetPhrase;
using common::QtText;
using platform::ui::CellType;
using platform::ui::GridCell;
using platform::ui::GridColumn;

namespace {

// These positions must follow the order of columns() and rowOf, which both list the same eleven
// columns.
constexpr int kIdentifierColumn = 0;
constexpr int kDeleteColumn = 2;
// cmdDelete_Click recognizes a kept row by this text without its blanks, so the two must change
// together.
const QString kKeep = QStringLiteral("  Keep");

std::vector<GridColumn> columns()
{
    // A second phrase of 0 gives a heading of one line.
    auto heading = [](int first, int second = 0) {
        return QtText(GetPhrase(first) + (second ? "\n" + GetPhrase(second) : std::string()));
    };
    std::vector<GridColumn> c{
        {heading(5105, 4449), 5, Qt::AlignRight, CellType::Integer},
        {heading(4965, 5175), 10},
        {heading(416), 6, Qt::AlignCenter, CellType::Text, false, true},
        {heading(3416), 9},
        {QString(), 1},
        {heading(554), 7, Qt::AlignRight, CellType::Number4},
        {heading(555), 7, Qt::AlignRight, CellType::Number4},
        {heading(556), 7, Qt::AlignRight, CellType::Number4},
        {heading(3701), 6, Qt::AlignRight, CellType::Number4},
        {heading(557), 5, Qt::AlignRight, CellType::Number4},
        {heading(448), 5},
    };
    return c;
}

// Duplicates start ticked, so confirming without changes deletes all but one of each group.
platform::ui::GridRow rowOf(const platform::db::Recordset& products, bool kept)
{
    GridCell mark;
    mark.text = kept ? kKeep : QString();
    mark.checked = !kept;
    return {NumberCell(products.number("Identifier")),
            TextCell(" " + products.text("Name") + " "),
            mark,
            TextCell(ProductTypeTextOfRecord(products)),
            TextCell(" "),
            NumberCell(products.number("Length")),
            NumberCell(products.number("Width")),
            NumberCell(products.number("Height")),
            NumberCell(products.number("TrayWallHeight")),
            NumberCell(products.number("Weight")),
            TextCell(GetPhrase(products.number("UnitOfMeasure") == 0 ? 404 : 405))};
}

} // namespace

frmDuplicates::frmDuplicates(const platform::db::Database& dbZQ, QWidget* parent)
    : QDialog(parent), m_database(dbZQ), m_grid(new platform::ui::SpreadGrid)
{
    common::WaitCursor wait;
    setObjectName("frmDuplicates");
    setWindowTitle(QtText(GetPhrase(7034)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(QtText(GetPhrase(416)));
    auto* close = new QPushButton(QtText(GetPhrase(855)));
    // Close is the default button, so Enter does not start a deletion.
    close->setDefault(true);
    connect(remove, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(820, 400);
    fillList();
}

// Needs the marks FindDuplicateProducts left behind. If the query fails, the grid is filled with
// headings and no rows.
void frmDuplicates::fillList()
{
    platform::db::Recordset products;
    std::vector<platform::ui::GridRow> rows;
    if (!m_database.openQuery("SELECT Identifier, Name, Length, Width, Height, TrayWallHeight, Weight, ProductType, "
                              "ShapeName, UnitOfMeasure FROM Products",
                              {}, products)) {
        const auto& marks = DuplicateMarks();
        // From the table's end: each group shows its kept product, then the others by rising Identifier.
        for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
            if (m->mark == 0)
                continue;
            // A marked product that is no longer in the table is left out.
            SeekProductByIdentifier(products, m->identifier);
            if (!products.eof())
                rows.push_back(rowOf(products, m->mark == -1));
        }
    }
    const auto& sign = common::regionalSymbols().DecimalSign;
    // Just the first character of the regional sign is used, and a point when there is none.
    m_grid->sheet().setDecimalSign(sign.empty() ? QChar('.') : QChar(sign[0]));
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // Number, name, tick and type stay in view while the sizes scroll.
    m_grid->setFrozenColumns(4);
    const auto scale = common::FormScale();
    m_grid->fill(columns(), std::move(rows), scale.x, scale.y);
}

// The user's ticks decide, not the marks: a duplicate whose tick was removed stays in the table.
void frmDuplicates::cmdDelete_Click()
{
    if (common::BeepMsgBox(GetPhrase(7035), common::MB_YESNO, common::MB_ICONQUESTION, GetPhrase(7036))
        != common::IDYES)
        return;
    std::vector<int32_t> identifiers;
    for (int r = 0; r < m_grid->rows(); ++r) {
        const GridCell& mark = m_grid->sheet().cell(r, kDeleteColumn);
        if (mark.text.trimmed() != "Keep" && mark.checked)
            identifiers.push_back(static_cast<int32_t>(m_grid->sheet().cell(r, kIdentifierColumn).value));
    }
    // Events are processed between deletions so that the window can repaint, but user input is
    // held back, so Delete cannot be pressed again midway. On an error the form stays open with
    // its rows as they were.
    if (platform::db::Error e = DeleteDuplicateProducts(
            m_database, identifiers, [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })) {
        common::ShowRunTimeError(e.code, e.text);
        return;
    }
    // With nothing ticked the form still closes, but the flag stays false because the table has
    // not changed.
    if (!identifiers.empty())
        PurgedFlag() = true;
    // The marks hold identifiers from before the renumbering, so they go back to the initial
    // single unmarked element.
    DuplicateMarks().assign(1, {});
    accept();
}

// True means that products were deleted and identifiers may have moved, so rows read earlier are
// out of date. No duplicates, an error or a closed form gives false.
bool PurgeDuplicates(const platform::db::Database& database, QWidget* window)
{
    int groups = 0;
    if (platform::db::Error e = FindDuplicateProducts(database, &groups)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    if (groups == 0) {
        common::BeepMsgBox(GetPhrase(7023), 0, 64, GetPhrase(1618));
        return false;
    }
    // The flag outlives the form, so an earlier purge would otherwise be reported again.
    PurgedFlag() = false;
    frmDuplicates form(database, window);
    common::runModal(form);
    return PurgedFlag();
}

} // namespace productdb
