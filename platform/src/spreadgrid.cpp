/*
 * Shows a table whose leading columns stay in place while the rest scroll sideways. SpreadModel
 * holds the cells and answers Qt's queries; SpreadGrid is the main view and lays a second view,
 * m_frozen, over its left edge. Both views share one model and one selection, and their vertical
 * scroll bars drive each other. Loading goes through fill, which sets columns before rows, sizes
 * both views alike and then places the overlay.
 */
#include "platform/spreadgrid.h"

#include "platform/placement.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform::ui {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kHeadingTwips = 450;
constexpr int kRowTwips = 225;

} // namespace

// Drops the rows as well, since cells are matched to columns by position. Rows must therefore be
// set afterwards.
void SpreadModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows.clear();
    endResetModel();
}

void SpreadModel::setRows(std::vector<GridRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Gives every row one cell per column, so lookups by column stay in range. Short rows gain
    // default cells and long ones lose the surplus.
    for (auto& row : m_rows)
        row.resize(m_columns.size());
    endResetModel();
}

QString SpreadModel::shown(int row, int column) const
{
    const GridCell& c = cell(row, column);
    // A cell not marked as a number shows its own text, whatever the column type.
    if (!c.isNumber)
        return c.text;
    switch (m_columns[static_cast<std::size_t>(column)].type) {
    // Halves round away from zero: 2.5 shows as 3 and -2.5 as -3.
    case CellType::Integer: return QString::number(std::llround(c.value));
    case CellType::Number4: {
        // QString::number always writes a point, so it is swapped afterwards: 1.5 becomes
        // "1.5000", or "1,5000" with a comma as the sign.
        QString text = QString::number(c.value, 'f', 4);
        if (m_decimalSign != '.')
            text.replace('.', m_decimalSign);
        return text;
    }
    default: return c.text;
    }
}

// Sorts a list of row numbers first and then moves the rows into that order. A column out of range
// changes nothing.
void SpreadModel::sortBy(int column, bool ascending)
{
    if (column < 0 || column >= columnCount())
        return;
    const auto c = static_cast<std::size_t>(column);
    // The column type decides for the whole column, so a cell without a number is also compared by
    // its value there.
    const bool numeric = m_columns[c].type != CellType::Text;
    std::vector<std::size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Descending order swaps the two operands instead of reversing the result. With the stable
        // sort, equal rows keep their former order both ways: 1a, 2, 1b sorts down to 2, 1a, 1b.
        const GridCell& x = m_rows[ascending ? a : b][c];
        const GridCell& y = m_rows[ascending ? b : a][c];
        if (numeric)
            return x.value < y.value;
        return QString::compare(x.text, y.text, Qt::CaseInsensitive) < 0;
    });
    std::vector<GridRow> sorted;
    sorted.reserve(m_rows.size());
    // Each row number occurs once in order, so no row is moved from twice.
    for (std::size_t i : order)
        sorted.push_back(std::move(m_rows[i]));
    beginResetModel();
    m_rows = std::move(sorted);
    endResetModel();
}

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// A cell in a check box column shows its box just while its text is empty; any text takes the
// box's place. The index must be valid.
bool SpreadModel::hasCheckBox(const QModelIndex& index) const
{
    return m_columns[static_cast<std::size_t>(index.column())].checkBox && cell(index.row(), index.column()).text.isEmpty();
}

QVariant SpreadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const GridColumn& column = m_columns[static_cast<std::size_t>(index.column())];
    const GridCell& c = cell(index.row(), index.column());
    const bool box = hasCheckBox(index);
    switch (role) {
    // A box cell gives no text, and a text cell gives no check state below, so a cell shows one or
    // the other.
    case Qt::DisplayRole: return box ? QVariant() : QVariant(shown(index.row(), index.column()));
    case Qt::CheckStateRole: return box ? QVariant(c.checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole: return c.background ? QVariant(*c.background) : QVariant();
    case Qt::TextAlignmentRole: return QVariant(column.align | Qt::AlignVCenter);
    default: return {};
    }
}

// Accepts nothing but a change of check state, and that only on cells that show a box.
bool SpreadModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !hasCheckBox(index))
        return false;
    cell(index.row(), index.column()).checked = value.toInt() == Qt::Checked;
    // Tells both views to redraw the cell, since they share the model.
    emit dataChanged(index, index, {role});
    return true;
}

QVariant SpreadModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[static_cast<std::size_t>(section)].heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant(m_columns[static_cast<std::size_t>(section)].align | Qt::AlignVCenter);
    return {};
}

// Qt lets the user toggle a box only with this flag, so it is set for the same cells that data
// gives a check state.
Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && hasCheckBox(index))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

SpreadGrid::SpreadGrid(QWidget* parent) : QTableView(parent), m_frozen(new QTableView(this))
{
    // The model must be set before selectionModel() is handed to the overlay, because setModel is
    // what creates it.
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    // A header emits sectionClicked only while its sections are clickable.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &SpreadGrid::headingClicked);

    // The first column stays in place: a second view over the same model, on top.
    m_frozen->setModel(&m_model);
    // Replaces the overlay's own selection model, so a row selected in either view is highlighted
    // across both.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_frozen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keyboard input stays with the main view.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameStyle(QFrame::NoFrame);
    m_frozen->setStyleSheet("QTableView { border: none; }");
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, &SpreadGrid::headingClicked);
    // The bars are linked both ways. This does not loop, because setValue emits nothing when the
    // value is unchanged.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Clicks on the overlay are sent on as the grid's own signals, so receivers need to connect to
    // the grid alone.
    connect(m_frozen, &QTableView::clicked, this, &QTableView::clicked);
    connect(m_frozen, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
    // Keeps the scrolling cells beneath the overlay.
    viewport()->stackUnder(m_frozen);
}

// Measures a run of capital W's. Ten letters of 12 pixels give 120 * 15 = 1800 twips at a scale of
// 1.
int SpreadGrid::sampleTwips(const QFont& font, int letters, double xScale)
{
    const int pixels = QFontMetrics(font).horizontalAdvance(QString(letters, 'W'));
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel * xScale));
}

void SpreadGrid::fill(std::vector<GridColumn> columns, std::vector<GridRow> rows, double xScale, double yScale)
{
    // Holds back painting until columns, rows and sizes agree.
    setUpdatesEnabled(false);
    m_model.setColumns(std::move(columns));
    m_model.setRows(std::move(rows));
    const int heading = twipsToPixels(kHeadingTwips, yScale);
    const int row = twipsToPixels(kRowTwips, yScale);
    // Both views need equal heading and row heights, or the frozen cells would not line up with
    // their rows.
    for (auto* view : {static_cast<QTableView*>(this), m_frozen}) {
        view->horizontalHeader()->setFixedHeight(heading);
        // Lowers the limit first, so that the style's minimum does not stand in the way of a small
        // scaled row height.
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setDefaultSectionSize(row);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
    const auto& cols = m_model.columns();
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        // sampleTwips has already applied xScale, so it is not passed again here.
        const int width = twipsToPixels(sampleTwips(font(), cols[static_cast<std::size_t>(c)].widthSample, xScale));
        setColumnWidth(c, width);
        setColumnHidden(c, cols[static_cast<std::size_t>(c)].hidden);
        m_frozen->setColumnWidth(c, width);
        // With one frozen column, the overlay keeps column 0 and hides all from column 1 on.
        m_frozen->setColumnHidden(c, c >= m_frozenColumns);
    }
    // Comes after the loop because it adds up the column widths set there.
    placeFrozen();
    setUpdatesEnabled(true);
}

void SpreadGrid::sortBy(int column, bool ascending)
{
    setUpdatesEnabled(false);
    // The selection refers to row positions, which hold other rows after sorting.
    clearSelection();
    m_model.sortBy(column, ascending);
    setUpdatesEnabled(true);
}

// Returns current row positions in ascending order, whatever order they were selected in. A later
// sortBy makes them stale.
std::vector<int> SpreadGrid::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SpreadGrid::selectAllRows()
{
    setUpdatesEnabled(false);
    selectAll();
    setUpdatesEnabled(true);
}

void SpreadGrid::clearSelectedRows()
{
    setUpdatesEnabled(false);
    clearSelection();
    setUpdatesEnabled(true);
}

void SpreadGrid::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that placeFrozen reads the viewport's new height.
    QTableView::resizeEvent(event);
    placeFrozen();
}

void SpreadGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeFrozen();
}

// Fits the overlay to the visible frozen columns. It has to run again whenever column widths or
// the viewport size change.
void SpreadGrid::placeFrozen()
{
    int width = 0;
    // The minimum covers a table with fewer columns than are to be frozen. Hidden columns add
    // nothing: widths 80, hidden and 40 give 120.
    for (int c = 0; c < std::min(m_frozenColumns, m_model.columnCount()); ++c)
        width += isColumnHidden(c) ? 0 : columnWidth(c);
    // With no visible frozen column the overlay disappears.
    m_frozen->setVisible(width > 0);
    if (width == 0)
        return;
    // Starts inside the frame and spans heading plus viewport, so it ends above the horizontal
    // scroll bar.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
                          viewport()->height() + horizontalHeader()->height());
}

} // namespace platform::ui
