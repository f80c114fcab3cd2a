/*
 * Answers questions about a block list without changing it: which block lies under a screen point,
 * which one a block runs into, and whether one leaves the load area. The screen tests compare the
 * point with projected corners. The collision tests leave the geometry to BlocksCollide and tell
 * the block itself from the others by address, so a copy of it would count as another block.
 */
#include "loadedit/blockqueries.h"

#include "loadedit/collision.h"
#include "loadedit/innertype.h"
#include "loadedit/loadmodel.h"
#include "loadedit/projection.h"

#include <algorithm>

namespace loadedit {
namespace {

// Takes its ends in either order, so callers need not know which projected corner has the smaller
// coordinate; both ends count as inside.
bool inSpan(int32_t v, int32_t a, int32_t b)
{
    return std::min(a, b) <= v && v <= std::max(a, b);
}

bool isRound(const CItemBlock& b)
{
    return b.innerType && b.innerType->style == 200;
}

} // namespace

CItemBlock* HitTestBlock(const CLoadModel& load, const CLayer::BlockList& blocks, int32_t px, int32_t py)
{
    const int64_t rx = int64_t(px) - load.rectMode1.left, ry = int64_t(py) - load.rectMode1.top;
    CItemBlock* best = nullptr;
    // Walking from the back with >= lets the highest top win and, between equal tops, the block
    // nearest the front of the list.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        CItemBlock& b = **it;
        const ScreenPoint a = ProjectToScreen(load, b.xMin, b.yMax, b.zMax);
        const ScreenPoint c = ProjectToScreen(load, b.xMax, b.yMin, b.zMax);
        if (!inSpan(int32_t(rx), a.x, c.x) || !inSpan(int32_t(ry), a.y, c.y))
            continue;
        if (!best || b.zMax >= best->zMax)
            best = &b;
    }
    return best;
}

bool PointInFloor(const CLoadModel& load, int32_t px, int32_t py)
{
    const int64_t rx = int64_t(px) - load.rectMode1.left, ry = int64_t(py) - load.rectMode1.top;
    const ScreenPoint a = ProjectToScreen(load, 0, load.drawingHeight, 0);
    const ScreenPoint c = ProjectToScreen(load, load.drawingWidth, 0, 0);
    return inSpan(int32_t(rx), a.x, c.x) && inSpan(int32_t(ry), a.y, c.y);
}

// Returns the first hit in list order. The pens are signed overlaps to subtract from block: 5 to
// 15 against 12 to 20 gives 3, and 15 to 25 gives -5. They stay 0 for a round block and need both
// pointers.
CItemBlock* FindCollidingBlock(const CLayer::BlockList& blocks, const CItemBlock& block, int32_t* penX,
                               int32_t* penY)
{
    if (penX && penY)
        *penX = *penY = 0;
    for (const std::unique_ptr<CItemBlock>& other : blocks) {
        if (other.get() == &block || !BlocksCollide(block, *other))
            continue;
        if (penX && penY && !isRound(block)) {
            const CItemBlock& A = block;
            const CItemBlock& B = *other;
            *penX = A.xMax > B.xMin && A.xMin < B.xMin ? A.xMax - B.xMin
                    : A.xMin < B.xMax && A.xMax > B.xMax ? A.xMin - B.xMax
                                                         : 0;
            *penY = A.yMax > B.yMin && A.yMin < B.yMin ? A.yMax - B.yMin
                    : A.yMin < B.yMax && A.yMax > B.yMax ? A.yMin - B.yMax
                                                         : 0;
        }
        return other.get();
    }
    return nullptr;
}

// Touching the border counts as inside, and the height is not tested.
bool AnyBlockOutsideArea(const CLoadModel& load, const CLayer::BlockList& blocks)
{
    const SpaceValues& s = load.space;
    return std::any_of(blocks.begin(), blocks.end(), [&](const std::unique_ptr<CItemBlock>& b) {
        return b->xMin < s.areaStartX || b->yMin < s.areaStartY || b->xMax > s.areaEndX || b->yMax > s.areaEndY;
    });
}

bool HasBlockAbove(const CLayer::BlockList& blocks, const CItemBlock& block)
{
    return std::any_of(blocks.begin(), blocks.end(), [&](const std::unique_ptr<CItemBlock>& other) {
        return other.get() != &block && other->zMax > block.zMin && BlocksCollide(block, *other);
    });
}

} // namespace loadedit
