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

// The rows [y0, y1) of the column at the level, as spans of neighbouring runs.
void spansAtLevel(const DynamicGrid& grid, int column, std::int32_t level, std::int32_t y0, std::int32_t y1,
                  std::vector<LevelCellsScratch::Span>& spans)
{
    spans.clear();
    const CellRuns& runs = grid.columnRuns(column);
    auto r = std::upper_bound(runs.begin(), runs.end(), y0,
                              [](std::int32_t v, const CellRun& run) { return v < run.y0; }) - 1;
    for (; r != runs.end() && r->y0 < y1; ++r) {
        const std::int32_t from = std::max(r->y0, y0);
        const std::int32_t to = r + 1 != runs.end() ? std::min((r + 1)->y0, y1) : y1;
        if (r->top != level)
            continue;
        if (!spans.empty() && spans.back().y1 == from)
            spans.back().y1 = to;
        else
            spans.push_back({from, to});
    }
}

// Whether the spans hold all of [y0, y1).
bool spansHold(const std::vector<LevelCellsScratch::Span>& spans, std::int32_t y0, std::int32_t y1)
{
    const auto s = std::upper_bound(spans.begin(), spans.end(), y0,
                                    [](std::int32_t v, const LevelCellsScratch::Span& span) { return v < span.y0; });
    return s != spans.begin() && (s - 1)->y1 >= y1;
}

// Column by column, the rows of the window keep how far their run of cells at the level
// reaches back along x, as bands of rows of one reach; the largest rectangles under
// that profile across the bands (the usual stack walk over a histogram, with bars of
// their own widths) hold every largest rectangle of the cells at the level, each handed
// to `found` as its length and width. One whose rows all go on into the next column is
// left out: a longer one holds it. The cells are read as the grid's runs down each column.
template <class Found>
void walkRectangles(const DynamicGrid& grid, const Window& w, std::int32_t level, LevelCells& cells,
                    LevelCellsScratch& scratch, Found found)
{
    using Band = LevelCellsScratch::Band;
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const std::int32_t top = ys[static_cast<std::size_t>(w.r0)];
    const std::int32_t bottom = ys[static_cast<std::size_t>(w.r1)];
    std::vector<Band>& bands = scratch.bands;
    std::vector<Band>& next = scratch.nextBands;
    std::vector<LevelCellsScratch::Bar>& stack = scratch.stack;
    std::vector<LevelCellsScratch::Span>& inHere = scratch.inHere;
    std::vector<LevelCellsScratch::Span>& inNext = scratch.inNext;
    bands.assign(1, Band{top, 0});
    spansAtLevel(grid, w.c0, level, top, bottom, inNext);
    for (int c = w.c0; c < w.c1; ++c) {
        inHere.swap(inNext);
        const bool last = c + 1 == w.c1;
        if (!last)
            spansAtLevel(grid, c + 1, level, top, bottom, inNext);
        const std::int32_t columnWidth = xs[static_cast<std::size_t>(c) + 1] - xs[static_cast<std::size_t>(c)];
        // The bands after this column: rows at the level reach one column further, the
        // others not at all; neighbours of one reach are one band.
        next.clear();
        std::size_t b = 0;
        std::size_t s = 0;
        std::int32_t y = top;
        while (y < bottom) {
            while (b + 1 < bands.size() && bands[b + 1].y0 <= y)
                ++b;
            while (s < inHere.size() && inHere[s].y1 <= y)
                ++s;
            const bool at = s < inHere.size() && inHere[s].y0 <= y;
            std::int32_t to = b + 1 < bands.size() ? bands[b + 1].y0 : bottom;
            to = std::min(to, s < inHere.size() ? (at ? inHere[s].y1 : inHere[s].y0) : bottom);
            const std::int32_t reach = at ? bands[b].reach + columnWidth : 0;
            if (at)
                cells.area += static_cast<double>(columnWidth) * (to - y);
            if (next.empty() || next.back().reach != reach)
                next.push_back({y, reach});
            y = to;
        }
        bands.swap(next);
        stack.clear();
        const std::size_t count = bands.size();
        for (std::size_t i = 0; i <= count; ++i) {
            const std::int32_t here = i < count ? bands[i].reach : 0;
            const std::int32_t y0 = i < count ? bands[i].y0 : bottom;
            std::size_t start = i;
            while (!stack.empty() && stack.back().reach >= here) {
                const LevelCellsScratch::Bar bar = stack.back();
                stack.pop_back();
                const std::int32_t from = bands[bar.startBand].y0;
                if (last || !spansHold(inNext, from, y0))
                    found(bar.reach, y0 - from);
                start = bar.startBand;
            }
            if (here > 0)
                stack.push_back({here, start});
        }
    }
}

} // namespace

// One walk finds everything. A window that starts between lines takes the whole cells there:
// more room is never wrong.
LevelCells levelCellsWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                            std::int32_t x1, std::int32_t y1, LevelCellsScratch* scratch)
{
    LevelCellsScratch own;
    LevelCellsScratch& room = scratch ? *scratch : own;
    const Window w = windowOf(grid, x0, y0, x1, y1);
    LevelCells cells;
    RectangleFront::Collector& rectangles = room.rectangles;
    rectangles.clear();
    if (w.empty()) {
        cells.atLevel = rectangles.front();
        return cells;
    }
    walkRectangles(grid, w, level, cells, room, [&](std::int32_t length, std::int32_t width) {
        cells.largestSquare = std::max(cells.largestSquare, std::min(length, width));
        rectangles.add(length, width);
    });
    cells.atLevel = rectangles.front();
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

} // namespace VLoader
