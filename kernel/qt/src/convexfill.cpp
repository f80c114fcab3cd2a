#include "convexfill.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gk {
namespace {

// Faces have four corners, caps a few more; a polygon of more goes to Qt.
constexpr std::size_t kMostCorners = 64;

struct Edge {
    double top, bottom; // the rows' centres it crosses: top <= y < bottom
    double x0, y0, slope; // x at y is x0 + (y - y0) * slope
};

// The first pixel index at or after the coordinate, held to [low, high]: a pixel
// belongs to the span when its centre (index + 0.5) lies at or after it.
int firstCentreFrom(double at, int low, int high)
{
    const double c = std::ceil(at - 0.5);
    return c <= low ? low : c >= high ? high : int(c);
}

} // namespace

bool isConvexPolygon(std::span<const PointF> p)
{
    if (p.size() < 3 || p.size() > kMostCorners)
        return false;
    int turn = 0;
    // Turning one way all round can still go round twice (a star): then the edges
    // change between going up and going down more than twice.
    int upDown = 0, lastUp = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PointF a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (!std::isfinite(a.x) || !std::isfinite(a.y))
            return false;
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross != 0) {
            if (turn == 0)
                turn = cross > 0 ? 1 : -1;
            else if ((cross > 0) != (turn > 0))
                return false;
        }
        const int up = b.y > a.y ? 1 : b.y < a.y ? -1 : 0;
        if (up != 0 && lastUp != 0 && up != lastUp)
            ++upDown;
        if (up != 0)
            lastUp = up;
    }
    // The walk starts part way round: the change back to the first edge's way counts.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int up = p[(i + 1) % p.size()].y > p[i].y ? 1 : p[(i + 1) % p.size()].y < p[i].y ? -1 : 0;
        if (up == 0)
            continue;
        if (up != lastUp)
            ++upDown;
        break;
    }
    return turn != 0 && upDown <= 2;
}

void fillConvexPolygon(const PixelRows& rows, std::span<const PointF> p, uint32_t pixel)
{
    if (p.size() > kMostCorners)
        return;
    std::array<Edge, kMostCorners> edges;
    std::size_t count = 0;
    double top = p[0].y, bottom = p[0].y;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PointF a = p[i], b = p[(i + 1) % p.size()];
        top = std::min(top, a.y);
        bottom = std::max(bottom, a.y);
        if (a.y == b.y)
            continue; // a level edge: the edges at its ends give the span
        edges[count++] = {std::min(a.y, b.y), std::max(a.y, b.y), a.x, a.y, (b.x - a.x) / (b.y - a.y)};
    }
    const int r0 = firstCentreFrom(top, rows.top, rows.bottom);
    const int r1 = firstCentreFrom(bottom, rows.top, rows.bottom);
    for (int r = r0; r < r1; ++r) {
        const double y = r + 0.5;
        double left = 0, right = 0;
        int crossings = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const Edge& e = edges[k];
            if (y < e.top || y >= e.bottom)
                continue;
            const double x = e.x0 + (y - e.y0) * e.slope;
            left = crossings == 0 ? x : std::min(left, x);
            right = crossings == 0 ? x : std::max(right, x);
            ++crossings;
        }
        if (crossings < 2)
            continue;
        const int c0 = firstCentreFrom(left, rows.left, rows.right);
        const int c1 = firstCentreFrom(right, rows.left, rows.right);
        if (c0 < c1)
            std::fill(rows.first + r * rows.stride + c0, rows.first + r * rows.stride + c1, pixel);
    }
}

} // namespace gk
