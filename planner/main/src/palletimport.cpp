#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/text.h"

namespace planner {
namespace {

int16_t patternKind(GkHandle outer)
{
    const std::string link = platform::text::trim(common::GetStringProp(outer, common::PropLinkKey));
    if (!link.empty()) {
        const GkHandle linked = GkLoadFindOuterByString(GkOuterGetLoad(outer), link.c_str(), common::PropKey);
        if (linked > 0)
            return common::GetWordProp(linked, common::PropPatternKind);
    }
    return common::GetWordProp(outer, common::PropPatternKind);
}

} // namespace

ImportSourceRecord& ImportSource()
{
    static ImportSourceRecord source;
    return source;
}

void resetImportSource()
{
    ImportSource() = {};
}

GkHandle GetContentInnerOuter(GkHandle outer)
{
    const int16_t sequence = common::GetWordProp(outer, common::PropContentInner);
    const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

GkHandle GetPatternContentOuter(GkHandle outer)
{
    if (IsPatternKind3(outer) || IsPatternKind4(outer))
        return GetContentInnerOuter(outer);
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

} // namespace planner
