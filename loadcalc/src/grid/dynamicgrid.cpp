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

bool outside(std::int32_t v, std::int32_t limit)
{
    return v < 0 || v > limit;
}

} // namespace

// A copy of the column, added after every other one.
template <class T>
void DynamicGrid::appendCopyOfColumn(std::vector<T>& values, int column) const
{
    const auto from = static_cast<std::ptrdiff_t>(index(column, 0));
    const auto stride = static_cast<std::ptrdiff_t>(m_stride);
    values.resize(values.size() + m_stride);
    std::copy(values.begin() + from, values.begin() + from + stride, values.end() - stride);
}

// Row `row` added to every column as a copy of the row before it, the columns then
// `stride` apart.
template <class T>
void DynamicGrid::splitRow(std::vector<T>& values, int row, std::size_t stride) const
{
    const std::ptrdiff_t rows = rowCount();
    const std::ptrdiff_t columns = columnCount();
    if (stride != m_stride) {
        std::vector<T> wider(static_cast<std::size_t>(columns) * stride);
        for (std::ptrdiff_t c = 0; c < columns; ++c) {
            const auto from = values.begin() + c * static_cast<std::ptrdiff_t>(m_stride);
            std::copy(from, from + rows, wider.begin() + c * static_cast<std::ptrdiff_t>(stride));
        }
        values.swap(wider);
    }
    for (std::ptrdiff_t c = 0; c < columns; ++c) {
        const auto column = values.begin() + c * static_cast<std::ptrdiff_t>(stride);
        std::move_backward(column + row, column + rows, column + rows + 1);
        *(column + row) = *(column + row - 1);
    }
}

namespace {

} // namespace

DynamicGrid::DynamicGrid(std::int32_t length, std::int32_t width)
    : m_xLines{0, length}, m_yLines{0, width}, m_cells(1), m_columnAt{0}, m_marks(1), m_runs{CellRuns{CellRun{}}}, m_columnChanges(1), m_levels{0}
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
    CellRuns runs = m_runs[static_cast<std::size_t>(column) - 1];
    m_runs.insert(m_runs.begin() + column, std::move(runs));
    // The copy is the column before it, and so the column after it has the same before it.
    m_columnChanges.insert(m_columnChanges.begin() + column, std::vector<RowSpan>{});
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
    // Every column grows by one cell, a copy of the one it splits; past the room of the
    // columns they get twice as much.
    const std::size_t stride = rowCount() + 1 > static_cast<int>(m_stride) ? 2 * m_stride : m_stride;
    splitRow(m_cells, row, stride);
    splitRow(m_marks, row, stride);
    m_stride = stride;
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
    const std::uint64_t changesBefore = m_changes;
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
    for (int row = row0; row < row1; ++row) {
        for (int column = column0; column < column1; ++column) {
            GridCell& c = cell(column, row);
            maxTop = std::max(maxTop, c.top);
            minTop = std::min(minTop, c.top);
            if (std::find(topsUnder.begin(), topsUnder.end(), c.top) == topsUnder.end())
                topsUnder.push_back(c.top);
            if (c.stack != lastFrom) {
                lastFrom = c.stack;
                lastTo = m_stacks.push(lastFrom, placed.type);
            }
            c.stack = lastTo;
            const double left = std::max(c.capacity - pressure, 0.0);
            c.capacity = std::min(left, placed.maxLoadOnTop);
            m_capacityNaN = m_capacityNaN || c.capacity != c.capacity;
        }
    }
    const std::int32_t newTop = maxTop + placed.height;
    for (int column = column0; column < column1; ++column) {
        for (int row = row0; row < row1; ++row)
            cell(column, row).top = newTop;
    }
    for (int column = column0; column < column1; ++column)
        makeRuns(column, row0, row1);
    for (int column = column0; column <= column1 && column < columnCount(); ++column)
        makeChanges(column, placed.y, placed.y + placed.width);
    addLevel(newTop);
    m_lastPlaced = {placed.x, placed.y, placed.x + placed.length, placed.y + placed.width, std::min(minTop, maxTop),
                    maxTop,   newTop,  std::move(topsUnder)};
    if (m_boundsAtChange == changesBefore && keepBounds(m_lastPlaced.topsUnder))
        m_boundsAtChange = m_changes;
    return maxTop;
}

// The bounds of the levels after the last placement, from those before it: its top's
// take in the footprint, and a level that lost cells under it keeps each side that the
// footprint leaves alone or along which one of its cells is left. False when a side may
// have moved in; then they are worked out afresh.
bool DynamicGrid::keepBounds(const std::vector<std::int32_t>& topsUnder)
{
    const PlacedChange& change = m_lastPlaced;
    if (change.x0 == change.x1 || change.y0 == change.y1)
        return true;
    const auto columnAt = [&](std::int32_t x) {
        return static_cast<int>(std::lower_bound(m_xLines.begin(), m_xLines.end(), x) - m_xLines.begin());
    };
    const auto rowAt = [&](std::int32_t y) {
        return static_cast<int>(std::lower_bound(m_yLines.begin(), m_yLines.end(), y) - m_yLines.begin());
    };
    const auto columnHolds = [&](int column, std::int32_t level) {
        for (int row = 0; row < rowCount(); ++row) {
            if (cell(column, row).top == level)
                return true;
        }
        return false;
    };
    const auto rowHolds = [&](int row, std::int32_t level) {
        for (int column = 0; column < columnCount(); ++column) {
            if (cell(column, row).top == level)
                return true;
        }
        return false;
    };
    for (const std::int32_t level : topsUnder) {
        if (level == change.newTop)
            continue;
        const LevelExtent& e = m_bounds[level];
        if (!e.found || (change.x0 <= e.x0 && !columnHolds(columnAt(e.x0), level)) ||
            (change.x1 >= e.x1 && !columnHolds(columnAt(e.x1) - 1, level)) ||
            (change.y0 <= e.y0 && !rowHolds(rowAt(e.y0), level)) ||
            (change.y1 >= e.y1 && !rowHolds(rowAt(e.y1) - 1, level)))
            return false;
    }
    LevelExtent& top = m_bounds[change.newTop];
    if (!top.found) {
        top = {true, change.x0, change.y0, change.x1, change.y1};
        return true;
    }
    top.x0 = std::min(top.x0, change.x0);
    top.y0 = std::min(top.y0, change.y0);
    top.x1 = std::max(top.x1, change.x1);
    top.y1 = std::max(top.y1, change.y1);
    return true;
}

std::vector<GridCell> DynamicGrid::cells() const
{
    std::vector<GridCell> all;
    all.reserve(static_cast<std::size_t>(columnCount()) * static_cast<std::size_t>(rowCount()));
    for (int column = 0; column < columnCount(); ++column) {
        const auto from = m_cells.begin() + static_cast<std::ptrdiff_t>(index(column, 0));
        all.insert(all.end(), from, from + rowCount());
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

// Rows [row0, row1) of the column changed: their runs are made again from the cells and
// joined to the runs before and after them where the cells are equal.
void DynamicGrid::makeRuns(int column, int row0, int row1)
{
    if (row0 >= row1)
        return;
    CellRuns& runs = m_runs[static_cast<std::size_t>(column)];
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
    const GridCell* const c = &cell(column, 0);
    for (int row = row0; row < row1; ++row)
        add({m_yLines[static_cast<std::size_t>(row)], c[row].top, c[row].capacity, c[row].stack});
    // The run that held y1 goes on from there.
    if (row1 < rowCount() && (after == runs.cend() || after->y0 != y1)) {
        CellRun rest = *(after - 1);
        rest.y0 = y1;
        add(rest);
    }
    for (auto r = after; r != runs.cend(); ++r)
        add(*r);
    runs.swap(made);
}

// Only rows [y0, y1) of the column or the one before it changed: the changes are found
// again there and joined to those around.
void DynamicGrid::makeChanges(int column, std::int32_t y0, std::int32_t y1)
{
    if (column == 0 || y0 >= y1)
        return;
    std::vector<RowSpan>& changes = m_columnChanges[static_cast<std::size_t>(column)];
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
    const CellRuns& before = m_runs[static_cast<std::size_t>(column) - 1];
    const CellRuns& here = m_runs[static_cast<std::size_t>(column)];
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
        const GridCell* c = &cell(column, 0);
        for (int row = 0; row < rows; ++row, ++c) {
            if (c->top != level)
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
    if (m_boundsAtChange != m_changes) {
        // Levels are only ever added: their entries stay, emptied.
        for (auto& [top, e] : m_bounds)
            e.found = false;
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
                const std::int32_t y0 = runs[r].y0;
                const std::int32_t y1 = end < runs.size() ? runs[end].y0 : width();
                LevelExtent& e = m_bounds[top];
                if (!e.found)
                    e = {true, x0, y0, x1, y1};
                e.x0 = std::min(e.x0, x0);
                e.y0 = std::min(e.y0, y0);
                e.x1 = std::max(e.x1, x1);
                e.y1 = std::max(e.y1, y1);
                r = end;
            }
        }
        m_boundsAtChange = m_changes;
    }
    const auto it = m_bounds.find(level);
    return it == m_bounds.end() || !it->second.found ? LevelExtent{} : it->second;
}

} // namespace VLoader
