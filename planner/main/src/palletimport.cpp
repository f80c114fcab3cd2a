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
bool HasNoLayerInners(GkHandle outer)
{
    constexpr int16_t kLayerLevel = 375;
    const GkHandle content = GetPatternContentOuter(outer);
    for (int32_t k = 0;; ++k) {
        const GkHandle inner = GkOuterGetInner(content, k);
        if (inner <= 0)
            return true;
        if (common::GetWordProp(GkInnerGetOuter(inner), common::PropLevel) == kLayerLevel)
            return false;
    }
}

void SetupPalletExtras(GkHandle palletLoad, GkHandle load, bool restack)
{
    if (restack)
        GkOuterStack(palletLoad);
    GkLoadSetupCaps(load, palletLoad);
    GkLoadSetupTopBoard(load, palletLoad);
    GkLoadSetupCornerPosts(load, palletLoad);
}

bool ObjectFileProductsBuilt()
{
    return false;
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
