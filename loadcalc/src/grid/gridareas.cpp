#include "gridareas.h"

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
    case Test::Lower:
        return isLower(c);
    case Test::Higher:
        return isHigher(c);
    case Test::Same:
        break;
    }
    return isSame(c);
}

// Stacks are interned, so equal ids mean the same types in the same order.
bool CompareAllAreas::isSame(const GridCell& c) const
{
    return c.top == m_level && c.capacity == m_seed.cell->capacity
        && c.stack == m_seed.cell->stack;
}

Rectangle::Rectangle(std::int32_t length, std::int32_t width, std::int32_t height,
                     std::int32_t x, std::int32_t y, std::int32_t z, std::string name)
    : Object(std::move(name))
    , Position{x, y, z}
    , m_length(length)
    , m_width(width)
    , m_height(height)
{
}

void Rectangle::reshape(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t width)
{
    this->x = x;
    this->y = y;
    m_length = length;
    m_width = width;
}

DGWLSFakeRectangle::DGWLSFakeRectangle(std::int32_t length, std::int32_t width,
                                       const GridElement& seed, std::int32_t x,
                                       std::int32_t y, std::int32_t level)
    : Rectangle(length, width, seed.cell->top, x, y, level, "Object")
    , m_seed(seed)
{
}

namespace {

// Finds the next unmarked element that starts an area, from `from` down its column and
// then through the following columns. Returns false when none is left.
template <class Comparator>
bool findSeed(DynamicGrid& grid, Comparator& comparator, std::int32_t level, GridElement from,
              GridElement& seed)
{
    for (GridElement e = from; !grid.isRowEnd(e); e = grid.element(e.column + 1, 0)) {
        for (; !grid.isColumnEnd(e); e = grid.down(e)) {
            if (!e.cell->marked && comparator.start(e, level)) {
                seed = e;
                return true;
            }
        }
    }
    return false;
}

template <class Comparator>
bool columnJoins(DynamicGrid& grid, const Comparator& comparator, int column, int row0, int row1)
{
    for (int row = row0; row < row1; ++row) {
        const GridElement e = grid.element(column, row);
        if (e.cell->marked || !comparator.accepts(e))
            return false;
    }
    return true;
}

// The area search over one comparator class: with the shared CompareAllAreas the
// tests are called directly, for every cell of every fresh look at a level.
template <class Comparator>
void collectAreasWith(DynamicGrid& grid, GridAreaList& areas, Comparator& comparator, std::int32_t level)
{
    GridElement resume = grid.firstElement();
    GridElement seed;
    while (findSeed(grid, comparator, level, resume, seed)) {
        std::int32_t dx = grid.columnWidth(seed);
        std::int32_t dy = grid.rowWidth(seed);

        GridElement e = grid.down(seed);
        for (; !grid.isColumnEnd(e) && !e.cell->marked && comparator.accepts(e); e = grid.down(e)) {
            dy += grid.rowWidth(e);
            e.cell->marked = true;
        }
        resume = e;

        for (int column = seed.column + 1; column < grid.columnCount(); ++column) {
            if (!columnJoins(grid, comparator, column, seed.row, resume.row))
                break;
            dx += grid.columnWidth(grid.element(column, 0));
            for (int row = seed.row; row < resume.row; ++row)
                grid.cell(column, row).marked = true;
        }
        areas.emplace_back(dx, dy, seed, grid.columnStart(seed), grid.rowStart(seed), level);
    }
}

} // namespace

void collectGridAreas(DynamicGrid& grid, GridAreaList& areas, CompareGridElements& comparator,
                      std::int32_t level)
{
    if (auto* all = dynamic_cast<CompareAllAreas*>(&comparator))
        collectAreasWith(grid, areas, *all, level);
    else
        collectAreasWith(grid, areas, comparator, level);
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

bool ClipToSurface(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                   DGWLSFakeRectangle& area)
{
    ClippedRectangle r{area.x, area.length(), area.y, area.width()};
    if (!r.clip(x0, x1, y0, y1))
        return true;
    area.reshape(r.x - x0, r.y - y0, r.l, r.w);
    return false;
}

void clipAreasToSurface(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1,
                        const GridAreaList& areas, GridAreaList& kept)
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
