#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

namespace planner {
namespace {

int16_t patternKind(GkHandle outer)
{
    const int16_t own = common::GetWordProp(outer, common::PropPatternKind);
    if (common::LastKernelStatus() == GK_FOUND)
        return own;
    const std::string link = common::GetStringProp(outer, common::PropLinkKey);
    if (link.empty())
        return 0;
    return common::GetWordProp(common::FindOuterByKey(link), common::PropPatternKind);
}

} // namespace

GkHandle GetPatternContentOuter(GkHandle outer)
{
    return outer;
}
bool IsPatternKind3(GkHandle outer)
{
    return patternKind(outer) == 3;
}
bool IsPatternKind4(GkHandle outer)
{
    return patternKind(outer) == 4;
}
bool AddObjectFileProduct(const std::string&)
{
    return false;
}

std::string& ImportSource()
{
    static std::string source;
    return source;
}

} // namespace planner
