/*
 * Deletes and renumbers the kernel outers that make up a product's model. The outers are tied to
 * their product only by keys containing its number, so deleting means looking up each possible
 * key, and moving means rewriting the keys. DeleteProductModel and MoveProductModel choose the
 * steps by the product type stored on the product's outer. Parts are handled while the outers that
 * lead to them can still be found, which is why the product's own outer comes last. The new number
 * of a move should be free, since lookups go by key.
 */
#include "planner/productdelete.h"

#include "planner/calculation.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "planner/productkeys.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <algorithm>
#include <vector>

namespace planner {

using namespace common;

namespace {

constexpr int16_t kLayerLevel = 375;
constexpr int16_t kPatternLevel = 350;
constexpr int16_t kDisplayPalletLoad = 12;

// This range is wider than the one MoveProductModel accepts, which is 1 to 4, 100, 301 and 302.
bool isSingleKind(int16_t kind)
{
    return (kind >= 1 && kind <= 100) || kind == 301 || kind == 302;
}
bool isPalletLoadKind(int16_t kind)
{
    return kind == 400 || kind == 401;
}

// The distinct outers the inners of outer place, from inner `from` on, in inner order.
std::vector<GkHandle> innerOuters(GkHandle outer, int from)
{
    std::vector<GkHandle> outers;
    for (int i = from;; ++i) {
        const GkHandle inner = GkOuterGetInner(outer, i);
        if (inner <= 0)
            break;
        const GkHandle item = GkInnerGetOuter(inner);
        if (item > 0 && std::find(outers.begin(), outers.end(), item) == outers.end())
            outers.push_back(item);
    }
    return outers;
}

// Handles that are not positive are skipped, so callers can pass a lookup's result without testing
// it. The kernel's answer is kept in LastKernelStatus.
void deleteOuter(GkHandle outer)
{
    if (outer > 0)
        LastKernelStatus() = GkLoadDeleteOuter(outer);
}

void deleteWithParts(GkHandle outer)
{
    if (outer > 0)
        DeleteOuterWithParts(outer);
}

// For example, "nqBuild", 3 and "Pb" give "nqBuild3Pb".
std::string key(const char* prefix, int n, const std::string& suffix = {})
{
    return std::string(prefix) + std::to_string(n) + suffix;
}

void rekey(GkHandle outer, const std::string& newKey)
{
    if (outer > 0)
        SetStringProp(outer, PropKey, newKey);
}

// A count of zero or less is taken as one pack.
int secondaryPackCount(GkHandle build)
{
    const int16_t count = GetWordProp(build, PropProductCount);
    return count > 0 ? count : 1;
}

// With a "Pb" outer, the outer and its parts are rekeyed; a part keeps the first 13 characters of
// its key and gets the new number after them. Without one, the bins carrying the old number are
// rekeyed one after another until none is found.
void moveBaseParts(int oldNumber, int newNumber)
{
    if (GkHandle base = FindOuterByKey(key("nqBuild", oldNumber, "Pb")); base > 0) {
        rekey(base, key("nqBuild", newNumber, "Pb"));
        for (GkHandle part : innerOuters(base, 0)) {
            const std::string partKey = GetStringProp(part, PropKey);
            if (!partKey.empty())
                rekey(part, partKey.substr(0, 13) + std::to_string(newNumber));
        }
        return;
    }
    // With equal numbers the loop below would keep finding the bin it had just rekeyed and never
    // end.
    if (oldNumber == newNumber)
        return;
    while (GkHandle bin = FindOuterByKey(key("plPalletBin0InnerB", oldNumber)))
        rekey(bin, key("plPalletBin0InnerB", newNumber));
}

// Renames each layer and the pattern it names. Moving 3 to 4, a layer with pattern name "B3P2"
// keeps "P2": the pattern becomes "B4P2" with key "nqBuild4P2", and the layer takes the same name
// with key "nqBuild4Layer1". When a second layer names the same pattern, the old name is no longer
// found, but the layer itself is still renamed.
void moveLayers(GkHandle build, int oldNumber, int newNumber)
{
    const GkHandle content = GetPatternContentOuter(build);
    int v = 1;
    for (int i = 0;; ++i) {
        const GkHandle inner = GkOuterGetInner(content, i);
        if (inner <= 0)
            break;
        const GkHandle layer = GkInnerGetOuter(inner);
        if (GetWordProp(layer, PropLevel) != kLayerLevel)
            continue;
        const std::string name = GetStringProp(layer, PropPatternName);
        const auto at = name.find('P');
        const std::string p = at == std::string::npos ? std::string() : name.substr(at);
        const std::string oldName = key("B", oldNumber, p), newName = key("B", newNumber, p);
        if (GkHandle pattern = GkLoadFindOuterByNameLevel(currentLoad(), oldName.c_str(), kPatternLevel); pattern > 0) {
            rekey(pattern, key("nqBuild", newNumber, p));
            SetStringProp(pattern, PropName, newName);
        }
        SetStringProp(layer, PropName, newName);
        SetStringProp(layer, PropPatternName, newName);
        // v counts layers only, so inners of other levels leave no gap in the numbering;
        // DeleteBuildLayers stops at the first number missing.
        rekey(layer, key("nqBuild", newNumber, "Layer" + std::to_string(v++)));
    }
}

void moveSecondaryPacks(GkHandle build, int oldNumber, int newNumber)
{
    const bool display = GetWordProp(build, PropLoadType) == kDisplayPalletLoad;
    const int count = secondaryPackCount(build);
    for (int k = 1; k <= count; ++k) {
        const std::string sk = std::to_string(k);
        const GkHandle pack = FindOuterByKey(key("nqBuild", oldNumber, "SP" + sk));
        // When a pack is missing, the outers with its number in their suffix are passed over too.
        if (pack <= 0)
            continue;
        for (int j = 0;; ++j) {
            const GkHandle inner = GkOuterGetInner(pack, j);
            if (inner <= 0)
                break;
            const GkHandle item = GkInnerGetOuter(inner);
            if (GetWordProp(item, PropLevel) != 0)
                continue;
            // Display loads have the pack number in the key as well: product 4, pack 2, inner 0
            // gives "DP4SP2inner0", other loads give "SP4inner0". j counts every inner, including
            // those skipped above.
            rekey(item,
                  display ? key("DP", newNumber, "SP" + sk + "inner" + std::to_string(j))
                          : key("SP", newNumber, "inner" + std::to_string(j)));
        }
        for (const std::string& suffix : {"A" + sk, "PP" + sk, "Div" + sk + "1", "Div" + sk + "2", "Div" + sk + "3"})
            rekey(FindOuterByKey(key("nqBuild", oldNumber, suffix)), key("nqBuild", newNumber, suffix));
        rekey(pack, key("nqBuild", newNumber, "SP" + sk));
    }
}

} // namespace

// The distinct outers are collected before the first is deleted, so the walk over the inners is
// not disturbed and an outer placed several times is deleted once.
void DeleteInnerOuters(GkHandle outer)
{
    for (GkHandle item : innerOuters(outer, 0))
        deleteOuter(item);
}

void DeleteInnerOutersKeepFirst(GkHandle outer)
{
    const GkHandle first = GkInnerGetOuter(GkOuterGetInner(outer, 0));
    // The first inner's outer may be placed again further on, so leaving out inner 0 is not enough
    // and each item is compared with it.
    for (GkHandle item : innerOuters(outer, 1))
        if (item != first)
            deleteOuter(item);
}

void DeleteProductModel(int n, bool withArrangement)
{
    const GkHandle outer = FindOuterByKey(ProductKey(n));
    const int16_t kind = outer > 0 ? GetWordProp(outer, PropProductType) : 0;
    if (outer > 0 && isSingleKind(kind) && withArrangement)
        ClearProductArrangement(n);
    if (IsLayeredKind(kind))
        DeleteLayeredModel(n);
    if (isPalletLoadKind(kind))
        DeletePalletLoadModel(n);
    // This comes last because DeleteLayeredModel looks up the product's outer and does nothing
    // once it is gone.
    DeleteProductOuter(n);
}

void DeleteProductOuter(int n)
{
    deleteOuter(FindOuterByKey(ProductKey(n)));
}

void DeleteLayeredModel(int n)
{
    if (FindOuterByKey(ProductKey(n)) <= 0)
        return;
    if (GkHandle block = FindOuterByKey(key("nqLayerBlock", n)); block > 0) {
        // The block's contents are reached through its inners, so they go before the block.
        DeleteInnerOuters(block);
        deleteOuter(block);
    }
    deleteWithParts(FindOuterByKey(key("nqBuild", n, "Pb")));
    // The build goes too: a rebuild makes a new one under the same key, and key
    // lookups would find the stale one first.
    deleteOuter(FindOuterByKey(key("nqBuild", n)));
}

void DeletePalletLoadModel(int n)
{
    const GkHandle build = FindOuterByKey(key("nqBuild", n));
    // Without a build, one pack is assumed, so parts left under the first pack's keys are still
    // deleted.
    int count = 1;
    if (build > 0) {
        // Count, load type and content are all read from the build, so they are used before it is
        // deleted.
        count = secondaryPackCount(build);
        if (GetWordProp(build, PropLoadType) == kDisplayPalletLoad) {
            DeleteInnerOutersKeepFirst(build);
        } else {
            const GkHandle content = GetPatternContentOuter(build);
            LastKernelStatus() = GkLoadDeleteCaps(currentLoad(), content);
            LastKernelStatus() = GkLoadRemoveCornerPosts(currentLoad(), content);
            DeleteBuildLayers(n);
        }
        if (IsPatternKind3(build))
            DeleteOuterWithParts(build);
        else if (IsPatternKind4(build))
            DeleteOuterAndParts(build);
        else
            deleteOuter(build);
    }
    for (int k = 1; k <= count; ++k) {
        const std::string sk = std::to_string(k);
        deleteWithParts(FindOuterByKey(key("nqBuild", n, "Pb")));
        deleteWithParts(FindOuterByKey(key("nqBuild", n, "SP" + sk)));
        deleteOuter(FindOuterByKey(key("nqBuild", n, "A" + sk)));
        deleteWithParts(FindOuterByKey(key("nqBuild", n, "PP" + sk)));
        for (int j = 1; j <= 3; ++j)
            deleteOuter(FindOuterByKey(key("nqBuild", n, "Div" + sk + std::to_string(j))));
    }
}

// Layers are numbered from 1, and the first number without a layer ends the loop. The pattern's
// name is read before its layer is deleted; if layers share a pattern, later lookups find nothing
// and deleteOuter skips them.
void DeleteBuildLayers(int n)
{
    for (int i = 1;; ++i) {
        const std::string layerKey = key("nqBuild", n, "Layer" + std::to_string(i));
        const GkHandle layer = GkLoadFindOuterByStringLevel(currentLoad(), layerKey.c_str(), kLayerLevel, PropKey);
        if (layer <= 0)
            return;
        const std::string pattern = GetStringProp(layer, PropPatternName);
        deleteOuter(GkLoadFindOuterByNameLevel(currentLoad(), pattern.c_str(), kPatternLevel));
        deleteOuter(layer);
    }
}

// Unlike DeleteOuterWithParts, this first collects the distinct outers placed in it, from the last
// sequence number down to 0. Those without inners are deleted directly, the others together with
// their parts, and the outer itself last.
void DeleteOuterAndParts(GkHandle outer)
{
    std::vector<GkHandle> items;
    for (int s = GkOuterGetNumInners(outer) - 1; s >= 0; --s)
        if (GkHandle item = GkInnerGetOuter(GkOuterGetInnerBySequence(outer, static_cast<int16_t>(s))); item > 0)
            if (std::find(items.begin(), items.end(), item) == items.end())
                items.push_back(item);
    for (GkHandle item : items) {
        if (GkOuterGetNumInners(item) == 0)
            deleteOuter(item);
        else
            DeleteOuterWithParts(item);
    }
    deleteOuter(outer);
}

// Does nothing if the old number has no product, and leaves kinds it does not handle under their
// old key. Arrangements take the numbers as uint8_t, so both must be at most 255.
void MoveProductModel(int oldNumber, int newNumber)
{
    const GkHandle outer = FindOuterByKey(ProductKey(oldNumber));
    if (outer <= 0)
        return;
    const int16_t kind = GetWordProp(outer, PropProductType);
    if ((kind >= 1 && kind <= 4) || kind == 100 || kind == 301 || kind == 302) {
        if (FindOuterByKey(key("nqAZQ", oldNumber)) > 0) {
            nqArrangeWizZQ arrangement;
            arrangement.moveArrangement(static_cast<uint8_t>(oldNumber), static_cast<uint8_t>(newNumber));
            // The product has to carry its new key before the arrangement is refreshed under the
            // new number; the call at the end then sets the same key again.
            rekey(outer, ProductKey(newNumber));
            arrangement.refreshArrangement(static_cast<uint8_t>(newNumber));
        }
    } else if (IsLayeredKind(kind) || isPalletLoadKind(kind)) {
        // A slave load (401) moves like a pallet load: the delete command renumbers
        // every product behind the deleted one.
        MovePalletLoadModel(oldNumber, newNumber);
    } else {
        return;
    }
    rekey(outer, ProductKey(newNumber));
}

void MovePalletLoadModel(int oldNumber, int newNumber)
{
    const GkHandle build = FindOuterByKey(key("nqBuild", oldNumber));
    if (build <= 0)
        return;
    // The steps below use the build's handle, so they still reach it after its key has changed.
    rekey(build, key("nqBuild", newNumber));
    moveBaseParts(oldNumber, newNumber);
    if (GetWordProp(build, PropLoadType) != kDisplayPalletLoad)
        moveLayers(build, oldNumber, newNumber);
    moveSecondaryPacks(build, oldNumber, newNumber);
    // The layer block follows, so showing, hiding and deleting find it under the
    // product's new number.
    rekey(FindOuterByKey(key("nqLayerBlock", oldNumber)), key("nqLayerBlock", newNumber));
}

// Works down from the highest number: with a count of kMaxProducts + 2 it deletes two models. The
// loop itself does not lower ProductCount.
void TrimProductModels()
{
    for (int n = ProductCount(); n > kMaxProducts; --n)
        DeleteProductModel(n, true);
}

} // namespace planner
