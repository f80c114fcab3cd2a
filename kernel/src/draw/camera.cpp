/*
 * Supplies the viewing axes for a projection code and the map from a box to the drawing area.
 * fitInto measures the box with flatBounds, takes one scale for both axes, and derives the offset
 * from that scale.
 */
#include "draw/camera.h"

#include <cmath>
#include <numbers>

namespace gk::draw {

Camera Camera::forProjection(int projection)
{
    switch (projection) {
    case 0: return {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    case 2: return {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
    case 3: return {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}};
    default: break;
    }
    const double azimuth = std::numbers::pi / 6, elevation = std::numbers::pi / 6;
    Vec3 toViewer{-std::sin(azimuth) * std::cos(elevation), -std::cos(azimuth) * std::cos(elevation),
                  std::sin(elevation)};
    Vec3 right{std::cos(azimuth), -std::sin(azimuth), 0};
    // Up is toViewer x right, as in the fixed views above, which keeps the three axes
    // perpendicular and of unit length.
    return {toViewer, right, cross(toViewer, right)};
}

RectF flatBounds(const Camera& camera, const Box3& box)
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int k = 0; k < 8; ++k) {
        PointF p = camera.flat(box.corner(k));
        if (k == 0 || p.x < x0)
            x0 = p.x;
        if (k == 0 || p.x > x1)
            x1 = p.x;
        if (k == 0 || p.y < y0)
            y0 = p.y;
        if (k == 0 || p.y > y1)
            y1 = p.y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Projector fitInto(const Camera& camera, const Box3& box, const RectF& area, double margin)
{
    RectF flat = flatBounds(camera, box);
    // At least 1 unit is kept when the margins use up the area, so the scale stays positive. An
    // area of 200 by 100 with margin 10 leaves 180 by 80; a flat box of 90 by 80 then gets min(2,
    // 1) = 1.
    double w = std::max(area.width - 2 * margin, 1.0), h = std::max(area.height - 2 * margin, 1.0);
    double scale = 1;
    if (flat.width > 0 && flat.height > 0)
        scale = std::min(w / flat.width, h / flat.height);
    else if (flat.width > 0)
        scale = w / flat.width;
    else if (flat.height > 0)
        scale = h / flat.height;
    Projector p{camera, scale, {}};
    p.offset = {area.x + area.width / 2 - (flat.x + flat.width / 2) * scale,
                area.y + area.height / 2 - (flat.y + flat.height / 2) * scale};
    return p;
}

} // namespace gk::draw
