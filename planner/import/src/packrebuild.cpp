// The secondary packs of a sister-program load rebuilt in the import slot.

#include "palletimport/rebuild.h"

#include "palletimport/importfactors.h"
#include "palletimport/importkeys.h"
#include "palletimport/objectcopy.h"

#include "slotaccess.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <cctype>
#include <vector>

namespace palletimport {
namespace {

using slot::DeleteAllInners;
using slot::ItemAt;
using slot::SetKey;
using common::GetDoubleProp;
using common::GetStringProp;
using common::PropKey;

// Under this load type packs, arrangements and dividers are numbered by order line; the other
// types build one pack under number 1.
constexpr int16_t kOrderFulfilment = 12;
constexpr int16_t kPrimaryPackLevel = 100, kSecondaryPackLevel = 300;
constexpr uint16_t kSectionSizes[] = {1028, 1027, 1026, 1025};

int16_t loadType()
{
    return planner::ImportSource().LoadType;
}
// Reads a factor that buildPacks puts into the import source. The renaming and cloning functions
// below rely on it, so they give right sizes only after buildPacks has set the factors for the
// chosen unit load.
double packScale()
{
    return planner::ImportSource().MillimetreFactor;
}
double lengthFactor()
{
    return planner::ImportSource().LengthFactor;
}

// Multiplies in place, so an id passed twice for the same outer is scaled twice.
void times(GkHandle outer, std::initializer_list<uint16_t> ids, double factor)
{
    for (uint16_t id : ids)
        common::SetDoubleProp(outer, id, GetDoubleProp(outer, id) * factor);
}

// Kernel positions are whole numbers, so each axis is scaled as a double and rounded back. Calling
// this again for the same inner would scale it again.
void rescaleInnerPosition(GkHandle inner)
{
    int32_t x = 0, y = 0, z = 0;
    GkInnerGetPos(inner, &x, &y, &z);
    const double s = packScale();
    GkInnerSetPos(inner, RoundHalfEven(x * s), RoundHalfEven(y * s), RoundHalfEven(z * s));
}

bool anyOf(int16_t type, std::initializer_list<int> types)
{
    for (int t : types)
        if (type == t)
            return true;
    return false;
}

// The arrangement keys of load type 1 (line 0) and of order line i.
struct ArrangementNames {
    std::string primaryPack, primaryPackBuilt, innerStem, arrangementBuilt;
    std::string divider(int j) const { return line == 0 ? Key("nqDividerCA", j) : Key("nqADPDiv", j, line); }
    std::string dividerBuilt(int j) const { return line == 0 ? Key("nqBuild1Div1", j) : Key("nqBuild1Div", j, line); }
    // Chooses between the two forms of divider key: 0 gives those of load type 1, any other value
    // adds the order line to the key. Callers fill this struct by position, so the members must
    // keep their order.
    int line = 0;
};

// Finds the primary pack and the dividers by their source keys, rescales them and gives them their
// built keys, then does the same to the arrangement itself. A primary pack or divider that is not
// in the slot is passed over without stopping the rest.
void renameArrangementOf(GkHandle arrangement, const ArrangementNames& names)
{
    if (const GkHandle primary = slot::Find(names.primaryPack)) {
        FullRescale(primary);
        const int16_t count = GkOuterGetNumInners(primary);
        for (int16_t k = 0; k < count; ++k) {
            const GkHandle item = ItemAt(primary, k);
            // The key doubles as a mark that an item is done. If places 0 to 3 all hold the same
            // item, it is scaled and keyed with 0 on the first pass and skipped on the other
            // three; without the check it would be scaled four times.
            if (item > 0 && GetStringProp(item, PropKey).empty()) {
                ModelRescale(item);
                SetKey(item, Key(names.innerStem, k));
            }
        }
        PositionRescale(primary);
        SetKey(primary, names.primaryPackBuilt);
    }
    // The three numbers are tried one by one, so a missing divider 1 does not hide divider 2 or 3.
    for (int j = 1; j <= 3; ++j) {
        if (const GkHandle divider = slot::Find(names.divider(j))) {
            ModelRescale(divider);
            SetKey(divider, names.dividerBuilt(j));
        }
    }
    FullRescale(arrangement);
    SetKey(arrangement, names.arrangementBuilt);
    PositionRescale(arrangement);
}

// Sizes taking the pack scale, then the length factor.
struct Rescaled {
    std::vector<uint16_t> modelled, stated;
};

// A recessed pack: the source pack rescaled in place takes the clone's key, its
// stack item keyed and rescaled (then its modelled size, the height 9008 and the
// recess too); the clone is left unused.
GkHandle useSourcePack(GkHandle pack, GkHandle clone, const Rescaled& packSizes, const char* stackKey,
                       const Rescaled& stackSizes)
{
    using namespace common;
    const double s = packScale(), f = lengthFactor();
    for (uint16_t id : packSizes.modelled)
        SetDoubleProp(pack, id, GetDoubleProp(pack, id) * s);
    for (uint16_t id : packSizes.stated)
        SetDoubleProp(pack, id, GetDoubleProp(pack, id) * f);
    // The clone's key has to be read before the clone is renamed at the end. Until then both packs
    // carry the same key, so nothing in between should look it up.
    SetKey(pack, GetStringProp(clone, PropKey));
    // Without a first inner there is no stack item to key or scale; the pack itself is still
    // finished.
    if (const GkHandle stack = ItemAt(pack, 0)) {
        SetKey(stack, stackKey);
        for (uint16_t id : stackSizes.modelled)
            SetDoubleProp(stack, id, GetDoubleProp(stack, id) * s);
        for (uint16_t id : stackSizes.stated)
            SetDoubleProp(stack, id, GetDoubleProp(stack, id) * f);
        // These sizes are scaled for both kinds of stack. An id that also stood in stackSizes
        // would be scaled twice, which is why the callers' lists leave out length, width, height
        // and recess.
        times(stack, {PropLength, PropWidth, PropHeight}, s);
        times(stack, {common::PropStatedHeight}, f);
        times(stack, {PropRecess}, s);
    }
    PositionRescale(pack);
    // The clone stays in the slot, but under a key that no pack lookup uses, so "nqBuild1SP1" now
    // leads to the source pack.
    SetKey(clone, "Surplus to requirements");
    return pack;
}

// The packs of the chosen unit load: by order line for load type 12, else one.
std::vector<GkHandle> buildPacks(GkHandle unitLoad)
{
    auto& source = planner::ImportSource();
    // The factors are set before anything is cloned or renamed, because packScale and lengthFactor
    // read them from the source on each call.
    source.LengthFactor = ImportLengthFactor();
    source.MillimetreFactor = ImportPackScale(unitLoad);
    source.WeightFactor = ImportWeightFactor();
    ResetImageScaleOuter();
    std::vector<GkHandle> packs(1, 0);
    if (loadType() == kOrderFulfilment) {
        const GkHandle input = slot::Find("nqInput");
        const int lines = input ? static_cast<int>(NumberProp(input, common::PropProductCount)) : 0;
        source.Count = static_cast<int16_t>(lines);
        packs.assign(static_cast<std::size_t>(std::max(lines, 0)) + 1, 0);
        for (int i = 1; i <= lines; ++i) {
            const GkHandle pack = FindImportSecondaryPack(unitLoad, i);
            if (pack == 0) {
                --source.Count;
                continue;
            }
            if (const GkHandle arrangement = slot::Find(Key("nqADP", i)))
                RenameOrderLineArrangement(arrangement, i);
            packs[static_cast<std::size_t>(i)] = CloneSecondaryPack(pack, i);
            CopyPackShapeSizes(pack, packs[static_cast<std::size_t>(i)]);
        }
        return packs;
    }
    source.Count = 1;
    const GkHandle pack = FindImportSecondaryPack(unitLoad, 0);
    // One zero entry rather than an empty list, so a caller can look at the front entry to see
    // that there is no pack.
    if (pack == 0)
        return {0};
    GkHandle built = CloneSecondaryPack(pack, 0);
    CopyPackShapeSizes(pack, built);
    const int16_t type = loadType();
    if (type == 1) {
        if (const GkHandle custom = slot::Find("nqCustomArrange"))
            RenameCustomArrangement(custom);
    } else if (anyOf(type, {2, 3, 21, 22, 31, 32})) {
        // Exactly one inner means the pack holds an arrangement, which is looked up by the key of
        // that inner's item. This has to happen while the item still has its source key, since
        // RenameArrangement replaces it.
        if (GkOuterGetNumInners(built) == 1) {
            if (const GkHandle arrangement = slot::Find(GetStringProp(ItemAt(built, 0), PropKey))) {
                RenameArrangement(arrangement);
                PositionRescale(built);
            }
        }
    } else if (type == 14) {
        // With a recess the source pack takes the clone's place, so built must take the returned
        // handle; the old one would lead to the surplus clone.
        if (GetDoubleProp(built, common::PropRecess) > 0)
            built = BuildCylinderStackPack(pack, built);
    } else if (type == 15) {
        if (GetDoubleProp(built, common::PropRecess) > 0)
            built = BuildTrapStackPack(pack, built);
    } else if (type >= 27 && type <= 30) {
        if (GkOuterGetNumInners(built) == 1)
            RenameSingleArrangement(built);
    }
    return {built};
}

} // namespace

// The old outer is deleted before the new one gets the same name, so the lookup by name does not
// meet a scale left by an earlier import.
void ResetImageScaleOuter()
{
    if (const GkHandle old = GkLoadFindOuterByName(slot::Load(), "nq3DiScale"); old > 0)
        GkLoadDeleteOuter(old);
    const GkHandle scale = GkLoadNewBoxOuter(slot::Load());
    GkSetString(scale, common::PropName, "nq3DiScale");
    GkSetDouble(scale, common::PropImageScale, 0);
}

// Returns 0 when the kernel gives no clone. Sizes of the pack itself are left to
// CopyPackShapeSizes; what is set here are keys, level and flags, plus the loose items for some
// load types.
GkHandle CloneSecondaryPack(GkHandle pack, int orderLine)
{
    const GkHandle clone = GkOuterClone(pack);
    if (clone <= 0)
        return 0;
    const int16_t type = loadType();
    if (type == 1 || type == 13 || type == 14) {
        const int16_t count = GkOuterGetNumInners(clone);
        for (int16_t k = 0; k < count; ++k) {
            const GkHandle inner = GkOuterGetInnerBySequence(clone, k);
            const GkHandle item = inner > 0 ? GkInnerGetOuter(inner) : 0;
            // An item with a level is not a loose item, and the walk ends there rather than
            // skipping it. With items 0 and 1 at level 0 and item 2 at level 100, only 0 and 1 get
            // a key, even if more follow.
            if (item <= 0 || common::GetWordProp(item, common::PropLevel) != 0)
                break;
            SetKey(item, Key("SP100inner", k));
            // Load types 1 and 14 only get their items keyed here; type 13 also has sizes and
            // places scaled.
            if (type == 13) {
                ModelRescale(item);
                times(item, {common::PropBottomLength, common::PropBottomWidth, common::PropTopLength, common::PropTopWidth}, packScale());
                rescaleInnerPosition(inner);
            }
        }
    }
    // Outside order fulfilment the number is always 1, whatever orderLine was passed; buildPacks
    // passes 0.
    SetKey(clone, type == kOrderFulfilment ? Key("nqBuild1SP", orderLine) : std::string("nqBuild1SP1"));
    common::SetWordProp(clone, common::PropLevel, kSecondaryPackLevel);
    common::SetWordProp(clone, common::PropFlag3238, 0);
    common::SetWordProp(clone, common::PropFlag3240, 1);
    if (type == kOrderFulfilment) {
        GkSetString(clone, common::PropLabel, GetStringProp(pack, common::PropLabel).c_str());
        GkSetString(clone, common::PropProductDescription, GetStringProp(pack, common::PropProductDescription).c_str());
        GkSetLong(clone, common::PropImportedColour, common::GetLongProp(pack, common::PropImportedColour));
    }
    SettleImageFile(clone);
    return clone;
}

// Wall heights, diameters and top and bottom sizes are read from the source pack and written to
// the clone, so a repeat does not add up: at a scale of 25.4 a wall of 2 becomes 50.8 both times.
// Load types in none of the three groups keep the sizes they were cloned with.
void CopyPackShapeSizes(GkHandle pack, GkHandle clone)
{
    const int16_t type = loadType();
    const double s = packScale();
    if (anyOf(type, {1, 2, 3, 12, 13, 16, 17, 18, 21, 22, 27, 28, 29, 30, 31, 32})) {
        CopyRescale(clone, pack);
        // A wall is written only where the clone already has one, so a pack without a wall keeps
        // none.
        for (uint16_t wall : {uint16_t(common::PropTrayWallHeight), uint16_t(common::PropWallHeight)})
            if (GetDoubleProp(clone, wall) > 0)
                common::SetDoubleProp(clone, wall, GetDoubleProp(pack, wall) * s);
    } else if (type == 5 || type == 14) {
        CopyRescale(clone, pack);
        for (uint16_t id : {uint16_t(common::PropTopDiameter), uint16_t(common::PropBottomDiameter)})
            common::SetDoubleProp(clone, id, GetDoubleProp(pack, id) * s);
    } else if (type == 15) {
        CopyRescale(clone, pack);
        for (uint16_t id : {common::PropTopLength, common::PropTopWidth, common::PropBottomLength, common::PropBottomWidth})
            common::SetDoubleProp(clone, id, GetDoubleProp(pack, id) * s);
    }
}

void RenameCustomArrangement(GkHandle arrangement)
{
    renameArrangementOf(arrangement, {"nqPrimaryPack", "nqBuild1PP1", "nqPPinner", "nqBuild1A1", 0});
}

void RenameOrderLineArrangement(GkHandle arrangement, int orderLine)
{
    renameArrangementOf(arrangement, {Key("nqPPDP", orderLine), Key("nqBuild1PP", orderLine),
                                      Key("nqPP", orderLine + 100, "inner"), Key("nqBuild1A", orderLine), orderLine});
}

namespace {

// A recessed tray or case: a placeholder primary pack of the arrangement's own
// size stands in for the real one as the arrangement's only inner.
void renameRecessedArrangement(GkHandle arrangement)
{
    const GkHandle placeholder = GkLoadNewBoxOuter(slot::Load());
    // Relies on the six face properties having consecutive ids from PropShowFaceA on.
    for (uint16_t face = common::PropShowFaceA; face < common::PropShowFaceA + 6; ++face)
        common::SetWordProp(placeholder, face, 1);
    common::SetWordProp(placeholder, common::PropLevel, kPrimaryPackLevel);
    common::SetWordProp(placeholder, common::PropFlag3238, 1);
    common::SetWordProp(placeholder, common::PropFlag3240, 1);
    GkSetString(placeholder, common::PropDescription, "PlaceHolderPP");
    // Copies length, width and height, whose ids must be consecutive. The arrangement is still
    // unscaled at this point and the placeholder gets its own rescale just below; taking the sizes
    // after the arrangement's rescale would scale them twice.
    for (uint16_t id = common::PropLength; id <= common::PropHeight; ++id)
        common::SetDoubleProp(placeholder, id, GetDoubleProp(arrangement, id));
    ModelRescale(placeholder);
    common::SetPalletColours(placeholder);
    SetKey(placeholder, "nqBuild1PP1");
    SetKey(arrangement, "nqBuild1A1");
    FullRescale(arrangement);
    // The old inners go first, so the placeholder becomes the only one, at the origin and with
    // sequence number 0.
    DeleteAllInners(arrangement);
    const GkHandle inner = GkOuterNewInner(arrangement, 0, 0, 0, 0, placeholder);
    if (inner > 0)
        GkInnerSetSequenceNo(inner, 0);
}

// A primary pack of one item: every place of the arrangement holds a scaled
// copy of its first inner's item.
void renameSingleItemArrangement(GkHandle arrangement)
{
    const GkHandle single = GkLoadNewBoxOuter(slot::Load());
    const GkHandle first = GkOuterGetInner(arrangement, 0);
    // Has to run before the arrangement's inners are deleted, because the item is reached through
    // the first of them.
    CopyRescale(single, first > 0 ? GkInnerGetOuter(first) : 0);
    // The single item is the arrangement's primary pack: without its level the
    // object file would write it as a divider ("nqBuild100Div").
    common::SetWordProp(single, common::PropLevel, kPrimaryPackLevel);
    FullRescale(arrangement);
    RescaleIfSet(arrangement, common::PropTrayWallHeight);
    SetKey(arrangement, "nqBuild1A1");
    SetKey(single, "nqBuild1PP1");
    // Every place holds the single item, scaled, in the same order (deleting an
    // inner renumbers those above it, so all are read first).
    struct Place {
        int32_t x, y, z;
        int16_t orientation;
    };
    std::vector<Place> places;
    const int16_t count = GkOuterGetNumInners(arrangement);
    for (int16_t k = 0; k < count; ++k) {
        const GkHandle inner = GkOuterGetInnerBySequence(arrangement, k);
        Place p{0, 0, 0, 0};
        GkInnerGetPos(inner, &p.x, &p.y, &p.z);
        GkInnerGetOrientation(inner, &p.orientation);
        if (inner > 0)
            places.push_back(p);
    }
    DeleteAllInners(arrangement);
    // Places are scaled while the inners are made anew, and RenameArrangement returns right after
    // this function. A PositionRescale of the arrangement as well would scale them a second time.
    const double s = packScale();
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Place& p = places[k];
        const GkHandle placed = GkOuterNewInner(arrangement, RoundHalfEven(p.x * s), RoundHalfEven(p.y * s),
                                                RoundHalfEven(p.z * s), p.orientation, single);
        // Numbers run on without gaps: if the inner with sequence 2 of 0 to 3 could not be read,
        // the places 0, 1 and 3 become 0, 1 and 2.
        if (placed > 0)
            GkInnerSetSequenceNo(placed, static_cast<int32_t>(k));
    }
}

// The primary pack's unnamed items are rescaled and keyed in their order.
void renamePrimaryPackItems(GkHandle primary)
{
    FullRescale(primary);
    const int16_t count = GkOuterGetNumInners(primary);
    // Without items, the top and bottom sizes are taken from the primary pack itself, for these
    // two load types only.
    if (count <= 0 && (loadType() == 22 || loadType() == 32)) {
        for (uint16_t id : {common::PropBottomLength, common::PropBottomWidth, common::PropTopLength, common::PropTopWidth})
            RescaleIfSet(primary, id);
    }
    for (int16_t k = 0; k < count; ++k) {
        const GkHandle item = ItemAt(primary, k);
        // An item shared by several places is keyed on its first visit and passed over afterwards,
        // so its sizes are scaled once.
        if (item <= 0 || !GetStringProp(item, PropKey).empty())
            continue;
        ModelRescale(item);
        for (uint16_t id : {common::PropBottomLength, common::PropBottomWidth, common::PropTopLength, common::PropTopWidth})
            RescaleIfSet(item, id);
        for (uint16_t id : kSectionSizes)
            RescaleIfSet(item, id);
        SetKey(item, Key("nqPPinner", k));
    }
    if (count > 0)
        PositionRescale(primary);
    SetKey(primary, "nqBuild1PP1");
}

} // namespace

// Brings an arrangement, its primary pack and its dividers under the built keys in one of three
// ways: recessed, single item or general. The first two finish the arrangement themselves and
// return, so the general steps at the end must not run after them. When the key has no final digit
// or the primary pack is missing, everything keeps its source key and size.
void RenameArrangement(GkHandle arrangement)
{
    const std::string key = GetStringProp(arrangement, PropKey);
    // The arrangement's number is its key's last character; without one it stays.
    if (key.empty() || !std::isdigit(static_cast<unsigned char>(key.back())))
        return;
    // A key ending in 3 leads to "nqPrimaryPack" with 3 and to the "nqDividerArr" keys with 3.
    // Only one digit is read.
    const int n = key.back() - '0';
    const GkHandle primary = slot::Find(Key("nqPrimaryPack", n));
    if (primary == 0)
        return;
    const int16_t packKind = common::GetWordProp(primary, common::PropPackKind);
    // Tested before the single item, so a recessed primary pack of these kinds gets the
    // placeholder even if it is also marked as single.
    if (GetDoubleProp(primary, common::PropRecess) > 0 && (packKind == 101 || packKind == 201)) {
        renameRecessedArrangement(arrangement);
        return;
    }
    if (NumberProp(primary, common::PropSingleItem) != 0) {
        renameSingleItemArrangement(arrangement);
        return;
    }
    renamePrimaryPackItems(primary);
    for (int j = 1; j <= 3; ++j) {
        if (const GkHandle divider = slot::Find(Key("nqDividerArr", n, j))) {
            ModelRescale(divider);
            SetKey(divider, Key("nqBuild1Div1", j));
        }
    }
    FullRescale(arrangement);
    RescaleIfSet(arrangement, common::PropTrayWallHeight);
    SetKey(arrangement, "nqBuild1A1");
    PositionRescale(arrangement);
}

// Returns the source pack, not the clone. The empty second list means that the length factor is
// applied to the stack item's stated sizes but to none of the pack's.
GkHandle BuildCylinderStackPack(GkHandle pack, GkHandle clone)
{
    using namespace common;
    return useSourcePack(pack, clone,
                         {{PropTopDiameter, PropBottomDiameter, common::PropBottomLength, common::PropBottomWidth, PropLength, PropWidth, PropHeight},
                          {}},
                         "nqBuild1CylinderStackSP1",
                         {{PropTopDiameter, PropBottomDiameter},
                          {common::PropLoadLength14, common::PropLoadWidth14, PropNominalLength, PropNominalWidth, PropNominalHeight}});
}

// Here the pack's nominal sizes do take the length factor, unlike in the cylinder case, and top
// and bottom lengths and widths stand where the cylinder has diameters.
GkHandle BuildTrapStackPack(GkHandle pack, GkHandle clone)
{
    using namespace common;
    return useSourcePack(pack, clone,
                         {{common::PropTopLength, common::PropTopWidth, common::PropBottomLength, common::PropBottomWidth, PropLength, PropWidth, PropHeight},
                          {PropNominalLength, PropNominalWidth, PropNominalHeight}},
                         "nqBuild1TrapStackSP1",
                         {{common::PropTopLength, common::PropTopWidth, common::PropBottomLength, common::PropBottomWidth},
                          {PropNominalLength, PropNominalWidth, PropNominalHeight}});
}

// Takes the clone's first item as the arrangement and that one's first item as the primary pack.
// An arrangement without inners is still keyed and rescaled, but has no places to scale.
void RenameSingleArrangement(GkHandle clone)
{
    const GkHandle arrangement = ItemAt(clone, 0);
    if (arrangement == 0)
        return;
    SetKey(arrangement, "nqBuild1A1");
    FullRescale(arrangement);
    if (GkOuterGetNumInners(arrangement) > 0) {
        if (const GkHandle primary = ItemAt(arrangement, 0)) {
            FullRescale(primary);
            SetKey(primary, "nqBuild1PP1");
        }
        PositionRescale(arrangement);
    }
}

// The packs come first because building them also sets the factors and the count in the import
// source. Their list is indexed by order line for load type 12 and holds one entry otherwise;
// entries may be 0.
void BuildPalletLoadObjects(GkHandle unitLoad)
{
    const auto packs = buildPacks(unitLoad);
    const GkHandle build = GkLoadNewBoxOuter(slot::Load());
    SetupBuildOuter(build, unitLoad);
    BuildUnitLoadInners(build, unitLoad, packs);
}

void BuildSecondaryPackObjects(GkHandle unitLoad)
{
    // Order fulfilment has several packs, so the whole load is built, and the texts below are not
    // put on a single pack.
    if (loadType() == kOrderFulfilment) {
        BuildPalletLoadObjects(unitLoad);
        return;
    }
    const auto packs = buildPacks(unitLoad);
    const GkHandle pack = packs.empty() ? 0 : packs.front();
    if (pack == 0)
        return;
    // Code, name and date come from the input when there is one. The load description is taken
    // from the unit load and is written in either case.
    if (const GkHandle input = slot::Find("nqInput")) {
        for (uint16_t id : {uint16_t(common::PropProductCode), uint16_t(common::PropProductName),
                            uint16_t(common::PropDate)})
            GkSetString(pack, id, GetStringProp(input, id).c_str());
    }
    GkSetString(pack, common::PropLoadDescription, GetStringProp(unitLoad, common::PropLoadDescription).c_str());
}

} // namespace palletimport
