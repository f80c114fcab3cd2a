#pragma once
// Reshaping whole layers: the column commands on layer 1, the split of a freshly
// read item list into resting layers and the repair of the small overlaps that
// rounding leaves between items read from a file.

#include "loadedit/layer.h"

namespace loadedit {

class CLoadModel;

// Layer 1 as stacks, each raised a level at a time while it stays strictly below
// the maximum load height; a level that makes blocks collide is taken back.
void ColumnsToMax(CLoadModel& load);
// Layer 1 as stacks of one item.
void ColumnsToMin(CLoadModel& load);
// Layer 1 divided into layers by resting level (threshold 3 x the scale).
void SplitIntoLayers(CLoadModel& load);
// Repeats RepairOneOverlap until it moves nothing, at most 100 x the number of
// blocks times, then sets every position to its extent's low corner.
void RepairOverlaps(const CLoadModel& load, CLayer::BlockList& blocks);
bool RepairOneOverlap(const CLoadModel& load, CLayer::BlockList& blocks);

} // namespace loadedit
