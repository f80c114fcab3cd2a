#pragma once

#include "rectanglefront.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace VLoader {

class DynamicGrid;

// What the cells whose top is at the level offer inside [x0, x1) x [y0, y1), a rectangle
// whose sides lie on grid lines: the side of the largest square of them (0 when there is
// none), their area and their largest rectangles, lower cells inside or not. Cells cut by
// a side not on a line count whole.
struct LevelCells {
    std::int32_t largestSquare = 0;
    double area = 0.0;
    RectangleFront atLevel;
};

// A rectangle of the floor, [x0, x1) x [y0, y1).
struct LevelRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The working room of the walks, kept by its owner from call to call so that a walk
// allocates nothing once the room has grown to the grid. One owner a thread.
struct LevelCellsScratch {
    // Rows of one reach along x, from y0 down to the next's.
    struct Band {
        std::int32_t y0;
        std::int32_t reach;
    };
    std::vector<Band> bands, nextBands;
    // The rows of a column at the level, as [y0, y1) spans.
    struct Span {
        std::int32_t y0, y1;
    };
    std::vector<Span> inHere, inNext;
    struct Bar {
        std::int32_t reach;
        std::size_t startBand;
    };
    std::vector<Bar> stack;
    RectangleFront::Collector rectangles;
    std::vector<LevelRect> rects;
};

// Without scratch the call makes its own. With rects, also rectangles of the cells at
// the level that hold every rectangle of them inside the window.
LevelCells levelCellsWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                            std::int32_t x1, std::int32_t y1, LevelCellsScratch* scratch = nullptr,
                            std::vector<LevelRect>* rects = nullptr);

// The cells at a level as rectangles of them that hold every rectangle of them, and their
// area: what levelCellsWithin finds in any window on grid lines that holds all of them,
// kept through placements without walking the window again.
struct KeptLevelCells {
    std::vector<LevelRect> rects;
    double area = 0.0;
    std::size_t walked = 0; // how many rectangles the walk they were last taken from found
};

// The kept cells after the grid's last placement, which covered cells at the level
// (coveredArea: the area of those, worked out before it) or raised cells to it. False
// when following it would cost more than walking the level afresh; the kept cells are
// then no longer those of the level.
bool followLastPlaced(const DynamicGrid& grid, std::int32_t level, double coveredArea, KeptLevelCells& kept,
                      LevelCellsScratch& scratch);
// What levelCellsWithin would find in a window on grid lines holding all the cells.
LevelCells cellsOf(const KeptLevelCells& kept, LevelCellsScratch& scratch);
// The area inside [x0, x1) x [y0, y1) of the cells of each top there, tops ascending.
void areasByTop(const DynamicGrid& grid, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                std::vector<std::pair<std::int32_t, double>>& areas);

// Whether the sides of the rectangle lie on grid lines: then cuts only split its cells,
// and what levelCellsWithin finds in it changes only where a cell changes its top.
bool onGridLines(const DynamicGrid& grid, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

} // namespace VLoader
