/*
 * Answers questions about the structure of a pallet load in the kernel, rebuilds its caps, top
 * board and corner posts, and holds the import's shared state. That state is the source record,
 * the command set and the product adder, each kept in a function-local static and replaced through
 * its own function. The adder may be unset, so it is tested before use.
 */
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <utility>

namespace planner {
namespace {

int16_t patternKind(GkHandle outer)
{
    // A link key naming another outer of the same load takes precedence, and that outer's kind is
    // returned. With an empty key, or one that finds nothing, the outer's own kind is used.
    const std::string link = platform::text::trim(common::GetStringProp(outer, common::PropLinkKey));
    if (!link.empty()) {
        const GkHandle linked = GkLoadFindOuterByString(GkOuterGetLoad(outer), link.c_str(), common::PropKey);
        if (linked > 0)
            return common::GetWordProp(linked, common::PropPatternKind);
    }
    return common::GetWordProp(outer, common::PropPatternKind);
}


// A switch stored in any numeric class (the sister program writes them as it likes).
bool isOne(GkHandle outer, uint16_t id)
{
    // The property's class is asked first because each class has its own getter. A property whose
    // type can't be had counts as off, and a class not named below is read as a word.
    char type[32] = {};
    if (GkGetType(outer, id, type, sizeof type) <= 0)
        return false;
    const std::string name = type;
    if (name == "CPropertyDouble")
        return common::GetDoubleProp(outer, id) == 1.0;
    if (name == "CPropertyDWord" || name == "CPropertyLong")
        return common::GetLongProp(outer, id) == 1;
    return common::GetWordProp(outer, id) == 1;
}

// An item of the outer asks for a first or a second cap.
bool hasCaps(GkHandle outer)
{
    // Inners are numbered from 0 without a known count; the first handle that is not positive ends
    // the walk.
    for (int32_t k = 0;; ++k) {
        const GkHandle inner = GkOuterGetInner(outer, k);
        if (inner <= 0)
            return false;
        const GkHandle item = GkInnerGetOuter(inner);
        if (isOne(item, common::PropCapOn) || isOne(item, common::PropSecondCapOn))
            return true;
    }
}

ObjectFileProductAdder& objectFileProductAdder()
{
    static ObjectFileProductAdder adder;
    return adder;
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

// Returns 0 when no inner has the stored sequence number.
GkHandle GetContentInnerOuter(GkHandle outer)
{
    const int16_t sequence = common::GetWordProp(outer, common::PropContentInner);
    const GkHandle inner = GkOuterGetInnerBySequence(outer, sequence);
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

GkHandle GetPatternContentOuter(GkHandle outer)
{
    // Kinds 3 and 4 hold their content one level down; for other kinds the outer is itself the
    // content.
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
// An outer without inners also gives true.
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

// Old caps and corner posts are removed before the switches are looked at. A part that has been
// switched off therefore disappears, and calling this again does not add a second set.
void SetupPalletExtras(GkHandle palletLoad, GkHandle load, bool restack)
{
    if (restack) {
        GkOuterUpdatePatterns(palletLoad);
        GkOuterStack(palletLoad);
    }
    GkLoadDeleteCaps(load, palletLoad);
    if (hasCaps(palletLoad)) {
        GkOuterUpdatePatterns(palletLoad);
        GkLoadSetupCaps(load, palletLoad);
        GkLoadSetupTopBoard(load, palletLoad);
    }
    GkLoadRemoveCornerPosts(load, palletLoad);
    if (isOne(palletLoad, common::PropCornerPostsOn))
        GkLoadSetupCornerPosts(load, palletLoad);
}

bool ObjectFileProductsBuilt()
{
    return static_cast<bool>(objectFileProductAdder());
}

bool AddObjectFileProduct(const std::string& path)
{
    // The adder is tested first, so an unset one gives false and is not called.
    return objectFileProductAdder() && objectFileProductAdder()(path);
}

PalletImportCommands& commandsHeld()
{
    static PalletImportCommands commands;
    return commands;
}

void setPalletImportCommands(PalletImportCommands commands)
{
    commandsHeld() = std::move(commands);
}

const PalletImportCommands& palletImportCommands()
{
    return commandsHeld();
}

void setObjectFileProductAdder(ObjectFileProductAdder adder)
{
    objectFileProductAdder() = std::move(adder);
}

} // namespace planner
