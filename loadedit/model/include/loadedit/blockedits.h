#pragma once
// The edits an editing gesture ends in, on one layer's block list: picking one
// item out of a block, exploding and spreading a block into single items, adding
// a level, turning a block a quarter turn, and the number of items the views
// show. The list owns its blocks: a block taken out is moved or deleted.

#include "loadedit/layer.h"

#include <cstdint>

namespace loadedit {

class CLoadModel;

// The single under the screen point taken out of block: the block's other
// levels and items stay in the list (merged again), the single goes to its tail.
// A single is returned as it is. The point must lie on the block's top face; when
// it does not, the first item of the top level is taken, so no item is lost.
CItemBlock* PickItem(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock* block, int32_t px, int32_t py);

// The block's single items in its place (x, then y, then z). False, and nothing
// changed, when the block is not in the list (the caller says "posHit is NULL.").
bool ExplodeBlock(CLayer::BlockList& blocks, CItemBlock* block);
// The same, the items spread evenly over length x width (internal units).
bool SpreadBlock(CLayer::BlockList& blocks, CItemBlock* block, int32_t length, int32_t width);

// One more level on block; undone (false) when it collides with another block
// of the layer or rises above the maximum load height.
bool AddStackLevel(const CLoadModel& load, CLayer& layer, CItemBlock& block);
// A quarter turn within the orientation's group of four (direction 1 the next
// code, 0 the previous), the footprint kept at the pivot: 0 the centre, 1 to 4
// the corners (x min, y min), (x min, y max), (x max, y min), (x max, y max).
// Only in the editing view.
void RotateBlock(const CLoadModel& load, CItemBlock& block, int direction, int pivot);

// The number of items the views show, snapped to block boundaries; -1 all,
// -2 the base's, -3 one more, below -3 and 0 none. Returns the count before.
int64_t SetShownItemCount(CLoadModel& load, int64_t request);

} // namespace loadedit
