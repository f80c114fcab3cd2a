#pragma once
// Whether blocks overlap, with cylinders tested by their circles where they are
// round: standing ones in plan, lying ones in the upright plane across their axis.
// Plain arithmetic on the stored extents, no allocation: these run for every pair
// of blocks while the user drags. Squares of distances are formed in floating
// point, so they cannot overflow.

#include "loadedit/itemblock.h"

#include <cstdint>

namespace loadedit {

// A rectangle (or the square a circle is inscribed in) over two axes u and w.
struct PlaneRect {
    int32_t u1 = 0, u2 = 0, w1 = 0, w2 = 0;
};

bool PointInRect(const PlaneRect& r, int32_t pu, int32_t pw); // edges included
// The circle inscribed in the square (centre and radius halved toward zero);
// true when the point lies strictly inside.
bool PointInCircle(const PlaneRect& circle, int32_t pu, int32_t pw);
// The rectangles overlap or touch.
bool RectsTouch(const PlaneRect& a, const PlaneRect& b);
// By the circle's extreme points: a rectangle wholly inside a larger circle does
// not count as overlapping it.
bool RectCircleOverlap(const PlaneRect& rect, const PlaneRect& circle);
// By the rectangle's corners first.
bool RectCircleOverlapCorners(const PlaneRect& rect, const PlaneRect& circle);
// Touching circles do not overlap.
bool CirclesOverlapXY(const CItemBlock& a, const CItemBlock& b);
bool CirclesOverlapXZ(const CItemBlock& a, const CItemBlock& b);
bool CirclesOverlapYZ(const CItemBlock& a, const CItemBlock& b);

// The plan rectangles overlap with area.
bool FootprintsOverlap(const CItemBlock& a, const CItemBlock& b);
// The boxes overlap with volume, and then the round cross-sections of the two
// blocks' kinds (RoundAxisKind) overlap too. Both blocks must be bound.
bool BlocksCollide(const CItemBlock& a, const CItemBlock& b);

} // namespace loadedit
