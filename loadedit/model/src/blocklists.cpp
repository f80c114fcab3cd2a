/*
 * Joins touching blocks of one kind, splits blocks into single cases, and counts or measures what
 * a list holds. A block is a box with a count of cases per axis, so a join widens one block, adds
 * the counts and erases the other. MergeBlocks tries all three axes and can spare one block, while
 * MergeStacks works in z and MergeRows in y through a shared scan. The lists own their blocks, so
 * a raw pointer dies with the join or split that removes its block.
 */
#include "loadedit/blocklists.h"

#include "loadedit/collision.h"
#include "loadedit/saturate.h"

#include <algorithm>

namespace loadedit {
namespace {

// Round blocks are kept out of the joins. Testing the first block of a pair is enough, since
// IsLikeBlock demands the same innerType for both.
bool isRound(const CItemBlock& b)
{
    return b.innerType && b.innerType->style == 200;
}

// One axis of a block: its extent, its count of cases and its position.
struct BlockAxis {
    int32_t CItemBlock::*low;
    int32_t CItemBlock::*high;
    int32_t CItemBlock::*count;
    int32_t CItemBlock::*position;
};
constexpr BlockAxis kAxes[3] = {
    {&CItemBlock::xMin, &CItemBlock::xMax, &CItemBlock::countX, &CItemBlock::x},
    {&CItemBlock::yMin, &CItemBlock::yMax, &CItemBlock::countY, &CItemBlock::y},
    {&CItemBlock::zMin, &CItemBlock::zMax, &CItemBlock::countZ, &CItemBlock::z},
};

// Joins b onto a along one axis: both start and count alike on the other two
// axes, and they touch along this one.
bool joinAlong(CItemBlock& a, const CItemBlock& b, int along)
{
    // The checks come before the first write, so a false return leaves a as it was.
    for (int other = 0; other < 3; ++other) {
        const BlockAxis& o = kAxes[other];
        if (other != along && (a.*o.low != b.*o.low || a.*o.count != b.*o.count))
            return false;
    }
    const BlockAxis& axis = kAxes[along];
    // The ends must be equal, without tolerance: 0 to 40 and 40 to 60 join into 0 to 60, but a gap
    // of one unit refuses the join.
    if (a.*axis.high == b.*axis.low)
        a.*axis.high = b.*axis.high;
    else if (a.*axis.low == b.*axis.high)
        a.*axis.low = b.*axis.low;
    else
        return false;
    a.*axis.count = Saturate(int64_t(a.*axis.count) + b.*axis.count);
    a.*axis.position = a.*axis.low;
    return true;
}

// The first of the three join rules that fits (stacked, then side by side across,
// then along), applied to a; false when none does.
bool joinInto(CItemBlock& a, const CItemBlock& b)
{
    return joinAlong(a, b, 2) || joinAlong(a, b, 1) || joinAlong(a, b, 0);
}

bool stackInto(CItemBlock& a, const CItemBlock& b)
{
    if (a.xMin != b.xMin || a.yMin != b.yMin)
        return false;
    if (a.zMax == b.zMin)
        a.zMax = b.zMax;
    else if (a.zMin == b.zMax)
        a.zMin = a.z = b.zMin;
    else
        return false;
    a.countZ = Saturate(int64_t(a.countZ) + b.countZ);
    return true;
}

// Joins b beside a in y. Equal zMin and countZ keep the row at one height, so stacks of 3 and 4
// cases stay apart.
bool rowInto(CItemBlock& a, const CItemBlock& b)
{
    if (a.xMin != b.xMin || a.zMin != b.zMin || a.countZ != b.countZ)
        return false;
    if (a.yMax == b.yMin)
        a.yMax = b.yMax;
    else if (a.yMin == b.yMax)
        a.yMin = b.yMin;
    else
        return false;
    a.countY = Saturate(int64_t(a.countY) + b.countY);
    a.y = a.yMin;
    return true;
}

// For each a, joins every later like block that join accepts, scanning again
// after each join, until none joins.
template <class Join>
void joinRepeatedly(CLayer::BlockList& blocks, Join join)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // This reference survives the erase below: the list holds pointers, and the erased entry
        // comes after i.
        CItemBlock& a = *blocks[i];
        if (isRound(a))
            continue;
        bool joined = true;
        while (joined) {
            joined = false;
            for (std::size_t j = i + 1; j < blocks.size(); ++j) {
                if (IsLikeBlock(a, *blocks[j]) && join(a, *blocks[j])) {
                    // Since a has grown, blocks passed over earlier may touch it now, so the scan
                    // starts again at i + 1. With z ranges 0-10, 20-30 and 10-20, the second joins
                    // only after the third.
                    blocks.erase(blocks.begin() + std::ptrdiff_t(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

int64_t itemsOf(const CItemBlock& b)
{
    return int64_t(b.countX) * b.countY * b.countZ;
}

} // namespace

bool IsLikeBlock(const CItemBlock& a, const CItemBlock& b)
{
    return a.innerType == b.innerType && a.orientation == b.orientation && a.group == b.group;
}

void ShiftBlocks(CLayer::BlockList& blocks, int32_t dx, int32_t dy, int32_t dz)
{
    for (std::unique_ptr<CItemBlock>& b : blocks) {
        b->x += dx;
        b->y += dy;
        b->z += dz;
    }
}

// The collected pointers are borrowed, so a later merge or split of from can leave them dangling.
void AppendBlocks(const CLayer::BlockList& from, std::vector<CItemBlock*>& to)
{
    for (const std::unique_ptr<CItemBlock>& b : from)
        if (b)
            to.push_back(b.get());
}

// Gives to its own copies. The two lists must differ, because push_back would invalidate the
// iterators of this loop.
void CopyBlocks(const CLayer::BlockList& from, CLayer::BlockList& to)
{
    for (const std::unique_ptr<CItemBlock>& b : from)
        if (b)
            to.push_back(std::make_unique<CItemBlock>(*b));
}

// Repeats until a full pass joins nothing, as a late join can open one for an earlier block.
// excluded is neither grown nor erased, so a pointer to it stays valid; null excludes nothing.
void MergeBlocks(CLayer::BlockList& blocks, const CItemBlock* excluded)
{
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            CItemBlock& a = *blocks[i];
            if (&a == excluded || isRound(a))
                continue;
            for (std::size_t j = i + 1; j < blocks.size();) {
                const CItemBlock& b = *blocks[j];
                if (&b != excluded && IsLikeBlock(a, b) && joinInto(a, b)) {
                    // The erase moves the next block into slot j, so j must not advance after it.
                    blocks.erase(blocks.begin() + std::ptrdiff_t(j));
                    merged = true;
                    continue;
                }
                ++j;
            }
        }
    }
}

void MergeStacks(CLayer::BlockList& blocks)
{
    joinRepeatedly(blocks, stackInto);
}

void MergeRows(CLayer::BlockList& blocks)
{
    joinRepeatedly(blocks, rowInto);
}

// Replaces each block by countX * countY * countZ copies of one case and destroys the old blocks
// at the end. A block with a count of 0 on any axis yields no cases and disappears.
void ExplodeBlocks(CLayer::BlockList& blocks)
{
    CLayer::BlockList singles;
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        // Size of one case, rounded down; max prevents a division by zero. A span from 0 to 100
        // with 3 cases gives 33, so they start at 0, 33 and 66 and the last ends at 99.
        const int64_t ux = (int64_t(b->xMax) - b->xMin) / std::max(1, b->countX);
        const int64_t uy = (int64_t(b->yMax) - b->yMin) / std::max(1, b->countY);
        const int64_t uz = (int64_t(b->zMax) - b->zMin) / std::max(1, b->countZ);
        for (int32_t i = 0; i < b->countX; ++i) {
            for (int32_t j = 0; j < b->countY; ++j) {
                for (int32_t k = 0; k < b->countZ; ++k) {
                    auto s = std::make_unique<CItemBlock>(*b);
                    s->countX = s->countY = s->countZ = 1;
                    s->x = Saturate(b->x + i * ux);
                    s->y = Saturate(b->y + j * uy);
                    s->z = Saturate(b->z + k * uz);
                    s->xMin = Saturate(b->xMin + i * ux);
                    s->yMin = Saturate(b->yMin + j * uy);
                    s->zMin = Saturate(b->zMin + k * uz);
                    s->xMax = Saturate(s->xMin + ux);
                    s->yMax = Saturate(s->yMin + uy);
                    s->zMax = Saturate(s->zMin + uz);
                    singles.push_back(std::move(s));
                }
            }
        }
    }
    // The loops run z fastest, so after the reversal each column is listed from top to bottom, and
    // the last block comes first.
    std::reverse(singles.begin(), singles.end());
    blocks = std::move(singles);
}

int64_t CountBlockItems(const CLayer::BlockList& blocks)
{
    int64_t n = 0;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        n += itemsOf(*b);
    return n;
}

int64_t CountBlockItemsOfType(const CLayer::BlockList& blocks, const CInnerType* type)
{
    int64_t n = 0;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        if (b->innerType == type)
            n += itemsOf(*b);
    return n;
}

// Counts columns that stand on the floor, whatever their height: a block of 3 by 2 by 5 cases
// gives 6.
int64_t CountFloorPositions(const CLayer::BlockList& blocks)
{
    int64_t n = 0;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        if (b->zMin == 0)
            n += int64_t(b->countX) * b->countY;
    return n;
}

int64_t CountFloorPositionsOfType(const CLayer::BlockList& blocks, const CInnerType* type)
{
    int64_t n = 0;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        if (b->zMin == 0 && b->innerType == type)
            n += int64_t(b->countX) * b->countY;
    return n;
}

int64_t CountAllItems(const CLoadModel& load)
{
    int64_t n = 0;
    for (const std::unique_ptr<CLayer>& layer : load.layers)
        n += CountBlockItems(layer->blocks);
    return n;
}

// Starts at layer 1, so unlike CountAllItems it leaves out the blocks of layer 0.
int64_t CountLoadItems(const CLoadModel& load)
{
    int64_t n = 0;
    for (std::size_t i = 1; i < load.layers.size(); ++i)
        n += CountBlockItems(load.layers[i]->blocks);
    return n;
}

int64_t CountLoadItemsOfType(const CLoadModel& load, const CInnerType* type)
{
    int64_t n = 0;
    for (std::size_t i = 1; i < load.layers.size(); ++i)
        n += CountBlockItemsOfType(load.layers[i]->blocks, type);
    return n;
}

// out is written only on success, so an empty list leaves the caller's value alone.
bool GetBlocksExtent(const CLayer::BlockList& blocks, BlocksExtent& out)
{
    if (blocks.empty())
        return false;
    BlocksExtent e{blocks[0]->xMin, blocks[0]->xMax, blocks[0]->yMin, blocks[0]->yMax, blocks[0]->zMin,
                   blocks[0]->zMax};
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        e.xMin = std::min(e.xMin, b->xMin);
        e.xMax = std::max(e.xMax, b->xMax);
        e.yMin = std::min(e.yMin, b->yMin);
        e.yMax = std::max(e.yMax, b->yMax);
        e.zMin = std::min(e.zMin, b->zMin);
        e.zMax = std::max(e.zMax, b->zMax);
    }
    out = e;
    return true;
}

bool AnyBlocksCollide(const CLayer::BlockList& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            if (BlocksCollide(*blocks[i], *blocks[j]))
                return true;
    return false;
}

} // namespace loadedit
