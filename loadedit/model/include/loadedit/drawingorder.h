#pragma once
// The painter's order of a layer's blocks: far ones first, so later blocks cover
// earlier ones without a depth test.

#include "loadedit/loadmodel.h"

namespace loadedit {

// At most 12 passes, stopping after one without exchanges; 1 when a pass ended
// without any.
int SortBlocksForDrawing(const CLoadModel& load, CLayer::BlockList& blocks);
// One pass; the number of exchanges.
int SortPass(const CLoadModel& load, CLayer::BlockList& blocks);
// The extents intersect (open intervals on every axis).
bool BlocksOverlap(const CItemBlock& a, const CItemBlock& b);

} // namespace loadedit
