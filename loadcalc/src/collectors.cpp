/*
 * Carries offered columns to a surface's candidate list and placed boxes into the vehicle; a
 * request's remaining quantity falls only once a box is placed, not when its column is offered.
 */
#include "collectors.h"

#include "surface.h"
#include "whatrequest.h"

namespace VLoader {

void SimpleInputCollector::add(WhatTypeA* columnType, WhatRequestA* request, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        m_candidates.push_back(m_surface.newWhatToLoad(columnType, request, "WhatObject"));
}

void SimpleOutputCollector::add(WhatTypeA* boxType, WhatRequestA* request, const Position& position,
                                BoxOrientation orientation)
{
    const Position& corner = m_surface.position();
    // A box at x 200 on a surface at x 1000 goes to x 1200.
    const Position q{position.x + corner.x, position.y + corner.y, position.z + corner.z};
    m_target.add(boxType, request, q, orientation);
}

void SurfaceStrategyCollector::add(WhatTypeA* boxType, WhatRequestA* request, const Position& position,
                                   BoxOrientation orientation)
{
    WhatA& what = m_where.addWhat(m_where.newWhat(boxType, request, position, orientation));
    m_recorder.addPlacedWhat(what);
    // A box may come without a request.
    if (request)
        request->decreaseRemainingQty(1);
}

} // namespace VLoader
