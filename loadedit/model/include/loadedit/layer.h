#pragma once
// One layer of the load: its blocks in placing order, stacked on the layers below.
// Layer 0 of a load is its base (the pallet); the load's items stand in 1 and up.

#include "loadedit/itemblock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace loadedit {

class CLayer {
public:
    using BlockList = std::vector<std::unique_ptr<CItemBlock>>;

    CLayer() = default;
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // False when a block of the layer stands at that level and lies along the
    // line: fromX <= xMin, xMax <= toX and yMin <= y <= yMax. True without blocks.
    bool LineFreeAlongX(int32_t level, int32_t fromX, int32_t toX, int32_t y) const;
    // The same with x and y exchanged.
    bool LineFreeAlongY(int32_t level, int32_t fromY, int32_t toY, int32_t x) const;
    // The greatest x, y and top (from 0 up) and the least x and y of the blocks'
    // extents; the least are 0 for a layer without blocks.
    void ComputeLayerExtents();

    // The layer owns its blocks; on a child load it also owns the merged copies of
    // the second list, and the third list only refers to the layer's own blocks,
    // so every block is freed once, whichever lists hold it.
    BlockList blocks;
    BlockList blockCopies;
    std::vector<CItemBlock*> blockReferences;
    int32_t xMax = 0, yMax = 0;
    int32_t LayerHeight = 0; // the highest top, above the layer's floor
    int32_t xMin = 0, yMin = 0;
    int32_t LayerBaseHeight = 0; // the heights of the layers below
    int32_t LayerPad = 0; // 1: the layer carries a pad
};

} // namespace loadedit
