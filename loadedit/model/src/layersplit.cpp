/*
 * Rearranges blocks, mostly those of the load's layer 1, by changing their extents. ColumnsToMax
 * and ColumnsToMin first turn the list into stacks, then grow each stack or cut it to one unit.
 * SplitIntoLayers takes the layer out and puts a series of layers in its place, peeling off the
 * lowest blocks each round. RepairOverlaps works on a given list: it pushes pairs apart one at a
 * time, then copies the corrected minimum corners into the positions.
 */
#include "loadedit/layersplit.h"

#include "loadedit/blocklists.h"
#include "loadedit/loadmodel.h"
#include "loadedit/orientation.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <limits>

namespace loadedit {
namespace {

CLayer::BlockList* firstLoadLayer(CLoadModel& load)
{
    CLayer* layer = load.GetLayer(1);
    return layer ? &layer->blocks : nullptr;
}

void asStacks(CLayer::BlockList& blocks)
{
    ExplodeBlocks(blocks);
    MergeStacks(blocks);
}

void lower(CItemBlock& b, int32_t by)
{
    b.z = Saturate(int64_t(b.z) - by);
    b.zMin = Saturate(int64_t(b.zMin) - by);
    b.zMax = Saturate(int64_t(b.zMax) - by);
}

bool extentsOverlap(const CItemBlock& a, const CItemBlock& b)
{
    // Strict comparisons, so boxes that only share a face do not overlap.
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax && a.zMin < b.zMax &&
           b.zMin < a.zMax;
}

// The six pushes, in order; true when one applied.
bool pushApart(const CLoadModel& load, CItemBlock& a, CItemBlock& b)
{
    // A pair is moved only when it overlaps by no more than tol along some axis. With tol 10,
    // a.xMin 995 and b.xMax 1000, a moves to start at 1000. The far edge is then set from the size
    // of one unit, so the list must not be merged yet.
    const int64_t tol = load.lengthScaleInt;
    const OrientedSize sa = GetOrientedSize(a, a.orientation, load.viewSide);
    const OrientedSize sb = GetOrientedSize(b, b.orientation, load.viewSide);
    if (a.xMin + tol >= b.xMax) {
        a.xMin = b.xMax, a.xMax = Saturate(int64_t(b.xMax) + sa.sizeU);
    } else if (a.xMax <= b.xMin + tol) {
        b.xMin = a.xMax, b.xMax = Saturate(int64_t(a.xMax) + sb.sizeU);
    } else if (a.yMin + tol >= b.yMax) {
        a.yMin = b.yMax, a.yMax = Saturate(int64_t(b.yMax) + sa.sizeV);
    } else if (a.yMax <= b.yMin + tol) {
        b.yMin = a.yMax, b.yMax = Saturate(int64_t(a.yMax) + sb.sizeV);
    } else if (a.zMin + tol >= b.zMax) {
        a.zMin = b.zMax, a.zMax = Saturate(int64_t(b.zMax) + sa.sizeZ);
    } else if (a.zMax <= b.zMin + tol) {
        b.zMin = a.zMax, b.zMax = Saturate(int64_t(a.zMax) + sb.sizeZ);
    } else {
        return false;
    }
    return true;
}

} // namespace

void ColumnsToMax(CLoadModel& load)
{
    CLayer::BlockList* blocks = firstLoadLayer(load);
    if (!blocks)
        return;
    asStacks(*blocks);
    const int64_t base = load.layers[1]->LayerBaseHeight;
    for (std::unique_ptr<CItemBlock>& stack : *blocks) {
        // Height of one unit; max keeps a zero count from dividing by zero.
        const int32_t h = Saturate((int64_t(stack->zMax) - stack->zMin) / std::max(1, stack->countZ));
        if (h <= 0)
            continue;
        // The top must stay below the limit, not reach it: with base 0, units of 300 and a limit
        // of 900, a stack stops at two.
        while (base + stack->zMax + h < load.space.maxLoadHeight && stack->countZ < INT32_MAX) {
            stack->zMax += h;
            stack->countZ += 1;
            // The unit is added first and taken back on a collision, so stacks earlier in the list
            // claim free height before later ones.
            if (AnyBlocksCollide(*blocks)) {
                stack->zMax -= h;
                stack->countZ -= 1;
                break;
            }
        }
    }
}

void ColumnsToMin(CLoadModel& load)
{
    CLayer::BlockList* blocks = firstLoadLayer(load);
    if (!blocks)
        return;
    asStacks(*blocks);
    for (std::unique_ptr<CItemBlock>& stack : *blocks) {
        stack->zMax = Saturate(stack->zMin + (int64_t(stack->zMax) - stack->zMin) / std::max(1, stack->countZ));
        stack->countZ = 1;
    }
}

void SplitIntoLayers(CLoadModel& load)
{
    CLayer* first = load.GetLayer(1);
    if (!first || first->blocks.empty())
        return;
    std::unique_ptr<CLayer> source = std::move(load.layers[1]);
    load.layers.erase(load.layers.begin() + 1);
    std::size_t insertAt = 1;
    const int64_t threshold = 3 * int64_t(load.lengthScaleInt);
    CLayer::BlockList& rest = source->blocks;
    while (!rest.empty()) {
        auto layer = std::make_unique<CLayer>();
        int32_t m = std::numeric_limits<int32_t>::max();
        for (const std::unique_ptr<CItemBlock>& b : rest)
            m = std::min(m, b->zMin);
        // The lowest block is brought to zero, so at least one block leaves rest in each round and
        // the loop ends.
        if (m != 0)
            for (std::unique_ptr<CItemBlock>& b : rest)
                lower(*b, m);
        int32_t lo = 0, hi = 0;
        bool any = false;
        for (auto it = rest.begin(); it != rest.end();) {
            if ((*it)->zMin != 0) {
                ++it;
                continue;
            }
            lo = any ? std::min(lo, (*it)->zMax) : (*it)->zMax;
            hi = any ? std::max(hi, (*it)->zMax) : (*it)->zMax;
            any = true;
            layer->blocks.push_back(std::move(*it));
            it = rest.erase(it);
        }
        CLayer* placed = layer.get();
        load.layers.insert(load.layers.begin() + std::ptrdiff_t(insertAt++), std::move(layer));
        // When the tops differ by more than three times the length scale, everything left joins
        // this layer at its present height and splitting ends.
        if (int64_t(hi) - lo > threshold) {
            while (!rest.empty()) {
                placed->blocks.push_back(std::move(rest.back()));
                rest.pop_back();
            }
            break;
        }
        // Heights become relative to the tallest top. With hi 320, a block at 620 moves to 300 and
        // one at 300, below hi, moves to 0.
        for (std::unique_ptr<CItemBlock>& b : rest) {
            if (int64_t(b->zMin) - hi < 0)
                lower(*b, b->zMin);
            else
                lower(*b, hi);
        }
    }
}

bool RepairOneOverlap(const CLoadModel& load, CLayer::BlockList& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            // One push may create a new overlap, so the scan starts again after each; a pair that
            // no push fits is passed over.
            if (extentsOverlap(*blocks[i], *blocks[j]) && pushApart(load, *blocks[i], *blocks[j]))
                return true;
        }
    }
    return false;
}

void RepairOverlaps(const CLoadModel& load, CLayer::BlockList& blocks)
{
    // Pushes can undo one another, so the rounds are capped; an empty list gives zero rounds.
    const std::size_t limit = 100 * blocks.size();
    for (std::size_t n = 0; n < limit && RepairOneOverlap(load, blocks); ++n) {
    }
    for (std::unique_ptr<CItemBlock>& b : blocks) {
        b->x = b->xMin;
        b->y = b->yMin;
        b->z = b->zMin;
    }
}

} // namespace loadedit
