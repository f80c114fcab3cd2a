/*
 * Tests a grid that divides a rectangular floor into cells by column and row lines, where a cell
 * holds its top height, the stack of box types on it and the load it can still bear. Placing a box
 * cuts lines at its footprint, finds the highest top beneath it, and raises the covered cells to
 * one new top, which joins the list of levels. Small cases pin exact lines, tops and capacities.
 * Seeded random cases compare the grid with a plain model of the floor, or compare what it keeps
 * between placements with the same facts worked out again from its cells.
 */
#include "grid/dynamicgrid.h"

#include "gridtesttypes.h"

#include "throwntext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

using namespace VLoader;

namespace {

using Lines = std::vector<std::int32_t>;

// Two distinct type pointers that the tests only stack and compare, so what they point to plays no
// part in the expectations.
const WhatTypeA* const T = typeToken(0);
const WhatTypeA* const U = typeToken(1);

// The cell covering the point (x, y).
const GridCell& cellOver(const DynamicGrid& grid, std::int32_t x, std::int32_t y)
{
    int column = 0;
    while (grid.columnLines()[column + 1] <= x)
        ++column;
    int row = 0;
    while (grid.rowLines()[row + 1] <= y)
        ++row;
    return grid.cell(column, row);
}

TEST(DynamicGrid, StartsAsOneFloorCellWithLevelZero)
{
    DynamicGrid grid(100, 50);

    EXPECT_EQ(grid.columnLines(), (Lines{0, 100}));
    EXPECT_EQ(grid.rowLines(), (Lines{0, 50}));
    EXPECT_EQ(grid.levels(), (Lines{0}));
    ASSERT_EQ(grid.cells().size(), 1u);
    EXPECT_EQ(grid.cells()[0].top, 0);
    // This is the capacity of a bare cell. The other tests subtract pressures from this same
    // number and also pass it as the limit of a box that sets none.
    EXPECT_EQ(grid.cells()[0].capacity, 9999999.0);
    EXPECT_TRUE(grid.stackTypes(grid.cells()[0]).empty());
}

TEST(DynamicGrid, CutsAtTheEdgesOrAtExistingLinesChangeNothing)
{
    DynamicGrid grid(100, 50);
    grid.cutX(40);
    grid.cutY(20);

    // A cut returns the element starting at the given position even when the line already stands.
    // The far edges have no cell after them, so cuts at 100 and 50 must return the end positions,
    // and the cut at 40 must return column 1.
    const GridElement atZeroX = grid.cutX(0);
    const GridElement atLength = grid.cutX(100);
    const GridElement again = grid.cutX(40);
    const GridElement atZeroY = grid.cutY(0);
    const GridElement atWidth = grid.cutY(50);

    EXPECT_EQ(grid.columnLines(), (Lines{0, 40, 100}));
    EXPECT_EQ(grid.rowLines(), (Lines{0, 20, 50}));
    EXPECT_EQ(grid.cells().size(), 4u);
    EXPECT_EQ(atZeroX.column, 0);
    EXPECT_TRUE(grid.isRowEnd(atLength));
    EXPECT_EQ(again.column, 1);
    EXPECT_EQ(atZeroY.row, 0);
    EXPECT_TRUE(grid.isColumnEnd(atWidth));
}

TEST(DynamicGrid, CutCopiesTheSplitColumnsCells)
{
    DynamicGrid grid(100, 50);
    // The arguments are x, y, length, width, height, weight and type, with an optional limit on
    // the load on top. This box spans the full length, so it cuts only the row line at 20 and
    // leaves a single column for the cut at 60 to split.
    grid.addPlaced(placement(0, 0, 100, 20, 30, 1000, T));

    const GridElement e = grid.cutX(60);

    EXPECT_EQ(e.column, 1);
    EXPECT_EQ(e.row, 0);
    EXPECT_EQ(grid.columnStart(e), 60);
    EXPECT_EQ(grid.columnWidth(e), 40);
    // Both halves must keep what the box left in row 0, since a cut only refines the grid and
    // changes nothing on the floor. Row 1 was never covered, so its new half stays at 0.
    const GridCell& left = grid.cell(0, 0);
    const GridCell& right = grid.cell(1, 0);
    EXPECT_EQ(right.top, left.top);
    EXPECT_EQ(right.stack, left.stack);
    EXPECT_EQ(right.capacity, left.capacity);
    EXPECT_EQ(grid.cell(1, 1).top, 0);
}

TEST(DynamicGrid, RowCutCopiesEachColumnsSplitCell)
{
    DynamicGrid grid(100, 50);
    // The boxes leave columns starting at 0, 30 and 60 and rows starting at 0 and 20. The cut at
    // 35 splits the second row, whose cells differ from column to column, so a copy taken from the
    // wrong column would show.
    grid.addPlaced(placement(0, 0, 30, 20, 10, 0, T));
    grid.addPlaced(placement(30, 0, 30, 50, 20, 0, U));
    grid.addPlaced(placement(60, 20, 40, 30, 30, 0, T));

    grid.cutY(35);

    EXPECT_EQ(grid.rowLines(), (Lines{0, 20, 35, 50}));
    // Indexed by column, then row. Rows 1 and 2 are the halves of the old row from 20 to 50, so
    // their tops agree within each column: 0 and 0, 20 and 20, 30 and 30.
    const std::int32_t expectedTops[3][3] = {{10, 0, 0}, {20, 20, 20}, {0, 30, 30}};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(testing::Message() << "column " << c << ", row " << r);
            EXPECT_EQ(grid.cell(c, r).top, expectedTops[c][r]);
        }
    }
    EXPECT_EQ(grid.cell(1, 2).stack, grid.cell(1, 1).stack);
}

// Many columns first, then rows cut in no order, most in the middle of the floor, past
// several growths of the room of the columns: each column keeps its own cells and marks
// row by row, and boxes put across the new rows afterwards land on the right cells.
TEST(DynamicGrid, RowsCutAfterManyColumnsKeepEachColumnsCells)
{
    constexpr int n = 40; // steps of 10 each way
    DynamicGrid grid(n * 10, n * 10);
    std::vector<std::int32_t> tops(n * n); // column-major by steps
    // Plays one placement on the model, in steps rather than floor units: it takes the highest top
    // under the footprint, sets every covered step to that plus h, and returns the resting height
    // to compare with the grid's.
    const auto place = [&](int x, int y, int l, int w, std::int32_t h) {
        std::int32_t z = 0;
        for (int i = x; i < x + l; ++i)
            z = std::max(z, *std::max_element(tops.begin() + i * n + y, tops.begin() + i * n + y + w));
        for (int i = x; i < x + l; ++i)
            std::fill(tops.begin() + i * n + y, tops.begin() + i * n + y + w, z + h);
        return z;
    };
    // Each column its own top, and one in two cut once across their width.
    std::mt19937 random(11);
    for (int i = 0; i < n; ++i) {
        grid.addPlaced(placement(i * 10, 0, 10, n * 10, 1 + i, 0, T));
        place(i, 0, 1, n, 1 + i);
    }
    // Every box so far spans the full width, so the column still has a single row. The row cuts
    // must copy this one mark into all the rows split from it, which is why column 3 is expected
    // to be marked in all 40 rows at the end.
    grid.column(3).mark(0) = 1;
    std::vector<std::int32_t> cuts;
    for (int j = 1; j < n; ++j)
        cuts.push_back(j * 10);
    std::shuffle(cuts.begin(), cuts.end(), random);
    for (int i = 0; i < n; i += 2) {
        // The width is 1 to 39 steps and never the whole 40, so each of these boxes ends on a row
        // line inside the floor. Some rows therefore already exist when the shuffled cuts begin,
        // and cutting there again must change nothing.
        const int w = 1 + static_cast<int>(random() % (n - 1));
        grid.addPlaced(placement(i * 10, 0, 10, w * 10, 3, 0, U));
        place(i, 0, 1, w, 3);
    }

    for (const std::int32_t y : cuts)
        grid.cutY(y);
    for (int b = 0; b < 30; ++b) {
        const int l = 1 + static_cast<int>(random() % 8);
        const int w = 1 + static_cast<int>(random() % 8);
        const int x = static_cast<int>(random() % (n - l + 1));
        const int y = static_cast<int>(random() % (n - w + 1));
        const std::int32_t z = place(x, y, l, w, 7);
        // Stops at the first wrong resting height, because the model and the grid would disagree
        // on every later box above it.
        ASSERT_EQ(grid.addPlaced(placement(x * 10, y * 10, l * 10, w * 10, 7, 0, U)), z) << "box " << b;
    }

    ASSERT_EQ(grid.columnCount(), n);
    ASSERT_EQ(grid.rowCount(), n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE(testing::Message() << "column " << i << ", row " << j);
            EXPECT_EQ(grid.cell(i, j).top, tops[i * n + j]);
            // Both ways of reaching a cell must give the same object, not equal copies, so a
            // change made through the column is seen through the grid.
            EXPECT_EQ(&grid.column(i).cell(j), &grid.cell(i, j));
            EXPECT_EQ(grid.marked(i, j), i == 3);
        }
    }
}

TEST(DynamicGrid, CutsOutsideTheFloorThrowAndChangeNothing)
{
    struct Row {
        const char* name;
        bool alongX;
        std::int32_t at;
    };
    const Row rows[] = {
        {"x below 0", true, -1},
        {"x beyond the length", true, 101},
        {"y below 0", false, -1},
        {"y beyond the width", false, 51},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh grid, so the unchanged lines checked below are those the failed
        // cut itself left behind.
        DynamicGrid grid(100, 50);

        expectThrownText([&] { row.alongX ? grid.cutX(row.at) : grid.cutY(row.at); }, "out of map range");

        EXPECT_EQ(grid.columnLines(), (Lines{0, 100}));
        EXPECT_EQ(grid.rowLines(), (Lines{0, 50}));
    }
}

TEST(DynamicGrid, PlacementReachingOutsideTheFloorThrowsBeforeAnyCut)
{
    // Each box leaves the floor on one side only, so at least one of its edges would be a valid
    // cut. The third argument pair is length and width: a start of 70 is fine, but 70 + 40 = 110
    // passes the length of 100. If cutting began before the whole footprint was checked, the line
    // at 70 would remain.
    const GridPlacement placements[] = {
        placement(-10, 0, 40, 20, 30, 1200, T),
        placement(70, 0, 40, 20, 30, 1200, T),
        placement(0, -5, 40, 20, 30, 1200, T),
        placement(10, 40, 40, 20, 30, 1200, T),
    };
    for (const GridPlacement& p : placements) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        DynamicGrid grid(100, 50);

        expectThrownText([&] { grid.addPlaced(p); }, "out of map range");

        EXPECT_EQ(grid.columnLines(), (Lines{0, 100}));
        EXPECT_EQ(grid.rowLines(), (Lines{0, 50}));
        EXPECT_EQ(grid.levels(), (Lines{0}));
    }
}

TEST(DynamicGrid, PlacedBoxCutsItsFootprintAndRaisesItsCells)
{
    DynamicGrid grid(100, 50);

    const std::int32_t z = grid.addPlaced(placement(0, 0, 40, 20, 30, 1200, T));

    EXPECT_EQ(z, 0);
    EXPECT_EQ(grid.columnLines(), (Lines{0, 40, 100}));
    EXPECT_EQ(grid.rowLines(), (Lines{0, 20, 50}));
    EXPECT_EQ(grid.levels(), (Lines{0, 30}));
    const GridCell& under = cellOver(grid, 0, 0);
    EXPECT_EQ(under.top, 30);
    EXPECT_EQ(grid.stackTypes(under), (TypeStackPool::TypeList{T}));
    // The pressure is 1200 / (40 x 20) = 1.5, taken from 9999999. The result is exact in a double,
    // so plain equality holds.
    EXPECT_EQ(under.capacity, 9999997.5);
    // The three cells outside the footprint, to its right, below it in y, and diagonal to it, were
    // created by the same cuts and must still be bare floor.
    for (auto [x, y] : {std::pair{40, 0}, {0, 20}, {40, 20}}) {
        SCOPED_TRACE(testing::Message() << "cell at " << x << ", " << y);
        const GridCell& free = cellOver(grid, x, y);
        EXPECT_EQ(free.top, 0);
        EXPECT_TRUE(grid.stackTypes(free).empty());
        EXPECT_EQ(free.capacity, 9999999.0);
    }
}

TEST(DynamicGrid, SecondBoxOnTheFirstRestsOnItsTop)
{
    DynamicGrid grid(100, 50);
    grid.addPlaced(placement(0, 0, 40, 20, 30, 1200, T));

    const std::int32_t z = grid.addPlaced(placement(0, 0, 40, 20, 25, 1200, T));

    // The second box has the same footprint, so no new lines appear. It rests at 30 and, being 25
    // high, raises the cell to 55.
    EXPECT_EQ(z, 30);
    EXPECT_EQ(grid.columnLines(), (Lines{0, 40, 100}));
    EXPECT_EQ(grid.rowLines(), (Lines{0, 20, 50}));
    EXPECT_EQ(cellOver(grid, 0, 0).top, 55);
    EXPECT_EQ(grid.stackTypes(cellOver(grid, 0, 0)), (TypeStackPool::TypeList{T, T}));
    EXPECT_EQ(grid.levels(), (Lines{0, 30, 55}));
}

TEST(DynamicGrid, BoxOverDifferentTopsRestsOnTheHighest)
{
    DynamicGrid grid(100, 50);
    grid.addPlaced(placement(0, 0, 40, 50, 30, 100, T));
    grid.addPlaced(placement(40, 0, 40, 50, 10, 100, T));

    // The box spans x from 20 to 100, over tops of 30, 10 and bare floor. It rests at 30, so all
    // three parts rise to 35, even where there is a gap beneath. Its cut at 20 leaves the strip
    // before it at 30.
    const std::int32_t z = grid.addPlaced(placement(20, 0, 80, 50, 5, 100, U));

    EXPECT_EQ(z, 30);
    for (std::int32_t x : {20, 40, 80}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(cellOver(grid, x, 0).top, 35);
    }
    EXPECT_EQ(cellOver(grid, 0, 0).top, 30);
    // The level 10 stays listed although the box has covered the last cell with that top.
    EXPECT_EQ(grid.levels(), (Lines{0, 10, 30, 35}));
}

TEST(DynamicGrid, CapacityIsLoweredByPressureAndCappedByTheLoadLimit)
{
    struct Row {
        const char* name;
        double startCapacity; // left by a weightless first box with this limit
        std::int32_t weight;
        double maxLoadOnTop;
        double expected;
    };
    // 40 x 20 footprint: pressure = weight / 800.
    const Row rows[] = {
        {"bare floor, no limit", 9999999.0, 1200, 9999999.0, 9999997.5},
        {"bare floor, limit below the rest", 9999999.0, 1200, 3.0, 3.0},
        {"pressure above the capacity", 2.0, 2400, 9999999.0, 0.0},
        {"pressure above the capacity with a limit", 2.0, 2400, 1.0, 0.0},
        {"pressure leaves part of the capacity", 5.0, 800, 9999999.0, 4.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DynamicGrid grid(100, 50);
        // A weightless box exerts no pressure, so only its limit acts and the cell is left with
        // exactly the starting capacity wanted. Rows that start from bare floor need no such box.
        if (row.startCapacity != 9999999.0)
            grid.addPlaced(placement(0, 0, 40, 20, 10, 0, T, row.startCapacity));

        grid.addPlaced(placement(0, 0, 40, 20, 10, row.weight, T, row.maxLoadOnTop));

        EXPECT_EQ(cellOver(grid, 0, 0).capacity, row.expected);
    }
}

TEST(DynamicGrid, StacksAreEqualExactlyWhenTheirTypesAre)
{
    DynamicGrid grid(100, 50);
    grid.addPlaced(placement(0, 0, 40, 50, 10, 100, T));
    grid.addPlaced(placement(40, 0, 40, 50, 10, 100, T));

    // Stack ids stand for the sequence of types, so two places built up separately from the same
    // types share one id. That lets stacks be compared without walking their lists.
    EXPECT_EQ(cellOver(grid, 0, 0).stack, cellOver(grid, 40, 0).stack);

    grid.addPlaced(placement(40, 0, 40, 50, 10, 100, U));

    EXPECT_NE(cellOver(grid, 0, 0).stack, cellOver(grid, 40, 0).stack);
    // Types are listed from the bottom up. Extending one stack must not alter the other, although
    // both had the same id before.
    EXPECT_EQ(grid.stackTypes(cellOver(grid, 40, 0)), (TypeStackPool::TypeList{T, U}));
    EXPECT_EQ(grid.stackTypes(cellOver(grid, 0, 0)), (TypeStackPool::TypeList{T}));
}

TEST(DynamicGrid, RandomPlacementsAgreeWithAPointByPointFloor)
{
    // The floor in steps of 10 by 10: what each step's top, stack and capacity must be.
    constexpr int nx = 20;
    constexpr int ny = 10;
    struct Point {
        std::int32_t top = 0;
        TypeStackPool::TypeList stack;
        double capacity = 9999999.0;
    };
    for (unsigned floorSeed = 1; floorSeed <= 20; ++floorSeed) {
        SCOPED_TRACE(testing::Message() << "floor " << floorSeed);
        std::mt19937 random(floorSeed);
        DynamicGrid grid(nx * 10, ny * 10);
        // Stored column by column: step (i, j) is at i * ny + j, with ny steps across the width.
        std::vector<Point> floor(nx * ny);
        std::vector<std::int32_t> levels{0};
        for (int n = 0; n < 40; ++n) {
            const int l = 1 + static_cast<int>(random() % 6);
            const int w = 1 + static_cast<int>(random() % 4);
            const int x = static_cast<int>(random() % (nx - l + 1));
            const int y = static_cast<int>(random() % (ny - w + 1));
            const std::int32_t h = 5 + static_cast<std::int32_t>(random() % 3) * 5;
            const std::int32_t weight = static_cast<std::int32_t>(random() % 3) * 400;
            // One box in four on average gets the small limit. Heavier boxes above it then drive
            // the capacity to 0, so both the cap and the lower bound are reached.
            const double limit = random() % 4 ? 9999999.0 : 0.5;
            const WhatTypeA* type = random() % 2 ? T : U;

            const std::int32_t z = grid.addPlaced(placement(x * 10, y * 10, l * 10, w * 10, h, weight, type, limit));

            std::int32_t expectedZ = 0;
            for (int i = x; i < x + l; ++i) {
                for (int j = y; j < y + w; ++j)
                    expectedZ = std::max(expectedZ, floor[i * ny + j].top);
            }
            // The model takes over z just below, so a wrong height must end the test here, or the
            // model would follow the grid's mistake.
            ASSERT_EQ(z, expectedZ) << "box " << n;
            // Capacities are compared exactly at the end, so the order of the divisions matters:
            // dividing by the length and then by the width can round differently from dividing
            // once by the area.
            const double pressure = static_cast<double>(weight) / (l * 10) / (w * 10);
            for (int i = x; i < x + l; ++i) {
                for (int j = y; j < y + w; ++j) {
                    Point& p = floor[i * ny + j];
                    p.top = z + h;
                    p.stack.push_back(type);
                    p.capacity = std::min(std::max(p.capacity - pressure, 0.0), limit);
                }
            }
            // Different boxes often end at the same height, and a level must be listed once. The
            // model appends levels as they arise and sorts them afterwards, as the grid's list is
            // in ascending order.
            if (std::find(levels.begin(), levels.end(), z + h) == levels.end())
                levels.push_back(z + h);
        }

        std::sort(levels.begin(), levels.end());
        EXPECT_EQ(grid.levels(), levels);
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                SCOPED_TRACE(testing::Message() << "point " << i * 10 << ", " << j * 10);
                // The grid's cells can be larger than a step, so the cell is looked up by the
                // step's corner. Every box edge is a multiple of 10, so no cell line runs through
                // the inside of a step.
                const GridCell& c = cellOver(grid, i * 10, j * 10);
                const Point& p = floor[i * ny + j];
                EXPECT_EQ(c.top, p.top);
                EXPECT_EQ(grid.stackTypes(c), p.stack);
                EXPECT_EQ(c.capacity, p.capacity);
            }
        }
    }
}

TEST(DynamicGrid, LevelsAreAddedOnceAndNeverRemoved)
{
    DynamicGrid grid(100, 50);
    grid.addPlaced(placement(0, 0, 40, 20, 30, 100, T));
    grid.addPlaced(placement(40, 0, 40, 20, 30, 100, T));

    // Covers both boxes of height 30 and rises to 40, which leaves no cell at 30. The level must
    // stay in the list, while the check for cells at that level must answer no.
    grid.addPlaced(placement(0, 0, 80, 20, 10, 100, T));

    EXPECT_EQ(grid.levels(), (Lines{0, 30, 40}));
    EXPECT_FALSE(grid.hasCellsAtLevel(30));
}

// The bounds of every level, from the one walk or kept from placement to placement,
// are those of a walk for that level: asked after every box, and after ten at a time.
TEST(DynamicGrid, BoundsOfEveryLevelAreThoseOfItsOwnWalk)
{
    for (const int every : {1, 10}) {
        SCOPED_TRACE(testing::Message() << "asked after every " << every << " boxes");
        DynamicGrid grid(1000, 500);
        // The same seed in both passes gives the same boxes, so the passes differ only in how many
        // placements lie between two questions.
        std::mt19937 random(3);
        for (int n = 0; n < 80; ++n) {
            const std::int32_t l = 50 + static_cast<std::int32_t>(random() % 300);
            const std::int32_t w = 50 + static_cast<std::int32_t>(random() % 200);
            const std::int32_t x = static_cast<std::int32_t>(random() % (1000 - l + 1));
            const std::int32_t y = static_cast<std::int32_t>(random() % (500 - w + 1));
            grid.addPlaced(placement(x, y, l, w, 10 * (1 + static_cast<std::int32_t>(random() % 3)), 100, T));
            // With 10 this asks after boxes 10, 20 and so on; with 1 the remainder is 0 every time
            // and no box is passed over.
            if (n % every != every - 1)
                continue;
            std::vector<std::int32_t> levels = grid.levels();
            // Adds a height above every top, so that a level without cells is asked for each time
            // as well.
            levels.push_back(levels.back() + 1);
            for (std::int32_t level : levels) {
                SCOPED_TRACE(testing::Message() << "after " << n + 1 << " boxes, level " << level);
                const DynamicGrid::LevelExtent all = grid.boundsAtLevel(level);
                const DynamicGrid::LevelExtent own = grid.extentAtLevel(level);
                EXPECT_EQ(all.found, own.found);
                // Where no cell has the level, only the answer that none was found must agree; the
                // coordinates are not compared.
                if (own.found) {
                    EXPECT_EQ(std::tie(all.x0, all.y0, all.x1, all.y1), std::tie(own.x0, own.y0, own.x1, own.y1));
                }
            }
        }
    }
}

// The runs kept down each column are the column's cells, equal neighbours joined, and
// its changes from the column before it are where the cells differ, after every
// placement: cuts through runs, placements over several, boxes of two types.
TEST(DynamicGrid, RunsDownEachColumnAreItsEqualCells)
{
    DynamicGrid grid(1000, 500);
    std::mt19937 random(5);
    for (int n = 0; n < 60; ++n) {
        const std::int32_t l = 20 + static_cast<std::int32_t>(random() % 300);
        const std::int32_t w = 20 + static_cast<std::int32_t>(random() % 200);
        const std::int32_t x = static_cast<std::int32_t>(random() % (1000 - l + 1));
        const std::int32_t y = static_cast<std::int32_t>(random() % (500 - w + 1));
        grid.addPlaced(placement(x, y, l, w, 10 * (1 + static_cast<std::int32_t>(random() % 3)),
                                 static_cast<std::int32_t>(random() % 3) * 100, random() % 2 ? T : U));
        for (int c = 0; c < grid.columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "after " << n + 1 << " boxes, column " << c);
            std::vector<std::tuple<std::int32_t, std::int32_t, double, TypeStackPool::StackId>> fromCells;
            for (int r = 0; r < grid.rowCount(); ++r) {
                const GridCell& cell = grid.cell(c, r);
                // A row that agrees with the last entry in top, capacity and stack extends that
                // run instead of starting one. A run records only its start, so it reaches to the
                // next run or to the floor's edge.
                if (!fromCells.empty() && std::get<1>(fromCells.back()) == cell.top &&
                    std::get<2>(fromCells.back()) == cell.capacity && std::get<3>(fromCells.back()) == cell.stack)
                    continue;
                fromCells.emplace_back(grid.rowLines()[static_cast<std::size_t>(r)], cell.top, cell.capacity,
                                       cell.stack);
            }
            std::vector<std::tuple<std::int32_t, std::int32_t, double, TypeStackPool::StackId>> kept;
            for (const CellRun& run : grid.columnRuns(c))
                kept.emplace_back(run.y0, run.top, run.capacity, run.stack);
            ASSERT_EQ(kept, fromCells);
            // Where it is not the column before it, rows joined.
            std::vector<std::pair<std::int32_t, std::int32_t>> differ;
            // Column 0 has no column before it, so the loop does not run there and its list of
            // changes must be empty.
            for (int r = 0; c > 0 && r < grid.rowCount(); ++r) {
                const GridCell& here = grid.cell(c, r);
                const GridCell& before = grid.cell(c - 1, r);
                if (here.top == before.top && here.capacity == before.capacity && here.stack == before.stack)
                    continue;
                const std::int32_t y0 = grid.rowLines()[static_cast<std::size_t>(r)];
                const std::int32_t y1 = grid.rowLines()[static_cast<std::size_t>(r) + 1];
                // Differing rows that touch become one span: rows 0 to 20 and 20 to 35 give 0 to
                // 35. An equal row between them keeps the spans apart.
                if (!differ.empty() && differ.back().second == y0)
                    differ.back().second = y1;
                else
                    differ.emplace_back(y0, y1);
            }
            std::vector<std::pair<std::int32_t, std::int32_t>> changes;
            for (const RowSpan& span : grid.columnChanges(c))
                changes.emplace_back(span.y0, span.y1);
            ASSERT_EQ(changes, differ);
        }
    }
}

TEST(DynamicGrid, LevelCheckClearsEveryMark)
{
    DynamicGrid grid(100, 50);
    grid.addPlaced(placement(0, 0, 40, 20, 30, 100, T));
    for (int c = 0; c < grid.columnCount(); ++c) {
        for (int r = 0; r < grid.rowCount(); ++r)
            grid.column(c).mark(r) = 1;
    }

    // The check must clear the marks of all cells, not just those at the level asked for or those
    // before the first match. Here three cells are at 0 and one is at 30, and all four were
    // marked.
    EXPECT_TRUE(grid.hasCellsAtLevel(0));

    for (int c = 0; c < grid.columnCount(); ++c) {
        for (int r = 0; r < grid.rowCount(); ++r)
            EXPECT_FALSE(grid.marked(c, r));
    }
    EXPECT_TRUE(grid.hasCellsAtLevel(30));
    // A height between two existing tops is not a level: a cell counts only when its top equals
    // the height asked for.
    EXPECT_FALSE(grid.hasCellsAtLevel(20));
}

} // namespace
