#pragma once
// Which walls of a loaded vehicle a picture shows. The calculation builds a
// vehicle open towards the viewer of the corner view: faces A to C (the top and
// the two near walls) hidden, D to F shown. Side views 3 and 4 turn the walls the
// other way round and leave them so on the vehicle, for the report pages that
// draw the picture's context again later.

#include <cstdint>

#include <scenecore/gk.h>

namespace results {

// Puts a vehicle's walls back as the calculation built them, so that every view
// but the side views shows its load again; anything that is no vehicle (by its
// DiagramId) is left as it is.
void OpenVehicleTowardsViewer(int32_t diagramId, GkHandle outer);

} // namespace results
