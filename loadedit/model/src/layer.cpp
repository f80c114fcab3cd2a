/*
 * Tells whether a line through a layer is free of blocks and measures the box around its blocks.
 * Both work from the blocks' stored edges, so those must be up to date first.
 */
#include "loadedit/layer.h"

#include <algorithm>

namespace loadedit {

// A block counts when it starts at this level and lies wholly between fromX and toX; touching y
// with an edge is enough.
bool CLayer::LineFreeAlongX(int32_t level, int32_t fromX, int32_t toX, int32_t y) const
{
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        if (b->zMin == level && b->xMin >= fromX && b->xMax <= toX && b->yMin <= y && y <= b->yMax)
            return false;
    }
    return true;
}

bool CLayer::LineFreeAlongY(int32_t level, int32_t fromY, int32_t toY, int32_t x) const
{
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        if (b->zMin == level && b->yMin >= fromY && b->yMax <= toY && b->xMin <= x && x <= b->xMax)
            return false;
    }
    return true;
}

void CLayer::ComputeLayerExtents()
{
    xMax = yMax = LayerHeight = 0;
    // The minima start from a real block because starting at 0 would hide a layer that begins
    // further in. An empty layer gives zeros throughout.
    xMin = blocks.empty() ? 0 : blocks[0]->xMin;
    yMin = blocks.empty() ? 0 : blocks[0]->yMin;
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        xMax = std::max(xMax, b->xMax);
        yMax = std::max(yMax, b->yMax);
        LayerHeight = std::max(LayerHeight, b->zMax);
        xMin = std::min(xMin, b->xMin);
        yMin = std::min(yMin, b->yMin);
    }
}

} // namespace loadedit
