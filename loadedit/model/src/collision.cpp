/*
 * Decides whether two blocks occupy common space, taking each as a box or as a body that is round
 * about one axis. BlocksCollide compares the bounding boxes first, then lets the round kinds of
 * both blocks pick a test from a four by four table. The tests view the blocks in plan, xz or yz,
 * where a round block appears as a circle described by its bounding rectangle. The box comparison
 * must come first, because the table entry for two blocks of kind 0 returns true without looking
 * at them.
 */
#include "loadedit/collision.h"

#include <array>

namespace loadedit {
namespace {

// Widened because the sum of two int32_t values can overflow. An odd sum is cut towards zero, so 0
// and 5 give 2.
int64_t halfOf(int32_t low, int32_t high)
{
    return (int64_t(low) + int64_t(high)) / 2;
}

int64_t radiusOf(int32_t low, int32_t high)
{
    return (int64_t(high) - int64_t(low)) / 2;
}

// Centres can lie almost 2^32 apart, and the square of that does not fit int64_t, hence double.
double square(int64_t v)
{
    return double(v) * double(v);
}

// The plane axes u and w are x and y here, x and z in xz, y and z in yz. Both rectangles of one
// test must come from the same view.
PlaneRect plan(const CItemBlock& b)
{
    return {b.xMin, b.xMax, b.yMin, b.yMax};
}

PlaneRect xz(const CItemBlock& b)
{
    return {b.xMin, b.xMax, b.zMin, b.zMax};
}

PlaneRect yz(const CItemBlock& b)
{
    return {b.yMin, b.yMax, b.zMin, b.zMax};
}

// Strict, so circles that merely touch do not overlap: radii of 5 and 5 with centres 6 and 8 apart
// compare 100 > 100.
bool circlesOverlap(int64_t du, int64_t dw, int64_t radii)
{
    return square(radii) > square(du) + square(dw);
}

bool boxesOverlap(const CItemBlock& a, const CItemBlock& b)
{
    return a.xMax > b.xMin && a.xMin < b.xMax && a.yMax > b.yMin && a.yMin < b.yMax && a.zMax > b.zMin &&
           a.zMin < b.zMax;
}

using Cell = bool (*)(const CItemBlock&, const CItemBlock&);

// Rows: the round kind of A; columns: that of B. R: RectCircleOverlap, C: its
// corner form, T: RectsTouch of the plans; the first-named block gives the
// rectangle. "and" and "or" decide left to right.
constexpr std::array<std::array<Cell, 4>, 4> kCollisionTable = {{
    {{
        [](const CItemBlock&, const CItemBlock&) { return true; },
        [](const CItemBlock& a, const CItemBlock& b) { return RectCircleOverlap(plan(a), plan(b)); },
        [](const CItemBlock& a, const CItemBlock& b) {
            // Kind 2 is round in xz and kind 3 in yz, while kind 1 is round in plan; the circle
            // test therefore uses the view that belongs to the round block.
            return RectsTouch(plan(a), plan(b)) && RectCircleOverlap(xz(a), xz(b));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectsTouch(plan(b), plan(a)) && RectCircleOverlapCorners(yz(a), yz(b));
        },
    }},
    {{
        [](const CItemBlock& a, const CItemBlock& b) { return RectCircleOverlapCorners(plan(b), plan(a)); },
        [](const CItemBlock& a, const CItemBlock& b) { return CirclesOverlapXY(a, b); },
        [](const CItemBlock& a, const CItemBlock& b) {
            // Crossed axes: each block's circle is held against the other's rectangle, in the
            // plane where that circle shows.
            return RectCircleOverlapCorners(plan(b), plan(a)) && RectCircleOverlap(xz(a), xz(b));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectCircleOverlap(yz(a), yz(b)) || RectCircleOverlapCorners(plan(b), plan(a));
        },
    }},
    {{
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectsTouch(plan(b), plan(a)) && RectCircleOverlapCorners(xz(b), xz(a));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectCircleOverlap(plan(a), plan(b)) && RectCircleOverlapCorners(xz(b), xz(a));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectsTouch(plan(b), plan(a)) && CirclesOverlapXZ(a, b);
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectCircleOverlap(yz(a), yz(b)) && RectCircleOverlapCorners(xz(b), xz(a));
        },
    }},
    {{
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectsTouch(plan(b), plan(a)) && RectCircleOverlapCorners(yz(b), yz(a));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectCircleOverlapCorners(yz(b), yz(a)) || RectCircleOverlap(plan(a), plan(b));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectCircleOverlap(xz(a), xz(b)) && RectCircleOverlapCorners(yz(b), yz(a));
        },
        [](const CItemBlock& a, const CItemBlock& b) {
            return RectsTouch(plan(b), plan(a)) && CirclesOverlapYZ(a, b);
        },
    }},
}};

} // namespace

bool PointInRect(const PlaneRect& r, int32_t pu, int32_t pw)
{
    return r.u1 <= pu && pu <= r.u2 && r.w1 <= pw && pw <= r.w2;
}

// The radius comes from the u extent alone, so c is expected to be square. A point on the rim
// counts as outside, whereas PointInRect accepts points on the edge.
bool PointInCircle(const PlaneRect& c, int32_t pu, int32_t pw)
{
    const int64_t du = halfOf(c.u1, c.u2) - pu;
    const int64_t dw = halfOf(c.w1, c.w2) - pw;
    return square(radiusOf(c.u1, c.u2)) > square(du) + square(dw);
}

// A shared edge is enough here, unlike in boxesOverlap: 0 to 10 touches 10 to 20.
bool RectsTouch(const PlaneRect& a, const PlaneRect& b)
{
    return b.w2 >= a.w1 && b.w1 <= a.w2 && b.u2 >= a.u1 && b.u1 <= a.u2;
}

// Chooses by where the circle's centre lies. Diagonally outside, the nearest corner must be inside
// the circle: for a 0 to 10 square and a circle spanning 9 to 17 on both axes, the centre is 13,
// 13 and the radius 4, so corner 10, 10 gives 16 > 18 and no overlap, although the bounding boxes
// do overlap.
bool RectCircleOverlap(const PlaneRect& r, const PlaneRect& c)
{
    const int32_t cu = int32_t(halfOf(c.u1, c.u2));
    const int32_t cw = int32_t(halfOf(c.w1, c.w2));
    if (cw > r.w2) {
        if (cu > r.u2)
            return PointInCircle(c, r.u2, r.w2);
        if (cu < r.u1)
            return PointInCircle(c, r.u1, r.w2);
        return PointInRect(r, cu, c.w1);
    }
    if (cw < r.w1) {
        if (cu > r.u2)
            return PointInCircle(c, r.u2, r.w1);
        if (cu < r.u1)
            return PointInCircle(c, r.u1, r.w1);
        return PointInRect(r, cu, c.w2);
    }
    // The centre is level with the rectangle in w, so one of the circle's four extreme points has
    // to fall within it.
    return PointInRect(r, c.u1, cw) || PointInRect(r, c.u2, cw) || PointInRect(r, cu, c.w1) ||
           PointInRect(r, cu, c.w2);
}

// Unlike RectCircleOverlap, accepts the pair as soon as one corner lies inside the circle, which
// also catches a circle enclosing the whole rectangle.
bool RectCircleOverlapCorners(const PlaneRect& r, const PlaneRect& c)
{
    if (PointInCircle(c, r.u1, r.w1) || PointInCircle(c, r.u1, r.w2) || PointInCircle(c, r.u2, r.w1) ||
        PointInCircle(c, r.u2, r.w2))
        return true;
    const int32_t cu = int32_t(halfOf(c.u1, c.u2));
    const int32_t cw = int32_t(halfOf(c.w1, c.w2));
    if (cu > r.u2) {
        if (cw > r.w2)
            return PointInCircle(c, r.u2, r.w2);
        if (cw < r.w1)
            return PointInCircle(c, r.u2, r.w1);
        return PointInRect(r, c.u1, cw);
    }
    if (cu < r.u1) {
        if (cw > r.w2)
            return PointInCircle(c, r.u1, r.w2);
        if (cw < r.w1)
            return PointInCircle(c, r.u1, r.w1);
        return PointInRect(r, c.u2, cw);
    }
    // The centre is within u1 to u2 from here on, so the w extents decide; a shared edge does not
    // count.
    if (cw < r.w1)
        return c.w2 > r.w1;
    return c.w1 < r.w2;
}

bool CirclesOverlapXY(const CItemBlock& a, const CItemBlock& b)
{
    return circlesOverlap(halfOf(a.xMin, a.xMax) - halfOf(b.xMin, b.xMax),
                          halfOf(a.yMin, a.yMax) - halfOf(b.yMin, b.yMax),
                          radiusOf(b.xMin, b.xMax) + radiusOf(a.xMin, a.xMax));
}

bool CirclesOverlapXZ(const CItemBlock& a, const CItemBlock& b)
{
    return circlesOverlap(halfOf(a.xMin, a.xMax) - halfOf(b.xMin, b.xMax),
                          halfOf(a.zMin, a.zMax) - halfOf(b.zMin, b.zMax),
                          radiusOf(b.xMin, b.xMax) + radiusOf(a.xMin, a.xMax));
}

// Radii are taken from the z extents here, from x in the other two. Passing z before y changes
// nothing, as the squares are summed.
bool CirclesOverlapYZ(const CItemBlock& a, const CItemBlock& b)
{
    return circlesOverlap(halfOf(a.zMin, a.zMax) - halfOf(b.zMin, b.zMax),
                          halfOf(a.yMin, a.yMax) - halfOf(b.yMin, b.yMax),
                          radiusOf(b.zMin, b.zMax) + radiusOf(a.zMin, a.zMax));
}

bool FootprintsOverlap(const CItemBlock& a, const CItemBlock& b)
{
    return a.xMax > b.xMin && a.xMin < b.xMax && a.yMax > b.yMin && a.yMin < b.yMax;
}

bool BlocksCollide(const CItemBlock& a, const CItemBlock& b)
{
    if (!boxesOverlap(a, b))
        return false;
    // Both kinds must be 0 to 3. Exchanging blocks of different kinds reaches another cell, which
    // may use the other form of the circle test.
    return kCollisionTable[std::size_t(RoundAxisKind(&a))][std::size_t(RoundAxisKind(&b))](a, b);
}

} // namespace loadedit
