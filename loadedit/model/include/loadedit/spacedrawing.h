#pragma once
// The space behind the items: the floor and far walls of a vehicle's load space
// (filled per floor section while sections are shown), its dotted grid, the
// numbered tabs under the axles, the checkered sheet under a layer and the dashed
// line at the maximum load height. All are drawn with absolute points (the
// absolute-projection switch on), in the space as the view side sees it: x 0 to
// Lv, y 0 to Wv, z 0 to the space height.

namespace loadedit {

class CLoadModel;
class DrawContext;

// The drawings of the space a load kind and vehicle type have, in their order.
void DrawRavoZerer(CLoadModel& load, DrawContext& dc);
// The far x wall, the far y wall and the floor per section in its colour and
// hatch; the plain yellow space while sections are off or there are none.
void DrawSpaceSections(CLoadModel& load, DrawContext& dc);
void DrawVehicleFloor(CLoadModel& load, DrawContext& dc);
void DrawOpenSpaceBox(CLoadModel& load, DrawContext& dc);
// Dotted lines at whole grid steps from the vehicle's front end; none while the
// step (length scale times the grid increment) is not above 0.
void DrawSpaceGrid(CLoadModel& load, DrawContext& dc);
// The sheet under a layer at height z: the posts' rectangle (else the space) 10
// units wider on every side, checkered in 3-D and plan, a face (a line) in the
// side and end views.
void DrawBaseSheet(CLoadModel& load, DrawContext& dc, int z);
// The dashed line along the far walls at the maximum load height; none in plan.
void DrawHeightLimitLine(CLoadModel& load, DrawContext& dc);

} // namespace loadedit
