#include "gridareas.h"

#include <algorithm>
#include <memory>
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

// The class of every cell for the shared comparator, one number a cell in the grid's
// order: lower than the level, higher, or one number for each capacity and stack at
// the level. Two cells are in one area's class exactly when their numbers are equal.
// A capacity that equals nothing (not a number) gets a class of its own at every cell,
// as no cell is the same as it.
class LevelClasses {
public:
    static constexpr std::uint32_t kLower = 0;
    static constexpr std::uint32_t kHigher = 1;
    // In an area already: the cell of an area's first row in a column it joins tells
    // how many rows it takes there, the others 1, so the seeds are sought past it.
    static constexpr std::uint32_t kTaken = std::uint32_t{1} << 31;

    explicit LevelClasses(std::int32_t level) : m_level(level) {}

    void classify(const GridCell* cells, std::size_t count)
    {
        m_classes = std::make_unique_for_overwrite<std::uint32_t[]>(count);
        for (std::size_t i = 0; i < count; ++i)
            m_classes[i] = classOf(cells[i]);
    }
    std::uint32_t* data() { return m_classes.get(); }
    std::uint32_t classOf(const GridCell& c)
    {
        return c.top < m_level ? kLower : c.top > m_level ? kHigher : levelClass(c);
    }

private:
    std::uint32_t levelClass(const GridCell& c)
    {
        if (m_last < m_seen.size() && m_seen[m_last].capacity == c.capacity && m_seen[m_last].stack == c.stack)
            return static_cast<std::uint32_t>(m_last) + 2;
        for (m_last = 0; m_last < m_seen.size(); ++m_last) {
            if (m_seen[m_last].capacity == c.capacity && m_seen[m_last].stack == c.stack)
                return static_cast<std::uint32_t>(m_last) + 2;
        }
        m_seen.push_back({c.capacity, c.stack});
        return static_cast<std::uint32_t>(m_last) + 2;
    }

    struct Seen {
        double capacity;
        TypeStackPool::StackId stack;
    };
    std::int32_t m_level;
    std::unique_ptr<std::uint32_t[]> m_classes;
    std::vector<Seen> m_seen;
    std::size_t m_last = 0;
};

// The search of collectAreasWith for the shared comparator, on the classes of the
// cells from column `first` on (every seed is accepted; the cells' marks are not
// used). The areas seeded before that column come from `earlier`, see
// collectGridAreasAfter; without it `first` is 0.
class SharedAreaSearch {
public:
    SharedAreaSearch(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX, int first)
        : m_grid(grid), m_areas(areas), m_level(level), m_classes(level), m_xs(grid.columnLines()),
          m_ys(grid.rowLines()), m_rows(grid.rowCount()),
          m_columns(static_cast<int>(std::lower_bound(m_xs.begin(), m_xs.end() - 1, upToX) - m_xs.begin())),
          m_first(std::min(first, m_columns))
    {
        if (m_rows > 0 && m_columns > m_first) {
            m_classes.classify(&grid.cell(m_first, 0),
                               static_cast<std::size_t>(m_columns - m_first) * static_cast<std::size_t>(m_rows));
        }
        m_keys = m_classes.data();
    }

    // The area seeded at the earlier area's corner: as it was where it ends before the
    // first column sought, else grown on from there.
    void takeEarlier(const DGWLSFakeRectangle& earlier)
    {
        const int column = lineIndex(m_xs, earlier.x);
        const int row = lineIndex(m_ys, earlier.y);
        const GridElement seed = m_grid.element(column, row);
        int right = m_first;
        if (earlier.x + earlier.length() < line(m_xs, m_first)) {
            right = lineIndex(m_xs, earlier.x + earlier.length());
        } else {
            const int end = lineIndex(m_ys, earlier.y + earlier.width());
            right = growRight(m_first, row, end, m_classes.classOf(*seed.cell));
        }
        addArea(seed, right, lineIndex(m_ys, earlier.y + earlier.width()));
    }

    // Seeds from the first column sought on.
    void seekTheRest()
    {
        if (m_rows <= 0 || m_columns <= m_first)
            return;
        const std::size_t count = static_cast<std::size_t>(m_columns - m_first) * static_cast<std::size_t>(m_rows);
        std::size_t next = 0; // where the next seed is sought
        for (;;) {
            while (next < count && m_keys[next] >= LevelClasses::kTaken)
                next += m_keys[next] - LevelClasses::kTaken;
            if (next == count)
                return;
            const int column = m_first + static_cast<int>(next / static_cast<std::size_t>(m_rows));
            const int row = static_cast<int>(next % static_cast<std::size_t>(m_rows));
            const std::uint32_t key = m_keys[next];
            std::uint32_t* const base = m_keys + (next - static_cast<std::size_t>(row));
            int end = row + 1;
            for (; end < m_rows && base[end] == key; ++end)
                base[end] = LevelClasses::kTaken + 1;
            addArea(m_grid.element(column, row), growRight(column + 1, row, end, key), end);
            next += static_cast<std::size_t>(end - row);
        }
    }

    int first() const { return m_first; }
    std::int32_t firstX() const { return line(m_xs, m_first); }

private:
    static std::int32_t line(const std::vector<std::int32_t>& lines, int index)
    {
        return lines[static_cast<std::size_t>(index)];
    }
    // Lines are only ever added: an earlier area's edges are lines still.
    static int lineIndex(const std::vector<std::int32_t>& lines, std::int32_t v)
    {
        return static_cast<int>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
    }

    // The column after the last that rows [row, end) of the class join from `right` on;
    // takes the cells of the columns they join.
    int growRight(int right, int row, int end, std::uint32_t key)
    {
        for (; right < m_columns; ++right) {
            // Taken as they are checked, and given back when one does not join.
            std::uint32_t* const beside = m_keys + static_cast<std::ptrdiff_t>(right - m_first) * m_rows;
            int r = row;
            for (; r < end && beside[r] == key; ++r)
                beside[r] = LevelClasses::kTaken + 1;
            if (r == end) {
                beside[row] = LevelClasses::kTaken + static_cast<std::uint32_t>(end - row);
                continue;
            }
            for (int q = row; q < r; ++q)
                beside[q] = key;
            break;
        }
        return right;
    }

    void addArea(const GridElement& seed, int right, int end)
    {
        const std::int32_t x = line(m_xs, seed.column);
        const std::int32_t y = line(m_ys, seed.row);
        m_areas.emplace_back(line(m_xs, right) - x, line(m_ys, end) - y, seed, x, y, m_level);
    }

    DynamicGrid& m_grid;
    GridAreaList& m_areas;
    std::int32_t m_level;
    LevelClasses m_classes;
    const std::vector<std::int32_t>& m_xs;
    const std::vector<std::int32_t>& m_ys;
    int m_rows;
    int m_columns; // those that start before upToX
    int m_first;
    std::uint32_t* m_keys = nullptr; // the classes from column m_first on
};

} // namespace

void collectGridAreas(DynamicGrid& grid, GridAreaList& areas, CompareGridElements& comparator, std::int32_t level,
                      std::int32_t upToX)
{
    if (dynamic_cast<CompareAllAreas*>(&comparator)) {
        SharedAreaSearch(grid, areas, level, upToX, 0).seekTheRest();
        return;
    }
    collectAreasWith(grid, areas, comparator, level, upToX);
}

void collectGridAreasAfter(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                           const GridAreaList& earlier, std::int32_t keptBefore)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::int32_t before = std::min(keptBefore, upToX);
    const int first = static_cast<int>(std::lower_bound(xs.begin(), xs.end() - 1, before) - xs.begin());
    SharedAreaSearch search(grid, areas, level, upToX, first);
    // The earlier areas come column by column: those seeded before the first column
    // sought lead the list.
    for (const DGWLSFakeRectangle& area : earlier) {
        if (area.x >= search.firstX())
            break;
        search.takeEarlier(area);
    }
    search.seekTheRest();
}

namespace {

int lineAt(const std::vector<std::int32_t>& lines, std::int32_t v)
{
    return static_cast<int>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
}

// What an area hands on to the columns after its last: its rows and its class.
struct ReachingArea {
    std::int32_t y, width;
    int kind; // lower, level or higher
    double capacity;
    TypeStackPool::StackId stack;
    friend bool operator==(const ReachingArea&, const ReachingArea&) = default;
};

ReachingArea reachingOf(const DGWLSFakeRectangle& a, std::int32_t level)
{
    const int kind = a.height() < level ? 0 : a.height() > level ? 2 : 1;
    return {a.y, a.width(), kind, kind == 1 ? a.seedCapacity() : 0.0, kind == 1 ? a.seedStack() : 0};
}

// Rows ascending; areas that cross one column never share a row.
void sortByRow(std::vector<ReachingArea>& areas)
{
    std::sort(areas.begin(), areas.end(), [](const ReachingArea& a, const ReachingArea& b) { return a.y < b.y; });
}

} // namespace

namespace {

// Whether the areas of `head`, sought up to the line `at`, that reach it are the earlier
// areas that cover the column before it, rows and class alike; then `areas` gets them
// carried on as the earlier ones go on, followed by the earlier areas from there.
bool settleAt(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t at, std::int32_t end,
              std::int32_t upToX, GridAreaList& head, const GridAreaList& earlier)
{
    std::vector<ReachingArea> now;
    for (const DGWLSFakeRectangle& a : head) {
        if (a.x + a.length() == at)
            now.push_back(reachingOf(a, level));
    }
    std::vector<ReachingArea> before;
    std::vector<std::pair<std::int32_t, std::int32_t>> endsByRow;
    for (const DGWLSFakeRectangle& a : earlier) {
        if (a.x >= at)
            break;
        if (a.x + a.length() >= at) {
            before.push_back(reachingOf(a, level));
            endsByRow.emplace_back(a.y, a.x + a.length());
        }
    }
    sortByRow(now);
    sortByRow(before);
    // A class that equals nothing (a capacity not a number) never matches.
    if (now != before)
        return false;
    std::sort(endsByRow.begin(), endsByRow.end());
    areas = std::move(head);
    for (DGWLSFakeRectangle& a : areas) {
        if (a.x + a.length() != at)
            continue;
        const auto reach = std::lower_bound(endsByRow.begin(), endsByRow.end(), std::make_pair(a.y, a.x));
        a.reshape(a.x, a.y, std::min(reach->second, end) - a.x, a.width());
    }
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    for (const DGWLSFakeRectangle& a : earlier) {
        if (a.x < at)
            continue;
        if (a.x >= upToX)
            break;
        const GridElement seed = grid.element(lineAt(xs, a.x), lineAt(ys, a.y));
        areas.emplace_back(std::min(a.x + a.length(), end) - a.x, a.width(), seed, a.x, a.y, level);
    }
    return true;
}

} // namespace

// The search goes on from line to line, each time from where the last stopped, at
// growing distances: one that settles nowhere costs about what a whole one does.
constexpr int kWorthSettling = 32; // columns left past the changes
void collectGridAreasAfterChanges(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                                  const GridAreaList& earlier, std::int32_t keptBefore, std::int32_t changedTo,
                                  std::int32_t earlierUpTo)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    // The line that ends the areas sought up to upToX.
    const int endColumn = static_cast<int>(std::lower_bound(xs.begin(), xs.end() - 1, upToX) - xs.begin());
    const int first = lineAt(xs, keptBefore);
    int settled = lineAt(xs, std::max(changedTo, keptBefore));
    // Where little is left past the changes a look costs more than it may save.
    if (upToX > earlierUpTo || endColumn - settled < std::max(kWorthSettling, settled - first)) {
        collectGridAreasAfter(grid, areas, level, upToX, earlier, keptBefore);
        return;
    }
    const std::int32_t end = xs[static_cast<std::size_t>(endColumn)];
    GridAreaList sought; // up to `from`, once a look did not settle
    bool looked = false;
    std::int32_t from = keptBefore;
    for (int span = std::max(1, settled - first); settled < endColumn; settled += span, span *= 2) {
        const std::int32_t at = xs[static_cast<std::size_t>(settled)];
        GridAreaList head;
        collectGridAreasAfter(grid, head, level, at, looked ? sought : earlier, from);
        if (settleAt(grid, areas, level, at, end, upToX, head, earlier))
            return;
        sought = std::move(head);
        from = at;
        looked = true;
    }
    collectGridAreasAfter(grid, areas, level, upToX, looked ? sought : earlier, from);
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
