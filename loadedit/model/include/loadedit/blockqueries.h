#pragma once
// Which block of a layer lies under a point of the editing view, and how blocks
// stand against each other and against the loading area. No side effects.

#include "loadedit/layer.h"

#include <cstdint>

namespace loadedit {

class CLoadModel;

// The block whose projected top face holds the screen point (taken from the
// editing view's rectangle, edges included): the highest top wins, and of equal
// tops the one nearer the head of the list. Null when none does.
CItemBlock* HitTestBlock(const CLoadModel& load, const CLayer::BlockList& blocks, int32_t px, int32_t py);
// The screen point lies on the plan's floor, edges included.
bool PointInFloor(const CLoadModel& load, int32_t px, int32_t py);

// The first other block of the list, head first, that collides with block; null
// when none does. With both depths asked for and a block that is not round, how
// far block reaches into the one found along x and y (0 where it does not reach
// in from one side): taking them off block's position makes the two touch.
CItemBlock* FindCollidingBlock(const CLayer::BlockList& blocks, const CItemBlock& block, int32_t* penX = nullptr,
                               int32_t* penY = nullptr);
// Some block reaches beyond the loading area.
bool AnyBlockOutsideArea(const CLoadModel& load, const CLayer::BlockList& blocks);
// Some other block reaching higher than block's bottom collides with it.
bool HasBlockAbove(const CLayer::BlockList& blocks, const CItemBlock& block);

} // namespace loadedit
