#pragma once
// Operations on one list of item blocks (one layer's): moving, copying, merging
// like blocks (same inner type, orientation and kept value) and exploding them
// into single items, counting and measuring. Round blocks (cylinders) are never
// the base of a merge.

#include "loadedit/loadmodel.h"

#include <cstdint>

namespace loadedit {

void ShiftBlocks(CLayer::BlockList& blocks, int32_t dx, int32_t dy, int32_t dz);
// The same blocks, referred to.
void AppendBlocks(const CLayer::BlockList& from, std::vector<CItemBlock*>& to);
// Copies of the blocks.
void CopyBlocks(const CLayer::BlockList& from, CLayer::BlockList& to);

// Joins like blocks that share a whole face (stacking, then along y, then along
// x) until a pass joins nothing; excluded takes no part.
void MergeBlocks(CLayer::BlockList& blocks, const CItemBlock* excluded = nullptr);
// Joins like blocks of the same foot into stacks.
void MergeStacks(CLayer::BlockList& blocks);
// Joins like stacks of the same x, bottom and height into rows along y.
void MergeRows(CLayer::BlockList& blocks);
// Every block becomes its single items, in the reverse order of their making.
void ExplodeBlocks(CLayer::BlockList& blocks);

bool IsLikeBlock(const CItemBlock& a, const CItemBlock& b);
int64_t CountBlockItems(const CLayer::BlockList& blocks);
int64_t CountBlockItemsOfType(const CLayer::BlockList& blocks, const CInnerType* type);
int64_t CountFloorPositions(const CLayer::BlockList& blocks);
int64_t CountFloorPositionsOfType(const CLayer::BlockList& blocks, const CInnerType* type);
int64_t CountAllItems(const CLoadModel& load);
int64_t CountLoadItems(const CLoadModel& load); // layers 1 and up
int64_t CountLoadItemsOfType(const CLoadModel& load, const CInnerType* type);

struct BlocksExtent {
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
};
// The extent of all blocks; false (and out untouched) for an empty list.
bool GetBlocksExtent(const CLayer::BlockList& blocks, BlocksExtent& out);
// Two blocks of the list collide (BlocksCollide).
bool AnyBlocksCollide(const CLayer::BlockList& blocks);

} // namespace loadedit
