#pragma once
// Tying blocks to their inner types, and the sizes an orientation lays along the
// view's axes. An orientation code outside 1 to 24 gives sizes 0.

#include "loadedit/loadmodel.h"

#include <cstdint>

namespace loadedit {

struct OrientedSize {
    int32_t countU = 0, countV = 0, countZ = 0;
    int32_t sizeU = 0, sizeV = 0, sizeZ = 0;
};

// The base orientation of a code's row (1, 2, 5, 6, 9 or 10); 0 outside 1 to 24.
int32_t BaseOrientation(int32_t code);

struct BindResult {
    int32_t dropped = 0;
    int32_t firstMissing = 0; // the product number of the first dropped block
};
// Every block gets the first inner type of its product number; a block whose
// product the list does not have is dropped from the list.
BindResult BindInnerTypes(const CLoadModel::TypeList& types, CLayer::BlockList& blocks);
// The blocks of products without a control face take their row's base orientation.
void NormalizeOrientations(const CLoadModel::TypeList& types, CLayer::BlockList& blocks);
// Sides 2 and 4 exchange the first two counts and sizes.
OrientedSize GetOrientedSize(const CItemBlock& block, int32_t orientation, int32_t viewSide);
// Every block's extent for the load's view side, from its position.
void UpdateBlockExtents(const CLoadModel& load, CLayer::BlockList& blocks);
// One copy of its inner type per block, measuring the whole block and keeping its
// counts; the block becomes one item of it. The copies are appended to copies.
void CopyInnerTypesFromBlocks(CLoadModel::TypeList& copies, CLayer::BlockList& blocks);

} // namespace loadedit
