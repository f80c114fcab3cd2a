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

} // namespace

// Column by column, each row keeps how far its run of level cells reaches back along x;
// the largest rectangles under that profile across the rows (the usual stack walk over a
// histogram, with rows of their own widths) hold every largest rectangle of level cells,
// and the largest square has the shorter side of one of them.
LevelCells levelCellsWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                            std::int32_t x1, std::int32_t y1)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const int c0 = lineIndex(xs, x0), c1 = std::min(lineIndex(xs, x1), grid.columnCount());
    const int r0 = lineIndex(ys, y0), r1 = std::min(lineIndex(ys, y1), grid.rowCount());
    LevelCells cells;
    if (c0 >= c1 || r0 >= r1)
        return cells;
    std::vector<std::int32_t> reach(static_cast<std::size_t>(r1 - r0), 0);
    struct Bar {
        std::int32_t reach;
        std::int32_t start; // y where the bar's rectangle starts
    };
    std::vector<Bar> stack;
    for (int c = c0; c < c1; ++c) {
        const std::int32_t columnWidth = xs[static_cast<std::size_t>(c) + 1] - xs[static_cast<std::size_t>(c)];
        stack.clear();
        for (int r = r0; r <= r1; ++r) {
            std::int32_t here = 0;
            if (r < r1) {
                std::int32_t& run = reach[static_cast<std::size_t>(r - r0)];
                const bool atLevel = grid.cell(c, r).top == level;
                run = atLevel ? run + columnWidth : 0;
                here = run;
                if (atLevel)
                    cells.area += static_cast<double>(columnWidth) *
                        (ys[static_cast<std::size_t>(r) + 1] - ys[static_cast<std::size_t>(r)]);
            }
            const std::int32_t y = ys[static_cast<std::size_t>(r)];
            std::int32_t start = y;
            while (!stack.empty() && stack.back().reach >= here) {
                const Bar bar = stack.back();
                stack.pop_back();
                cells.largestSquare = std::max(cells.largestSquare, std::min(bar.reach, y - bar.start));
                start = bar.start;
            }
            if (here > 0)
                stack.push_back({here, start});
        }
    }
    return cells;
}

} // namespace VLoader
