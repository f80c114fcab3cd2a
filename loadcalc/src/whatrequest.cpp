/*
 * Tracks how much of one type is still to be placed. Weights and volumes are worked out from the
 * quantities at each call, so they follow every decrease.
 */
#include "whatrequest.h"

#include "whattype.h"

#include <ostream>

namespace VLoader {

WhatRequest::WhatRequest(WhatTypeA* type, int32_t quantity, std::string name)
    : Object(std::move(name)), Request<int32_t>(quantity), m_type(type)
{
    m_orientations.set();
}

int32_t WhatRequest::decreaseRemainingQty(int32_t n)
{
    Request::decreaseRemainingQty(n);
    // The holder gets n itself, not the new remainder, so its sum stays in step even when the
    // remainder drops below 0.
    if (m_holder)
        m_holder->memberDecreased(n);
    return n;
}

int64_t WhatRequest::requestedWeight() const
{
    return m_type ? static_cast<int64_t>(m_type->weight()) * requestedQty() : 0;
}

int64_t WhatRequest::remainingWeight() const
{
    return m_type ? static_cast<int64_t>(m_type->weight()) * remainingQty() : 0;
}

double WhatRequest::requestedVolume() const
{
    return m_type ? m_type->volume() * requestedQty() : 0.0;
}

double WhatRequest::remainingVolume() const
{
    return m_type ? m_type->volume() * remainingQty() : 0.0;
}

std::ostream& WhatRequest::dump(std::ostream& out) const
{
    out << name() << " : " << (m_type ? m_type->name() : std::string()) << ", qty " << remainingQty() << ", or. qty "
        << requestedQty();
    return out;
}

} // namespace VLoader
