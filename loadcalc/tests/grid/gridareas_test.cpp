/*
 * Checks how a floor grid is cut, for a given level, into rectangular areas of cells that belong
 * together. Small floors are compared with expected areas worked out by hand; random floors are
 * checked by property or by comparing two searches that must agree. Boxes enter a DynamicGrid
 * through addPlaced, a collect function fills a GridAreaList, and the helpers flatten that list
 * into plain values that can be compared and printed. Order counts in those comparisons, so a
 * search that finds the right areas in another sequence fails too. The areas refer to their seed
 * cells in the grid, so the grid has to stay alive and unchanged while a list is being read.
 */
#include "grid/gridareas.h"

#include "gridtesttypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <vector>

using namespace VLoader;

namespace {

// Two distinct type tokens, enough to give boxes of equal top and capacity different stacks.
const WhatTypeA* const T = typeToken(0);
const WhatTypeA* const U = typeToken(1);

// A copy of an area's numbers that no longer depends on the grid. The memberwise equality lets
// whole vectors be compared, and the stream operator makes a failed comparison readable.
struct Area {
    std::int32_t x, y, length, width, height;
    friend bool operator==(const Area&, const Area&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Area& a)
    {
        return os << "(" << a.x << ", " << a.y << ") " << a.length << " x " << a.width << " h " << a.height;
    }
};

std::vector<Area> areasAt(DynamicGrid& grid, std::int32_t level)
{
    grid.hasCellsAtLevel(level);
    GridAreaList list;
    CompareAllAreas comparator;
    collectGridAreas(grid, list, comparator, level);
    std::vector<Area> areas;
    for (const DGWLSFakeRectangle& r : list)
        areas.push_back({r.x, r.y, r.length(), r.width(), r.height()});
    return areas;
}

TEST(GridAreas, EmptyFloorIsOneAreaAtHeightZero)
{
    DynamicGrid grid(100, 50);

    EXPECT_EQ(areasAt(grid, 0), (std::vector<Area>{{0, 0, 100, 50, 0}}));
}

// An area starts at the first cell not yet taken, going down a column before moving to the next.
// With one 40 x 20 box at the corner, the seed at (0, 0) stops at y 20 and x 40. The seed at (0,
// 20) runs down to 50 and then right to 100, which also takes the cell at (40, 20). That leaves
// (40, 0) with a width of only 20.
TEST(GridAreas, AreasAreFoundColumnByColumnEachGrownDownThenRight)
{
    struct Row {
        const char* name;
        std::vector<GridPlacement> placed;
        std::int32_t level;
        std::vector<Area> expected;
    };
    // In the last row the third box lands on the first, so its top is 30 + 10 = 40. At level 35
    // that strip and the second box are both higher, and they join into 100 x 20 although their
    // capacities and stacks differ. The part of the first box left open at 30 is lower and stays
    // apart.
    const Row rows[] = {
        {"one box seen from the floor",
         {placement(0, 0, 40, 20, 30, 1200, T)},
         0,
         {{0, 0, 40, 20, 30}, {0, 20, 100, 30, 0}, {40, 0, 60, 20, 0}}},
        {"one box seen from its top",
         {placement(0, 0, 40, 20, 30, 1200, T)},
         30,
         {{0, 0, 40, 20, 30}, {0, 20, 100, 30, 0}, {40, 0, 60, 20, 0}}},
        {"two equal boxes side by side form one area",
         {placement(0, 0, 40, 20, 30, 1200, T), placement(40, 0, 40, 20, 30, 1200, T)},
         30,
         {{0, 0, 80, 20, 30}, {0, 20, 100, 30, 0}, {80, 0, 20, 20, 0}}},
        {"same tops with different capacities stay apart",
         {placement(0, 0, 40, 20, 30, 1200, T), placement(40, 0, 40, 20, 30, 2400, T)},
         30,
         {{0, 0, 40, 20, 30}, {0, 20, 100, 30, 0}, {40, 0, 40, 20, 30}, {80, 0, 20, 20, 0}}},
        {"same tops with different stacks stay apart",
         {placement(0, 0, 40, 20, 30, 1200, T), placement(40, 0, 40, 20, 30, 1200, U)},
         30,
         {{0, 0, 40, 20, 30}, {0, 20, 100, 30, 0}, {40, 0, 40, 20, 30}, {80, 0, 20, 20, 0}}},
        {"a box in the middle splits the floor around it",
         {placement(40, 20, 20, 10, 30, 100, T)},
         0,
         {{0, 0, 40, 50, 0}, {40, 0, 60, 20, 0}, {40, 20, 20, 10, 30}, {40, 30, 60, 20, 0}, {60, 20, 40, 10, 0}}},
        {"higher and lower areas ignore capacity and stack",
         {placement(0, 0, 50, 50, 30, 1200, T), placement(50, 0, 50, 50, 40, 100, U),
          placement(0, 0, 50, 20, 10, 100, U)},
         35,
         {{0, 0, 100, 20, 40}, {0, 20, 50, 30, 30}, {50, 20, 50, 30, 40}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DynamicGrid grid(100, 50);
        for (const GridPlacement& p : row.placed)
            grid.addPlaced(p);

        EXPECT_EQ(areasAt(grid, row.level), row.expected);
    }
}

// The index of the line at v, or -1 when v is not a line.
int lineIndex(const std::vector<std::int32_t>& lines, std::int32_t v)
{
    const auto it = std::lower_bound(lines.begin(), lines.end(), v);
    return it != lines.end() && *it == v ? static_cast<int>(it - lines.begin()) : -1;
}

// Whether the cell belongs to the class of the area seeded at `seed` for the level.
bool sameClass(const DynamicGrid& grid, const GridCell& seed, const GridCell& c, std::int32_t level)
{
    // Below or above the level, the side alone decides, so cells with tops 10 and 20 are one class
    // at level 30. Capacity and stack matter only for tops exactly at the level.
    if (seed.top < level)
        return c.top < level;
    if (seed.top > level)
        return c.top > level;
    return c.top == level && c.capacity == seed.capacity && grid.stackTypes(c) == grid.stackTypes(seed);
}

// A floor of 1000 x 500 with boxes of random sizes, heights, weights and types
// dropped on it at random.
DynamicGrid randomFloor(unsigned seed, int boxes)
{
    const std::int32_t heights[] = {10, 20, 30};
    const std::int32_t weights[] = {0, 100, 300};
    // The engine is seeded from the argument, so the floor number in a failure message is enough
    // to build the same floor again with the same build.
    std::mt19937 random(seed);
    DynamicGrid grid(1000, 500);
    for (int n = 0; n < boxes; ++n) {
        const std::int32_t l = 50 + static_cast<std::int32_t>(random() % 300);
        const std::int32_t w = 50 + static_cast<std::int32_t>(random() % 200);
        // The modulus is the number of starting places that keep the box on the floor: a length of
        // 349 allows x from 0 to 651, and 651 + 349 is exactly 1000.
        const std::int32_t x = static_cast<std::int32_t>(random() % (1000 - l + 1));
        const std::int32_t y = static_cast<std::int32_t>(random() % (500 - w + 1));
        grid.addPlaced(placement(x, y, l, w, heights[random() % 3], weights[random() % 3], random() % 2 ? T : U));
    }
    return grid;
}

// Works without a table of expected areas: it counts how often the areas cover a cell and tests
// the covered cells against their seed. A gap leaves a count of 0 and an overlap gives 2, so a
// count of 1 everywhere proves a partition.
TEST(GridAreas, AreasPartitionRandomFloorsIntoBlocksOfOneClass)
{
    for (unsigned floorSeed = 1; floorSeed <= 20; ++floorSeed) {
        SCOPED_TRACE(testing::Message() << "floor " << floorSeed);
        DynamicGrid grid = randomFloor(floorSeed, 30);
        std::vector<std::int32_t> levels = grid.levels();
        // Box heights are multiples of 10 and so are their stacked sums, so adding 1 falls between
        // tops. No cell is then at the level, and the areas are made of lower and higher cells
        // alone. Index 1 needs a second level besides the bare floor, which the 30 boxes provide.
        levels.push_back(levels[1] + 1); // one at which no cell top is
        for (std::int32_t level : levels) {
            SCOPED_TRACE(testing::Message() << "level " << level);
            grid.hasCellsAtLevel(level);
            GridAreaList areas;
            CompareAllAreas comparator;

            collectGridAreas(grid, areas, comparator, level);

            const auto& xs = grid.columnLines();
            const auto& ys = grid.rowLines();
            std::vector<int> covered(grid.cells().size(), 0);
            for (const DGWLSFakeRectangle& a : areas) {
                const int c0 = lineIndex(xs, a.x);
                const int c1 = lineIndex(xs, a.x + a.length());
                const int r0 = lineIndex(ys, a.y);
                const int r1 = lineIndex(ys, a.y + a.width());
                // Area edges must lie on grid lines and enclose at least one cell. This has to be
                // an assertion that ends the test, because an index of -1 would send the loops
                // below outside the grid and the covered vector.
                ASSERT_TRUE(c0 >= 0 && c1 > c0 && r0 >= 0 && r1 > r0);
                EXPECT_EQ(a.height(), a.seed().cell->top);
                for (int c = c0; c < c1; ++c) {
                    for (int r = r0; r < r1; ++r) {
                        // Cells are numbered down the columns: with 3 rows, column 2 and row 1
                        // give slot 2 * 3 + 1 = 7.
                        ++covered[static_cast<std::size_t>(c * grid.rowCount() + r)];
                        EXPECT_TRUE(sameClass(grid, *a.seed().cell, grid.cell(c, r), level))
                            << "cell " << c << ", " << r;
                    }
                }
            }
            EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }));
        }
    }
}

// Areas sought only up to an x, cut to a rectangle that ends by it, are the areas of
// the whole search cut the same way, in the same order.
TEST(GridAreas, AreasUpToAnXAreTheWholeSearchCutThere)
{
    DynamicGrid grid = randomFloor(7, 40);
    auto seen = [](const GridAreaList& areas) {
        std::vector<Area> out;
        for (const DGWLSFakeRectangle& a : areas)
            out.push_back({a.x, a.y, a.length(), a.width(), a.height()});
        return out;
    };
    for (std::int32_t level : grid.levels()) {
        // The ends run from a sliver at the left edge to the whole floor. The surface starts at a
        // third of the end, so 137 gives x from 45 to 137, and areas are cut on the left as well
        // as on the right.
        for (std::int32_t end : {1, 137, 500, 999, 1000}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " up to " << end);
            CompareAllAreas comparator;
            GridAreaList whole;
            collectGridAreas(grid, whole, comparator, level);
            GridAreaList upTo;
            collectGridAreas(grid, upTo, comparator, level, end);
            GridAreaList wholeCut;
            // Both lists go through the same cut before they are compared, since an area that
            // crosses the end may reach further right in the whole search than in the limited one.
            clipAreasToSurface(end / 3, end, 20, 480, whole, wholeCut);
            GridAreaList upToCut;
            clipAreasToSurface(end / 3, end, 20, 480, upTo, upToCut);

            EXPECT_EQ(seen(upToCut), seen(wholeCut));
            EXPECT_LE(upTo.size(), whole.size());
        }
    }
}

// The shared comparator's tests behind another class, so the search takes the path
// every other comparator takes.
class ForwardingComparator final : public CompareGridElements {
public:
    // The calls go to one held comparator, so the seed and level given to start are the ones that
    // accepts tests later elements against.
    bool start(const GridElement& seed, std::int32_t level) override { return m_all.start(seed, level); }
    bool accepts(const GridElement& element) const override { return m_all.accepts(element); }
    GridElement seed() const override { return m_all.seed(); }

private:
    CompareAllAreas m_all;
};

// What a search finds, field by field, with the seed's place in the grid.
std::vector<std::array<double, 9>> fieldsOf(const GridAreaList& areas)
{
    std::vector<std::array<double, 9>> out;
    for (const DGWLSFakeRectangle& a : areas)
        out.push_back({double(a.x), double(a.y), double(a.length()), double(a.width()), double(a.height()),
                       double(a.seed().column), double(a.seed().row), a.seedCapacity(), double(a.seedStack())});
    return out;
}

// The shared comparator's search has a path of its own; it finds the same areas, with
// the same seeds, as the search that asks the comparator cell by cell.
TEST(GridAreas, SharedComparatorFindsWhatTheCellByCellSearchFinds)
{
    for (unsigned floorSeed = 1; floorSeed <= 12; ++floorSeed) {
        DynamicGrid grid = randomFloor(floorSeed, 10 * floorSeed);
        std::vector<std::int32_t> levels = grid.levels();
        levels.push_back(levels.back() + 1);
        for (std::int32_t level : levels) {
            // The last end lies far beyond the floor's 1000, so both searches also have to cope
            // with a limit that no cell reaches.
            for (std::int32_t end : {1, 333, 1000, std::numeric_limits<std::int32_t>::max()}) {
                SCOPED_TRACE(testing::Message() << "floor " << floorSeed << " level " << level << " up to " << end);
                CompareAllAreas shared;
                ForwardingComparator cellByCell;
                GridAreaList fast;
                GridAreaList general;

                // Both searches run on the same grid with the same level and end, which leaves the
                // comparator's class as the only difference between them.
                collectGridAreas(grid, fast, shared, level, end);
                collectGridAreas(grid, general, cellByCell, level, end);

                EXPECT_EQ(fieldsOf(fast), fieldsOf(general));
            }
        }
    }
}

// Areas worked out from an earlier search equal a fresh search: after boxes placed
// from an x on (the cells before it kept), and on the same grid sought further; also
// where the earlier areas past the boxes are taken as they were.
TEST(GridAreas, AreasFromAnEarlierSearchAreWhatAFreshSearchFinds)
{
    const std::int32_t heights[] = {10, 20, 30};
    for (unsigned floorSeed = 1; floorSeed <= 24; ++floorSeed) {
        std::mt19937 random(100 + floorSeed);
        const DynamicGrid before = randomFloor(floorSeed, 5 * floorSeed);
        // Ranges from 100 to 799, which leaves cells to keep on the left and at least 201 of floor
        // on the right for the new boxes.
        const std::int32_t from = 100 + static_cast<std::int32_t>(random() % 700);
        // Boxes anywhere from there on, or within a short stretch of it.
        const std::int32_t stretch = floorSeed > 12 ? 170 : 1000 - from;
        DynamicGrid after = before;
        std::int32_t changedTo = from;
        const int added = floorSeed % 4; // none: the same grid sought further
        for (int n = 0; n < added; ++n) {
            const std::int32_t l = 20 + static_cast<std::int32_t>(random() % 150);
            const std::int32_t w = 20 + static_cast<std::int32_t>(random() % 300);
            // The number of starting places that keep the box inside the stretch and on the floor.
            // With from = 790, a stretch of 170 and l = 100, room is 170 - 100 + 1 = 71, so x runs
            // from 790 to 860 and the box ends by 960.
            const std::int32_t room = std::min(stretch, 1000 - from) - l + 1;
            const std::int32_t x = from + static_cast<std::int32_t>(random() % static_cast<unsigned>(std::max(room, 1)));
            const std::int32_t y = static_cast<std::int32_t>(random() % static_cast<unsigned>(500 - w + 1));
            after.addPlaced(placement(x, y, l, w, heights[random() % 3], 100, random() % 2 ? T : U));
            // Keeps the furthest right end of the new boxes, so the changes all lie between from
            // and changedTo. Without new boxes it stays at from.
            changedTo = std::max(changedTo, x + l);
        }
        std::vector<std::int32_t> levels = after.levels();
        levels.push_back(levels.back() + 1);
        for (std::int32_t level : levels) {
            // Together with the ends below, this makes the new search stop before, at or past the
            // point where the earlier one stopped.
            for (std::int32_t soughtTo : {from, from + 150, 1000}) {
                for (std::int32_t upTo : {from / 2, from + 60, 1000}) {
                    SCOPED_TRACE(testing::Message() << "floor " << floorSeed << " level " << level << " sought to "
                                                    << soughtTo << " up to " << upTo);
                    // The earlier areas refer to cells of this copy, so it is declared before the
                    // list and left alone until both derived searches are done.
                    DynamicGrid old = before;
                    CompareAllAreas comparator;
                    GridAreaList earlier;
                    collectGridAreas(old, earlier, comparator, level, soughtTo);
                    // Says up to which x the earlier result still holds. New boxes leave the cells
                    // before from as they were; with none added the grid is the same, and the
                    // result holds as far as the earlier search went.
                    const std::int32_t keptBefore = added > 0 ? from : soughtTo;
                    GridAreaList fresh;
                    GridAreaList worked;
                    GridAreaList settled;

                    collectGridAreas(after, fresh, comparator, level, upTo);
                    collectGridAreasAfter(after, worked, level, upTo, earlier, keptBefore);
                    // With nothing added, keptBefore is soughtTo, which is never less than
                    // changedTo, so the maximum gives an empty span rather than a reversed one.
                    const XSpan changed[] = {{keptBefore, std::max(changedTo, keptBefore)}};
                    // Unlike the call before it, this one is told where the changes end and how
                    // far the earlier search went, so it can also take over earlier areas to the
                    // right of the boxes.
                    collectGridAreasAfterChanges(after, settled, level, upTo, earlier, keptBefore, changed, soughtTo);

                    EXPECT_EQ(fieldsOf(worked), fieldsOf(fresh));
                    EXPECT_EQ(fieldsOf(settled), fieldsOf(fresh));
                }
            }
        }
    }
}

// A walk of placements, a few at a time in stretches apart: at every step and level the
// areas worked out from the search before it, with the stretches the boxes since
// changed, equal a fresh search; the earlier search went up to an x before, at or past
// the one sought now.
TEST(GridAreas, AreasFromAnEarlierSearchWithChangesInStretchesApartAreWhatAFreshSearchFinds)
{
    const std::int32_t heights[] = {10, 20, 30};
    for (unsigned walkSeed = 1; walkSeed <= 10; ++walkSeed) {
        std::mt19937 random(500 + walkSeed);
        DynamicGrid grid = randomFloor(walkSeed, 4 * walkSeed);
        for (int step = 0; step < 6; ++step) {
            // Taken before this step's boxes are added. The grid itself carries over, so later
            // steps work on an ever fuller floor while the earlier search is one step behind.
            const DynamicGrid before = grid;
            // Filled in the order the boxes are placed, so the spans can be unsorted and can
            // overlap when they are handed to the search.
            std::vector<XSpan> changed;
            const int added = 1 + static_cast<int>(random() % 4);
            for (int n = 0; n < added; ++n) {
                const std::int32_t l = 10 + static_cast<std::int32_t>(random() % 120);
                const std::int32_t w = 20 + static_cast<std::int32_t>(random() % 300);
                // Half of them start at a line, as a box put against another does.
                const std::vector<std::int32_t>& xs = grid.columnLines();
                // The lines include the floor's far edge, so a box starting at the chosen line may
                // not fit. A line at 950 with l = 60 would end at 1010, and x is then drawn from 0
                // to 940 instead.
                const std::int32_t atLine = xs[random() % xs.size()];
                const std::int32_t x = random() % 2 && atLine + l <= 1000
                    ? atLine
                    : static_cast<std::int32_t>(random() % static_cast<unsigned>(1000 - l + 1));
                const std::int32_t y = static_cast<std::int32_t>(random() % static_cast<unsigned>(500 - w + 1));
                grid.addPlaced(placement(x, y, l, w, heights[random() % 3], 100, random() % 2 ? T : U));
                changed.push_back({x, x + l});
            }
            // The spans are not sorted, so the leftmost start has to be looked for. At least one
            // box is added in a step, which makes dereferencing the result valid.
            const std::int32_t firstChange =
                std::min_element(changed.begin(), changed.end(), [](const XSpan& a, const XSpan& b) {
                    return a.x0 < b.x0;
                })->x0;
            std::vector<std::int32_t> levels = grid.levels();
            levels.push_back(levels.back() + 1);
            for (std::int32_t level : levels) {
                for (std::int32_t soughtTo : {450, 1000}) {
                    for (std::int32_t upTo : {300, 800, 1000}) {
                        SCOPED_TRACE(testing::Message() << "walk " << walkSeed << " step " << step << " level "
                                                        << level << " sought to " << soughtTo << " up to " << upTo);
                        DynamicGrid old = before;
                        CompareAllAreas comparator;
                        GridAreaList earlier;
                        collectGridAreas(old, earlier, comparator, level, soughtTo);
                        GridAreaList fresh;
                        GridAreaList worked;

                        collectGridAreas(grid, fresh, comparator, level, upTo);
                        // The earlier areas can be relied on only where the cells are unchanged
                        // and were searched. If that search stopped at 450 and the first new box
                        // starts at 600, the limit is 450.
                        collectGridAreasAfterChanges(grid, worked, level, upTo, earlier,
                                                     std::min(soughtTo, firstChange), changed, soughtTo);

                        // Ends the test at the first mismatch, where the sibling test above goes
                        // on to the remaining combinations.
                        ASSERT_EQ(fieldsOf(worked), fieldsOf(fresh));
                    }
                }
            }
        }
    }
}

TEST(GridAreas, AreaKeepsItsSeedCellForCapacityAndStack)
{
    DynamicGrid grid(100, 50);
    grid.addPlaced(placement(0, 0, 40, 20, 30, 1200, T));
    grid.hasCellsAtLevel(30);
    GridAreaList list;
    CompareAllAreas comparator;

    collectGridAreas(grid, list, comparator, 30);

    // The entries are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].z, 30);
    // An exact comparison works because a fraction of one half has an exact binary form.
    EXPECT_EQ(list[0].seed().cell->capacity, 9999997.5);
    EXPECT_EQ(grid.stackTypes(*list[0].seed().cell), (TypeStackPool::TypeList{T}));
}

// The surface's bounds are half open, and a clipped area is given relative to the surface's
// corner. An area from x 80 to 120 keeps 100 to 120, so its x becomes 0 and its length 20. One
// that ends at exactly 100 or starts at exactly 200 is dropped.
TEST(GridAreas, ClipToSurfaceDropsOutsideAreasAndCutsStraddlingOnes)
{
    struct Row {
        const char* name;
        Area area;
        bool dropped;
        // Compared only for areas that are kept, so the dropped rows leave it empty.
        Area expected;
    };
    // Surface [100, 200) x [50, 100).
    const Row rows[] = {
        {"wholly left", {40, 60, 60, 10, 0}, true, {}},
        {"wholly right", {200, 60, 30, 10, 0}, true, {}},
        {"wholly before", {120, 0, 10, 50, 0}, true, {}},
        {"wholly behind", {120, 100, 10, 20, 0}, true, {}},
        {"inside", {120, 60, 30, 20, 7}, false, {20, 10, 30, 20, 7}},
        {"straddles the left edge", {80, 60, 40, 20, 0}, false, {0, 10, 20, 20, 0}},
        {"straddles the right edge", {180, 60, 40, 20, 0}, false, {80, 10, 20, 20, 0}},
        {"straddles the near and far edges", {120, 40, 10, 80, 0}, false, {20, 0, 10, 50, 0}},
        {"covers the whole surface", {0, 0, 300, 300, -5}, false, {0, 0, 100, 50, -5}},
    };
    // One cell is enough, since the areas here need nothing from the grid but a seed.
    DynamicGrid grid(1, 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The constructor below takes no height: the area reads it from the top of its seed cell,
        // so the cell is set anew for each row.
        grid.cell(0, 0).top = row.area.height;
        DGWLSFakeRectangle area(row.area.length, row.area.width, grid.firstElement(), row.area.x, row.area.y, 0);

        // Cuts the area in place and returns true when nothing of it lies on the surface. The
        // height must come through unchanged, as the row with -5 checks.
        const bool dropped = ClipToSurface(100, 200, 50, 100, area);

        EXPECT_EQ(dropped, row.dropped);
        if (!dropped) {
            EXPECT_EQ((Area{area.x, area.y, area.length(), area.width(), area.height()}), row.expected);
        }
    }
}

} // namespace
