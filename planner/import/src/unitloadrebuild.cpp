// The unit load of a sister-program load rebuilt on its build outer in the
// import slot.

#include "palletimport/rebuild.h"

#include "palletimport/importfactors.h"
#include "palletimport/importkeys.h"
#include "palletimport/objectcopy.h"

#include "slotaccess.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <algorithm>
#include <cstdlib>

namespace palletimport {
namespace {

using slot::DeleteAllInners;
using slot::SetKey;
using common::GetDoubleProp;
using common::GetStringProp;
using common::PropKey;

// The LoadType of an order load: positions are then taken over unscaled, and packs are picked by
// line number instead of one pack serving the whole load.
constexpr int16_t kOrderFulfilment = 12;
// Values of PropLevel. The base and pack levels decide what fillFrom and placeOrderPacks take from
// a source, the pattern level narrows the lookup by name in BuildLayer, and rebuilt bases,
// patterns and layers are stamped with their own.
constexpr int16_t kPalletBaseLevel = 50, kSecondaryPackLevel = 300, kPatternLevel = 350, kLayerLevel = 375;
constexpr int16_t kBuildLevel = 650;
constexpr int16_t kInvertedTrapLayers = 7;

// The factor for positions and pack sizes. It is 1 for an order load, so scaled() leaves whole
// coordinates as they are there; other loads use the source's millimetre factor.
double packScale()
{
    return planner::ImportSource().LoadType == kOrderFulfilment ? 1 : planner::ImportSource().MillimetreFactor;
}
double lengthFactor()
{
    return planner::ImportSource().LengthFactor;
}
double weightFactor()
{
    return planner::ImportSource().WeightFactor;
}

int16_t level(GkHandle outer)
{
    return common::GetWordProp(outer, common::PropLevel);
}

// One inner read out of the kernel: the inner itself, the outer it places, and its place. The
// sequence is the one in the outer it was read from, not the number it gets in a rebuilt outer.
struct Placed {
    GkHandle inner = 0, item = 0;
    int32_t x = 0, y = 0, z = 0;
    int16_t orientation = 0;
    int32_t sequence = 0;
};

// The outer's inners in sequence order with their places.
std::vector<Placed> placedInners(GkHandle outer)
{
    // The list is a snapshot, so callers may move or delete inners, or add new ones, while they
    // walk it.
    std::vector<Placed> list;
    const int16_t count = GkOuterGetNumInners(outer);
    for (int16_t s = 0; s < count; ++s) {
        Placed p;
        p.inner = GkOuterGetInnerBySequence(outer, s);
        // A sequence number without an inner is skipped, but the later entries keep their own
        // numbers, so p.sequence can run ahead of the index in the list.
        if (p.inner <= 0)
            continue;
        p.item = GkInnerGetOuter(p.inner);
        GkInnerGetPos(p.inner, &p.x, &p.y, &p.z);
        GkInnerGetOrientation(p.inner, &p.orientation);
        p.sequence = s;
        list.push_back(p);
    }
    return list;
}

// Half-way values go to the even neighbour. With a factor of 25.4, a coordinate of 10 becomes 254;
// with a factor of 1 it stays 10.
int32_t scaled(int32_t v)
{
    return RoundHalfEven(v * packScale());
}

// The counter belongs to the caller and is shared by a whole run of placements. It moves on even
// when the kernel gives no inner, so a failed placement leaves a gap and the items after it keep
// the numbers they would have had.
void placeAt(GkHandle outer, GkHandle item, int32_t x, int32_t y, int32_t z, int16_t orientation, int& counter)
{
    const GkHandle inner = GkOuterNewInner(outer, x, y, z, orientation, item);
    if (inner > 0)
        GkInnerSetSequenceNo(inner, counter);
    ++counter;
}

void times(GkHandle to, GkHandle from, std::initializer_list<uint16_t> ids, double factor)
{
    for (uint16_t id : ids)
        common::SetDoubleProp(to, id, GetDoubleProp(from, id) * factor);
}

// The layers and packs of a unit load (with bases, its pallet base too) placed in
// target, sequence numbers from `counter`; anything else is left out.
void fillFrom(GkHandle target, GkHandle source, GkHandle pack, GkHandle unitLoad, int counter, bool bases)
{
    // The counter is a copy, so the caller's number does not move. A base is tested for first and
    // only when bases are wanted; with bases off, an item at the base level falls through to the
    // key and pack tests.
    for (const Placed& p : placedInners(source)) {
        const std::string key = GetStringProp(p.item, PropKey);
        if (bases && level(p.item) == kPalletBaseLevel) {
            const GkHandle base = BuildPalletBase(p.item);
            // The base is put on the floor, z 0, whatever height its source inner has, while x and
            // y are scaled like those of the layers.
            placeAt(target, base, scaled(p.x), scaled(p.y), 0, p.orientation, counter);
            SetupPalletBaseOuter(base, p.item);
        } else if (key == "nqLayer" || key == "nqLayerMax") {
            // The layer takes the current counter as its number and is then placed under that same
            // number. Behind a base with sequence 0, the first layer therefore gets number 1 in
            // its key and sequence 1 in the target.
            const GkHandle layer = BuildLayer(p.item, pack, unitLoad, counter);
            placeAt(target, layer, scaled(p.x), scaled(p.y), scaled(p.z), p.orientation, counter);
        } else if (level(p.item) == kSecondaryPackLevel) {
            placeAt(target, pack, scaled(p.x), scaled(p.y), scaled(p.z), p.orientation, counter);
        }
    }
}

// The order-line packs of a content placed in target, by the number behind the
// item key's "nqSecondaryPackMP", at the items' places; with bases, pallet bases
// too, at the origin.
void placeOrderPacks(GkHandle target, GkHandle source, const std::vector<GkHandle>& packs, bool bases)
{
    constexpr std::size_t kPrefix = 17; // "nqSecondaryPackMP"
    // The counter moves only when something is placed, so items left out here leave no gaps in the
    // target's sequence numbers.
    int counter = 0;
    for (const Placed& p : placedInners(source)) {
        if (bases && level(p.item) == kPalletBaseLevel) {
            const GkHandle base = BuildPalletBase(p.item);
            placeAt(target, base, 0, 0, 0, p.orientation, counter);
            SetupPalletBaseOuter(base, p.item);
            continue;
        }
        if (level(p.item) != kSecondaryPackLevel)
            continue;
        const std::string key = GetStringProp(p.item, PropKey);
        // "nqSecondaryPackMP3" gives 3 and so picks packs[3]. A key without digits behind the
        // prefix gives 0.
        const long line = key.size() > kPrefix ? std::strtol(key.c_str() + kPrefix, nullptr, 10) : 0;
        // Line numbers start at 1, so packs[0] is not used here. A number past the end of the
        // list, or an entry that is 0, leaves the item out. The places are passed on unscaled,
        // which agrees with the factor of 1 that order loads have.
        if (line > 0 && static_cast<std::size_t>(line) < packs.size() && packs[static_cast<std::size_t>(line)])
            placeAt(target, packs[static_cast<std::size_t>(line)], p.x, p.y, p.z, p.orientation, counter);
    }
}

void cornerPostsFrom(GkHandle source, GkHandle target)
{
    if (!IsOne(source, common::PropCornerPostsOn))
        return;
    // Sizes follow the pack scale and the weight follows the weight factor; the kind below is a
    // code and is copied as it is.
    times(target, source, {common::PropCornerPostSize3104, common::PropCornerPostSize3105}, packScale());
    times(target, source, {common::PropCornerPostWeight}, weightFactor());
    GkSetLong(target, common::PropCornerPostsOn, 1);
    GkSetLong(target, common::PropCornerPostKind, common::GetLongProp(source, common::PropCornerPostKind));
}

void topBoardFrom(GkHandle source, GkHandle target)
{
    // Below 1 the target is left untouched. Otherwise the board's kind and sizes are copied
    // without a factor, and the switch is set last.
    if (NumberProp(source, common::PropTopBoardOn) < 1)
        return;
    GkSetLong(target, common::PropTopBoardKind, common::GetLongProp(source, common::PropTopBoardKind));
    GkSetDouble(target, common::PropTopBoardSize3271, GetDoubleProp(source, common::PropTopBoardSize3271));
    GkSetDouble(target, common::PropTopBoardSize3269, GetDoubleProp(source, common::PropTopBoardSize3269));
    GkSetShort(target, common::PropTopBoardOn, 1);
}

// Kind 3: every item of the unit load cloned at its place, the bins rescaled; the
// content bin emptied. Kind 4: a pallet base first, then the rescaled clones; the
// last is the content. The content bin is handed back.
GkHandle cloneBins(GkHandle build, GkHandle unitLoad, bool kind4)
{
    // The last successful clone. For kind 4 this is the content bin, and it stays 0 when no bin
    // could be cloned, which the caller tests for.
    GkHandle last = 0;
    int counter = 0;
    for (const Placed& p : placedInners(unitLoad)) {
        // In kind 4 the item at sequence 0 is the pallet base. It is built anew by BuildPalletBase
        // instead of being cloned, and gets the key that markBaseBinBuild links to.
        if (kind4 && p.sequence == 0) {
            const GkHandle base = BuildPalletBase(p.item);
            if (base) {
                SetKey(base, "plPalletBaseBin0Inner");
                GkSetShort(base, common::PropPatternKind, 4);
                placeAt(build, base, 0, 0, 0, p.orientation, counter);
            } else {
                // The base's number is used up even without a base, so that the first bin still
                // gets sequence 1.
                ++counter;
            }
            continue;
        }
        const GkHandle clone = GkOuterClone(p.item);
        if (clone <= 0)
            continue;
        if (kind4) {
            ModelRescale(clone);
            // The key carries the sequence of the source inner, so the bin at sequence 1 is
            // numbered 1, next to the 0 of the base.
            SetKey(clone, Key("plPalletBaseBin", p.sequence, "Inner"));
            placeAt(build, clone, scaled(p.x), scaled(p.y), scaled(p.z), p.orientation, counter);
        } else {
            // Kind 3 places the clones at their unscaled source positions because RescaleBins
            // scales the positions afterwards. Scaling here as well would apply the factor twice.
            placeAt(build, clone, p.x, p.y, p.z, p.orientation, counter);
        }
        last = clone;
    }
    if (!kind4) {
        // This has to wait until the clones are placed, since RescaleBins walks the inners of the
        // build. The content bin is then looked up through the build itself.
        RescaleBins(build);
        return planner::GetContentInnerOuter(build);
    }
    return last;
}

// Links the build to the base made by cloneBins, whose key is the same text. The pattern sizes are
// copied from the unit load without a factor.
void markBaseBinBuild(GkHandle build, GkHandle unitLoad)
{
    GkSetString(build, common::PropLinkKey, "plPalletBaseBin0Inner");
    GkSetShort(build, common::PropPatternKind, 4);
    GkSetWord(build, common::PropContentInner, 1);
    GkSetDouble(build, common::PropPatternWidth, GetDoubleProp(unitLoad, common::PropPatternWidth));
    GkSetDouble(build, common::PropPatternLength, GetDoubleProp(unitLoad, common::PropPatternLength));
}

// The source outer whose key the unit load's trimmed 5410 names.
GkHandle linkedOuter(GkHandle unitLoad)
{
    return slot::Find(platform::text::trim(GetStringProp(unitLoad, common::PropLinkKey)));
}

} // namespace

// The kind is read from the linked outer if the link finds one, otherwise from the unit load
// itself; 0 counts as plain.
bool IsPlainBinKind(GkHandle unitLoad)
{
    const GkHandle linked = linkedOuter(unitLoad);
    return common::GetWordProp(linked ? linked : unitLoad, common::PropPatternKind) == 0;
}

// Expects an item of its own behind each inner, as cloneBins provides. An item shared by two
// inners would go through ModelRescale twice and keep the key of the later one.
void RescaleBins(GkHandle outer)
{
    for (const Placed& p : placedInners(outer)) {
        ModelRescale(p.item);
        GkInnerSetPos(p.inner, scaled(p.x), scaled(p.y), scaled(p.z));
        SetKey(p.item, Key("plPalletBin", p.sequence, "Inner"));
    }
}

// Writes the properties of the build outer from the unit load u, the import source and the
// restrictions; the inners are left to BuildUnitLoadInners. Lengths, weights and corner-post sizes
// each have their own factor, while counts, codes and colours are copied unchanged.
void SetupBuildOuter(GkHandle build, GkHandle u)
{
    using namespace common;
    const auto& source = planner::ImportSource();
    const bool orders = source.LoadType == kOrderFulfilment;
    const double f = lengthFactor(), w = weightFactor(), s = packScale();
    GkSetShort(build, PropLoadType, source.LoadType);
    GkSetShort(build, PropInputKind, orders ? 2 : 1);
    if (orders)
        GkSetShort(build, PropOrderQuantity, GetWordProp(u, PropOrderQuantity));
    GkSetShort(build, PropUnits, static_cast<int16_t>(pathTable().Units));
    // Any unit setting other than 0 is taken as inches, at 25.4 millimetres each.
    GkSetDouble(build, PropUnitFactor, pathTable().Units != 0 ? 25.4 : 1);
    if (const GkHandle input = slot::Find("nqInput"))
        for (uint16_t id : {uint16_t(PropProductCode), uint16_t(PropProductName), uint16_t(PropDate)})
            GkSetString(build, id, GetStringProp(input, id).c_str());
    GkSetString(build, PropLoadDescription, GetStringProp(u, PropLoadDescription).c_str());
    SetKey(build, "nqBuild1");
    GkSetWord(build, PropLevel, static_cast<uint16_t>(kBuildLevel));
    CopyRescale(build, u);
    times(build, u, {PropContentWeight, PropWeight}, w);
    times(build, u, {PropUnitLoadLength, PropUnitLoadWidth, PropUnitLoadHeight}, f);
    times(build, u, {PropContentWeightTotal, PropMdaContentWeight, PropMdaCaseWeight}, w);
    // The last character of the link chooses the restrictions: a link ending in 3 looks for
    // "nqPalletRestrictions3", and an empty link for number 1. The trim has to come first, or a
    // trailing blank would be taken for the number.
    const std::string link = platform::text::trim(GetStringProp(u, PropLinkKey));
    GkHandle restrictions = slot::Find(link.empty() ? std::string("nqPalletRestrictions1")
                                                 : "nqPalletRestrictions" + link.substr(link.size() - 1));
    // The key without a number is the second choice. If that is not found either, the limits below
    // are not written here.
    if (restrictions == 0)
        restrictions = slot::Find("nqPalletRestrictions");
    if (restrictions) {
        times(build, restrictions, {PropOverhangLength, PropOverhangWidth, PropMaxLoadHeight}, f);
        times(build, restrictions, {PropMaxLoadWeight}, w);
    }
    const bool kind3 = planner::IsPatternKind3(u);
    if (kind3) {
        // The pattern size and the content inner of a kind 3 load come from the linked outer, not
        // from u. Without a linked outer the kind alone is set.
        if (const GkHandle linked = linkedOuter(u)) {
            times(build, linked, {PropPatternLength, PropPatternWidth}, f);
            GkSetWord(build, PropContentInner, static_cast<uint16_t>(GetWordProp(linked, PropContentInner)));
        }
        GkSetShort(build, PropPatternKind, 3);
    }
    // These values are copied as a group, and the third word decides for the group: if it is 0 or
    // less, none of them is written.
    if (NumberProp(u, PropUnitLoadWord3248) > 0) {
        for (uint16_t id : {PropUnitLoadWord3246, PropUnitLoadWord3247, PropUnitLoadWord3248})
            GkSetShort(build, id, GetWordProp(u, id));
        for (uint16_t id : {PropUnitLoadWord8068, PropUnitLoadWord8069, PropUnitLoadWord8090, PropUnitLoadWord3249})
            GkSetWord(build, id, static_cast<uint16_t>(GetWordProp(u, id)));
        GkSetLong(build, PropUnitLoadLong3250, GetLongProp(u, PropUnitLoadLong3250));
    }
    GkSetWord(build, PropLayerBoxKind, static_cast<uint16_t>(GetWordProp(u, PropLayerBoxKind)));
    for (uint16_t id : {PropUnitLoadFigure5205, PropUnitLoadEfficiency})
        GkSetDouble(build, id, GetDoubleProp(u, id));
    for (uint16_t id : {PropPrimaryPacksPerUnitLoad, PropItemCount, PropProductsPerLayer, PropLayersPerUnitLoad})
        GkSetLong(build, id, GetLongProp(u, id));
    // The count comes from the import source, unlike the counts above, which are copied from the
    // unit load.
    GkSetShort(build, PropProductCount, source.Count);
    if (IsOne(u, PropCornerPostsOn)) {
        times(build, u, {PropCornerPostSize3104, PropCornerPostSize3105}, s);
        times(build, u, {PropCornerPostWeight}, w);
        GkSetLong(build, PropCornerPostsOn, 1);
        GkSetLong(build, PropCornerPostKind, GetLongProp(u, PropCornerPostKind));
    }
    if (NumberProp(u, PropTopBoardOn) > 0) {
        GkSetLong(build, PropTopBoardKind, GetLongProp(u, PropTopBoardKind));
        GkSetDouble(build, PropTopBoardSize3271, GetDoubleProp(u, PropTopBoardSize3271));
        GkSetDouble(build, PropTopBoardSize3269, GetDoubleProp(u, PropTopBoardSize3269));
        GkSetShort(build, PropTopBoardOn, 1);
    }
    const GkHandle first = GkOuterGetInnerBySequence(u, 0);
    // Tested before use because a unit load without inners has nothing at sequence 0; it then
    // counts as having no base in front.
    const bool baseFirst = first > 0 && level(GkInnerGetOuter(first)) == kPalletBaseLevel;
    const int16_t ownKind = GetWordProp(u, PropPatternKind);
    // Separate faces are set up only for a kind 1 load that does not begin with a pallet base.
    // Other loads get the common face switch turned off.
    if (baseFirst || kind3 || ownKind != 1) {
        GkSetShort(build, PropShowFaces, 0);
    } else {
        // The first three of the six consecutive face properties are switched off and the last
        // three on.
        for (uint16_t face = PropShowFaceA; face < PropShowFaceA + 6; ++face)
            GkSetShort(build, face, face < PropShowFaceA + 3 ? 0 : 1);
        SetAllFaceColours(build, static_cast<uint32_t>(GetLongProp(u, PropInsideFaceColorF)));
    }
    // 65535 has all sixteen bits of the word set. The content stays visible for kind 1 alone.
    GkSetWord(build, PropHideContent, ownKind != 1 ? 65535 : 0);
}

// Fills the build with rebuilt contents. Kinds 3 and 4 clone the bins and refill the content bin
// from u's pattern content; other loads are placed straight into the build. For an order load,
// packs is indexed by line number; otherwise its first entry serves the whole load.
void BuildUnitLoadInners(GkHandle build, GkHandle u, const std::vector<GkHandle>& packs)
{
    const bool orders = planner::ImportSource().LoadType == kOrderFulfilment;
    const GkHandle pack = packs.empty() ? 0 : packs.front();
    const GkHandle content = planner::GetPatternContentOuter(u);
    // Kind 3 is tested first, so a load that answers to both is handled as kind 3.
    const bool kind3 = planner::IsPatternKind3(u), kind4 = !kind3 && planner::IsPatternKind4(u);
    if (kind3 || kind4) {
        const GkHandle bin = cloneBins(build, u, kind4);
        if (bin) {
            if (!(orders && kind3))
                GkLoadRemoveCornerPosts(slot::Load(), bin);
            // The clone still holds the inners of its source. They have to go before the refill,
            // or the rebuilt contents would be added to the old ones.
            DeleteAllInners(bin);
            if (orders) {
                placeOrderPacks(bin, content, packs, false);
            } else {
                // Bases are left out here, since this fills the bin and not the build; in kind 4
                // cloneBins has already placed the base.
                fillFrom(bin, content, pack, u, 0, false);
                // Patterns are updated and the bin is stacked only for loads made of layers. Order
                // packs keep the exact places they were given.
                GkOuterUpdatePatterns(bin);
                GkOuterStack(bin);
                cornerPostsFrom(content, bin);
                if (kind4)
                    topBoardFrom(content, bin);
            }
        }
        // A kind 3 top board is taken from the unit load and put on the build; in kind 4 it goes
        // from the content to the bin above.
        if (!orders && kind3)
            topBoardFrom(u, build);
        if (kind4)
            markBaseBinBuild(build, u);
        return;
    }
    if (orders) {
        placeOrderPacks(build, u, packs, true);
    } else {
        fillFrom(build, u, pack, u, 0, true);
        GkOuterUpdatePatterns(build);
        GkOuterStack(build);
    }
    if (IsPlainBinKind(u))
        GkOuterClamp(build, 4);
}

// Returns a new pallet outer holding rescaled copies of t's boards, or 0 if the style file gives
// no pallet. The style file only supplies the outer: its own boards are removed and t's are put
// in. The caller still has to place the result and give it a key.
GkHandle BuildPalletBase(GkHandle t)
{
    const std::string style = common::pathTable().SystemFolder + "US.PA4";
    const GkHandle pallet = GkLoadNewPalletOuter(slot::Load(), style.c_str(), 0);
    if (pallet <= 0)
        return 0;
    // The parts are collected before the inners are deleted, because afterwards nothing would lead
    // to them. A part placed several times is listed once, so it is also deleted once.
    std::vector<GkHandle> styleParts;
    for (const Placed& p : placedInners(pallet))
        if (std::find(styleParts.begin(), styleParts.end(), p.item) == styleParts.end())
            styleParts.push_back(p.item);
    DeleteAllInners(pallet);
    for (GkHandle part : styleParts)
        GkLoadDeleteOuter(part);
    CopyRescale(pallet, t);

    // A distinct board of t with its three clones, A, B and C, one for each group of orientations
    // told apart further down.
    struct Part {
        GkHandle source;
        GkHandle clones[3];
    };
    std::vector<Part> parts;
    const auto boards = placedInners(t);
    for (const Placed& p : boards) {
        if (std::any_of(parts.begin(), parts.end(), [&](const Part& known) { return known.source == p.item; }))
            continue;
        const int m = static_cast<int>(parts.size()) + 1;
        // The number is given to the source board too, so t's own items are changed by this call.
        // Numbers start at 1 in the order in which the boards first appear.
        SetKey(p.item, Key("PalletInner", m));
        Part part{p.item, {}};
        const char* letters[] = {"A", "B", "C"};
        for (int c = 0; c < 3; ++c) {
            part.clones[c] = GkOuterClone(p.item);
            SetKey(part.clones[c], Key("PalletInner", m, letters[c]));
            ModelRescale(part.clones[c]);
        }
        parts.push_back(part);
    }
    int counter = 0;
    for (const Placed& p : boards) {
        // The search cannot fail: parts was filled from the same list of boards.
        const auto known = std::find_if(parts.begin(), parts.end(), [&](const Part& k) { return k.source == p.item; });
        // Orientation 1 takes clone B, orientation 12 clone C, and any other orientation clone A.
        const GkHandle clone = known->clones[p.orientation == 1 ? 1 : p.orientation == 12 ? 2 : 0];
        placeAt(pallet, clone, scaled(p.x), scaled(p.y), scaled(p.z), p.orientation, counter);
        // The name serves as a mark that the clone is in use; the pass below reads it.
        GkSetString(clone, common::PropName, "plPalletInner");
    }
    // Placed clones lose their mark and stay; the others are deleted from the load. A board used
    // only in orientation 0 keeps its A and loses B and C.
    for (const Part& part : parts) {
        for (GkHandle clone : part.clones) {
            if (GetStringProp(clone, common::PropName) == "plPalletInner")
                GkRemoveProp(clone, common::PropName);
            else
                GkLoadDeleteOuter(clone);
        }
    }
    return pallet;
}

void SetupPalletBaseOuter(GkHandle pallet, GkHandle t)
{
    // fillFrom and placeOrderPacks pass on the result of BuildPalletBase unchecked, so 0 has to be
    // accepted here.
    if (pallet == 0)
        return;
    SetKey(pallet, "nqBuild1Pb");
    GkSetShort(pallet, common::PropLevel, kPalletBaseLevel);
    GkSetShort(pallet, common::PropFlag3240, 1);
    GkSetString(pallet, common::PropName, GetStringProp(t, common::PropName).c_str());
    GkSetString(pallet, common::PropDescription, "");
    GkSetDouble(pallet, common::PropWeight, GetDoubleProp(t, common::PropWeight));
}

// Returns the layer outer without placing packs in it. The packs go into a pattern outer named
// "B1" plus the source layer's name, and SetupLayerOuter writes that name into the layer as its
// pattern.
GkHandle BuildLayer(GkHandle sourceLayer, GkHandle pack, GkHandle u, int number)
{
    const bool inverted = common::GetWordProp(u, common::PropLayerBoxKind) == kInvertedTrapLayers;
    const GkHandle layer = inverted ? GkLoadNewInvertTrapContainerOuter(slot::Load()) : GkLoadNewBoxOuter(slot::Load());
    const double s = packScale();
    times(layer, sourceLayer, {common::PropLength, common::PropWidth, common::PropHeight}, s);
    const std::string name = GetStringProp(sourceLayer, common::PropName);
    const GkHandle pattern = GkLoadFindOuterByNameLevel(slot::Load(), name.c_str(), kPatternLevel);
    // Builds the pattern outer from the inners of `from`, with `pack` in place of each item. It
    // names the result, which is how a later layer of the same pattern finds it.
    auto packsLike = [&](GkHandle from) {
        const GkHandle built = GkLoadNewBoxOuter(slot::Load());
        int counter = 0;
        for (const Placed& p : placedInners(from))
            placeAt(built, pack, scaled(p.x), scaled(p.y), scaled(p.z), p.orientation, counter);
        SetupPatternBuildOuter(built, name);
        return built;
    };
    GkHandle built = 0;
    if (pattern > 0) {
        // Layers with the same pattern share one rebuilt outer. For a pattern "P1" the first layer
        // builds "B1P1", and the next one finds it here.
        built = GkLoadFindOuterByNameLevel(slot::Load(), ("B1" + name).c_str(), kPatternLevel);
        if (built <= 0) {
            built = packsLike(pattern);
            CopyRescale(built, pattern);
        }
    } else {
        // Without a pattern of that name, the source layer's own inners supply the places.
        built = packsLike(sourceLayer);
    }
    SetupLayerOuter(layer, sourceLayer, name, number);
    // The pattern outer takes the size of the layer in hand, also when it was reused, so the
    // latest layer decides.
    times(built, sourceLayer, {common::PropLength, common::PropWidth, common::PropHeight}, s);
    return layer;
}

// For the name "P1" the key becomes "nqBuild1P1" and the name "B1P1". BuildLayer searches by that
// name and this level, so both have to stay in step with its lookup.
void SetupPatternBuildOuter(GkHandle outer, const std::string& name)
{
    SetKey(outer, "nqBuild1" + name);
    GkSetShort(outer, common::PropLevel, kPatternLevel);
    GkSetString(outer, common::PropName, ("B1" + name).c_str());
    GkSetShort(outer, common::PropFlag3240, 1);
    GkSetShort(outer, common::PropShowFaces, 0);
}

// The number goes into the layer's key, so it must differ between layers of one build; fillFrom
// passes the sequence number.
void SetupLayerOuter(GkHandle layer, GkHandle L, const std::string& name, int number)
{
    const double s = packScale(), w = weightFactor();
    SetKey(layer, Key("nqBuild1Layer", number));
    GkSetShort(layer, common::PropFlag3238, 0);
    GkSetShort(layer, common::PropFlag3240, 1);
    GkSetWord(layer, common::PropShowFaces, 0);
    GkSetShort(layer, common::PropLevel, kLayerLevel);
    GkSetString(layer, common::PropName, ("B1" + name).c_str());
    GkSetString(layer, common::PropPatternName, ("B1" + name).c_str());
    GkSetShort(layer, common::PropLayerMirror, common::GetWordProp(L, common::PropLayerMirror));
    // The property ids of one cap. The two caps have the same fields under different ids, so one
    // loop can copy both.
    struct Cap {
        uint16_t on, colour, thickness, weight, skirt, extra;
        double extraFrom; // the extra value is copied from this size on
    };
    // The last figure is the threshold for the extra value: 1e-9 lets practically any positive
    // value through, 1 only values from 1 on. An extra of 0.5 is copied for the first cap and left
    // out for the second.
    for (const Cap& cap : {Cap{3001, 3000, 3004, 3003, 3005, 3002, 1e-9}, Cap{3051, 3050, 3054, 3053, 3055, 3052, 1}}) {
        if (!IsOne(L, cap.on))
            continue;
        times(layer, L, {cap.skirt, cap.thickness}, s);
        GkSetShort(layer, cap.on, 1);
        times(layer, L, {cap.weight}, w);
        GkSetLong(layer, cap.colour, common::GetLongProp(L, cap.colour));
        if (NumberProp(L, cap.extra) >= cap.extraFrom)
            GkSetDouble(layer, cap.extra, NumberProp(L, cap.extra));
    }
}

} // namespace palletimport
