#pragma once
// Moving, stretching and setting down the selected block of the editing view:
// the steps a drag turns into, what a release does with a block resting on too
// little, and how it comes down onto what lies below it.

#include "loadedit/layer.h"

#include <cstdint>

namespace loadedit {

class CLoadModel;

// Moves block by the step (internal units), kept inside the loading area. Lifted
// (lift not 0), it is carried over the blocks it meets and set on the highest;
// otherwise a box stops where it touches what it runs into (steps back to 0) and
// a round block takes the largest halved step that meets nothing (the steps come
// back as what is left, 0 once a step was free).
void MoveBlock(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& block, int32_t& dx, int32_t& dy,
               int lift);

// Stretches block by a handle: 1 top (y max), 2 bottom (y min), 3 left (x min),
// 4 right (x max), 5 top left, 6 top right, 7 bottom left, 8 bottom right. The
// block grows a unit at a time while it meets nothing; shrinking stops at the
// unit sizes given. The counts stay: the units grow or shrink.
void DragBlockEdge(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& block, int32_t& dx, int32_t& dy,
                   int handle, int32_t minUnitX, int32_t minUnitY);

// A block resting on less than two thirds of its floor, less than 35 units onto
// its weakest support each way, slides off it; then it settles.
void SlideOffWeakSupport(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& block);
// Lowers a (height h) as far as b alone lets it; restZ becomes the higher of
// itself and where a stopped. True when that is below startZ.
bool LowestRestOn(CItemBlock& a, const CItemBlock& b, int32_t h, int32_t& restZ, int32_t startZ);
// Sets block down on what lies below it, searching a few pixels sideways past a
// block it cannot come down beside.
void SettleBlock(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock& block);

} // namespace loadedit
