#pragma once
// The whole load drawn straight onto a drawing context in the load's current
// view: the space, every shown item of every layer (the base through its own
// picture), the posts and cap, the centre-of-gravity marks and the labels. What
// printing, the print preview and a child load inside its carrier draw with.

#include <functional>

namespace loadedit {

class CLoadModel;
class CItemBlock;
class DrawContext;

// Told 0 first, then the share of the shown items walked every tenth unit
// (min(100, visited * 100 / shown), 100 while none are shown), 100 last.
using DrawProgress = std::function<void(int percent)>;

// The caller sets up the view (Recalculate, and the rectangle the page offset is
// taken from). Sizes that follow the drawing (label fonts, axle tabs) follow the
// context. A child load is drawn whole, without its centre-of-gravity marks or
// labels. The layers' lists and the blocks' extents end as they were; the shown
// item count may be lowered to the items reached at a block's end, and an item
// request outside 1 to the total becomes the total. A space less than one unit
// long or wide seen from the view side draws nothing (progress 0 and 100 still
// told).
void DrawLoad(CLoadModel& load, DrawContext& dc, const DrawProgress& progress = {});

// Whether unit (ix, iy, iz) of a block of nx x ny x nz units is drawn when the
// hidden units of a block that is not the last of its layer are skipped in the
// projection: 3-D the top level and the two near faces, side and end the near
// faces, plan the top level.
bool UnitShownInProjection(int projection, int ix, int iy, int iz, int nz);

} // namespace loadedit
