#pragma once
// The load's centre of gravity against the zone the vehicle or pallet allows: a
// cylinder standing on the middle of the space, or for a vehicle a lengthwise
// band on the middle of its width, both as high as the record says from the top
// of the base. Drawn in the flat projections, last, over the items.

namespace loadedit {

class CLoadModel;
class DrawContext;

bool ShowsCentreOfGravity(const CLoadModel& load);
// Inside the zone; always inside while the record gives no zone (its radius or
// height not above 0), never with a length scale not above 0.
bool IsGravityInLimit(const CLoadModel& load);
bool ShowsGravityLimit(const CLoadModel& load);
// A circle of dpi / 16 pixels with a cross: white inside the zone, red outside.
void DrawCentreOfGravity(const CLoadModel& load, DrawContext& dc);
// The zone's outline, dash-dot-dot over a white underlay where it crosses items.
void DrawGravityLimit(const CLoadModel& load, DrawContext& dc);

} // namespace loadedit
