#include "requestorders.h"

#include "loadcore.h"
#include "whatrequesttype.h"

namespace CustomCode {
namespace {

const WhatRequestType* boxTypeOf(VLoader::WhatRequestA& request)
{
    return dynamic_cast<const WhatRequestType*>(request.whatType());
}

} // namespace

bool LeafSort::operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const
{
    const WhatRequestType* ta = boxTypeOf(a);
    const WhatRequestType* tb = boxTypeOf(b);
    const LoadCore* core = currentCustomCore();
    if (!ta || !tb)
        return false;
    const LoadCore::PriorityKey key = core ? core->priorityKey() : &WhatRequestType::volumeKey;
    return (ta->*key)() > (tb->*key)();
}

bool SequenceSort::operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const
{
    const LoadCore* core = currentCustomCore();
    if (!core || !core->useSequence())
        return false;
    const WhatRequestType* ta = boxTypeOf(a);
    const WhatRequestType* tb = boxTypeOf(b);
    return ta && tb && ta->input().Lagr[3] < tb->input().Lagr[3];
}

} // namespace CustomCode
