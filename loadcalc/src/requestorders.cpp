/*
 * Orders requests by values read from their box types: LeafSort puts the larger key first,
 * SequenceSort the smaller sequence value. A request without such a type goes before no other and
 * none goes before it, so the comparison is false both ways, as for equal values.
 */
#include "requestorders.h"

#include "whatrequesttype.h"

#include <cmath>

namespace CustomCode {
namespace {

const WhatRequestType* boxTypeOf(VLoader::WhatRequestA& request)
{
    return dynamic_cast<const WhatRequestType*>(request.whatType());
}

} // namespace

LeafSort::LeafSort(PriorityKey key) : m_key(key) {}

bool LeafSort::operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const
{
    const WhatRequestType* ta = boxTypeOf(a);
    const WhatRequestType* tb = boxTypeOf(b);
    if (!ta || !tb)
        return false;
    return (ta->*m_key)() > (tb->*m_key)();
}

bool LeafSort::key(VLoader::WhatRequestA& request, double& number) const
{
    const WhatRequestType* type = boxTypeOf(request);
    if (!type)
        return false;
    number = (type->*m_key)();
    // NaN has no place in a sorted row of keys, so the request counts as having none.
    return !std::isnan(number);
}

SequenceSort::SequenceSort(bool useSequence) : m_useSequence(useSequence) {}

bool SequenceSort::operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const
{
    if (!m_useSequence)
        return false;
    const WhatRequestType* ta = boxTypeOf(a);
    const WhatRequestType* tb = boxTypeOf(b);
    return ta && tb && ta->input().Lagr[3] < tb->input().Lagr[3];
}

} // namespace CustomCode
