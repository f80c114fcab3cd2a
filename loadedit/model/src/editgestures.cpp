/*
 * Applies finished editing gestures to one block of a layer, leaving most of the geometry to the
 * block helpers and keeping counts and edges in step itself. A handle drag takes two calls:
 * DragStartOf records the block's size, unit size and handle before the edges move, and
 * ReleaseHandleDrag later compares the dragged edges with that record. Sums are done in 64 bits
 * and saturated back to 32, so extreme coordinates stop at the limit instead of wrapping.
 */
#include "loadedit/editgestures.h"

#include "loadedit/blockedits.h"
#include "loadedit/blocklists.h"
#include "loadedit/blockmoves.h"
#include "loadedit/blockqueries.h"
#include "loadedit/loadmodel.h"
#include "loadedit/recalculate.h"
#include "loadedit/saturate.h"

#include <algorithm>

namespace loadedit {
namespace {

constexpr int32_t kLargestMoveStep = 2000;

// Size of one item along an axis, rounded down: edges 0 and 1000 with 3 items give 333. A count of
// 0 or less gives 0, which callers read as "no usable unit".
int32_t unitOf(int32_t low, int32_t high, int32_t count)
{
    return count > 0 ? Saturate((int64_t(high) - low) / count) : 0;
}

// The handles that move a block's low x (left) and low y (bottom) edge.
bool dragsLowX(int handle)
{
    return handle == 3 || handle == 5 || handle == 7;
}

bool dragsLowY(int handle)
{
    return handle == 2 || handle == 7 || handle == 8;
}

} // namespace

int AddStackLevels(const CLoadModel& load, CLayer& layer, CItemBlock& block)
{
    int added = 0;
    while (AddStackLevel(load, layer, block))
        ++added;
    return added;
}

bool ExplodeRoundBlock(CLayer& layer, CItemBlock* block)
{
    if (!block || RoundAxisKind(block) == 0)
        return false;
    return ExplodeBlock(layer.blocks, block);
}

// Tries pivots 0 to 4 in turn and keeps the first result that passes both checks. The checks
// receive the layer's whole list, so the block must already be in that layer. A failed try is
// undone from the copy, so turns don't add up and a false result leaves the block as it was.
bool TurnSelectedBlock(const CLoadModel& load, CLayer& layer, CItemBlock& block, int direction)
{
    const CItemBlock before = block;
    for (int pivot = 0; pivot <= 4; ++pivot) {
        RotateBlock(load, block, direction, pivot);
        if (!AnyBlocksCollide(layer.blocks) && !AnyBlockOutsideArea(load, layer.blocks))
            return true;
        block = before;
    }
    return false;
}

// Returns true when n covers the whole stack. The layer's list owns the block, so erasing it
// destroys the object and the caller's reference must not be used after true.
bool DeleteLevels(CLayer& layer, CItemBlock& block, int32_t n)
{
    if (n < 1)
        return false;
    if (n >= block.countZ) {
        auto it = std::find_if(layer.blocks.begin(), layer.blocks.end(),
                               [&](const std::unique_ptr<CItemBlock>& b) { return b.get() == &block; });
        if (it != layer.blocks.end())
            layer.blocks.erase(it);
        return true;
    }
    // The unit height has to be taken before countZ changes. With zMin 0, zMax 900, 3 levels and n
    // = 1, the unit is 300 and zMax becomes 600.
    const int32_t uz = unitOf(block.zMin, block.zMax, block.countZ);
    block.countZ -= n;
    block.zMax = Saturate(int64_t(block.zMin) + int64_t(uz) * block.countZ);
    return false;
}

int32_t PixelsToUnits(const CLoadModel& load, int32_t pixels)
{
    if (load.rectWidth == 0)
        return pixels;
    // Multiplying before dividing keeps the fraction: 10 pixels at drawingWidth 12000 and
    // rectWidth 600 give 200 units.
    return Saturate(int64_t(pixels) * load.drawingWidth / load.rectWidth);
}

int32_t ClampMoveStep(int32_t units)
{
    return std::clamp(units, -kLargestMoveStep, kLargestMoveStep);
}

DragStart DragStartOf(const CItemBlock& block, int handle)
{
    return {Saturate(int64_t(block.xMax) - block.xMin), Saturate(int64_t(block.yMax) - block.yMin),
            unitOf(block.xMin, block.xMax, block.countX), unitOf(block.yMin, block.yMax, block.countY), handle};
}

void ReleaseHandleDrag(CLayer& layer, CItemBlock& block, const DragStart& start, bool ctrl)
{
    const int32_t length = Saturate(int64_t(block.xMax) - block.xMin);
    const int32_t width = Saturate(int64_t(block.yMax) - block.yMin);
    if (!ctrl) {
        // Without ctrl the drag states the space to spread over, so the block gets its old size
        // back first and SpreadBlock receives the dragged size.
        block.xMax = Saturate(int64_t(block.xMin) + start.length);
        block.yMax = Saturate(int64_t(block.yMin) + start.width);
        SpreadBlock(layer.blocks, &block, length, width);
        return;
    }
    // With ctrl the dragged size becomes an item count, rounded down but at least 1. With a unit
    // of 300, a dragged length of 1000 gives 3 items and a final length of 900.
    const int32_t nx = start.unitX > 0 ? std::max(1, length / start.unitX) : block.countX;
    const int32_t ny = start.unitY > 0 ? std::max(1, width / start.unitY) : block.countY;
    // The edge opposite the handle stays put, so the rounding shows at the edge that was dragged.
    if (dragsLowX(start.handle))
        block.xMin = Saturate(int64_t(block.xMax) - int64_t(nx) * start.unitX);
    else
        block.xMax = Saturate(int64_t(block.xMin) + int64_t(nx) * start.unitX);
    if (dragsLowY(start.handle))
        block.yMin = Saturate(int64_t(block.yMax) - int64_t(ny) * start.unitY);
    else
        block.yMax = Saturate(int64_t(block.yMin) + int64_t(ny) * start.unitY);
    block.x = block.xMin, block.y = block.yMin;
    block.countX = nx, block.countY = ny;
}

// The slide can still change where the block lies, so recalculation and then merging follow it and
// work from the final position.
void ReleaseMove(CLoadModel& load, CLayer& layer, CItemBlock& block)
{
    SlideOffWeakSupport(load, layer.blocks, block);
    Recalculate(load, load.viewMode, 1);
    MergeBlocks(layer.blocks, &block);
}

} // namespace loadedit
