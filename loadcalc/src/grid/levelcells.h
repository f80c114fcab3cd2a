#pragma once

#include "rectanglefront.h"

#include <cstdint>

namespace VLoader {

class DynamicGrid;

// What the cells whose top is at the level offer inside [x0, x1) x [y0, y1), a rectangle
// whose sides lie on grid lines: the side of the largest square of them (0 when there is
// none) and their area; and where no cell there is lower, the largest rectangles of the
// cells not higher than the level (else a front that takes any foot). Cells cut by a side
// not on a line count whole.
struct LevelCells {
    std::int32_t largestSquare = 0;
    double area = 0.0;
    RectangleFront notHigher;
};
LevelCells levelCellsWithin(const DynamicGrid& grid, std::int32_t level, std::int32_t x0, std::int32_t y0,
                            std::int32_t x1, std::int32_t y1);

} // namespace VLoader
