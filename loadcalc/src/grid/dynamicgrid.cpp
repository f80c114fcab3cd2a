#include "dynamicgrid.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace VLoader {

namespace {

[[noreturn]] void throwOutOfMapRange()
{
    throw "out of map range";
}

// The extent grown to take the box `by` (found).
void widen(DynamicGrid::LevelExtent& extent, const DynamicGrid::LevelExtent& by)
{
    if (!extent.found) {
        extent = by;
        return;
    }
    extent.x0 = std::min(extent.x0, by.x0);
    extent.y0 = std::min(extent.y0, by.y0);
    extent.x1 = std::max(extent.x1, by.x1);
    extent.y1 = std::max(extent.y1, by.y1);
}

bool outside(std::int32_t v, std::int32_t limit)
{
    return v < 0 || v > limit;
}

} // namespace

// A copy of the column, added after every other one.
template <class T>
void DynamicGrid::appendCopyOfColumn(std::vector<T>& values, int column) const
{
    const auto from = static_cast<std::ptrdiff_t>(columnBase(column));
    const auto stride = static_cast<std::ptrdiff_t>(m_stride);
    values.resize(values.size() + m_stride);
    // The places past the row count hold nothing yet.
    std::copy(values.begin() + from, values.begin() + from + rowCount(), values.end() - stride);
}

// Row `row` added to every column as a copy of the row before it, in the first free place
// of each column, the columns then `stride` apart.
template <class T>
void DynamicGrid::splitRow(std::vector<T>& values, int row, std::size_t stride) const
{
    // The places of the rows are those before the row count.
    const auto rows = static_cast<std::size_t>(rowCount());
    const auto columns = static_cast<std::size_t>(columnCount());
    if (stride != m_stride) {
        std::vector<T> wider;
        wider.reserve(columns * stride);
        for (std::size_t c = 0; c < columns; ++c) {
            const auto from = values.begin() + static_cast<std::ptrdiff_t>(c * m_stride);
            wider.insert(wider.end(), from, from + static_cast<std::ptrdiff_t>(rows));
            wider.resize((c + 1) * stride);
        }
        values.swap(wider);
    }
    const auto split = static_cast<std::size_t>(m_rowAt[static_cast<std::size_t>(row) - 1]);
    for (std::size_t at = 0; at < columns * stride; at += stride)
        values[at + rows] = values[at + split];
}

DynamicGrid::DynamicGrid(std::int32_t length, std::int32_t width)
    : m_xLines{0, length}, m_yLines{0, width}, m_cells(1), m_columnAt{0}, m_rowAt{0},
      m_marks(1), m_runs{CellRuns{CellRun{}}}, m_columnChanges(1), m_levels{0}
{
}

GridElement DynamicGrid::cutX(std::int32_t x)
{
    if (outside(x, length()))
        throwOutOfMapRange();
    return element(insertColumnAt(x), 0);
}

GridElement DynamicGrid::cutY(std::int32_t y)
{
    if (outside(y, width()))
        throwOutOfMapRange();
    return element(0, insertRowAt(y));
}

// Returns the index of the column starting at x, splitting the column holding x when
// needed. The new column's cells are copies of the split column's.
int DynamicGrid::insertColumnAt(std::int32_t x)
{
    const auto it = std::lower_bound(m_xLines.begin(), m_xLines.end(), x);
    const int column = static_cast<int>(it - m_xLines.begin());
    if (*it == x)
        return column;
    ++m_changes;
    appendCopyOfColumn(m_cells, column - 1);
    appendCopyOfColumn(m_marks, column - 1);
    m_columnAt.insert(m_columnAt.begin() + column, static_cast<int>(m_cells.size() / m_stride) - 1);
    CellRuns runs = m_runs[place(column - 1)];
    m_runs.push_back(std::move(runs));
    // The copy is the column before it, and so the column after it has the same before it.
    m_columnChanges.emplace_back();
    m_xLines.insert(it, x);
    return column;
}

int DynamicGrid::insertRowAt(std::int32_t y)
{
    const auto it = std::lower_bound(m_yLines.begin(), m_yLines.end(), y);
    const int row = static_cast<int>(it - m_yLines.begin());
    if (*it == y)
        return row;
    ++m_changes;
    // Every column grows by one cell, a copy of the one it splits.
    const std::size_t stride = rowCount() + 1 > static_cast<int>(m_stride) ? 2 * m_stride : m_stride;
    splitRow(m_cells, row, stride);
    splitRow(m_marks, row, stride);
    m_stride = stride;
    m_rowAt.insert(m_rowAt.begin() + row, rowCount());
    // Runs start at lines, so a cut leaves them as they are, but for a cell of a capacity
    // that equals nothing: its halves are runs of their own.
    if (m_capacityNaN) {
        for (CellRuns& runs : m_runs) {
            const auto holder = std::upper_bound(runs.begin(), runs.end(), y,
                                                 [](std::int32_t v, const CellRun& r) { return v < r.y0; }) - 1;
            if (holder->capacity != holder->capacity) {
                CellRun half = *holder;
                half.y0 = y;
                runs.insert(holder + 1, half);
            }
        }
    }
    m_yLines.insert(it, y);
    return row;
}

std::int32_t DynamicGrid::addPlaced(const GridPlacement& placed)
{
    if (outside(placed.x, length()) || outside(placed.x + placed.length, length()) || outside(placed.y, width()) ||
        outside(placed.y + placed.width, width()))
        throwOutOfMapRange();
    const int column0 = cutX(placed.x).column;
    const int column1 = cutX(placed.x + placed.length).column;
    const int row0 = cutY(placed.y).row;
    const int row1 = cutY(placed.y + placed.width).row;

    ++m_changes;
    const double pressure = static_cast<double>(placed.weight) / placed.length / placed.width;
    std::int32_t maxTop = 0;
    std::int32_t minTop = std::numeric_limits<std::int32_t>::max();
    TypeStackPool::StackId lastFrom = TypeStackPool::kEmptyStack;
    TypeStackPool::StackId lastTo = m_stacks.push(lastFrom, placed.type);
    std::vector<std::int32_t> topsUnder;
    std::int32_t lastTop = std::numeric_limits<std::int32_t>::min(); // the last top sought in topsUnder
    bool capacityNaN = false;
    std::vector<std::size_t>& bases = m_footprintBases;
    bases.clear();
    for (int column = column0; column < column1; ++column)
        bases.push_back(columnBase(column));
    for (int row = row0; row < row1; ++row) {
        const auto slot = static_cast<std::size_t>(m_rowAt[static_cast<std::size_t>(row)]);
        for (const std::size_t base : bases) {
            GridCell& c = m_cells[base + slot];
            maxTop = std::max(maxTop, c.top);
            minTop = std::min(minTop, c.top);
            if (c.top != lastTop) {
                lastTop = c.top;
                if (std::find(topsUnder.begin(), topsUnder.end(), c.top) == topsUnder.end())
                    topsUnder.push_back(c.top);
            }
            if (c.stack != lastFrom) {
                lastFrom = c.stack;
                lastTo = m_stacks.push(lastFrom, placed.type);
            }
            c.stack = lastTo;
            const double left = std::max(c.capacity - pressure, 0.0);
            c.capacity = std::min(left, placed.maxLoadOnTop);
            capacityNaN = capacityNaN || c.capacity != c.capacity;
        }
    }
    m_capacityNaN = m_capacityNaN || capacityNaN;
    const std::int32_t newTop = maxTop + placed.height;
    for (const std::size_t base : bases) {
        for (int row = row0; row < row1; ++row)
            m_cells[base + static_cast<std::size_t>(m_rowAt[static_cast<std::size_t>(row)])].top = newTop;
    }
    for (int column = column0; column < column1; ++column)
        makeRuns(column, row0, row1);
    for (int column = column0; column <= column1 && column < columnCount(); ++column)
        makeChanges(column, placed.y, placed.y + placed.width);
    addLevel(newTop);
    m_lastPlaced = {placed.x, placed.y, placed.x + placed.length, placed.y + placed.width, std::min(minTop, maxTop),
                    maxTop,   newTop,  std::move(topsUnder)};
    if (m_boundsKnown)
        keepBounds(m_lastPlaced.topsUnder);
    return maxTop;
}

// The bounds of the levels after the last placement, from those before it: its top's
// take in the footprint, and a level that lost cells under it keeps each side that the
// footprint leaves alone or along which one of its cells is left. Where a side may have
// moved in, the level's cells are sought again inside its bounds before.
void DynamicGrid::keepBounds(const std::vector<std::int32_t>& topsUnder)
{
    const PlacedChange& change = m_lastPlaced;
    if (change.x0 == change.x1 || change.y0 == change.y1)
        return;
    for (const std::int32_t level : topsUnder) {
        if (level == change.newTop)
            continue;
        LevelExtent& e = m_bounds[level];
        if (!e.found || (change.x0 <= e.x0 && !columnHolds(columnAt(e.x0), level)) ||
            (change.x1 >= e.x1 && !columnHolds(columnAt(e.x1) - 1, level)) ||
            (change.y0 <= e.y0 && !rowHolds(rowAt(e.y0), level, e)) ||
            (change.y1 >= e.y1 && !rowHolds(rowAt(e.y1) - 1, level, e)))
            e = extentWithin(level, e.found ? e : LevelExtent{true, 0, 0, length(), width()});
    }
    widen(m_bounds[change.newTop], {true, change.x0, change.y0, change.x1, change.y1});
}

int DynamicGrid::columnAt(std::int32_t x) const
{
    return static_cast<int>(std::lower_bound(m_xLines.begin(), m_xLines.end(), x) - m_xLines.begin());
}

int DynamicGrid::rowAt(std::int32_t y) const
{
    return static_cast<int>(std::lower_bound(m_yLines.begin(), m_yLines.end(), y) - m_yLines.begin());
}

bool DynamicGrid::columnHolds(int column, std::int32_t level) const
{
    const CellRuns& runs = columnRuns(column);
    return std::any_of(runs.begin(), runs.end(), [&](const CellRun& r) { return r.top == level; });
}

// Whether a cell of the row inside the bounds' columns is at the level.
bool DynamicGrid::rowHolds(int row, std::int32_t level, const LevelExtent& bounds) const
{
    const auto slot = static_cast<std::size_t>(m_rowAt[static_cast<std::size_t>(row)]);
    for (int column = columnAt(bounds.x0), end = columnAt(bounds.x1); column < end; ++column) {
        if (columnCells(column)[slot].top == level)
            return true;
    }
    return false;
}

std::vector<GridCell> DynamicGrid::cells() const
{
    std::vector<GridCell> all;
    all.reserve(static_cast<std::size_t>(columnCount()) * static_cast<std::size_t>(rowCount()));
    for (int column = 0; column < columnCount(); ++column) {
        for (int row = 0; row < rowCount(); ++row)
            all.push_back(cell(column, row));
    }
    return all;
}

namespace {

bool sameCells(const CellRun& a, const CellRun& b)
{
    return a.top == b.top && a.capacity == b.capacity && a.stack == b.stack;
}

// The first run that starts at or after y.
CellRuns::const_iterator runFrom(const CellRuns& runs, std::int32_t y)
{
    return std::lower_bound(runs.begin(), runs.end(), y, [](const CellRun& r, std::int32_t v) { return r.y0 < v; });
}

} // namespace

// Rows [row0, row1) of the column were placed on, after the cuts and before their runs
// changed: their runs are made again from the cells and joined to the runs before and
// after them where the cells are equal. A placement makes equal cells of equal ones, so
// a run that reached into the rows gives cells that are one run again, and its first
// cell there stands for all of them (but for a capacity that equals nothing).
void DynamicGrid::makeRuns(int column, int row0, int row1)
{
    if (row0 >= row1)
        return;
    CellRuns& runs = m_runs[place(column)];
    const std::int32_t y0 = m_yLines[static_cast<std::size_t>(row0)];
    const std::int32_t y1 = m_yLines[static_cast<std::size_t>(row1)];
    const auto first = runFrom(runs, y0);
    const auto after = runFrom(runs, y1);
    // Made in the room of the runs last replaced, which allocates nothing once it has grown.
    CellRuns& made = m_madeRuns;
    made.assign(runs.cbegin(), first);
    const auto add = [&](const CellRun& run) {
        if (made.empty() || !sameCells(made.back(), run))
            made.push_back(run);
    };
    const GridCell* const c = columnCells(column);
    const auto addRow = [&](int row) {
        const GridCell& at = c[m_rowAt[static_cast<std::size_t>(row)]];
        add({m_yLines[static_cast<std::size_t>(row)], at.top, at.capacity, at.stack});
    };
    const auto rowAtOrAfter = [&](int from, std::int32_t y) {
        return static_cast<int>(std::lower_bound(m_yLines.begin() + from, m_yLines.begin() + row1, y) -
                                m_yLines.begin());
    };
    int row = row0;
    for (auto r = first != runs.cend() && first->y0 == y0 ? first : first - 1; r != after; ++r) {
        row = rowAtOrAfter(row, std::max(r->y0, y0));
        const GridCell& at = c[m_rowAt[static_cast<std::size_t>(row)]];
        if (at.capacity == at.capacity) {
            addRow(row);
            continue;
        }
        const int end = r + 1 != after ? rowAtOrAfter(row, (r + 1)->y0) : row1;
        for (; row < end; ++row)
            addRow(row);
    }
    // The run that held y1 goes on from there.
    if (row1 < rowCount() && (after == runs.cend() || after->y0 != y1)) {
        CellRun rest = *(after - 1);
        rest.y0 = y1;
        add(rest);
    }
    // The runs after are apart from one another already.
    if (after != runs.cend()) {
        add(*after);
        made.insert(made.end(), after + 1, runs.cend());
    }
    runs.swap(made);
}

// Only rows [y0, y1) of the column or the one before it changed: the changes are found
// again there and joined to those around.
void DynamicGrid::makeChanges(int column, std::int32_t y0, std::int32_t y1)
{
    if (column == 0 || y0 >= y1)
        return;
    std::vector<RowSpan>& changes = m_columnChanges[place(column)];
    std::vector<RowSpan>& made = m_madeChanges;
    made.clear();
    const auto add = [&](std::int32_t from, std::int32_t to) {
        if (from >= to)
            return;
        if (!made.empty() && made.back().y1 == from)
            made.back().y1 = to;
        else
            made.push_back({from, to});
    };
    std::size_t i = 0;
    for (; i < changes.size() && changes[i].y0 < y0; ++i)
        add(changes[i].y0, std::min(changes[i].y1, y0));
    const CellRuns& before = columnRuns(column - 1);
    const CellRuns& here = columnRuns(column);
    auto b = runFrom(before, y0 + 1) - 1;
    auto h = runFrom(here, y0 + 1) - 1;
    // Piece by piece between the lines where a run of either column starts.
    for (std::int32_t y = y0; y < y1;) {
        const std::int32_t beforeEnd = b + 1 != before.end() ? (b + 1)->y0 : width();
        const std::int32_t hereEnd = h + 1 != here.end() ? (h + 1)->y0 : width();
        const std::int32_t to = std::min({beforeEnd, hereEnd, y1});
        if (!sameCells(*b, *h))
            add(y, to);
        y = to;
        if (beforeEnd == to)
            ++b;
        if (hereEnd == to)
            ++h;
    }
    // A change that held y0 may reach past y1 too.
    for (std::size_t j = i > 0 ? i - 1 : i; j < changes.size(); ++j) {
        if (changes[j].y1 > y1)
            add(std::max(changes[j].y0, y1), changes[j].y1);
    }
    changes.swap(made);
}

void DynamicGrid::addLevel(std::int32_t level)
{
    const auto it = std::lower_bound(m_levels.begin(), m_levels.end(), level);
    if (it == m_levels.end() || *it != level)
        m_levels.insert(it, level);
}

DynamicGrid::LevelExtent DynamicGrid::extentAtLevel(std::int32_t level)
{
    LevelExtent extent;
    std::fill(m_marks.begin(), m_marks.end(), std::uint8_t{0});
    const int rows = rowCount();
    for (int column = 0; column < columnCount(); ++column) {
        const GridCell* const c = columnCells(column);
        for (int row = 0; row < rows; ++row) {
            if (c[m_rowAt[static_cast<std::size_t>(row)]].top != level)
                continue;
            const std::int32_t x0 = m_xLines[static_cast<std::size_t>(column)];
            const std::int32_t x1 = m_xLines[static_cast<std::size_t>(column) + 1];
            const std::int32_t y0 = m_yLines[static_cast<std::size_t>(row)];
            const std::int32_t y1 = m_yLines[static_cast<std::size_t>(row) + 1];
            if (!extent.found) {
                extent = {true, x0, y0, x1, y1};
                continue;
            }
            extent.x0 = std::min(extent.x0, x0);
            extent.y0 = std::min(extent.y0, y0);
            extent.x1 = std::max(extent.x1, x1);
            extent.y1 = std::max(extent.y1, y1);
        }
    }
    return extent;
}

DynamicGrid::LevelExtent DynamicGrid::boundsAtLevel(std::int32_t level) const
{
    if (!m_boundsKnown) {
        for (int column = 0; column < columnCount(); ++column) {
            const std::int32_t x0 = m_xLines[static_cast<std::size_t>(column)];
            const std::int32_t x1 = m_xLines[static_cast<std::size_t>(column) + 1];
            // A run of equal tops down the column widens its level's bounds once.
            const CellRuns& runs = columnRuns(column);
            for (std::size_t r = 0; r < runs.size();) {
                const std::int32_t top = runs[r].top;
                std::size_t end = r + 1;
                while (end < runs.size() && runs[end].top == top)
                    ++end;
                widen(m_bounds[top], {true, x0, runs[r].y0, x1, end < runs.size() ? runs[end].y0 : width()});
                r = end;
            }
        }
        m_boundsKnown = true;
    }
    const auto it = m_bounds.find(level);
    return it == m_bounds.end() || !it->second.found ? LevelExtent{} : it->second;
}

// The bounds of the level's cells, every one of which lies inside `within`.
DynamicGrid::LevelExtent DynamicGrid::extentWithin(std::int32_t level, const LevelExtent& within) const
{
    LevelExtent extent;
    for (int column = columnAt(within.x0), end = columnAt(within.x1); column < end; ++column) {
        const std::int32_t x0 = m_xLines[static_cast<std::size_t>(column)];
        const std::int32_t x1 = m_xLines[static_cast<std::size_t>(column) + 1];
        const CellRuns& runs = columnRuns(column);
        for (auto r = runFrom(runs, within.y0 + 1) - 1; r != runs.end() && r->y0 < within.y1; ++r) {
            if (r->top == level)
                widen(extent, {true, x0, r->y0, x1, r + 1 != runs.end() ? (r + 1)->y0 : width()});
        }
    }
    return extent;
}

} // namespace VLoader
