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

// A copy of the column before `column`, inserted before it.
template <class T>
void DynamicGrid::copyColumn(std::vector<T>& values, int column) const
{
    const auto stride = static_cast<std::ptrdiff_t>(m_stride);
    const auto from = values.begin() + (column - 1) * stride;
    const std::vector<T> copy(from, from + stride);
    values.insert(values.begin() + column * stride, copy.begin(), copy.end());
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
    : m_xLines{0, length}, m_yLines{0, width}, m_cells(1), m_marks(1), m_runs{CellRuns{CellRun{}}}, m_columnChanges(1), m_levels{0}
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
    copyColumn(m_cells, column);
    copyColumn(m_marks, column);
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
        makeRuns(column);
    for (int column = column0; column <= column1 && column < columnCount(); ++column)
        makeChanges(column);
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

void DynamicGrid::makeRuns(int column)
{
    CellRuns& runs = m_runs[static_cast<std::size_t>(column)];
    runs.clear();
    const GridCell* const c = &cell(column, 0);
    const int rows = rowCount();
    for (int row = 0; row < rows;) {
        const GridCell& first = c[row];
        int end = row + 1;
        while (end < rows && c[end].top == first.top && c[end].capacity == first.capacity &&
               c[end].stack == first.stack)
            ++end;
        runs.push_back({m_yLines[static_cast<std::size_t>(row)], first.top, first.capacity, first.stack});
        row = end;
    }
}

void DynamicGrid::makeChanges(int column)
{
    std::vector<RowSpan>& changes = m_columnChanges[static_cast<std::size_t>(column)];
    changes.clear();
    if (column == 0)
        return;
    const CellRuns& before = m_runs[static_cast<std::size_t>(column) - 1];
    const CellRuns& here = m_runs[static_cast<std::size_t>(column)];
    const std::int32_t end = width();
    std::size_t b = 0;
    std::size_t h = 0;
    std::int32_t y = 0;
    // Piece by piece between the lines where a run of either column starts.
    while (y < end) {
        const std::int32_t beforeEnd = b + 1 < before.size() ? before[b + 1].y0 : end;
        const std::int32_t hereEnd = h + 1 < here.size() ? here[h + 1].y0 : end;
        const std::int32_t to = std::min(beforeEnd, hereEnd);
        const CellRun& p = before[b];
        const CellRun& q = here[h];
        if (!(p.top == q.top && p.capacity == q.capacity && p.stack == q.stack)) {
            if (!changes.empty() && changes.back().y1 == y)
                changes.back().y1 = to;
            else
                changes.push_back({y, to});
        }
        y = to;
        if (beforeEnd == to)
            ++b;
        if (hereEnd == to)
            ++h;
    }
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
