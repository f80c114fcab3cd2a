// The pallet base, the unit load and the viewer data of a converted NL2 or M file.

#include "palletimport/convertedload.h"

#include "palletimport/importkeys.h"
#include "pointershape.h"
#include "slotaccess.h"

#include "planner/layeredproducts.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/numbers.h"
#include "loadrecords/orientation.h"

#include "platform/paths.h"

#include <algorithm>
#include <vector>

namespace palletimport {
namespace {

using common::GetDoubleProp;
using common::GetStringProp;
using common::GetWordProp;
using common::SetDoubleProp;
using common::SetLongProp;
using common::SetStringProp;
using common::SetWordProp;
using loadrecords::TrimBlanks;

// SetImportGrossWeight searches for the base by this same level, so the value set and the value
// searched for must stay equal.
constexpr int16_t kPalletBaseLevel = 50, kPackLevel = 300, kUnitLoadLevel = 400;
constexpr int32_t kNoColour = 65535;
constexpr int16_t kClampHeight = 4;

// Pallet values k of the vehicle record (Part of the file's own numbering).
constexpr int kLength = 0, kWidth = 1, kHeight = 2, kWeight = 3, kPlainBaseHeight = 9;
// The two "other" sizes count only for FrameKind::Second, and the space height only for a base of
// pattern 1.
constexpr int kInsideLength = 14, kInsideWidth = 15, kOtherLength = 17, kOtherWidth = 18, kSpaceHeight = 19;

std::string packKey(const ConversionRun& run, int p)
{
    return Key(run.singleProduct() ? "nqSecondaryPackSP" : "nqSecondaryPackMP", p);
}

// These texts are repeated as literals further down: the gross weight looks for the MP key and the
// viewer data names the SP key. A change here must be made there too.
std::string unitLoadKey(const ConversionRun& run)
{
    return run.singleProduct() ? "nqUnitLoadSP1" : "nqUnitLoadMP1";
}

float palletValue(const ConversionRun& run, int k)
{
    return run.records.vehicle.value(k, run.metric());
}

// The two file kinds keep the pallet's name in different fields of the vehicle record.
std::string palletField(const ConversionRun& run)
{
    const auto& vehicle = run.records.vehicle;
    return run.file == ConvertedFile::Nl2 ? vehicle.shortName() : vehicle.fileName();
}

// The pallet's name: the field before its first point, else the field trimmed;
// a field starting with a NUL names nothing, and one padded with NULs ends there.
std::string palletName(const std::string& field)
{
    if (field.empty() || field[0] == '\0')
        return {};
    const std::string stored = loadrecords::CutAtNul(field);
    const std::size_t point = stored.find('.');
    // "ABC.PA4" gives "ABC", and ".PA4" gives an empty name, which counts as a plain base. Text
    // before a point is not trimmed here, so the caller trims it.
    return point != std::string::npos ? stored.substr(0, point) : TrimBlanks(stored);
}

void showFaces(GkHandle outer, int first, int last, int16_t shown)
{
    for (int face = first; face <= last; ++face)
        SetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face), shown);
}

// The texts of the base by its name.
void nameBase(const ConversionRun& run, GkHandle base, const std::string& name, bool fromStyleFile)
{
    // A base from a style file keeps its own texts for an NL2 file, while an M file replaces them
    // with those of its vehicle record.
    if (fromStyleFile) {
        if (run.file == ConvertedFile::MFile) {
            const std::string stored = loadrecords::CutAtNul(run.records.vehicle.fileName());
            SetStringProp(base, common::PropName, stored);
            SetStringProp(base, common::PropTitle, stored);
            SetStringProp(base, common::PropDescription, loadrecords::CutAtNul(run.records.vehicle.description()));
        }
        return;
    }
    // The name "0" matters beyond display: buildUnitLoadFrame reads it back and then leaves the
    // base out of the unit load.
    if (name == "0") {
        SetStringProp(base, common::PropName, "0");
        SetStringProp(base, common::PropTitle, common::GetPhrase(451));
        SetStringProp(base, common::PropDescription, common::GetPhrase(4522));
    } else if (name == "123") {
        SetStringProp(base, common::PropName, "123");
        SetStringProp(base, common::PropTitle, "123");
        SetStringProp(base, common::PropDescription, common::GetPhrase(5809));
    } else {
        SetStringProp(base, common::PropName, "");
        SetStringProp(base, common::PropDescription, "no name");
    }
}

// An empty folder setting counts as not found, without a search.
std::string shippedOrEmpty(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return {};
    const auto found = platform::paths::findShipped(folder, name);
    return found ? found->string() : std::string();
}

int32_t whole(double value)
{
    return loadrecords::ClampedWholeNumber<int32_t>(value);
}

} // namespace

// Looks first for the named style in the pallet folder, then for the general style that goes with
// the file's units. The result is never empty.
std::string FindPalletStyleFile(const ConversionRun& run, const std::string& name)
{
    const std::string fileName = name + ".PA4";
    // The name comes out of the converted file, so it is looked up only if it is a plain file
    // name, with and without the extension. Anything else goes straight to the general style.
    if (platform::paths::isPlainComponent(name) && platform::paths::isPlainComponent(fileName)) {
        const std::string own = shippedOrEmpty(common::pathTable().PalletBaseFolder, fileName);
        if (!own.empty())
            return own;
    }
    const std::string fallback = run.metric() ? "Uk.PA4" : "US.PA4";
    const std::string shipped = shippedOrEmpty(common::pathTable().SystemFolder, fallback);
    // If even the general style is not found, its expected path is returned all the same, and the
    // caller deals with a pallet that cannot be loaded.
    return shipped.empty() ? common::pathTable().SystemFolder + fallback : shipped;
}

// A pallet with no length or no width is left as it is, since there is no footprint to scale from.
void ScalePalletToSize(const ConversionRun& run, GkHandle pallet, double length, double width)
{
    if (GetDoubleProp(pallet, common::PropLength) == 0 || GetDoubleProp(pallet, common::PropWidth) == 0)
        return;
    planner::FitPalletToFootprint(pallet, length, width, run.millimetreFactor());
}

// Builds the base from a style file if the record names one, otherwise as a box. It has to run
// before BuildImportUnitLoad, which finds the base by its key and reads its sizes, pattern, name
// and title.
void BuildImportPalletBase(const ConversionRun& run)
{
    const std::string name = palletName(palletField(run));
    const std::string trimmed = TrimBlanks(name);
    // No name, "0" and "123" are the three cases that need no style file; each gets its own texts
    // and visible faces below.
    const bool plain = trimmed.empty() || trimmed == "0" || trimmed == "123";
    const double f = run.millimetreFactor();
    GkHandle base = 0;
    if (plain) {
        base = GkLoadNewBoxOuter(slot::Load());
        SetLongProp(base, common::PropOutsideFaceColor, kNoColour);
    } else {
        base = GkLoadNewPalletOuter(slot::Load(), FindPalletStyleFile(run, trimmed).c_str(), 0);
        // Scaling has to happen now, while the pallet still has the length and width of its style
        // file. Further down both are overwritten with the record's sizes, and the proportion
        // would be lost.
        if (base > 0)
            ScalePalletToSize(run, base, palletValue(run, kLength), palletValue(run, kWidth));
        else
            base = GkLoadNewBoxOuter(slot::Load()); // an unreadable style file: an empty base
    }
    slot::SetKey(base, "nqPalletBase1");
    SetWordProp(base, common::PropLevel, kPalletBaseLevel);
    SetWordProp(base, common::PropFlag3240, 1);
    // The last argument is true for a named pallet even if its style file could not be read, so
    // the substitute box of an M file still gets the record's texts.
    nameBase(run, base, trimmed, !plain);
    if (name.empty() || name == "0" || name == "123")
        SetLongProp(base, common::PropOutsideFaceColor, kNoColour);
    if (name == "123")
        SetLongProp(base, common::PropInsideFaceColor, kNoColour);

    const double length = palletValue(run, kLength), width = palletValue(run, kWidth);
    // The "123" base takes its height from a different pallet value than the others.
    const double height = palletValue(run, trimmed == "123" ? kPlainBaseHeight : kHeight);
    SetDoubleProp(base, common::PropNominalLength, length);
    SetDoubleProp(base, common::PropLength, length * f);
    SetDoubleProp(base, common::PropNominalWidth, width);
    SetDoubleProp(base, common::PropWidth, width * f);
    SetDoubleProp(base, common::PropNominalHeight, height);
    SetDoubleProp(base, common::PropHeight, height * f);
    SetDoubleProp(base, common::PropWeight, palletValue(run, kWeight));
    // "0" shows no face, "123" only the last three, an empty name all six. A base from a style
    // file is not touched here.
    if (trimmed == "0")
        showFaces(base, 0, 5, 0);
    else if (trimmed == "123")
        showFaces(base, 0, 2, 0), showFaces(base, 3, 5, 1);
    else if (trimmed.empty())
        showFaces(base, 0, 5, 1);
}

namespace {

// The same test ImportProductRecords applies before it builds an outer, so a product passes here
// only if it was given a real one.
bool hasSize(const loadrecords::ProductRecord& p, bool metric)
{
    return p.size(0, metric) != 0 && p.size(1, metric) != 0 && p.size(2, metric) != 0;
}

// The packs the items place, one per product, made on first use.
class PackList {
public:
    // One slot more than there are products, so that product numbers from 1 can be used as indexes
    // directly; slot 0 stays unused.
    PackList(const ConversionRun& run) : m_run(run), m_packs(static_cast<std::size_t>(run.productCount()) + 1, 0) {}

    // The pack of product p (1 to N); 0 when p is outside or the product has no outer.
    GkHandle pack(int p)
    {
        if (p < 1 || p > m_run.productCount())
            return 0;
        // The load is new to the conversion: a pack of that key is one made here.
        GkHandle& pack = m_packs[static_cast<std::size_t>(p)];
        // A pack is cloned once and then reused for each further item of that product. A product
        // that cannot be cloned stays 0 and gives 0 again on the next request.
        if (pack == 0)
            pack = cloneProduct(p);
        return pack;
    }
    // Becomes true with the first pack made that has a wall, so the answer is complete only after
    // the packs of all items have been requested.
    bool wall() const { return m_wall; }

private:
    // A product without a size (a record past the end of a short file) has only
    // the data outer: an item placing it ends the build as one naming no product.
    GkHandle cloneProduct(int p)
    {
        // Product outers are numbered from 1, the records from 0.
        const GkHandle product = m_run.productOuter(p);
        if (product == 0 || !hasSize(m_run.product(p - 1), m_run.metric()))
            return 0;
        // The unit load gets a copy, so the new key, level and flags do not alter the product
        // outer.
        const GkHandle pack = GkOuterClone(product);
        slot::SetKey(pack, packKey(m_run, p));
        SetWordProp(pack, common::PropLevel, kPackLevel);
        SetWordProp(pack, common::PropFlag3238, 0);
        SetWordProp(pack, common::PropFlag3240, 1);
        if (GetDoubleProp(pack, common::PropWallHeight) > 0)
            m_wall = true;
        return pack;
    }

    // Held by reference, so the run must outlive the list.
    const ConversionRun& m_run;
    std::vector<GkHandle> m_packs;
    bool m_wall = false;
};

// For a load of 1150, an inside size of 1200 and an other size of 1250, First gives 1200 and
// Second gives 1250. With a load of 1220 both give 1220. Second thus uses the other size only
// while the load is shorter than the inside.
double frameSize(double load, double inside, double other, FrameKind frame)
{
    if (frame == FrameKind::First)
        return std::max(load, inside);
    return load >= inside ? load : other;
}

// Sizes, keys and the base of the unit load; the z offset of the items.
double buildUnitLoadFrame(const ConversionRun& run, GkHandle unitLoad, GkHandle base, FrameKind frame,
                          int& nextSequence)
{
    const bool metric = run.metric();
    const auto& summary = run.records.summary;
    const double f = run.millimetreFactor();
    const double loadL = summary.extent(0, metric), loadW = summary.extent(1, metric);
    const double loadH = summary.extent(2, metric);
    // For pattern 1 the unit load is a clone of the base and still carries its key and level, so
    // both have to be replaced.
    slot::SetKey(unitLoad, unitLoadKey(run));
    SetWordProp(unitLoad, common::PropLevel, kUnitLoadLevel);
    SetWordProp(unitLoad, common::PropFlag3240, 1);
    SetDoubleProp(unitLoad, common::PropVehicleEfficiency, summary.efficiency());
    SetLongProp(unitLoad, common::PropVehicleItemCount, summary.itemCount());
    SetDoubleProp(unitLoad, common::PropVehicleLoadLength, loadL);
    SetDoubleProp(unitLoad, common::PropVehicleLoadWidth, loadW);
    SetDoubleProp(unitLoad, common::PropVehicleLoadHeight, loadH);

    const double length = frameSize(loadL, palletValue(run, kInsideLength), palletValue(run, kOtherLength), frame);
    const double width = frameSize(loadW, palletValue(run, kInsideWidth), palletValue(run, kOtherWidth), frame);
    SetDoubleProp(unitLoad, common::PropNominalLength, length);
    SetDoubleProp(unitLoad, common::PropLength, length * f);
    SetDoubleProp(unitLoad, common::PropNominalWidth, width);
    SetDoubleProp(unitLoad, common::PropWidth, width * f);
    const int16_t pattern = GetWordProp(base, common::PropPatternKind);
    const double baseHeight = GetDoubleProp(base, common::PropNominalHeight);
    // Normally the load stands on the base: a base of 150 under a load of 1000 makes the height
    // 1150. The height is in file units, but the offset is already scaled, as the item positions
    // need it.
    double height = baseHeight + loadH, zOffset = baseHeight * f;
    // With patterns 1 and 3 the items start at the bottom of the unit load, and its height does
    // not depend on the load: pattern 1 takes the space height, pattern 3 the base's own.
    if (pattern == 1 || pattern == 3) {
        height = pattern == 1 ? palletValue(run, kSpaceHeight) : baseHeight;
        zOffset = 0;
    }
    SetDoubleProp(unitLoad, common::PropNominalHeight, height);
    SetDoubleProp(unitLoad, common::PropHeight, height * f);

    const double baseL = GetDoubleProp(base, common::PropNominalLength);
    const double baseW = GetDoubleProp(base, common::PropNominalWidth);
    // A base shorter than the load is centred under it: 1000 under 1200 moves in by 100, times the
    // factor. A base at least as long stays at 0. The width is handled in the same way.
    const int32_t gx = baseL < loadL ? whole((loadL - baseL) / 2 * f) : 0;
    const int32_t gy = baseW < loadW ? whole((loadW - baseW) / 2 * f) : 0;
    nextSequence = 0;
    // The base becomes the first inner, ahead of the items. It is left out for patterns 1 and 3
    // and for the base named "0".
    if ((pattern == 0 || pattern == 2) && GetStringProp(base, common::PropName) != "0") {
        GkOuterNewInner(unitLoad, gx, gy, 0, 0, base);
        nextSequence = 1;
    }
    return zOffset;
}

// One inner per placed item, in file order; false when an item names no pack.
bool placeLoadItems(const ConversionRun& run, GkHandle unitLoad, PackList& packs, double zOffset)
{
    // The divisor that brings item positions to the kernel's units. BuildImportUnitLoad has
    // already refused a scale of 0.
    const double scale = run.records.input.lengthScale();
    std::vector<int32_t> counts(static_cast<std::size_t>(run.productCount()) + 1, 0);
    // Starts from the weight already on the unit load and is written back only after all items are
    // placed.
    double weight = GetDoubleProp(unitLoad, common::PropVehiclePlacedWeight);
    for (const loadrecords::PlacedItem& item : run.records.placed) {
        const int p = item.product();
        const GkHandle pack = packs.pack(p);
        if (pack == 0)
            return false;
        const int16_t orientation = loadrecords::MapOrientationToKernel(item.orientation());
        // The offset is added after the division because it is already scaled: a z position of 500
        // with a scale of 10 and an offset of 150 gives 200.
        GkOuterNewInner(unitLoad, whole(item.position(0) / scale), whole(item.position(1) / scale),
                        whole(item.position(2) / scale + zOffset), orientation, pack);
        ++counts[static_cast<std::size_t>(p)];
        weight += GetDoubleProp(pack, common::PropWeight);
    }
    for (int p = 1; p <= run.productCount(); ++p)
        if (counts[static_cast<std::size_t>(p)] > 0) {
            // Returns the handle made earlier. The count is added to what the pack already
            // carries, and products without a placed item are not touched.
            const GkHandle pack = packs.pack(p);
            SetLongProp(pack, common::PropProductPlacedCount,
                        common::GetLongProp(pack, common::PropProductPlacedCount) + counts[static_cast<std::size_t>(p)]);
        }
    SetDoubleProp(unitLoad, common::PropVehiclePlacedWeight, weight);
    // Clamping works on the finished arrangement, so it follows the last item.
    common::LastKernelStatus() = GkOuterClamp(unitLoad, kClampHeight);
    return true;
}

// Letters exist only for the pairs of kind and frame that BuildNl2Load uses. Any other pair gives
// an empty text, and the caller then writes no load description.
std::string descriptionLetters(int16_t kind, FrameKind frame)
{
    if (frame == FrameKind::First)
        return kind == 0 ? "C" : kind == 1 ? "CE" : kind == 4 ? "ME" : "";
    return kind == 2 ? "L" : kind == 3 ? "LE" : "";
}

} // namespace

bool BuildImportUnitLoad(const ConversionRun& run, FrameKind frame)
{
    const PointerShape pointer(Qt::WaitCursor);
    if (run.records.input.lengthScale() == 0)
        return false;
    // All packs are made before the unit load outer is created, so an item that names no usable
    // product ends the build without a half-filled unit load. It also settles packs.wall() for the
    // end of this method.
    PackList packs(run);
    for (const loadrecords::PlacedItem& item : run.records.placed)
        if (packs.pack(item.product()) == 0)
            return false;

    const GkHandle base = slot::Find("nqPalletBase1");
    const int16_t pattern = GetWordProp(base, common::PropPatternKind);
    // For pattern 1 the base itself, as a clone, becomes the unit load that encloses the items;
    // that is why it is not placed inside as well.
    const GkHandle unitLoad = pattern == 1 ? GkOuterClone(base) : GkLoadNewBoxOuter(slot::Load());
    SetWordProp(unitLoad, common::PropStackKind, 0);
    int nextSequence = 0;
    const double zOffset = buildUnitLoadFrame(run, unitLoad, base, frame, nextSequence);
    if (!placeLoadItems(run, unitLoad, packs, zOffset))
        return false;

    SetWordProp(unitLoad, common::PropWizardType, run.kind);
    SetStringProp(unitLoad, common::PropTitle, GetStringProp(base, common::PropTitle));
    if (pattern == 1)
        showFaces(unitLoad, 0, 2, 0), showFaces(unitLoad, 3, 5, 1);
    else
        SetWordProp(unitLoad, common::PropShowFaces, 0);
    // Kind 1 with the first frame gives "1 CE".
    const std::string letters = descriptionLetters(run.kind, frame);
    if (!letters.empty())
        SetStringProp(unitLoad, common::PropLoadDescription, "1 " + letters);
    // The contents stay visible if a placed pack has a wall or the base has pattern 3; otherwise
    // they are hidden.
    SetWordProp(unitLoad, common::PropHideContent, packs.wall() || pattern == 3 ? 0 : 1);
    return true;
}

// Chooses the frame rule by the file's kind. A file without placed items fails silently, an
// unknown kind fails with a beep, and the gross weight is set only after a successful build, since
// it needs the placed weight.
bool BuildNl2Load(const ConversionRun& run)
{
    if (run.records.placed.empty())
        return false;
    bool built = false;
    switch (run.kind) {
    case 0:
    case 1:
    case 4: built = BuildImportUnitLoad(run, FrameKind::First); break;
    case 2:
    case 3: built = BuildImportUnitLoad(run, FrameKind::Second); break;
    default: common::MessageBeep(); return false;
    }
    if (built)
        SetImportGrossWeight();
    return built;
}

// Finds its outers by key, so it runs after both base and unit load are built. It looks only for
// the MP unit load; without one it does nothing.
void SetImportGrossWeight()
{
    const GkHandle unitLoad = slot::Find("nqUnitLoadMP1");
    if (unitLoad == 0)
        return;
    const GkHandle found = GkLoadFindOuterByStringLevel(slot::Load(), "nqPalletBase1", kPalletBaseLevel, common::PropKey);
    // Any result that is not positive counts as no base, so an error value is not used as a
    // handle.
    const GkHandle base = found > 0 ? found : 0;
    const double content = GetDoubleProp(unitLoad, common::PropVehiclePlacedWeight);
    SetDoubleProp(unitLoad, common::PropVehicleGrossItems, content);
    // Placed items of 480 on a base of 25 give a weight of 505, while the gross items value stays
    // at 480.
    SetDoubleProp(unitLoad, common::PropWeight, content + GetDoubleProp(base, common::PropWeight));
}

void WriteImportViewerData(bool single)
{
    const std::string key = single ? "nqViewerData" : "nqViewerDP";
    // Removes earlier viewer data under this key, so that only one such outer remains. The other
    // key is left alone.
    if (const GkHandle old = slot::Find(key))
        GkLoadDeleteOuter(old);
    const GkHandle viewer = GkLoadNewBoxOuter(slot::Load());
    slot::SetKey(viewer, key);
    SetWordProp(viewer, common::PropViewerKind, 2);
    SetWordProp(viewer, common::PropViewerDisplayMode, 1);
    // Only the single-product viewer names a solution and the unit load it shows.
    if (single) {
        SetStringProp(viewer, common::PropViewerSolution, "1");
        SetStringProp(viewer, common::PropSolutionKey, "nqUnitLoadSP1");
    }
    SetStringProp(viewer, common::PropViewSettings, " 0");
    SetStringProp(viewer, common::PropViewerLevels, "0001");
    // The cells are a text of fixed width: one leading blank and 50 fields of five characters, 251
    // in all. Fields 8 and 9 hold 1 and the others 0, so the padding must be kept.
    std::string cells = " ";
    for (int field = 1; field <= 50; ++field)
        cells += field == 8 || field == 9 ? "    1" : "    0";
    SetStringProp(viewer, common::PropViewerCells1, cells);
}

} // namespace palletimport
