/*
 * Moves, resizes and settles one block among the others of its list. The work is done on the
 * extents xMin to zMax; MoveBlock, DragBlockEdge and SettleBlock bring x, y and z level with them
 * through placeAtMin, a step that changes here must keep. MoveBlock is the shared piece:
 * SlideOffWeakSupport uses it to push a block off a narrow support before SettleBlock lowers it,
 * and SettleBlock itself ends with two calls to it.
 */
#include "loadedit/blockmoves.h"

#include "loadedit/blockqueries.h"
#include "loadedit/collision.h"
#include "loadedit/innertype.h"
#include "loadedit/loadmodel.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <vector>

namespace loadedit {
namespace {

bool isRound(const CItemBlock& b)
{
    return b.innerType && b.innerType->style == 200;
}

void shiftX(CItemBlock& b, int64_t d)
{
    b.xMin = Saturate(b.xMin + d);
    b.xMax = Saturate(b.xMax + d);
}

void shiftY(CItemBlock& b, int64_t d)
{
    b.yMin = Saturate(b.yMin + d);
    b.yMax = Saturate(b.yMax + d);
}

void shiftZ(CItemBlock& b, int64_t d)
{
    b.zMin = Saturate(b.zMin + d);
    b.zMax = Saturate(b.zMax + d);
}

void setZ(CItemBlock& b, int64_t zMin, int32_t h)
{
    b.zMin = Saturate(zMin);
    b.zMax = Saturate(zMin + h);
}

void placeAtMin(CItemBlock& b)
{
    b.x = b.xMin, b.y = b.yMin, b.z = b.zMin;
}

// Cuts a step at the border of the area: low at 10, a step of -30 and an area from 0 give -10. A
// block already outside is pulled back in, even by a step of 0. The low side is tested first.
int32_t clampStep(int64_t step, int32_t low, int32_t high, int32_t areaLow, int32_t areaHigh)
{
    if (low + step < areaLow)
        return Saturate(int64_t(areaLow) - low);
    if (high + step > areaHigh)
        return Saturate(int64_t(areaHigh) - high);
    return Saturate(step);
}

// On the floor, then on every block it meets that reaches higher than its bottom
// (the list walked once from the head), those with a bottom below top only.
void seat(CLayer::BlockList& blocks, CItemBlock& a, int64_t below)
{
    const int32_t h = Saturate(int64_t(a.zMax) - a.zMin);
    setZ(a, 0, h);
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        if (b.get() != &a && b->zMin < below && BlocksCollide(a, *b) && b->zMax > a.zMin)
            setZ(a, b->zMax, h);
}

void moveRound(CLayer::BlockList& blocks, CItemBlock& a, int32_t& dx, int32_t& dy)
{
    int64_t sx = dx, sy = dy, rx = dx, ry = dy;
    // Both axes are tried together, and each hit halves the step: 8, 4, 2, 1. The first free try
    // ends the loop with nothing left over, even when it was shortened. If none is free, a is back
    // at its start and a non-zero rest remains; for 8 it is 1.
    while (rx != 0 || ry != 0) {
        shiftX(a, sx);
        shiftY(a, sy);
        if (!FindCollidingBlock(blocks, a)) {
            rx = ry = 0;
            break;
        }
        shiftX(a, -sx);
        shiftY(a, -sy);
        sx /= 2;
        sy /= 2;
        rx -= sx;
        ry -= sy;
        if (sx == 0 && sy == 0)
            break;
    }
    dx = Saturate(rx);
    dy = Saturate(ry);
}

// Along one axis: the step, then back by how far the block reaches into what it
// meets, or back where it was when it still meets something.
template <class Shift>
void walkPart(CLayer::BlockList& blocks, CItemBlock& a, int32_t step, bool alongX, Shift shift)
{
    shift(a, step);
    int32_t penX = 0, penY = 0;
    if (!FindCollidingBlock(blocks, a, &penX, &penY))
        return;
    const int32_t pen = alongX ? penX : penY;
    if (pen == 0)
        return;
    // pen is signed, so subtracting it works from both sides. From 0 to 10, a step of 5 reaches 5
    // to 15; a block starting at 12 gives a pen of 3, and a ends at 2 to 12.
    shift(a, -int64_t(pen));
    if (FindCollidingBlock(blocks, a))
        shift(a, int64_t(pen) - step);
}

} // namespace

// dx and dy are also results: a lifted block leaves the clamped step in them, a round one what
// moveRound left over, and a box 0. With both 0 on entry nothing happens, not even the pull into
// the area.
void MoveBlock(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& a, int32_t& dx, int32_t& dy, int lift)
{
    if (dx == 0 && dy == 0)
        return;
    const SpaceValues& s = load.space;
    dx = clampStep(dx, a.xMin, a.xMax, s.areaStartX, s.areaEndX);
    dy = clampStep(dy, a.yMin, a.yMax, s.areaStartY, s.areaEndY);
    if (lift) {
        shiftX(a, dx);
        shiftY(a, dy);
        seat(blocks, a, int64_t(1) << 40);
        placeAtMin(a);
        return;
    }
    if (isRound(a)) {
        moveRound(blocks, a, dx, dy);
        placeAtMin(a);
        return;
    }
    // x is finished before y starts, so a box stopped in x can still slide along the obstacle in
    // y.
    if (dx != 0)
        walkPart(blocks, a, dx, true, shiftX);
    if (dy != 0)
        walkPart(blocks, a, dy, false, shiftY);
    dx = dy = 0;
    placeAtMin(a);
}

// Growth walks the whole block outward unit by unit and then puts the opposite edge back;
// shrinking only moves the dragged edge. With x from 20 to 60, the left edge and dx = -5, the walk
// gives 15 to 55 and the result is 15 to 60. dx and dy come back as 0.
void DragBlockEdge(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& a, int32_t& dx, int32_t& dy,
                   int handle, int32_t minUnitX, int32_t minUnitY)
{
    const int32_t startXMin = a.xMin, startXMax = a.xMax, startYMin = a.yMin, startYMax = a.yMax;
    const bool left = handle == 3 || handle == 5 || handle == 7, right = handle == 4 || handle == 6 || handle == 8;
    const bool top = handle == 1 || handle == 5 || handle == 6, bottom = handle == 2 || handle == 7 || handle == 8;
    if (handle == 1 || handle == 2)
        dx = 0;
    if (handle == 3 || handle == 4)
        dy = 0;
    int32_t shrinkX = 0, shrinkY = 0;
    // shrinkX is still 0, so the swap both stores the inward step and clears dx for the walk.
    if ((left && dx > 0) || (right && dx < 0))
        std::swap(shrinkX, dx);
    if ((top && dy < 0) || (bottom && dy > 0))
        std::swap(shrinkY, dy);
    const SpaceValues& s = load.space;
    if (a.xMin < s.areaStartX || a.xMax > s.areaEndX) {
        shiftX(a, a.xMin < s.areaStartX ? int64_t(s.areaStartX) - a.xMin : int64_t(s.areaEndX) - a.xMax);
        dx = 0;
    }
    if (a.yMin < s.areaStartY || a.yMax > s.areaEndY) {
        shiftY(a, a.yMin < s.areaStartY ? int64_t(s.areaStartY) - a.yMin : int64_t(s.areaEndY) - a.yMax);
        dy = 0;
    }
    dx = clampStep(dx, a.xMin, a.xMax, s.areaStartX, s.areaEndX);
    dy = clampStep(dy, a.yMin, a.yMax, s.areaStartY, s.areaEndY);
    // A block that already meets another may not grow, but it can still shrink.
    if (FindCollidingBlock(blocks, a))
        dx = dy = 0;
    const int32_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    while (dx != 0 || dy != 0) {
        const int32_t below = a.zMax;
        if (dx != 0) {
            shiftX(a, sx);
            if (FindCollidingBlock(blocks, a)) {
                shiftX(a, -sx);
                dx = 0;
            } else {
                dx -= sx;
            }
        }
        if (dy != 0) {
            shiftY(a, sy);
            if (FindCollidingBlock(blocks, a)) {
                shiftY(a, -sy);
                dy = 0;
            } else {
                dy -= sy;
            }
        }
        // Each unit step ends at rest, so the next collision test uses the new height.
        seat(blocks, a, below);
    }
    const int64_t nx = std::max(1, a.countX), ny = std::max(1, a.countY);
    if (left) {
        a.xMin = Saturate(int64_t(a.xMin) + shrinkX);
        a.xMax = startXMax;
        // Keeps each case at least minUnitX wide. A width of 25 for 3 cases gives 8; with a
        // minimum of 10 the dragged edge moves out until the width is 30.
        if ((int64_t(a.xMax) - a.xMin) / nx < minUnitX)
            a.xMin = Saturate(a.xMax - nx * minUnitX);
    }
    if (right) {
        a.xMax = Saturate(int64_t(a.xMax) + shrinkX);
        a.xMin = startXMin;
        if ((int64_t(a.xMax) - a.xMin) / nx < minUnitX)
            a.xMax = Saturate(a.xMin + nx * minUnitX);
    }
    if (top) {
        a.yMax = Saturate(int64_t(a.yMax) + shrinkY);
        a.yMin = startYMin;
        if ((int64_t(a.yMax) - a.yMin) / ny < minUnitY)
            a.yMax = Saturate(a.yMin + ny * minUnitY);
    }
    if (bottom) {
        a.yMin = Saturate(int64_t(a.yMin) + shrinkY);
        a.yMax = startYMax;
        if ((int64_t(a.yMax) - a.yMin) / ny < minUnitY)
            a.yMin = Saturate(a.yMax - ny * minUnitY);
    }
    placeAtMin(a);
}

void SlideOffWeakSupport(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& a)
{
    if (a.zMin == 0)
        return;
    const int64_t length = int64_t(a.xMax) - a.xMin, width = int64_t(a.yMax) - a.yMin;
    int64_t minDx = length, minDy = width, area = 0;
    int signX = 1, signY = 1;
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        if (b.get() == &a || b->zMax < int64_t(a.zMin) - 3 || b->zMax > a.zMin)
            continue;
        if (b->xMax < a.xMin || b->xMin > a.xMax || b->yMax < a.yMin || b->yMin > a.yMax)
            continue;
        const int64_t dxLeft = int64_t(b->xMax) - a.xMin, dxRight = int64_t(a.xMax) - b->xMin;
        const int64_t dyLow = int64_t(b->yMax) - a.yMin, dyHigh = int64_t(a.yMax) - b->yMin;
        const int64_t dx = std::min(dxLeft, dxRight), dy = std::min(dyLow, dyHigh);
        // The smallest x and y overlaps are sought separately and may come from different blocks.
        // The sign points away from the support: a from 0 to 100 and b from -70 to 30 give 30 and
        // +1, so a would start where b ends.
        if (dx < minDx) {
            minDx = dx;
            signX = dx == dxLeft ? 1 : -1;
        }
        if (dy < minDy) {
            minDy = dy;
            signY = dy == dyLow ? 1 : -1;
        }
        area += dx * dy;
    }
    const int64_t floor = length * width;
    // Borne share of the floor in whole percent: an overlap of 30 by 30 under 100 by 100 gives 9.
    // A floor without area counts as 100, which avoids the division.
    const int64_t support = floor > 0 ? area * 100 / floor : 100;
    if (support < 66 && minDx < 35 && minDy < 35) {
        int32_t dx = Saturate(signX * minDx), dy = Saturate(signY * minDy);
        MoveBlock(load, blocks, a, dx, dy, 0);
    }
    SettleBlock(load, blocks, a);
}

bool LowestRestOn(CItemBlock& a, const CItemBlock& b, int32_t h, int32_t& restZ, int32_t startZ)
{
    // The coarse step is half the height of b, so a cannot jump past it. From 23 over a b from 0
    // to 10, a goes to 18, 13 and 8, meets b, returns to 13 and goes on by 2. Single units then
    // find the exact contact.
    int64_t half = (int64_t(b.zMax) - b.zMin) / 2;
    shiftZ(a, -half);
    if (int64_t(b.zMax) - b.zMin >= 2) {
        while (half > 0) {
            if (BlocksCollide(a, b)) {
                shiftZ(a, half);
                half /= 2;
                shiftZ(a, -half);
            } else if (a.zMin < 1) {
                setZ(a, 0, h);
                break;
            } else {
                shiftZ(a, -half);
            }
        }
    }
    while (!BlocksCollide(a, b)) {
        if (a.zMin < 1) {
            setZ(a, 0, h);
            break;
        }
        shiftZ(a, -1);
    }
    while (BlocksCollide(a, b))
        shiftZ(a, 1);
    // restZ carries the highest rest of earlier calls, so a caller interested in b alone must set
    // it to 0 first.
    restZ = std::max(restZ, a.zMin);
    return restZ < startZ;
}

namespace {

struct Floor {
    int32_t xMin, xMax, yMin, yMax;
};

void placeFloor(CItemBlock& a, const Floor& f, int64_t ox, int64_t oy)
{
    a.xMin = Saturate(f.xMin + ox), a.xMax = Saturate(f.xMax + ox);
    a.yMin = Saturate(f.yMin + oy), a.yMax = Saturate(f.yMax + oy);
}

// LowestRestOn for two boxes with a no lower than b's top, without its walk: where
// their floors overlap a comes to rest on b's top, elsewhere on the floor. The
// sideways search tries up to (4k - 2)^2 places, so this is what keeps a release
// quick; a round block, or a block too low for a walk to start from, takes the walk.
bool lowestRestOnBoxes(CItemBlock& a, const CItemBlock& b, int32_t h, int32_t& rest, int32_t startZ)
{
    const bool boxes = RoundAxisKind(&a) == 0 && RoundAxisKind(&b) == 0;
    if (!boxes || a.zMin < b.zMax || int64_t(b.zMax) - b.zMin < 2)
        return LowestRestOn(a, b, h, rest, startZ);
    const int32_t z = FootprintsOverlap(a, b) ? b.zMax : 0;
    setZ(a, z, h);
    rest = std::max(rest, z);
    return rest < startZ;
}

// The offsets -1, +1, -2, +2, ... up to +-(2k - 1) in both directions: the
// first where a comes to rest lower on b.
bool searchSideways(CItemBlock& a, const CItemBlock& b, const Floor& start, int64_t k, int32_t h, int32_t& rest,
                    int32_t startZ)
{
    // Neither offset is ever 0, so each place is shifted in both x and y. With k = 2 there are 6
    // offsets per axis and 36 places. After a failure a is left at the last place tried, and the
    // caller must put it back.
    for (int64_t mx = 1; mx <= 2 * k - 1; ++mx)
        for (const int64_t ox : {-mx, mx})
            for (int64_t my = 1; my <= 2 * k - 1; ++my)
                for (const int64_t oy : {-my, my}) {
                    placeFloor(a, start, ox, oy);
                    rest = 0;
                    if (lowestRestOnBoxes(a, b, h, rest, startZ))
                        return true;
                }
    return false;
}

} // namespace

// Tries each block under the footprint from the starting height and keeps the highest rest in
// best; with no block below, that is 0, the floor. When a block allows no lower place, a keeps its
// starting height and the search ends.
void SettleBlock(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& a)
{
    const int64_t k = load.rectWidth != 0 ? load.drawingWidth / load.rectWidth : 0;
    const Floor start{a.xMin, a.xMax, a.yMin, a.yMax};
    const int32_t startZ = a.zMin, h = Saturate(int64_t(a.zMax) - a.zMin);
    int32_t best = 0, rest = 0;
    std::vector<const CItemBlock*> supports;
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        if (b.get() == &a)
            continue;
        setZ(a, startZ, h);
        if (!FootprintsOverlap(a, *b))
            continue;
        if (LowestRestOn(a, *b, h, rest, startZ)) {
            best = std::max(best, rest);
            continue;
        }
        if (2 * k < 2 || !searchSideways(a, *b, start, k, h, rest, startZ)) {
            placeFloor(a, start, 0, 0);
            rest = startZ;
            best = std::max(best, rest);
            break;
        }
        // The sideways shift found for this block may run into one that needed such a shift
        // earlier; a then goes back to its starting place and height.
        const bool blocked = std::any_of(supports.begin(), supports.end(),
                                         [&](const CItemBlock* s) { return BlocksCollide(a, *s); });
        if (blocked) {
            placeFloor(a, start, 0, 0);
            rest = startZ;
        }
        supports.push_back(b.get());
        best = std::max(best, rest);
        if (blocked)
            break;
    }
    setZ(a, best, h);
    placeAtMin(a);
    // One unit forward and one back cancel out when both are taken in full, but each runs the
    // collision handling of MoveBlock, which can push a clear of a neighbour.
    int32_t plusX = 1, plusY = isRound(a) ? 1 : 0;
    MoveBlock(load, blocks, a, plusX, plusY, 0);
    int32_t minusX = -1, minusY = isRound(a) ? -1 : 0;
    MoveBlock(load, blocks, a, minusX, minusY, 0);
}

} // namespace loadedit
