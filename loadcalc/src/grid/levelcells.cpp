#include "levelcells.h"

#include "dynamicgrid.h"

#include <algorithm>
#include <vector>

namespace VLoader {
namespace {

int lineIndex(const std::vector<std::int32_t>& lines, std::int32_t at)
{
    return static_cast<int>(std::lower_bound(lines.begin(), lines.end(), at) - lines.begin());
}

// The cell that holds the point: a window that starts between lines takes all of it.
int cellIndex(const std::vector<std::int32_t>& lines, std::int32_t at)
{
    return std::max(0, static_cast<int>(std::upper_bound(lines.begin(), lines.end(), at) - lines.begin()) - 1);
}

struct Window {
    int c0, c1, r0, r1;
    bool empty() const { return c0 >= c1 || r0 >= r1; }
};

// The cells of [x0, x1) x [y0, y1): a window that starts between lines takes all of
// the cells there.
Window windowOf(const DynamicGrid& grid, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    return {cellIndex(xs, x0), std::min(lineIndex(xs, x1), grid.columnCount()), cellIndex(ys, y0),
            std::min(lineIndex(ys, y1), grid.rowCount())};
}

// Column by column, each row keeps how far its run of cells in the region reaches back
// along x; the largest rectangles under that profile across the rows (the usual stack
// walk over a histogram, with rows of their own widths) hold every largest rectangle of
// the region, each handed to `found` as its length and width. One whose rows all go on
// into the next column is left out: a longer one holds it. The region is asked once a cell.
template <class InRegion, class Found>
void walkRectangles(const DynamicGrid& grid, const Window& w, LevelCellsScratch& scratch, InRegion inRegion,
                    Found found)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const auto rows = static_cast<std::size_t>(w.r1 - w.r0);
    std::vector<std::int32_t>& reach = scratch.reach;
    std::vector<LevelCellsScratch::Bar>& stack = scratch.stack;
    // How many of the rows before each row are in the region, in this column and the next.
    std::vector<int>& inHere = scratch.inHere;
    std::vector<int>& inNext = scratch.inNext;
    reach.assign(rows, 0);
    const auto countColumn = [&](int c, std::vector<int>& counts) {
        counts.assign(rows + 1, 0);
        for (std::size_t r = 0; r < rows; ++r)
            counts[r + 1] = counts[r] + (inRegion(grid.cell(c, w.r0 + static_cast<int>(r)), c, w.r0 + static_cast<int>(r)) ? 1 : 0);
    };
    countColumn(w.c0, inNext);
    for (int c = w.c0; c < w.c1; ++c) {
        inHere.swap(inNext);
        const bool last = c + 1 == w.c1;
        if (!last)
            countColumn(c + 1, inNext);
        const std::int32_t columnWidth = xs[static_cast<std::size_t>(c) + 1] - xs[static_cast<std::size_t>(c)];
        stack.clear();
        for (std::size_t r = 0; r <= rows; ++r) {
            std::int32_t here = 0;
            if (r < rows) {
                std::int32_t& run = reach[r];
                run = inHere[r + 1] != inHere[r] ? run + columnWidth : 0;
                here = run;
            }
            int start = static_cast<int>(r);
            while (!stack.empty() && stack.back().reach >= here) {
                const LevelCellsScratch::Bar bar = stack.back();
                stack.pop_back();
                const auto s0 = static_cast<std::size_t>(bar.startRow);
                if (last || inNext[r] - inNext[s0] != static_cast<int>(r - s0))
                    found(bar.reach, ys[static_cast<std::size_t>(w.r0) + r] - ys[static_cast<std::size_t>(w.r0) + s0]);
                start = bar.startRow;
            }
            if (here > 0)
                stack.push_back({here, start});
        }
    }
}

} // namespace

// Without lower cells in the window the cells not higher are those at the level, and one
// walk finds everything. A window that starts between lines takes the whole cells there:
// more room is never wrong.
LevelCells levelCellsWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                            std::int32_t x1, std::int32_t y1, LevelCellsScratch* scratch)
{
    LevelCellsScratch own;
    LevelCellsScratch& room = scratch ? *scratch : own;
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const Window w = windowOf(grid, x0, y0, x1, y1);
    LevelCells cells;
    RectangleFront::Collector& rectangles = room.rectangles;
    rectangles.clear();
    if (w.empty()) {
        cells.notHigher = rectangles.front();
        return cells;
    }
    bool lowerSeen = false;
    const auto atLevel = [&](const GridCell& cell, int c, int r) {
        lowerSeen = lowerSeen || cell.top < level;
        if (cell.top != level)
            return false;
        cells.area += static_cast<double>(xs[static_cast<std::size_t>(c) + 1] - xs[static_cast<std::size_t>(c)]) *
            (ys[static_cast<std::size_t>(r) + 1] - ys[static_cast<std::size_t>(r)]);
        return true;
    };
    walkRectangles(grid, w, room, atLevel, [&](std::int32_t length, std::int32_t width) {
        cells.largestSquare = std::max(cells.largestSquare, std::min(length, width));
        rectangles.add(length, width);
    });
    // With lower cells the rectangles are not told: a second walk costs more than they
    // save there.
    cells.notHigher = lowerSeen ? RectangleFront() : rectangles.front();
    cells.lowerSeen = lowerSeen;
    return cells;
}

bool onGridLines(const DynamicGrid& grid, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    const auto onLine = [](const std::vector<std::int32_t>& lines, std::int32_t at) {
        return std::binary_search(lines.begin(), lines.end(), at);
    };
    return onLine(grid.columnLines(), x0) && onLine(grid.columnLines(), x1) && onLine(grid.rowLines(), y0) &&
        onLine(grid.rowLines(), y1);
}

bool lowerCellWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                     std::int32_t y1)
{
    const Window w = windowOf(grid, x0, y0, x1, y1);
    if (w.empty())
        return false;
    const GridCell* cells = grid.cells().data();
    const auto rows = static_cast<std::size_t>(grid.rowCount());
    for (int c = w.c0; c < w.c1; ++c) {
        const GridCell* column = cells + static_cast<std::size_t>(c) * rows;
        for (int r = w.r0; r < w.r1; ++r) {
            if (column[r].top < level)
                return true;
        }
    }
    return false;
}

} // namespace VLoader
