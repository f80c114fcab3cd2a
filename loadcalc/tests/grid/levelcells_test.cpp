/*
 * Checks the level cell walk, and the upkeep of its result through placements, against slower
 * reference results on random 40 x 30 grids. The first test compares levelCellsWithin with a count
 * over single unit cells, which shares none of its code. The second test trusts that walk in turn:
 * it follows each placement with followLastPlaced and compares the kept cells with a fresh walk.
 * Both end by requiring enough telling cases, so that the random grids cannot pass by being
 * trivial.
 */
#include "grid/levelcells.h"

#include "gridtesttypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using namespace VLoader;

namespace {

// The largest square of unit cells at the level inside the window, by the usual table
// of squares ending at each unit cell, and their area, on the grid's tops laid out one
// unit a cell.
LevelCells cellsByUnits(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                        std::int32_t y1)
{
    const auto& xs = grid.columnLines();
    const auto& ys = grid.rowLines();
    // One extra row and column of zeros stand before the window, so the unit cells on its near
    // edges can read their neighbours without a bounds check.
    std::vector<std::vector<std::int32_t>> ending(static_cast<size_t>(x1 - x0 + 1),
                                                  std::vector<std::int32_t>(static_cast<size_t>(y1 - y0 + 1), 0));
    LevelCells cells;
    for (std::int32_t x = x0; x < x1; ++x) {
        const int c = static_cast<int>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1;
        for (std::int32_t y = y0; y < y1; ++y) {
            const int r = static_cast<int>(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin()) - 1;
            const auto i = static_cast<size_t>(x - x0 + 1), j = static_cast<size_t>(y - y0 + 1);
            // A cell at another height keeps its 0, which stops any square from reaching across
            // it.
            if (grid.cell(c, r).top != level)
                continue;
            // The square ending here is one larger than the smallest of those ending at the three
            // neighbours: 2, 2 and 1 give 2. Both loops must run upwards so that the neighbours
            // are already filled in.
            ending[i][j] = 1 + std::min({ending[i - 1][j], ending[i][j - 1], ending[i - 1][j - 1]});
            cells.largestSquare = std::max(cells.largestSquare, ending[i][j]);
            cells.area += 1.0;
        }
    }
    return cells;
}

// The front of every rectangle of unit cells at the level inside the window, each pair
// of rows giving the longest runs of columns clear between them.
RectangleFront atLevelByUnits(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                              std::int32_t x1, std::int32_t y1)
{
    const auto& xs = grid.columnLines();
    const auto& ys = grid.rowLines();
    auto clear = [&](std::int32_t x, std::int32_t y) {
        const int c = static_cast<int>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin()) - 1;
        const int r = static_cast<int>(std::upper_bound(ys.begin(), ys.end(), y) - ys.begin()) - 1;
        return grid.cell(c, r).top == level;
    };
    RectangleFront::Collector rectangles;
    for (std::int32_t top = y0; top < y1; ++top) {
        // Holds, for the current top row, the columns clear in every row down to bottom. A column
        // once blocked stays blocked as bottom grows, so only the new row has to be tested.
        std::vector<bool> columnClear(static_cast<size_t>(x1 - x0), true);
        for (std::int32_t bottom = top; bottom < y1; ++bottom) {
            std::int32_t run = 0;
            for (std::int32_t x = x0; x < x1; ++x) {
                const auto i = static_cast<size_t>(x - x0);
                columnClear[i] = columnClear[i] && clear(x, bottom);
                run = columnClear[i] ? run + 1 : 0;
                // Each position of a run is offered, not just its end: a clear stretch three wide
                // adds widths 1, 2 and 3, all of height bottom - top + 1.
                if (run > 0)
                    rectangles.add(run, bottom - top + 1);
            }
        }
    }
    return rectangles.front();
}

void expectEqual(const RectangleFront& got, const RectangleFront& expected)
{
    // Fronts of different sizes end the helper here, before the loop could index past the shorter
    // one.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].shortSide, expected[i].shortSide) << i;
        EXPECT_EQ(got[i].longSide, expected[i].longSide) << i;
    }
}

void expectEqual(const LevelCells& got, const LevelCells& expected)
{
    EXPECT_EQ(got.largestSquare, expected.largestSquare);
    EXPECT_EQ(got.area, expected.area);
    expectEqual(got.atLevel, expected.atLevel);
}

// Lower cells inside take no part in the rectangles.
LevelCells byUnits(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                   std::int32_t y1)
{
    LevelCells cells = cellsByUnits(grid, level, x0, y0, x1, y1);
    cells.atLevel = atLevelByUnits(grid, level, x0, y0, x1, y1);
    return cells;
}

// A number in [a, b], drawn from a fixed seed.
struct Pick {
    std::mt19937 rng;
    explicit Pick(unsigned seed) : rng(seed) {}
    std::int32_t operator()(std::int32_t a, std::int32_t b)
    {
        return std::uniform_int_distribution<std::int32_t>(a, b)(rng);
    }
};

TEST(LevelCells, LargestSquareAreaAndRectanglesMatchAUnitByUnitCount)
{
    Pick pick(2024);
    int shapes = 0, fronts = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        DynamicGrid grid(40, 30);
        for (int n = pick(0, 12); n > 0; --n) {
            const std::int32_t l = pick(1, 20), w = pick(1, 15);
            // Positions are drawn after the sizes, so a box 15 long starts at 25 at most and stays
            // on the floor. Boxes may overlap in plan.
            grid.addPlaced(placement(pick(0, 40 - l), pick(0, 30 - w), l, w, pick(1, 3), 0, typeToken(0)));
        }
        for (const std::int32_t level : grid.levels()) {
            const DynamicGrid::LevelExtent e = grid.boundsAtLevel(level);
            // A listed level may have no cell left at its height, and then there are no bounds to
            // walk.
            if (!e.found)
                continue;
            SCOPED_TRACE(level);
            const LevelCells expected = byUnits(grid, level, e.x0, e.y0, e.x1, e.y1);

            LevelCellsScratch scratch;
            expectEqual(levelCellsWithin(grid, level, e.x0, e.y0, e.x1, e.y1, &scratch), expected);
            EXPECT_TRUE(onGridLines(grid, e.x0, e.y0, e.x1, e.y1));
            // Within a window cut on grid lines, cells outside it do not count.
            const std::int32_t x1 = grid.columnLines()[grid.columnLines().size() / 2];
            if (x1 > e.x0)
                expectEqual(levelCellsWithin(grid, level, e.x0, e.y0, x1, e.y1),
                            byUnits(grid, level, e.x0, e.y0, x1, e.y1));
            // A window starting inside a cell takes the whole cell.
            const auto& xs = grid.columnLines();
            // The next column line after the window's start. The start lies on a line itself, so
            // the distance back to the line before is the width of the first column, which must
            // exceed 1 for e.x0 + 1 to fall inside it.
            const auto from = std::upper_bound(xs.begin(), xs.end(), e.x0);
            if (from != xs.end() && *from - *(from - 1) > 1)
                expectEqual(levelCellsWithin(grid, level, e.x0 + 1, e.y0, e.x1, e.y1).atLevel, expected.atLevel);
            shapes += expected.largestSquare > 1 ? 1 : 0;
            fronts += expected.atLevel.size() > 2 ? 1 : 0;
        }
    }
    // Squares larger than one unit and fronts of more than two rectangles must turn up often
    // enough for the comparisons to mean something.
    EXPECT_GT(shapes, 60);
    EXPECT_GT(fronts, 30);
}

// Kept through placements that cover cells of a level and raise cells to it, the cells of
// every level give what a fresh walk of its bounds gives. Few heights make placements
// raise cells to levels that have cells elsewhere.
TEST(LevelCells, KeptCellsFollowPlacementsAsAFreshWalkFindsThem)
{
    Pick pick(54);
    LevelCellsScratch scratch;
    int covers = 0, raises = 0;
    for (int round = 0; round < 40; ++round) {
        DynamicGrid grid(40, 30);
        std::map<std::int32_t, KeptLevelCells> kept;
        SCOPED_TRACE(round);
        // Builds the kept form of a level from scratch. The walk fills cells.rects as it goes, so
        // their number can be noted as walked only afterwards.
        const auto walk = [&](std::int32_t level) {
            const DynamicGrid::LevelExtent e = grid.boundsAtLevel(level);
            KeptLevelCells cells;
            cells.area = levelCellsWithin(grid, level, e.x0, e.y0, e.x1, e.y1, &scratch, &cells.rects).area;
            cells.walked = cells.rects.size();
            return cells;
        };
        kept[0] = walk(0);
        std::vector<std::pair<std::int32_t, double>> covered;
        for (int n = pick(4, 16); n > 0; --n) {
            const std::int32_t l = pick(1, 20), w = pick(1, 15), x = pick(0, 40 - l), y = pick(0, 30 - w);
            // Must run before the box is added, because the placement changes the very tops whose
            // covered areas are measured here.
            areasByTop(grid, x, y, x + l, y + w, covered);
            grid.addPlaced(placement(x, y, l, w, pick(1, 2), 0, typeToken(0)));
            const DynamicGrid::PlacedChange& change = grid.lastPlaced();
            for (auto& [level, cells] : kept) {
                double area = 0.0;
                // The area the box covers at this level, or 0 when it covers none of it.
                for (const auto& [top, a] : covered)
                    area = top == level ? a : area;
                covers += change.hadCellsAt(level) ? 1 : 0;
                raises += change.newTop == level ? 1 : 0;
                // A false answer means the kept cells could not be carried over, so they are built
                // anew.
                if (!followLastPlaced(grid, level, area, cells, scratch))
                    cells = walk(level);
            }
            // A level first reached by this box is walked only after the loop. Its walk already
            // sees the box, so following the same placement again would count it twice.
            if (!kept.count(change.newTop))
                kept[change.newTop] = walk(change.newTop);
            for (const auto& [level, cells] : kept) {
                SCOPED_TRACE(level);
                const DynamicGrid::LevelExtent e = grid.boundsAtLevel(level);
                // A level covered completely has no bounds to walk again, so only its area is
                // checked, which must have come down to zero.
                if (e.found)
                    expectEqual(cellsOf(cells, scratch), levelCellsWithin(grid, level, e.x0, e.y0, e.x1, e.y1));
                else
                    EXPECT_EQ(cellsOf(cells, scratch).area, 0.0);
            }
        }
    }
    EXPECT_GT(covers, 100);
    EXPECT_GT(raises, 50);
}

} // namespace
