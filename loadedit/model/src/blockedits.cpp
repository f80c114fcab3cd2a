/*
 * Edits blocks in a layer's list: picks out one item, breaks a block into singles in place or
 * spread apart, adds a level, turns a block, and sets how many of the load's items are shown. The
 * splitting edits take the block out of the list and put copies of it with count 1 in its place,
 * so the old pointer is dead afterwards. Adding a level and turning change the block where it is.
 * Positions are computed in 64 bits and saturated when stored.
 */
#include "loadedit/blockedits.h"

#include "loadedit/blocklists.h"
#include "loadedit/blockqueries.h"
#include "loadedit/loadmodel.h"
#include "loadedit/projection.h"
#include "loadedit/saturate.h"

#include <algorithm>

namespace loadedit {
namespace {

struct Units {
    int64_t x, y, z;
};

Units unitsOf(const CItemBlock& b)
{
    // Truncates, so 1000 over 3 items gives units of 333; a count below 1 divides as 1.
    return {(int64_t(b.xMax) - b.xMin) / std::max(1, b.countX), (int64_t(b.yMax) - b.yMin) / std::max(1, b.countY),
            (int64_t(b.zMax) - b.zMin) / std::max(1, b.countZ)};
}

// A single of block at (x, y, z) with the unit extents.
std::unique_ptr<CItemBlock> singleOf(const CItemBlock& b, int64_t x, int64_t y, int64_t z, const Units& u)
{
    auto s = std::make_unique<CItemBlock>(b);
    s->countX = s->countY = s->countZ = 1;
    s->x = s->xMin = Saturate(x);
    s->y = s->yMin = Saturate(y);
    s->z = s->zMin = Saturate(z);
    s->xMax = Saturate(x + u.x);
    s->yMax = Saturate(y + u.y);
    s->zMax = Saturate(z + u.z);
    return s;
}

bool isSingle(const CItemBlock& b)
{
    return b.countX == 1 && b.countY == 1 && b.countZ == 1;
}

CLayer::BlockList::iterator find(CLayer::BlockList& blocks, const CItemBlock* block)
{
    return std::find_if(blocks.begin(), blocks.end(),
                        [block](const std::unique_ptr<CItemBlock>& b) { return b.get() == block; });
}

bool topFaceHolds(const CLoadModel& load, const CItemBlock& b, int64_t rx, int64_t ry)
{
    const ScreenPoint a = ProjectToScreen(load, b.xMin, b.yMax, b.zMax);
    const ScreenPoint c = ProjectToScreen(load, b.xMax, b.yMin, b.zMax);
    // Edges are included, so a point on the border of two items lies in both and the caller's
    // order decides.
    return std::min(a.x, c.x) <= rx && rx <= std::max(a.x, c.x) && std::min(a.y, c.y) <= ry &&
           ry <= std::max(a.y, c.y);
}

// The block's items as singles at the pitches (x, then y, then z) in its place.
bool replaceBySingles(CLayer::BlockList& blocks, CItemBlock* block, int64_t pitchX, int64_t pitchY)
{
    auto at = find(blocks, block);
    if (at == blocks.end())
        return false;
    // Holding the block here keeps it alive as the pattern for the copies after its place in the
    // list is erased.
    std::unique_ptr<CItemBlock> b = std::move(*at);
    blocks.erase(at);
    const Units u = unitsOf(*b);
    for (int32_t i = 0; i < b->countX; ++i)
        for (int32_t j = 0; j < b->countY; ++j)
            for (int32_t k = 0; k < b->countZ; ++k)
                blocks.push_back(singleOf(*b, b->x + i * pitchX, b->y + j * pitchY, b->z + k * u.z, u));
    return true;
}

} // namespace

CItemBlock* PickItem(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock* block, int32_t px, int32_t py)
{
    if (!block || isSingle(*block))
        return block;
    auto at = find(blocks, block);
    if (at == blocks.end())
        return block;
    const Units u = unitsOf(*block);
    if (block->countZ > 1) {
        // The lower levels become a block of their own and the given one keeps the top level. With
        // 3 levels from 0 to 3000, the new block spans 0 to 2000 and the top 2000 to 3000.
        auto lower = std::make_unique<CItemBlock>(*block);
        lower->zMax = Saturate(lower->zMax - u.z);
        lower->countZ -= 1;
        block->zMin = block->z = Saturate(block->zMax - u.z);
        block->countZ = 1;
        blocks.push_back(std::move(lower));
        // The push may have moved the list's storage, so the earlier iterator can no longer be
        // used.
        at = find(blocks, block);
    }
    const int64_t rx = int64_t(px) - load.rectMode1.left, ry = int64_t(py) - load.rectMode1.top;
    std::unique_ptr<CItemBlock> whole = std::move(*at);
    blocks.erase(at);
    std::unique_ptr<CItemBlock> picked;
    CLayer::BlockList others;
    for (int32_t i = 0; i < whole->countX; ++i)
        for (int32_t j = 0; j < whole->countY; ++j) {
            auto s = singleOf(*whole, whole->x + i * u.x, whole->y + j * u.y, whole->zMin, u);
            if (!picked && topFaceHolds(load, *s, rx, ry))
                picked = std::move(s);
            else
                others.push_back(std::move(s));
        }
    // A point that hits no top face, as can happen beside the block, picks the first item.
    if (!picked) {
        picked = std::move(others.front());
        others.erase(others.begin());
    }
    for (std::unique_ptr<CItemBlock>& s : others)
        blocks.push_back(std::move(s));
    // Merging comes before the picked item is added, otherwise it could be joined to its
    // neighbours again. The result is thus the last entry of the list.
    MergeBlocks(blocks);
    blocks.push_back(std::move(picked));
    return blocks.back().get();
}

bool ExplodeBlock(CLayer::BlockList& blocks, CItemBlock* block)
{
    if (block && isSingle(*block))
        return true;
    // A null block gets zero units and is then not found, which gives false.
    const Units u = block ? unitsOf(*block) : Units{};
    return replaceBySingles(blocks, block, u.x, u.y);
}

bool SpreadBlock(CLayer::BlockList& blocks, CItemBlock* block, int32_t length, int32_t width)
{
    if (block && isSingle(*block))
        return true;
    if (find(blocks, block) == blocks.end())
        return false;
    const Units u = unitsOf(*block);
    const int64_t nx = block->countX, ny = block->countY;
    // The free length is shared among the gaps between items. Three items of 1200 in 6000 leave
    // 2400, two gaps of 1200, so they start 0, 2400 and 4800 from the block's x. Too little room
    // gives gap 0, the same as exploding; the remainder of the division stays free at the end.
    const int64_t gx = nx > 1 ? std::max<int64_t>(0, (length - nx * u.x) / (nx - 1)) : 0;
    const int64_t gy = ny > 1 ? std::max<int64_t>(0, (width - ny * u.y) / (ny - 1)) : 0;
    return replaceBySingles(blocks, block, u.x + gx, u.y + gy);
}

bool AddStackLevel(const CLoadModel& load, CLayer& layer, CItemBlock& block)
{
    // Taken before the count changes, because the unit is the height divided by countZ.
    const int64_t uz = unitsOf(block).z;
    const int32_t zMax = block.zMax;
    block.countZ += 1;
    block.zMax = Saturate(zMax + uz);
    if (!FindCollidingBlock(layer.blocks, block) &&
        int64_t(layer.LayerBaseHeight) + block.zMax <= load.space.maxLoadHeight)
        return true;
    // The saved zMax is put back rather than uz subtracted, since a saturated sum could not be
    // undone that way.
    block.countZ -= 1;
    block.zMax = zMax;
    return false;
}

void RotateBlock(const CLoadModel& load, CItemBlock& block, int direction, int pivot)
{
    if (load.viewMode == 0)
        return;
    // The 24 orientations form six groups of four and a turn stays in its group: direction 1 takes
    // 8 to 5, any other direction takes 5 to 8.
    const int o = std::clamp(block.orientation, 1, 24) - 1;
    const int group = o / 4 * 4, step = direction == 1 ? 1 : 3;
    block.orientation = group + (o - group + step) % 4 + 1;
    const int64_t w = int64_t(block.xMax) - block.xMin, d = int64_t(block.yMax) - block.yMin;
    int64_t x1 = block.xMin, y1 = block.yMin, x2 = block.xMax, y2 = block.yMax;
    switch (pivot) {
    case 0:
        // Turns about the centre: 1200 x 800 at (0, 0) becomes 800 x 1200 at (200, -200). Each
        // half is truncated on its own, so turning again returns to the same corner even with odd
        // lengths.
        x1 += w / 2 - d / 2;
        y1 += d / 2 - w / 2;
        x2 = x1 + d, y2 = y1 + w;
        break;
    // The pivots hold one corner: 1 is xMin and yMin, 2 xMin and yMax, 3 xMax and yMin, any other
    // xMax and yMax.
    case 1: x2 = x1 + d, y2 = y1 + w; break;
    case 2: x2 = x1 + d, y1 = y2 - w; break;
    case 3: x1 = x2 - d, y2 = y1 + w; break;
    default: x1 = x2 - d, y1 = y2 - w; break;
    }
    block.xMin = Saturate(x1), block.yMin = Saturate(y1), block.xMax = Saturate(x2), block.yMax = Saturate(y2);
    std::swap(block.countX, block.countY);
    block.x = block.xMin, block.y = block.yMin, block.z = block.zMin;
}

int64_t SetShownItemCount(CLoadModel& load, int64_t request)
{
    const int64_t previous = load.shownItemCount, all = CountAllItems(load);
    int64_t shown = previous;
    if (request == -1) {
        shown = all;
        load.itemRequest = int32_t(all);
    } else if (request == -2) {
        // Needs at least one layer in the load.
        shown = CountBlockItems(load.layers[0]->blocks);
        load.itemRequest = 0;
    } else if (request == -3) {
        shown = previous + 1 < all ? previous + 1 : previous;
    } else if (request < -3 || request == 0) {
        shown = 0;
    } else if (request > all) {
        shown = all;
    } else if (request != previous) {
        // Here s is the number of a block's first item and e that of the next block's first. A
        // request inside a block snaps to e when going up and to s when going down: with a first
        // block of 6 items, 4 becomes 7 coming from 0 and 1 coming from 10.
        int64_t s = 1;
        for (const std::unique_ptr<CLayer>& layer : load.layers)
            for (const std::unique_ptr<CItemBlock>& b : layer->blocks) {
                const int64_t e = s + int64_t(b->countX) * b->countY * b->countZ;
                if (request == s || request == e)
                    shown = request;
                else if (s < request && request < e)
                    shown = request >= previous ? e : s;
                s = e;
            }
    }
    load.shownItemCount = Saturate(shown);
    // The count from before the call, not the new one.
    return previous;
}

} // namespace loadedit
