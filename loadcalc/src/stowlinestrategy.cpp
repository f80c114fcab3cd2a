/*
 * Moves a candidate's starting x up to the sequence front, less its longer side, and lists that
 * front among the inputs because the result depends on it.
 */
#include "stowlinestrategy.h"

#include <algorithm>

namespace CustomCode {

bool StowLineStrategy::prepareCandidate(VLoader::WhatToLoad& c, int32_t uprightAxis)
{
    if (!LoadSurfaceStrategy::prepareCandidate(c, uprightAxis))
        return false;
    const VLoader::WhatTypeA& type = *c.whatType();
    const int32_t longer = std::max(type.length(), type.width());
    const int32_t surfaceX = surface()->position().x;
    // Never moves the cursor back: front 5000, surface at 1000 and longer side 1200 give at least
    // 2800.
    c.setCursorX(std::max(c.cursorX(), m_sequenceFront - surfaceX - longer));
    return true;
}

bool StowLineStrategy::describeInputs(const VLoader::RequestCluster& cluster, size_t member,
                                      const VLoader::WhereA& where, std::vector<int64_t>& inputs) const
{
    inputs.push_back(m_sequenceFront);
    return LoadSurfaceStrategy::describeInputs(cluster, member, where, inputs);
}

} // namespace CustomCode
