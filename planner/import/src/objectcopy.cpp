/*
 * Copies packs, pallets, bins, arrangements and layers from one kernel load into another. A copy
 * is made in steps: a new outer of the fitting class, then its properties, then its inners placed
 * again. Inners are matched between loads by key, never by handle, so an item must exist in the
 * target under the listed key before RecreateInners runs. Several functions therefore change keys
 * in the source load before copying, and callers must keep that order.
 */
#include "palletimport/objectcopy.h"

#include "palletimport/importkeys.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace palletimport {
namespace {

using common::GetStringProp;
using common::PropKey;

constexpr int16_t kInvertedTrapLayers = 7;
constexpr int16_t kPrimaryPackLevel = 100, kPatternLevel = 350, kLayerLevel = 375;

// Gives the kernel's type name for a property in upper case, or an empty string when it reports
// none. NumberProp and CopyAllProperties choose their reader by it.
std::string className(GkHandle outer, uint16_t id)
{
    char type[40] = {};
    const int32_t length = GkGetType(outer, id, type, sizeof type);
    return length > 0 ? platform::text::toUpperAscii(type) : std::string();
}

// The whole text, however long.
std::string wholeString(GkHandle outer, uint16_t id)
{
    std::string text(512, '\0');
    int32_t length = GkGetString(outer, id, text.data(), static_cast<int32_t>(text.size()));
    // A length that fills the buffer means the text may be cut, so it is read again with room for
    // the terminator: a length of 600 gets 601 characters.
    if (length >= static_cast<int32_t>(text.size())) {
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        length = GkGetString(outer, id, text.data(), static_cast<int32_t>(text.size()));
    }
    if (length <= 0)
        return {};
    // The reported length is held to the buffer size, so resize can only shorten the text.
    text.resize(std::min<std::size_t>(static_cast<std::size_t>(length), text.size()));
    return text;
}

long whole(double value)
{
    return std::lround(value);
}

// An empty key matches nothing, and a negative kernel result becomes 0, so callers can test for 0
// alone.
GkHandle findKey(GkHandle load, const std::string& key)
{
    if (key.empty())
        return 0;
    const GkHandle outer = GkLoadFindOuterByString(load, key.c_str(), PropKey);
    return outer > 0 ? outer : 0;
}

GkHandle itemOf(GkHandle outer, int32_t index)
{
    const GkHandle inner = GkOuterGetInner(outer, index);
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

// Prefers the inner that is first in sequence and falls back to the one at index 0 when that
// sequence number is not in use.
GkHandle firstItem(GkHandle outer)
{
    const GkHandle inner = GkOuterGetInnerBySequence(outer, 0);
    return inner > 0 ? GkInnerGetOuter(inner) : itemOf(outer, 0);
}

// An outer without inners passes. One that has inners passes only with a non-zero recess, which
// keeps a composite pack from being taken for a single cone or trapezoid.
bool recessRuleHolds(GkHandle outer)
{
    return GkOuterGetNumInners(outer) <= 0 || NumberProp(outer, common::PropRecess) != 0;
}

// Callers pass one less than the prefix length, so the bare prefix matches too: BAGINNER has 8
// characters and is longer than 7.
bool startsLonger(const std::string& upper, const char* prefix, std::size_t longerThan)
{
    return upper.size() > longerThan && upper.starts_with(prefix);
}

GkHandle newOuterOfClass(GkHandle load, SectionClass kind, GkHandle item)
{
    switch (kind) {
    case SectionClass::TrapOrCone:
        // Sections of such a pack can differ, so each is judged by itself: one with a top length
        // becomes a trapezoid, the others a cone.
        return NumberProp(item, common::PropTopLength) != 0 ? GkLoadNewTrapOuter(load) : GkLoadNewConeOuter(load);
    case SectionClass::EllipticCone:
        return GkLoadNewEllipticConeOuter(load);
    case SectionClass::Cone:
        return GkLoadNewConeOuter(load);
    case SectionClass::Trapezoid:
        return GkLoadNewTrapOuter(load);
    case SectionClass::Box:
        break;
    }
    return GkLoadNewBoxOuter(load);
}

// A composite pack: its sections copied in the class given, placed, stacked.
GkHandle newComposite(GkHandle source, GkHandle load, GkHandle outer, SectionClass sections)
{
    // The sections must be in the load before RecreateInners looks up their keys, and stacking
    // comes last because it works on the placed inners.
    const auto entries = ListInners(source);
    CopyMissingItemOuters(source, load, sections);
    RecreateInners(load, outer, entries);
    GkOuterStack(outer);
    return outer;
}

void copyVTrayFaces(GkHandle from, GkHandle to)
{
    // Heights and widths are handled separately for each face; where the source gives no values,
    // the new tray keeps its own.
    for (int16_t face = 1; face <= 4; ++face) {
        double h[6] = {}, w[5] = {};
        if (GkVTrayOuterGetFaceHeight(from, face, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]) == GK_OK)
            GkVTrayOuterSetFaceHeight(to, face, h[0], h[1], h[2], h[3], h[4], h[5]);
        if (GkVTrayOuterGetFaceWidth(from, face, &w[0], &w[1], &w[2], &w[3], &w[4]) == GK_OK)
            GkVTrayOuterSetFaceWidth(to, face, w[0], w[1], w[2], w[3], w[4]);
    }
}

void copyCutAwayFaces(GkHandle from, GkHandle to)
{
    for (int16_t face = 0; face <= 5; ++face) {
        double a = 0, b = 0;
        if (GkCutAwyOuterGetFaceHeight(from, face, &a, &b) == GK_OK)
            GkCutAwyOuterSetFaceHeight(to, face, a, b);
        if (GkCutAwyOuterGetFaceWidth(from, face, &a, &b) == GK_OK)
            GkCutAwyOuterSetFaceWidth(to, face, a, b);
    }
}

std::string patternPart(const std::string& patternName)
{
    // Drops what stands before the first capital P, so B1P3 gives P3. A name without a P is used
    // whole.
    const std::size_t p = patternName.find('P');
    return p == std::string::npos ? patternName : patternName.substr(p);
}

} // namespace

void YieldToPainting()
{
    // Lets windows repaint during a long copy but leaves mouse and keyboard input waiting. Without
    // a Qt application it does nothing.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Reads a number whatever its stored type. A missing property or a string gives 0, so the shape
// tests below simply fail on absent dimensions.
double NumberProp(GkHandle outer, uint16_t id)
{
    const std::string type = className(outer, id);
    if (type == "CPROPERTYDOUBLE")
        return common::GetDoubleProp(outer, id);
    if (type == "CPROPERTYDWORD")
        return common::GetDWordProp(outer, id);
    if (type == "CPROPERTYLONG")
        return common::GetLongProp(outer, id);
    // Read as unsigned, so a stored 40000 stays 40000 and does not turn negative.
    if (type == "CPROPERTYWORD") {
        uint16_t value = 0;
        GkGetWord(outer, id, &value);
        return value;
    }
    if (type == "CPROPERTYSHORT")
        return common::GetWordProp(outer, id);
    return 0;
}

bool IsOne(GkHandle outer, uint16_t id)
{
    return NumberProp(outer, id) == 1.0;
}

// Copies the key along with the other strings, so a source outer that is renamed beforehand hands
// its new key to the copy. A null or negative handle on either side copies nothing. Inners are not
// properties and have to be placed separately.
void CopyAllProperties(GkHandle source, GkHandle target)
{
    YieldToPainting();
    if (source <= 0 || target <= 0)
        return;
    uint16_t id = 0;
    // Each step returns the id at the current position and moves on to the next; position 0 ends
    // the walk. A property of a type not listed here is left out.
    for (int32_t at = GkGetStartPosition(source); at != 0;) {
        at = GkGetNextPosition(source, at, &id);
        const std::string type = className(source, id);
        if (type == "CPROPERTYSTRING") {
            GkSetString(target, id, platform::text::trim(wholeString(source, id)).c_str());
        } else if (type == "CPROPERTYDOUBLE") {
            double value = 0;
            GkGetDouble(source, id, &value);
            GkSetDouble(target, id, value);
        } else if (type == "CPROPERTYDWORD" || type == "CPROPERTYLONG") {
            uint32_t value = 0;
            GkGetDWord(source, id, &value);
            GkSetDWord(target, id, value);
        } else if (type == "CPROPERTYSHORT") {
            int16_t value = 0;
            GkGetShort(source, id, &value);
            GkSetShort(target, id, value);
        } else if (type == "CPROPERTYWORD") {
            uint16_t value = 0;
            GkGetWord(source, id, &value);
            GkSetWord(target, id, value);
        }
    }
}

bool IsConeSection(GkHandle outer)
{
    using namespace common;
    // The height is rounded to a whole number before the test, so 0.4 fails as 0 while 0.6 passes
    // as 1; the other dimensions need only be above 0.
    return recessRuleHolds(outer) && NumberProp(outer, PropBottomDiameter) > 0 &&
           NumberProp(outer, PropTopDiameter) > 0 && NumberProp(outer, PropLength) > 0 &&
           NumberProp(outer, PropWidth) > 0 && whole(NumberProp(outer, PropHeight)) != 0;
}

bool IsTrapSection(GkHandle outer)
{
    return recessRuleHolds(outer) && NumberProp(outer, common::PropTopLength) > 0 && NumberProp(outer, common::PropTopWidth) > 0 &&
           NumberProp(outer, common::PropHeight) > 0 && NumberProp(outer, common::PropBottomLength) > 0 &&
           whole(NumberProp(outer, common::PropBottomWidth)) != 0;
}

// A bag is known by its first item's name or, when that item has no name, by having exactly 8
// inners and a first item that is a nested trapezoid with all four top and bottom sizes set.
bool IsBagPack(GkHandle outer)
{
    const GkHandle item = firstItem(outer);
    const std::string name = platform::text::toUpperAscii(GetStringProp(item, common::PropName));
    if (startsLonger(name, "BAGINNER", 7))
        return true;
    return name.empty() && GkOuterGetNumInners(outer) == 8 && NumberProp(item, common::PropBottomLength) != 0 &&
           NumberProp(item, common::PropTopLength) != 0 && whole(NumberProp(item, common::PropBottomWidth)) != 0 &&
           whole(NumberProp(item, common::PropTopWidth)) != 0 && IsOne(item, common::PropNested);
}

bool IsVTrayPack(GkHandle outer)
{
    return !platform::text::trim(GetStringProp(outer, common::PropShapePath)).empty() &&
           NumberProp(outer, common::PropWallHeight) > 0 && NumberProp(outer, common::PropTrayWallHeight) > 0;
}

// Asks for the shape path alone, which a V-tray has as well. IsVTrayPack must therefore be tried
// first, or V-trays would be copied as cut-away packs.
bool IsCutAwayPack(GkHandle outer)
{
    return !platform::text::trim(GetStringProp(outer, common::PropShapePath)).empty();
}

// Chooses the class of the new outer and, for composite packs, also brings over and places the
// sections. The result has no properties yet; the caller follows with CopyAllProperties. The tests
// run from the most specific to the most general, and a plain box is the fallback.
GkHandle NewOuterOfSameShape(GkHandle source, GkHandle load)
{
    // Without a description only the simple shapes are considered, so the composite, V-tray and
    // cut-away tests are never reached.
    if (GetStringProp(source, common::PropDescription).empty()) {
        if (IsConeSection(source))
            return GkLoadNewConeOuter(load);
        if (IsTrapSection(source))
            return GkLoadNewTrapOuter(load);
        return GkLoadNewBoxOuter(load);
    }
    const std::string name = platform::text::toUpperAscii(GetStringProp(firstItem(source), common::PropName));
    if (startsLonger(name, "RECTBOT", 6))
        return newComposite(source, load, GkLoadNewOffTrapOuter(load), SectionClass::TrapOrCone);
    if (startsLonger(name, "OVALBOTTLE", 9))
        return newComposite(source, load, GkLoadNewOffEllipticBottleOuter(load), SectionClass::EllipticCone);
    if (startsLonger(name, "BOTTLEINNER", 10))
        return newComposite(source, load, GkLoadNewBottleOuter(load), SectionClass::Cone);
    if (IsBagPack(source))
        return newComposite(source, load, GkLoadNewBagOuter(load), SectionClass::Trapezoid);
    if (IsConeSection(source))
        return GkLoadNewConeOuter(load);
    if (IsTrapSection(source))
        return GkLoadNewTrapOuter(load);
    if (IsVTrayPack(source)) {
        const GkHandle tray = GkLoadNewVTrayOuter(load);
        // The face sizes are read and written through their own kernel calls, so they are carried
        // over here along with the choice of shape.
        copyVTrayFaces(source, tray);
        return tray;
    }
    if (IsCutAwayPack(source)) {
        const GkHandle cutAway = GkLoadNewCutAwyOuter(load);
        copyCutAwayFaces(source, cutAway);
        return cutAway;
    }
    return GkLoadNewBoxOuter(load);
}

// Records each inner by its item's key, position and orientation. The list holds no handles, so it
// can be applied to another load, but it keeps the keys of this moment: rename a source item
// before listing it, or the new key will not be found.
std::vector<InnerEntry> ListInners(GkHandle outer)
{
    std::vector<InnerEntry> entries;
    const int16_t count = GkOuterGetNumInners(outer);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle inner = GkOuterGetInnerBySequence(outer, s);
        if (inner <= 0)
            continue;
        InnerEntry entry;
        entry.key = GetStringProp(GkInnerGetOuter(inner), PropKey);
        GkInnerGetPos(inner, &entry.x, &entry.y, &entry.z);
        GkInnerGetOrientation(inner, &entry.orientation);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Entries whose key is not in the load are left out. Entries with the same key all place the same
// outer, so ten equal boards need one item.
void RecreateInners(GkHandle load, GkHandle outer, const std::vector<InnerEntry>& entries)
{
    // Each new inner takes the next sequence number, so an entry left out leaves
    // no gap that would hide the inners after it.
    for (const auto& e : entries)
        if (const GkHandle item = findKey(load, e.key))
            GkOuterNewInner(outer, e.x, e.y, e.z, e.orientation, item);
}

void CopyMissingItemOuters(GkHandle outer, GkHandle load, SectionClass kind)
{
    const int16_t count = GkOuterGetNumInners(outer);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle inner = GkOuterGetInnerBySequence(outer, s);
        const GkHandle item = inner > 0 ? GkInnerGetOuter(inner) : 0;
        // An item placed several times is copied once, because after the first copy its key is
        // found in the target load.
        if (item <= 0 || findKey(load, GetStringProp(item, PropKey)) != 0)
            continue;
        CopyAllProperties(item, newOuterOfClass(load, kind, item));
    }
}

// Makes an empty outer of the pallet class by creating a standard pallet and stripping it. A base
// without inners, or a failed creation, gives a box outer instead.
GkHandle NewPalletOuterFor(GkHandle pallet, GkHandle load)
{
    if (GkOuterGetNumInners(pallet) <= 0)
        return GkLoadNewBoxOuter(load);
    const std::string style = common::pathTable().SystemFolder + "US.PA4";
    const GkHandle created = GkLoadNewPalletOuter(load, style.c_str(), 0);
    if (created <= 0)
        return GkLoadNewBoxOuter(load);
    std::vector<GkHandle> parts;
    // The parts are collected while the inners still lead to them, each once even if placed many
    // times, since deleting the same outer twice must not happen.
    for (int32_t k = 0;; ++k) {
        const GkHandle part = itemOf(created, k);
        if (part <= 0)
            break;
        if (std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    }
    // Index 0 is deleted over and over as the remaining inners move down. A failed deletion ends
    // the loop, which would otherwise meet the same inner forever.
    while (GkHandle inner = GkOuterGetInner(created, 0))
        if (inner <= 0 || GkOuterDeleteInner(inner) != GK_OK)
            break;
    for (GkHandle part : parts)
        GkLoadDeleteOuter(part);
    return created;
}

GkHandle CopyPallet(GkHandle pallet, GkHandle load)
{
    const GkHandle copy = NewPalletOuterFor(pallet, load);
    CopyAllProperties(pallet, copy);
    const auto entries = ListInners(pallet);
    CopyMissingItemOuters(pallet, load);
    RecreateInners(load, copy, entries);
    return copy;
}

std::vector<InnerEntry> CopyBins(GkHandle build, GkHandle newBuild, GkHandle load)
{
    // The returned entries carry the keys as they were at copying, which is what RenameBins needs
    // to find the bins in the target load.
    auto entries = ListInners(build);
    CopyMissingItemOuters(build, load);
    RecreateInners(load, newBuild, entries);
    return entries;
}

void SettleImageFile(GkHandle pack)
{
    const std::string name = platform::text::trim(GetStringProp(pack, common::PropImageFile));
    if (name.empty())
        return;
    namespace fs = std::filesystem;
    const auto& paths = common::pathTable();
    std::error_code ec;
    // The image is looked for in the own images folder first, then in the linked one, from where
    // it is copied across. The error_code overloads make an unreadable folder count as no file
    // rather than throw.
    if (platform::paths::isPlainComponent(name)) {
        const fs::path ours = fs::path(paths.ImagesFolder) / name;
        const fs::path theirs = fs::path(paths.LinkImagesFolder) / name;
        if (!paths.ImagesFolder.empty() && fs::is_regular_file(ours, ec))
            return;
        if (!paths.LinkImagesFolder.empty() && !paths.ImagesFolder.empty() && fs::is_regular_file(theirs, ec) &&
            platform::files::copyAtomic(theirs, ours))
            return;
    }
    // Reached when no usable image was found: the reference is removed, so the pack does not point
    // to a file that is not there.
    GkSetLong(pack, common::PropFaceStyle, 0);
    GkRemoveProp(pack, common::PropImageFile);
    GkRemoveProp(pack, common::PropImageMode);
}

ArrangementKeys ObjectFileArrangementKeys(int q, int s)
{
    // For product 2 and arrangement 3 the primary pack key becomes nqBuild2PP3, while the section
    // and divider stems carry the product number alone. The final true keeps each divider's own
    // number.
    return {Key("nqBuild", q, "PP", s), Key("nqBuild", q, "PPinner"), Key("nqBuild", q, "Div"), true};
}

// Copies the items of an arrangement under new keys. The source items are re-keyed as well, so the
// caller must list the arrangement's inners after this call to place them in the copy.
void CopyArrangementItems(GkHandle arrangement, const ArrangementKeys& keys, GkHandle load)
{
    bool firstPrimaryPack = true;
    const int16_t count = GkOuterGetNumInners(arrangement);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle inner = GkOuterGetInnerBySequence(arrangement, s);
        const GkHandle item = inner > 0 ? GkInnerGetOuter(inner) : 0;
        // An item met again already has its new key, which the target load now holds, so repeated
        // inners add no second copy.
        if (item <= 0 || findKey(load, GetStringProp(item, PropKey)) != 0)
            continue;
        GkHandle copy = 0;
        if (common::GetWordProp(item, common::PropLevel) == kPrimaryPackLevel) {
            copy = NewOuterOfSameShape(item, load);
            // Only a composite pack has sections at this point. They get their keys from the stem
            // and their sequence number, counted from 0.
            const int16_t sections = GkOuterGetNumInners(copy);
            for (int16_t k = 0; k < sections; ++k) {
                const GkHandle section = GkOuterGetInnerBySequence(copy, k);
                if (section > 0)
                    GkSetString(GkInnerGetOuter(section), PropKey, Key(keys.sectionStem, k).c_str());
            }
            GkSetString(item, PropKey, keys.primaryPack.c_str());
            // This acts on the source item before its properties are copied, so the copy receives
            // the settled image reference.
            if (firstPrimaryPack)
                SettleImageFile(item);
            firstPrimaryPack = false;
        } else {
            copy = GkLoadNewBoxOuter(load);
            std::string key = keys.dividerStem;
            if (keys.dividerKeepsTail) {
                const std::string old = GetStringProp(item, PropKey);
                // The tail is what follows the first v: nqBuild1Div2 with the stem nqBuild3Div
                // becomes nqBuild3Div2. A key without a v gets the bare stem.
                const std::size_t v = old.find('v');
                key += v == std::string::npos ? std::string() : old.substr(v + 1);
            }
            GkSetString(item, PropKey, key.c_str());
        }
        CopyAllProperties(item, copy);
    }
}

// Copies each layer of the content and, once per name, the pattern it refers to. The pack must
// already be in the target load under its new key, because the pattern's inners are placed by key.
void CopyLayersAndPatterns(GkHandle content, int q, GkHandle load)
{
    const GkHandle source = GkOuterGetLoad(content);
    const bool inverted = common::GetWordProp(content, common::PropLayerBoxKind) == kInvertedTrapLayers;
    auto newLayerBox = [&] { return inverted ? GkLoadNewInvertTrapContainerOuter(load) : GkLoadNewBoxOuter(load); };
    int c = 0;
    const int16_t count = GkOuterGetNumInners(content);
    for (int16_t s = 0; s < count; ++s) {
        const GkHandle inner = GkOuterGetInnerBySequence(content, s);
        const GkHandle layer = inner > 0 ? GkInnerGetOuter(inner) : 0;
        if (layer <= 0 || common::GetWordProp(layer, common::PropLevel) != kLayerLevel)
            continue;
        const GkHandle copy = newLayerBox();
        CopyAllProperties(layer, copy);
        const std::string patternName = GetStringProp(copy, common::PropPatternName);
        const std::string part = patternPart(patternName);
        // For product 2 a pattern named B1P1 becomes B2P1, which keeps the patterns of different
        // products apart.
        const std::string built = Key("B", q, part);
        // Layers that share a pattern find the copy made for the first of them, so it is not built
        // again.
        if (GkLoadFindOuterByNameLevel(load, built.c_str(), kPatternLevel) <= 0) {
            const GkHandle pattern = GkLoadFindOuterByNameLevel(source, patternName.c_str(), kPatternLevel);
            if (pattern > 0) {
                const GkHandle copied = newLayerBox();
                CopyAllProperties(pattern, copied);
                RecreateInners(load, copied, ListInners(pattern));
                GkSetString(copied, PropKey, Key("nqBuild", q, part).c_str());
                GkSetString(copied, common::PropName, built.c_str());
                if (inverted)
                    GkOuterClamp(copied, 7);
            }
        }
        // The name is rewritten even when the pattern was copied for an earlier layer, so each
        // layer copy refers to the new pattern name.
        GkSetString(copy, common::PropName, built.c_str());
        GkSetString(copy, common::PropPatternName, built.c_str());
        ++c;
        const std::string key = Key("nqBuild", q, "Layer", c);
        GkSetString(copy, PropKey, key.c_str());
        // The source layer takes the same key as its copy. When the content's inners are listed
        // later, those keys lead to the copied layers.
        GkSetString(layer, PropKey, key.c_str());
    }
}

} // namespace palletimport
