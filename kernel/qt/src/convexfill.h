#pragma once
// A solid fill of a convex polygon straight into a picture's 32-bit pixels, without
// smoothing: a pixel is painted when its centre lies inside the polygon (on a left or
// top edge counts as inside, on a right or bottom edge as outside), so two fills that
// share an edge paint each pixel along it once. The faces of a picture of many boxes
// are filled this way; Qt's own fill costs as much again in state changes.

#include "scenecore/painter.h"

#include <cstdint>
#include <span>

namespace gk {

struct PixelRows {
    uint32_t* first = nullptr; // the top row's first pixel
    std::ptrdiff_t stride = 0; // pixels from a row to the next
    // Only pixels with left <= x < right and top <= y < bottom are painted.
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Whether the corners, all finite and at most 64, make a convex polygon with some area
// (every turn the same way, collinear corners passed over).
bool isConvexPolygon(std::span<const PointF> points);

// Paints the polygon given in pixel coordinates; points must pass isConvexPolygon.
void fillConvexPolygon(const PixelRows& rows, std::span<const PointF> points, uint32_t pixel);

} // namespace gk
