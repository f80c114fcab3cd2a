#pragma once
// The numbered tabs under a vehicle's axles, drawn with absolute points at the
// axles' positions in the load's x (the space's length less the file's position).

namespace loadedit {

class CLoadModel;
class DrawContext;

// A grey tab with the axle's number under each axle and an arrow up at it (in the
// plan also one down at the far side), while the axle switch is on. The end view
// and the side view from side 2 or 4, which look along the axles, draw none.
void DrawAxleMarkers(CLoadModel& load, DrawContext& dc);

} // namespace loadedit
