#pragma once
// What a surface must offer at the least for a column to stand on it, and what a level
// of the floor offers at the most.

#include "rectanglefront.h"

#include <cstdint>
#include <limits>

namespace VLoader {

// The foot of a column in one upright: its two sides and the height of one box.
struct ColumnFoot {
    std::int32_t shortSide = 0;
    std::int32_t longSide = 0;
    std::int32_t height = 0;
    double area() const { return static_cast<double>(shortSide) * longSide; }
};

// A surface as a column foot sees it before anything is tried: the largest square clear
// of higher and lower ground, the longer side, the free height, the free area, and the
// largest rectangles clear of higher and lower ground: with no overhang allowed a column
// stands soundly only where its whole foot lies on ground at the level.
struct SurfaceRoom {
    static constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();
    std::int32_t clearSquare = kUnbounded;
    std::int32_t longSide = kUnbounded;
    std::int32_t freeHeight = kUnbounded;
    double freeArea = std::numeric_limits<double>::infinity();
    RectangleFront atLevel;

    bool takes(const ColumnFoot& foot) const
    {
        return foot.shortSide <= clearSquare && foot.longSide <= longSide && foot.height <= freeHeight &&
            foot.area() <= freeArea && atLevel.holds(foot.shortSide, foot.longSide);
    }
};

} // namespace VLoader
