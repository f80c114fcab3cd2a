#include "requestorders.h"

#include "whatrequesttype.h"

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
