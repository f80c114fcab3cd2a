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

bool inside(const LevelRect& a, const LevelRect& b)
{
    return b.x0 <= a.x0 && a.x1 <= b.x1 && b.y0 <= a.y0 && a.y1 <= b.y1;
}

bool overlap(const LevelRect& a, const LevelRect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Drops those from `from` on that lie inside another, of two equal the later, and with
// `before`, those before it inside one of them: the others lie inside no other that could
// hold them.
void dropInside(std::vector<LevelRect>& rects, std::size_t from, bool before)
{
    const std::size_t n = rects.size();
    if (from >= n)
        return;
    std::vector<bool> drop(n, false);
    for (std::size_t i = before ? 0 : from; i < n; ++i) {
        for (std::size_t j = i < from ? from : 0; j < n && !drop[i]; ++j)
            drop[i] = j != i && inside(rects[i], rects[j]) && (j < i || !inside(rects[j], rects[i]));
    }
    std::size_t left = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!drop[i])
            rects[left++] = rects[i];
    }
    rects.resize(left);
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
// to `found` as the x it ends at, its length and the rows [from, to) it spans. One whose
// rows all go on into the next column is left out: a longer one holds it. The cells are
// read as the grid's runs down each column.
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
                    found(xs[static_cast<std::size_t>(c) + 1], bar.reach, from, y0);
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
                            std::int32_t x1, std::int32_t y1, LevelCellsScratch* scratch, std::vector<LevelRect>* rects)
{
    LevelCellsScratch own;
    LevelCellsScratch& room = scratch ? *scratch : own;
    const Window w = windowOf(grid, x0, y0, x1, y1);
    LevelCells cells;
    RectangleFront::Collector& rectangles = room.rectangles;
    rectangles.clear();
    if (rects)
        rects->clear();
    if (w.empty()) {
        cells.atLevel = rectangles.front();
        return cells;
    }
    walkRectangles(grid, w, level, cells, room,
                   [&](std::int32_t end, std::int32_t length, std::int32_t from, std::int32_t to) {
                       const std::int32_t width = to - from;
                       cells.largestSquare = std::max(cells.largestSquare, std::min(length, width));
                       rectangles.add(length, width);
                       if (rects)
                           rects->push_back({end - length, from, end, to});
                   });
    cells.atLevel = rectangles.front();
    return cells;
}

namespace {

// Past this many rectangles a level is walked afresh: keeping them would cost more.
bool fewEnough(const KeptLevelCells& kept)
{
    return kept.rects.size() <= 2 * kept.walked + 256;
}

// Cells at the level under the footprint were covered: a rectangle of the cells left lies
// inside one kept that it does not overlap, or on one side of the footprint inside one
// kept that it does, in the strip of that one on that side.
bool followCover(const LevelRect& f, double coveredArea, KeptLevelCells& kept, LevelCellsScratch& scratch)
{
    std::vector<LevelRect>& rects = kept.rects;
    std::vector<LevelRect>& strips = scratch.rects;
    strips.clear();
    std::size_t left = 0;
    for (const LevelRect& r : rects) {
        if (!overlap(r, f)) {
            rects[left++] = r;
            continue;
        }
        if (r.x0 < f.x0)
            strips.push_back({r.x0, r.y0, f.x0, r.y1});
        if (f.x1 < r.x1)
            strips.push_back({f.x1, r.y0, r.x1, r.y1});
        if (r.y0 < f.y0)
            strips.push_back({r.x0, r.y0, r.x1, f.y0});
        if (f.y1 < r.y1)
            strips.push_back({r.x0, f.y1, r.x1, r.y1});
    }
    rects.resize(left);
    rects.insert(rects.end(), strips.begin(), strips.end());
    dropInside(rects, left, false);
    kept.area -= coveredArea;
    return fewEnough(kept);
}

// Cells were raised to the level under the footprint: a rectangle of the cells now that
// overlaps the footprint takes, in a row of it, only cells of that row's run at the level
// through the footprint, so it lies between the ends of those runs, where a walk finds
// it; every other lies inside one kept.
bool followRaise(const DynamicGrid& grid, std::int32_t level, const LevelRect& f, KeptLevelCells& kept,
                 LevelCellsScratch& scratch)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const int c0 = lineIndex(xs, f.x0), c1 = lineIndex(xs, f.x1);
    const int r0 = lineIndex(ys, f.y0), r1 = lineIndex(ys, f.y1);
    int from = c0, to = c1;
    // Reading the cells along the rows costs no more than a walk of the columns they span.
    std::int64_t budget = 4 * static_cast<std::int64_t>(grid.columnCount()) + 64;
    for (int row = r0; row < r1 && budget > 0; ++row) {
        int c = c0;
        while (c > 0 && grid.cell(c - 1, row).top == level && --budget > 0)
            --c;
        from = std::min(from, c);
        c = c1;
        while (c < grid.columnCount() && grid.cell(c, row).top == level && --budget > 0)
            ++c;
        to = std::max(to, c);
    }
    if (budget <= 0)
        return false;
    std::vector<LevelRect>& found = scratch.rects;
    levelCellsWithin(grid, level, xs[static_cast<std::size_t>(from)], 0, xs[static_cast<std::size_t>(to)],
                     grid.width(), &scratch, &found);
    std::vector<LevelRect>& rects = kept.rects;
    const std::size_t before = rects.size();
    rects.insert(rects.end(), found.begin(), found.end());
    dropInside(rects, before, true);
    kept.area += static_cast<double>(f.x1 - f.x0) * static_cast<double>(f.y1 - f.y0);
    return fewEnough(kept);
}

} // namespace

bool followLastPlaced(const DynamicGrid& grid, std::int32_t level, double coveredArea, KeptLevelCells& kept,
                      LevelCellsScratch& scratch)
{
    const DynamicGrid::PlacedChange& change = grid.lastPlaced();
    const LevelRect f{change.x0, change.y0, change.x1, change.y1};
    if (f.x0 >= f.x1 || f.y0 >= f.y1)
        return true;
    if (change.newTop == level)
        return followRaise(grid, level, f, kept, scratch);
    if (change.hadCellsAt(level))
        return followCover(f, coveredArea, kept, scratch);
    return true;
}

LevelCells cellsOf(const KeptLevelCells& kept, LevelCellsScratch& scratch)
{
    LevelCells cells;
    RectangleFront::Collector& rectangles = scratch.rectangles;
    rectangles.clear();
    for (const LevelRect& r : kept.rects) {
        const std::int32_t length = r.x1 - r.x0, width = r.y1 - r.y0;
        cells.largestSquare = std::max(cells.largestSquare, std::min(length, width));
        rectangles.add(length, width);
    }
    cells.area = kept.area;
    cells.atLevel = rectangles.front();
    return cells;
}

void areasByTop(const DynamicGrid& grid, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                std::vector<std::pair<std::int32_t, double>>& areas)
{
    areas.clear();
    const std::vector<std::int32_t>& xs = grid.columnLines();
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, grid.length());
    y1 = std::min(y1, grid.width());
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int c = cellIndex(xs, x0); c < grid.columnCount() && xs[static_cast<std::size_t>(c)] < x1; ++c) {
        const double across = std::min(xs[static_cast<std::size_t>(c) + 1], x1) - std::max(xs[static_cast<std::size_t>(c)], x0);
        const CellRuns& runs = grid.columnRuns(c);
        auto r = std::upper_bound(runs.begin(), runs.end(), y0,
                                  [](std::int32_t v, const CellRun& run) { return v < run.y0; }) - 1;
        for (; r != runs.end() && r->y0 < y1; ++r) {
            const std::int32_t to = r + 1 != runs.end() ? std::min((r + 1)->y0, y1) : y1;
            const double area = across * (to - std::max(r->y0, y0));
            const auto at = std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a.first == r->top; });
            if (at != areas.end())
                at->second += area;
            else
                areas.emplace_back(r->top, area);
        }
    }
    std::sort(areas.begin(), areas.end());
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
