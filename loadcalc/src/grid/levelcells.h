#pragma once

#include "rectanglefront.h"

#include <cstdint>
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
};

// Without scratch the call makes its own.
LevelCells levelCellsWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                            std::int32_t x1, std::int32_t y1, LevelCellsScratch* scratch = nullptr);

// Whether the sides of the rectangle lie on grid lines: then cuts only split its cells,
// and what levelCellsWithin finds in it changes only where a cell changes its top.
bool onGridLines(const DynamicGrid& grid, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);

} // namespace VLoader
