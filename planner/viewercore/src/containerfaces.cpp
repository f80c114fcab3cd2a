/*
 * Puts the side-view face switches of a container back through SetSideFaceFlags; other objects are
 * left alone.
 */
#include "results/containerfaces.h"

#include "results/viewsetup.h"

#include "common/cqueryobject.h"

namespace results {

void OpenVehicleTowardsViewer(int32_t diagramId, GkHandle outer)
{
    if (outer <= 0 || !common::cQueryObject::IsContainerType(diagramId))
        return;
    SetSideFaceFlags(outer, 0, false);
}

} // namespace results
