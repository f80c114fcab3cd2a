#include "gridareas.h"

#include <algorithm>
#include <utility>

namespace VLoader {

bool CompareAllAreas::start(const GridElement& seed, std::int32_t level)
{
    m_seed = seed;
    m_level = level;
    const std::int32_t top = seed.cell->top;
    m_test = top < level ? Test::Lower : top > level ? Test::Higher : Test::Same;
    return true;
}

bool CompareAllAreas::accepts(const GridElement& element) const
{
    const GridCell& c = *element.cell;
    switch (m_test) {
    case Test::Lower: return isLower(c);
    case Test::Higher: return isHigher(c);
    case Test::Same: break;
    }
    return isSame(c);
}

// Stacks are interned, so equal ids mean the same types in the same order.
bool CompareAllAreas::isSame(const GridCell& c) const
{
    return c.top == m_level && c.capacity == m_seed.cell->capacity && c.stack == m_seed.cell->stack;
}

Rectangle::Rectangle(std::int32_t length, std::int32_t width, std::int32_t height, std::int32_t x, std::int32_t y,
                     std::int32_t z, std::string name)
    : Object(std::move(name)), Position{x, y, z}, m_length(length), m_width(width), m_height(height)
{
}

void Rectangle::reshape(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t width)
{
    this->x = x;
    this->y = y;
    m_length = length;
    m_width = width;
}

DGWLSFakeRectangle::DGWLSFakeRectangle(std::int32_t length, std::int32_t width, const GridElement& seed, std::int32_t x,
                                       std::int32_t y, std::int32_t level)
    : Rectangle(length, width, seed.cell->top, x, y, level, "Object"), m_seed(seed),
      m_seedCapacity(seed.cell->capacity), m_seedStack(seed.cell->stack)
{
}

namespace {

// The area search over one comparator class: with the shared CompareAllAreas the
// tests are called directly, for every cell of every fresh look at a level. A
// column's cells lie side by side, and a run of rows or columns measures the
// distance between its outer lines.
template <class Comparator>
void collectAreasWith(DynamicGrid& grid, GridAreaList& areas, Comparator& comparator, std::int32_t level,
                      std::int32_t upToX)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const int rows = grid.rowCount();
    // The columns that start before upToX.
    const int columns = static_cast<int>(std::lower_bound(xs.begin(), xs.end() - 1, upToX) - xs.begin());
    GridCell* const cells = columns > 0 && rows > 0 ? &grid.cell(0, 0) : nullptr;
    if (cells) {
        for (GridCell* c = cells; c != cells + static_cast<std::ptrdiff_t>(columns) * rows; ++c)
            c->marked = false;
    }
    auto columnCells = [&](int column) { return cells + static_cast<std::ptrdiff_t>(column) * rows; };
    int column = 0;
    int row = 0;
    for (;;) {
        // The next unmarked cell from the resume point, down the column and on through
        // the columns after it.
        GridCell* seedCell = nullptr;
        for (; column < columns; ++column, row = 0) {
            GridCell* const base = columnCells(column);
            for (; row < rows; ++row) {
                if (!base[row].marked && comparator.start(GridElement{column, row, &base[row]}, level)) {
                    seedCell = &base[row];
                    break;
                }
            }
            if (seedCell)
                break;
        }
        if (!seedCell)
            return;
        const GridElement seed{column, row, seedCell};

        GridCell* const base = columnCells(column);
        int end = row + 1;
        for (; end < rows && !base[end].marked && comparator.accepts(GridElement{column, end, &base[end]}); ++end)
            base[end].marked = true;

        int right = column + 1;
        for (; right < columns; ++right) {
            GridCell* const next = columnCells(right);
            bool joins = true;
            for (int r = row; r < end && joins; ++r)
                joins = !next[r].marked && comparator.accepts(GridElement{right, r, &next[r]});
            if (!joins)
                break;
            for (int r = row; r < end; ++r)
                next[r].marked = true;
        }
        const auto at = [](const std::vector<std::int32_t>& lines, int index) {
            return lines[static_cast<std::size_t>(index)];
        };
        areas.emplace_back(at(xs, right) - at(xs, column), at(ys, end) - at(ys, row), seed, at(xs, column), at(ys, row),
                           level);
        row = end;
    }
}

} // namespace

void collectGridAreas(DynamicGrid& grid, GridAreaList& areas, CompareGridElements& comparator, std::int32_t level,
                      std::int32_t upToX)
{
    if (auto* all = dynamic_cast<CompareAllAreas*>(&comparator))
        collectAreasWith(grid, areas, *all, level, upToX);
    else
        collectAreasWith(grid, areas, comparator, level, upToX);
}

namespace {

// Cuts [pos, pos + extent) to [low, high); false when nothing of it is left.
bool clipAxis(std::int32_t& pos, std::int32_t& extent, std::int32_t low, std::int32_t high)
{
    if (pos < low) {
        if (pos + extent <= low)
            return false;
        extent -= low - pos;
        pos = low;
    }
    if (pos + extent > high) {
        if (pos >= high)
            return false;
        extent = high - pos;
    }
    return true;
}

// The area's rectangle cut to the surface: false when nothing of it is left.
struct ClippedRectangle {
    std::int32_t x, l, y, w;
    bool clip(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1)
    {
        return clipAxis(x, l, x0, x1) && clipAxis(y, w, y0, y1);
    }
};

} // namespace

bool ClipToSurface(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, DGWLSFakeRectangle& area)
{
    ClippedRectangle r{area.x, area.length(), area.y, area.width()};
    if (!r.clip(x0, x1, y0, y1))
        return true;
    area.reshape(r.x - x0, r.y - y0, r.l, r.w);
    return false;
}

void clipAreasToSurface(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, const GridAreaList& areas,
                        GridAreaList& kept)
{
    for (const DGWLSFakeRectangle& area : areas) {
        ClippedRectangle r{area.x, area.length(), area.y, area.width()};
        if (!r.clip(x0, x1, y0, y1))
            continue;
        kept.push_back(area);
        kept.back().reshape(r.x - x0, r.y - y0, r.l, r.w);
    }
}

} // namespace VLoader
