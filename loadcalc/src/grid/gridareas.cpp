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

namespace {

// The area search over one comparator class: with the shared CompareAllAreas the
// tests are called directly, for every cell of every fresh look at a level. A
// column's cells are read through its GridColumn, and a run of rows or columns
// measures the distance between its outer lines.
template <class Comparator>
void collectAreasWith(DynamicGrid& grid, GridAreaList& areas, Comparator& comparator, std::int32_t level,
                      std::int32_t upToX)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::vector<std::int32_t>& ys = grid.rowLines();
    const int rows = grid.rowCount();
    // The columns that start before upToX.
    const int columns = static_cast<int>(std::lower_bound(xs.begin(), xs.end() - 1, upToX) - xs.begin());
    for (int column = 0; column < columns; ++column) {
        const GridColumn cells = grid.column(column);
        for (int row = 0; row < rows; ++row)
            cells.mark(row) = 0;
    }
    int column = 0;
    int row = 0;
    for (;;) {
        // The next unmarked cell from the resume point, down the column and on through
        // the columns after it.
        GridCell* seedCell = nullptr;
        for (; column < columns; ++column, row = 0) {
            const GridColumn cells = grid.column(column);
            for (; row < rows; ++row) {
                if (!cells.mark(row) && comparator.start(GridElement{column, row, &cells.cell(row)}, level)) {
                    seedCell = &cells.cell(row);
                    break;
                }
            }
            if (seedCell)
                break;
        }
        if (!seedCell)
            return;
        const GridElement seed{column, row, seedCell};

        const GridColumn cells = grid.column(column);
        int end = row + 1;
        for (; end < rows && !cells.mark(end) && comparator.accepts(GridElement{column, end, &cells.cell(end)}); ++end)
            cells.mark(end) = 1;

        int right = column + 1;
        for (; right < columns; ++right) {
            const GridColumn next = grid.column(right);
            bool joins = true;
            for (int r = row; r < end && joins; ++r)
                joins = !next.mark(r) && comparator.accepts(GridElement{right, r, &next.cell(r)});
            if (!joins)
                break;
            for (int r = row; r < end; ++r)
                next.mark(r) = 1;
        }
        const auto at = [](const std::vector<std::int32_t>& lines, int index) {
            return lines[static_cast<std::size_t>(index)];
        };
        areas.emplace_back(at(xs, right) - at(xs, column), at(ys, end) - at(ys, row), seed, at(xs, column), at(ys, row),
                           level);
        row = end;
    }
}

// The search of collectAreasWith for the shared comparator, column by column over the
// grid's runs of equal cells from column `first` on (every seed is accepted; the cells'
// marks are not used). An area goes on into the next column where its rows lie in one
// run of its class there: the cells it would take there are never taken, as the areas
// that reach a column cover rows of the one before that no other area does. The
// areas seeded before that column come from `earlier`, see collectGridAreasAfter;
// without it `first` is 0.
class RunAreaSearch {
public:
    RunAreaSearch(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX, int first)
        : m_grid(grid), m_areas(areas), m_level(level), m_xs(grid.columnLines()), m_ys(grid.rowLines()),
          m_columns(static_cast<int>(std::lower_bound(m_xs.begin(), m_xs.end() - 1, upToX) - m_xs.begin())),
          m_first(std::min(first, m_columns))
    {
    }

    // The area seeded at the earlier area's corner: as it was where it ends before the
    // first column sought, else grown on from there.
    void takeEarlier(const DGWLSFakeRectangle& earlier)
    {
        const GridElement seed = seedOf(earlier);
        if (earlier.x + earlier.length() < line(m_xs, m_first)) {
            m_areas.emplace_back(earlier.length(), earlier.width(), seed, earlier.x, earlier.y, m_level);
            return;
        }
        m_areas.emplace_back(0, earlier.width(), seed, earlier.x, earlier.y, m_level);
        const GridCell& c = *seed.cell;
        m_reaching.push_back({earlier.y, earlier.y + earlier.width(), classOf(c.top, c.capacity, c.stack),
                              m_areas.size() - 1});
    }

    // Seeds from the first column sought on. With `earlier`, the areas an earlier search
    // up to an x of at least upToX found on a grid whose cells outside `changed` (from the
    // first column sought on) were what this grid's are now (lines added since aside):
    // past a change, at the first column after which the areas reaching on are the
    // earlier ones, rows and class alike, the sweep leaves off, as they then decide all
    // up to the next change. The earlier areas from there to it stand, and the sweep
    // takes up again at the change with the earlier areas that reach it; past the last
    // change they stand up to the end.
    void seekTheRest(const GridAreaList* earlier = nullptr, std::span<const XSpan> changed = {})
    {
        // The earlier areas come column by column; the sweep takes them by rows.
        std::sort(m_reaching.begin(), m_reaching.end(),
                  [](const Reaching& a, const Reaching& b) { return a.y0 < b.y0; });
        if (earlier)
            changedColumns(changed);
        bool looked = false; // whether the areas were held against the earlier ones since the last change
        bool whole = true;
        for (int column = m_first; column < m_columns; ++column) {
            // Past the changes a column where no area ends leaves the areas reaching on
            // as they were, and the earlier ones as well, as the cells are theirs.
            bool ended = true;
            if (whole)
                sweepWhole(column);
            else
                ended = sweepChanges(column);
            whole = false;
            if (!earlier || column + 1 >= m_columns)
                continue;
            const int next = nextChangedFrom(column + 1);
            if (next == column + 1) {
                looked = false;
                continue;
            }
            if (looked && !ended)
                continue;
            looked = true;
            if (!settlesAt(column, *earlier, next))
                continue;
            if (next >= m_columns)
                return;
            column = next - 1;
            whole = true;
            looked = false;
        }
        for (const Reaching& a : m_reaching)
            end(a, m_columns);
    }

    std::int32_t firstX() const { return line(m_xs, m_first); }

private:
    // An area's class: lower than the level, higher, or at it with one capacity and
    // stack. A capacity that equals nothing is a class that no other run is.
    // Trivial types, so the lists of them are copied as blocks.
    struct Kind {
        int side; // -1 lower, 0 at the level, 1 higher
        double capacity;
        TypeStackPool::StackId stack;
        bool operator==(const Kind& o) const
        {
            return side == o.side && (side != 0 || (capacity == o.capacity && stack == o.stack));
        }
    };
    struct ClassRun {
        std::int32_t y0;
        Kind kind;
    };
    struct Reaching {
        std::int32_t y0, y1;
        Kind kind;
        std::size_t area; // in m_areas
    };
    struct ColumnRun {
        int from, to;
    };

    Kind classOf(std::int32_t top, double capacity, TypeStackPool::StackId stack) const
    {
        if (top < m_level)
            return {-1, 0.0, TypeStackPool::kEmptyStack};
        if (top > m_level)
            return {1, 0.0, TypeStackPool::kEmptyStack};
        return {0, capacity, stack};
    }

    // The column's runs of one class each: neighbouring runs of equal cells on one side
    // of the level are one.
    void classesOf(int column)
    {
        m_runs.clear();
        for (const CellRun& r : m_grid.columnRuns(column)) {
            const Kind kind = classOf(r.top, r.capacity, r.stack);
            if (m_runs.empty() || !(m_runs.back().kind == kind))
                m_runs.push_back({r.y0, kind});
        }
    }

    // The column read whole: the areas reaching it that go on, the others ended before
    // it, and seeds down the column in the rows the areas going on leave.
    void sweepWhole(int column)
    {
        const std::int32_t width = m_grid.width();
        classesOf(column);
        const auto runEnd = [&](std::size_t k) { return k + 1 < m_runs.size() ? m_runs[k + 1].y0 : width; };
        m_next.clear();
        std::size_t k = 0;
        for (const Reaching& a : m_reaching) {
            while (runEnd(k) <= a.y0)
                ++k;
            if (runEnd(k) >= a.y1 && m_runs[k].kind == a.kind)
                m_next.push_back(a);
            else
                end(a, column);
        }
        m_reaching.swap(m_next);
        m_next.clear();
        std::int32_t y = 0;
        for (const Reaching& a : m_reaching) {
            seed(column, y, a.y0);
            m_next.push_back(a);
            y = a.y1;
        }
        seed(column, y, width);
        m_reaching.swap(m_next);
    }

    // The column read where it is not the column before it: elsewhere every area
    // reaching it has the cells it had there, and goes on. Whether an area ended.
    bool sweepChanges(int column)
    {
        const std::vector<RowSpan>& changes = m_grid.columnChanges(column);
        if (changes.empty())
            return false;
        bool ended = false;
        const CellRuns& runs = m_grid.columnRuns(column);
        m_next.clear();
        std::size_t i = 0;
        const std::size_t n = m_reaching.size();
        // Rows left by areas that ended, not yet seeded: [gapFrom, gapTo).
        std::int32_t gapFrom = 0, gapTo = 0;
        const auto flush = [&] {
            if (gapFrom < gapTo)
                seed(column, gapFrom, gapTo);
            gapFrom = gapTo = 0;
        };
        for (const RowSpan& change : changes) {
            // The areas before the change go on as they are.
            const auto untouched = std::partition_point(m_reaching.begin() + static_cast<std::ptrdiff_t>(i),
                                                        m_reaching.end(),
                                                        [&](const Reaching& a) { return a.y1 <= change.y0; });
            const auto j = static_cast<std::size_t>(untouched - m_reaching.begin());
            if (j > i) {
                flush();
                m_next.insert(m_next.end(), m_reaching.begin() + static_cast<std::ptrdiff_t>(i), untouched);
                i = j;
            }
            for (; i < n && m_reaching[i].y0 < change.y1; ++i) {
                const Reaching& a = m_reaching[i];
                if (goesOn(runs, a)) {
                    flush();
                    m_next.push_back(a);
                    continue;
                }
                end(a, column);
                ended = true;
                if (gapFrom < gapTo && gapTo == a.y0) {
                    gapTo = a.y1;
                } else {
                    flush();
                    gapFrom = a.y0;
                    gapTo = a.y1;
                }
            }
        }
        flush();
        if (!ended)
            return false;
        m_next.insert(m_next.end(), m_reaching.begin() + static_cast<std::ptrdiff_t>(i), m_reaching.end());
        m_reaching.swap(m_next);
        return true;
    }

    // Whether every run of the column in the area's rows is of its class.
    bool goesOn(const CellRuns& runs, const Reaching& a) const
    {
        auto r = std::upper_bound(runs.begin(), runs.end(), a.y0,
                                  [](std::int32_t v, const CellRun& run) { return v < run.y0; }) - 1;
        for (; r != runs.end() && r->y0 < a.y1; ++r) {
            if (!(classOf(r->top, r->capacity, r->stack) == a.kind))
                return false;
        }
        return true;
    }

    // Seeds rows [y, to) of the column, each area down as far as its class goes there,
    // onto m_next.
    void seed(int column, std::int32_t y, std::int32_t to)
    {
        if (y >= to)
            return;
        const CellRuns& runs = m_grid.columnRuns(column);
        auto r = std::upper_bound(runs.begin(), runs.end(), y,
                                  [](std::int32_t v, const CellRun& run) { return v < run.y0; }) - 1;
        while (y < to) {
            const Kind kind = classOf(r->top, r->capacity, r->stack);
            ++r;
            while (r != runs.end() && r->y0 < to && classOf(r->top, r->capacity, r->stack) == kind)
                ++r;
            const std::int32_t y1 = r != runs.end() ? std::min(r->y0, to) : to;
            const GridElement seed = m_grid.element(column, lineIndex(m_ys, y));
            m_areas.emplace_back(0, y1 - y, seed, line(m_xs, column), y, m_level);
            m_next.push_back({y, y1, kind, m_areas.size() - 1});
            y = y1;
        }
    }

    void end(const Reaching& a, int column)
    {
        DGWLSFakeRectangle& area = m_areas[a.area];
        area.reshape(area.x, area.y, line(m_xs, column) - area.x, area.width());
    }

    // The changed spans as runs of columns [from, to), in order and apart; a column that
    // holds any x of a span is changed.
    void changedColumns(std::span<const XSpan> changed)
    {
        m_changed.clear();
        for (const XSpan& span : changed) {
            if (span.x0 >= span.x1)
                continue;
            const int from = static_cast<int>(std::upper_bound(m_xs.begin(), m_xs.end(), span.x0) - m_xs.begin()) - 1;
            const int to = lineIndex(m_xs, span.x1);
            m_changed.push_back({std::max(from, 0), to});
        }
        std::sort(m_changed.begin(), m_changed.end(),
                  [](const ColumnRun& a, const ColumnRun& b) { return a.from < b.from; });
        std::size_t kept = 0;
        for (const ColumnRun& run : m_changed) {
            if (kept > 0 && run.from <= m_changed[kept - 1].to)
                m_changed[kept - 1].to = std::max(m_changed[kept - 1].to, run.to);
            else
                m_changed[kept++] = run;
        }
        m_changed.resize(kept);
        m_changedAt = 0;
    }

    // The first changed column from `column` on; the column count when none is. Asked
    // for columns in ascending order.
    int nextChangedFrom(int column)
    {
        while (m_changedAt < m_changed.size() && m_changed[m_changedAt].to <= column)
            ++m_changedAt;
        if (m_changedAt == m_changed.size())
            return m_columns;
        return std::min(std::max(m_changed[m_changedAt].from, column), m_columns);
    }

    // Whether the areas reaching on from the column are the earlier areas that cover it;
    // then the areas up to column `resume` (the column count: to the end) are finished
    // from the earlier ones, and those that reach it reach on. The earlier areas that
    // cover a column are kept from one column to the next.
    bool settlesAt(int column, const GridAreaList& earlier, int resume)
    {
        coveringAt(column, earlier);
        if (m_covering.size() != m_reaching.size())
            return false;
        sortCovering();
        for (std::size_t i = 0; i < m_reaching.size(); ++i) {
            const DGWLSFakeRectangle& a = *m_covering[i];
            const Reaching& r = m_reaching[i];
            // A class that equals nothing (a capacity not a number) never matches.
            if (a.y != r.y0 || a.y + a.width() != r.y1 || !(classOf(a.height(), a.seedCapacity(), a.seedStack()) == r.kind))
                return false;
        }
        if (resume >= m_columns) {
            finishFromEarlier(earlier);
            return true;
        }
        resumeFromEarlier(earlier, line(m_xs, resume));
        return true;
    }

    // The earlier areas that cover the column: those of the column before that reach on,
    // then those seeded since, which are put in order by rows only when the areas are
    // held against them (see sortCovering).
    void coveringAt(int column, const GridAreaList& earlier)
    {
        const std::int32_t x = line(m_xs, column);
        const std::int32_t next = line(m_xs, column + 1);
        const auto gone = [&](const DGWLSFakeRectangle* a) { return a->x + a->length() < next; };
        const auto sorted = m_covering.begin() + static_cast<std::ptrdiff_t>(m_coveringSorted);
        const auto sortedEnd = std::remove_if(m_covering.begin(), sorted, gone);
        const auto restEnd = std::remove_if(sorted, m_covering.end(), gone);
        m_coveringSorted = static_cast<std::size_t>(sortedEnd - m_covering.begin());
        m_covering.erase(std::move(sorted, restEnd, sortedEnd), m_covering.end());
        for (; m_earlierAt < earlier.size() && earlier[m_earlierAt].x <= x; ++m_earlierAt) {
            const DGWLSFakeRectangle& a = earlier[m_earlierAt];
            if (a.x + a.length() >= next)
                m_covering.push_back(&a);
        }
    }

    // Those added since the last sort may come from several columns.
    void sortCovering()
    {
        if (m_coveringSorted == m_covering.size())
            return;
        const auto byRow = [](const DGWLSFakeRectangle* a, const DGWLSFakeRectangle* b) { return a->y < b->y; };
        const auto added = m_covering.begin() + static_cast<std::ptrdiff_t>(m_coveringSorted);
        std::sort(added, m_covering.end(), byRow);
        m_merged.resize(m_covering.size());
        std::merge(m_covering.begin(), added, added, m_covering.end(), m_merged.begin(), byRow);
        m_covering.swap(m_merged);
        m_coveringSorted = m_covering.size();
    }

    void finishFromEarlier(const GridAreaList& earlier)
    {
        const std::int32_t last = line(m_xs, m_columns);
        for (std::size_t i = 0; i < m_reaching.size(); ++i) {
            DGWLSFakeRectangle& area = m_areas[m_reaching[i].area];
            area.reshape(area.x, area.y, std::min(m_covering[i]->x + m_covering[i]->length(), last) - area.x,
                         area.width());
        }
        for (std::size_t i = m_earlierAt; i < earlier.size() && earlier[i].x < last; ++i) {
            const DGWLSFakeRectangle& a = earlier[i];
            const GridElement seed = seedOf(a);
            m_areas.emplace_back(std::min(a.x + a.length(), last) - a.x, a.width(), seed, a.x, a.y, m_level);
        }
    }

    // The areas as the earlier ones up to the x; those that reach it (ending there or
    // past it) reach on, as the column there is sought again, with the earlier areas that
    // cover the column before it.
    void resumeFromEarlier(const GridAreaList& earlier, std::int32_t upTo)
    {
        m_next.clear();
        m_stillCovering.clear();
        for (std::size_t i = 0; i < m_reaching.size(); ++i) {
            const DGWLSFakeRectangle& a = *m_covering[i];
            if (a.x + a.length() >= upTo) {
                m_next.push_back(m_reaching[i]);
                m_stillCovering.push_back(&a);
                continue;
            }
            DGWLSFakeRectangle& area = m_areas[m_reaching[i].area];
            area.reshape(area.x, area.y, a.x + a.length() - area.x, area.width());
        }
        for (; m_earlierAt < earlier.size() && earlier[m_earlierAt].x < upTo; ++m_earlierAt) {
            const DGWLSFakeRectangle& a = earlier[m_earlierAt];
            const GridElement seed = seedOf(a);
            if (a.x + a.length() < upTo) {
                m_areas.emplace_back(a.length(), a.width(), seed, a.x, a.y, m_level);
                continue;
            }
            m_areas.emplace_back(0, a.width(), seed, a.x, a.y, m_level);
            m_next.push_back({a.y, a.y + a.width(), classOf(a.height(), a.seedCapacity(), a.seedStack()),
                              m_areas.size() - 1});
            m_stillCovering.push_back(&a);
        }
        std::sort(m_next.begin(), m_next.end(), [](const Reaching& a, const Reaching& b) { return a.y0 < b.y0; });
        m_reaching.swap(m_next);
        m_covering.swap(m_stillCovering);
        m_coveringSorted = 0;
        sortCovering();
    }

    // The cell at an earlier area's corner now. Lines are only ever added, so where the
    // line at its seed's row is still its edge, that is the row. The earlier areas are
    // taken column by column, so their columns are found walking on along the lines.
    GridElement seedOf(const DGWLSFakeRectangle& earlier)
    {
        const GridElement& was = earlier.seed();
        if (m_seedOfColumn >= m_xs.size() || m_xs[m_seedOfColumn] > earlier.x)
            m_seedOfColumn = static_cast<std::size_t>(lineIndex(m_xs, earlier.x));
        while (m_xs[m_seedOfColumn] < earlier.x)
            ++m_seedOfColumn;
        const int row = was.row >= 0 && static_cast<std::size_t>(was.row) < m_ys.size() &&
                m_ys[static_cast<std::size_t>(was.row)] == earlier.y
            ? was.row
            : lineIndex(m_ys, earlier.y);
        return m_grid.element(static_cast<int>(m_seedOfColumn), row);
    }

    static std::int32_t line(const std::vector<std::int32_t>& lines, int index)
    {
        return lines[static_cast<std::size_t>(index)];
    }
    // Lines are only ever added: an earlier area's edges are lines still.
    static int lineIndex(const std::vector<std::int32_t>& lines, std::int32_t v)
    {
        return static_cast<int>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
    }

    DynamicGrid& m_grid;
    GridAreaList& m_areas;
    std::int32_t m_level;
    const std::vector<std::int32_t>& m_xs;
    const std::vector<std::int32_t>& m_ys;
    int m_columns; // those that start before upToX
    int m_first;
    std::vector<ClassRun> m_runs; // of the column swept
    std::size_t m_seedOfColumn = 0; // the line of the last earlier area's corner, see seedOf
    std::vector<Reaching> m_reaching, m_next; // by rows
    // While settling: the earlier areas that cover the column (see coveringAt), and the
    // first earlier area seeded after it.
    std::vector<const DGWLSFakeRectangle*> m_covering, m_stillCovering, m_merged;
    std::size_t m_coveringSorted = 0; // how many lead m_covering in order by rows
    std::size_t m_earlierAt = 0;
    std::vector<ColumnRun> m_changed; // the changed columns, see changedColumns
    std::size_t m_changedAt = 0; // the first run not before the column asked for
};

} // namespace

void collectGridAreas(DynamicGrid& grid, GridAreaList& areas, CompareGridElements& comparator, std::int32_t level,
                      std::int32_t upToX)
{
    if (dynamic_cast<CompareAllAreas*>(&comparator)) {
        RunAreaSearch(grid, areas, level, upToX, 0).seekTheRest();
        return;
    }
    collectAreasWith(grid, areas, comparator, level, upToX);
}

namespace {

// The search from the first column not before keptBefore, the earlier areas seeded
// before it taken as they are or grown on; settling with `settleWith` past the changes.
void searchAfter(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                 const GridAreaList& earlier, std::int32_t keptBefore, const GridAreaList* settleWith,
                 std::span<const XSpan> changed)
{
    const std::vector<std::int32_t>& xs = grid.columnLines();
    const std::int32_t before = std::min(keptBefore, upToX);
    const int first = static_cast<int>(std::lower_bound(xs.begin(), xs.end() - 1, before) - xs.begin());
    RunAreaSearch search(grid, areas, level, upToX, first);
    // The earlier areas come column by column: those seeded before the first column
    // sought lead the list.
    for (const DGWLSFakeRectangle& area : earlier) {
        if (area.x >= search.firstX())
            break;
        search.takeEarlier(area);
    }
    search.seekTheRest(settleWith, changed);
}

} // namespace

void collectGridAreasAfter(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                           const GridAreaList& earlier, std::int32_t keptBefore)
{
    searchAfter(grid, areas, level, upToX, earlier, keptBefore, nullptr, {});
}

// Past the x the earlier search went up to, the earlier areas tell nothing: the search
// treats that stretch as changed.
void collectGridAreasAfterChanges(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                                  const GridAreaList& earlier, std::int32_t keptBefore,
                                  std::span<const XSpan> changed, std::int32_t earlierUpTo)
{
    if (upToX <= earlierUpTo) {
        searchAfter(grid, areas, level, upToX, earlier, keptBefore, &earlier, changed);
        return;
    }
    std::vector<XSpan> beyond;
    beyond.reserve(changed.size() + 1);
    beyond.assign(changed.begin(), changed.end());
    beyond.push_back({earlierUpTo, upToX});
    searchAfter(grid, areas, level, upToX, earlier, keptBefore, &earlier, beyond);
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
