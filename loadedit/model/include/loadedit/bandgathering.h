#pragma once
// Gathering like items under a rubber band of the editing view into one regular
// block, anchored at the item under the press point. Items are conserved: every
// cell the block gains is paid for by a gathered single.

#include "loadedit/layer.h"
#include "loadedit/loadmodel.h"

namespace loadedit {

// band: screen pixels, its first corner (left, top as given) the press point.
// Returns the new block, or seed in the scene views (nothing done); null when
// the press point lay on no gathered item (the items then stay in the list).
CItemBlock* GatherBand(const CLoadModel& load, CLayer::BlockList& blocks, CItemBlock* seed, const ScreenRect& band);

} // namespace loadedit
