/*
 * Turns a calculated load into kernel objects that a viewer can show. BuildLoadedVehicle makes an
 * outer for each product that the placed items use, clones the empty space as the vehicle, and
 * hands both to BuildVehicleInners, which sets sizes, places the items and sums the weights.
 * Product outers come first because sizes and items look them up in a table indexed by product
 * number. Objects are found again by their keys, so a product outer is shared between vehicles
 * until ClearResultOuters deletes it. The load records supply the input in metric or English
 * figures, and lengths for the kernel are converted to millimetres.
 */
#include "calc/loadedvehicle.h"

#include "calc/arrangement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "calc/shapescripts.h"
#include "calc/wizardoptions.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/shapetemplates.h"
#include "common/viewersettings.h"
#include "loadrecords/numbers.h"
#include "loadrecords/orientation.h"
#include "loadrecords/records.h"
#include "results/outertree.h"
#include "statics/loadview.h"

namespace calc {

using common::FindOuterByKey;
using common::GetDoubleValue;
using loadrecords::LoadRecords;
using loadrecords::PlacedItem;
using loadrecords::PlacedItemRecord;
using loadrecords::ProductRecord;

namespace {

// The default refresh. The narrowing cast holds the product numbers 1 to 200 that
// BuildLoadedVehicle passes.
GkHandle refreshStoredArrangement(int product)
{
    return nqArrangeWizZQ().refreshArrangement(static_cast<uint8_t>(product));
}

// Created on first use, so setArrangementRefresh may be called at any time. The reference is what
// lets it replace the stored function.
ArrangementRefresh& arrangementRefresh()
{
    static ArrangementRefresh refresh = refreshStoredArrangement;
    return refresh;
}

// Writes fifteen fields of five characters with the code right-aligned in the eighth, so 101
// becomes two blanks and the digits. The buffer holds up to seven characters; a longer code would
// be cut and would shift the fields after it.
std::string objectRecord(int code)
{
    char field[8];
    std::snprintf(field, sizeof field, "%5d", code);
    return std::string("    0    0    0    0    0    0    0") + field + "    1    0    0    0    0    0    0";
}

// Anything but "M" at this position counts as English units.
bool metricLoad(const LoadRecords& r)
{
    return r.input.text(103, 1) == "M";
}
// Millimetres per unit of length in the load: 1 for metric, 25.4 for inches.
double unitFactor(const LoadRecords& r)
{
    return metricLoad(r) ? 1 : 25.4;
}

// Face colours of a V-tray product, outside A-F and inside, as the clone takes
// them from the input product after its shape was rebuilt.
constexpr uint16_t kTrayFaceColours[] = {2100, 2101, 2102, 2103, 2104, 2105, 2106, 2111, 2109, 2110, 2107, 2108};
constexpr int16_t kTrayScriptKind = 15;
constexpr int kTrayScriptType = 5;

// A V-tray product's clone is shaped by its script again, at the product's size in
// whole millimetres, so its walls match the modelled size and not the shape the
// input model was first built at.
void rebuildTrayShape(GkHandle input, GkHandle clone, double factor)
{
    if (!IsTrayScript(input))
        return;
    const int16_t entry =
        common::FindShapeInKindList(kTrayScriptKind, common::GetStringProp(input, common::PropDescription));
    const auto& trays = shapeScriptLists()[static_cast<std::size_t>(ShapeListOfType(kTrayScriptType))];
    // A description that is not in the list leaves the clone with the shape it was cloned with.
    if (entry < 0 || static_cast<std::size_t>(entry) >= trays.size())
        return;
    // The factor is applied before the fraction is cut off, so 10.5 inches become 266.7 and then
    // 266 mm. Cutting first would lose up to a whole inch.
    const auto whole = [&](uint16_t id) { return std::trunc(GetDoubleValue(input, id) * factor); };
    std::array<int, 3> thickness{};
    BuildTrayFromScript(clone, trays[static_cast<std::size_t>(entry)], whole(common::PropNominalLength), whole(common::PropNominalWidth),
                        whole(common::PropNominalHeight), thickness);
    for (uint16_t id : kTrayFaceColours)
        common::SetLongProp(clone, id, common::GetLongProp(input, id));
}

// Returns the product's outer, making it on the first call and finding it by key afterwards, so a
// later change of the input box does not reach an outer that already exists. Gives 0 when there is
// no input box for the number.
GkHandle makeProductOuter(int n)
{
    const std::string number = std::to_string(n);
    if (const GkHandle existing = FindOuterByKey("nqProduct" + number); existing > 0)
        return existing;
    const GkHandle input = FindOuterByKey("nqInputBox" + number);
    if (input <= 0)
        return 0;
    const GkHandle clone = GkOuterClone(input);
    if (common::GetWordProp(input, common::PropProductType) == 400)
        ConvertImportedLoadClone(input, clone);
    RoundModelledSize(clone);
    rebuildTrayShape(input, clone, unitFactor(loadrecords::loadRecords()));
    // The lookup at the top of this function and ClearResultOuters both depend on this key.
    common::SetStringProp(clone, common::PropKey, "nqProduct" + number);
    common::SetWordProp(clone, common::PropLevel, 650);
    common::SetWordProp(clone, common::PropFlag3240, 1);
    // Numbers outside 1 to 200 have no record, and the clone's property is then left alone.
    if (const std::string record = ProductObjectRecord(n); !record.empty())
        common::SetStringProp(clone, common::PropObjectRecord, record);
    return clone;
}

// What the item lists of the vehicle collect, "@" between the entries.
struct ItemTexts {
    std::string sequences, stops, numbers;
    // Puts the separator between entries only; placeVehicleItems adds the leading one when it
    // stores a list. The values 1, 2 and 3 are collected as 1@2@3 and stored as @1@2@3.
    static void append(std::string& list, int value)
    {
        if (!list.empty())
            list += "@";
        list += std::to_string(value);
    }
};

// Tells which edge of the product stands upright: the height for kernel orientations up to 7, the
// width for 8 to 15, the length above that. The orientation must already be mapped to the kernel's
// numbering.
double verticalSize(GkHandle product, int16_t kernelOrientation)
{
    const uint16_t id = kernelOrientation <= 7 ? common::PropNominalHeight
        : kernelOrientation <= 15              ? common::PropNominalWidth
                                               : common::PropNominalLength;
    return GetDoubleValue(product, id);
}

// The vehicle is drawn at least as large as its load. With a load of 100 inches in an inside of
// 96, the nominal size is 100 and the millimetre size is 100 * 25.4 + 1 = 2541.
void setSize(GkHandle c, uint16_t nominal, uint16_t mm, double load, double inside, double factor)
{
    const double size = std::max(load, inside);
    common::SetDoubleProp(c, nominal, size);
    common::SetDoubleProp(c, mm, size * factor + 1);
}

// The product of a placed item: its number's entry of the table, 0 when out of it.
GkHandle productOf(const PlacedItemRecord& item, const std::vector<GkHandle>& table)
{
    const int n = item.integer(PlacedItem::kProduct);
    return n >= 1 && n < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(n)] : 0;
}

// The load's length, width and top, its efficiency and the vehicle's sizes from
// the first m placed items.
void setLoadExtents(GkHandle c, const std::vector<GkHandle>& table, int m)
{
    // The caller has to keep m within the sequenced items, since they are indexed without a check
    // here.
    LoadRecords& r = loadrecords::loadRecords();
    const bool metric = metricLoad(r);
    double volume = 0, top = 0;
    for (int k = 0; k < m; ++k) {
        const PlacedItemRecord& item = r.sequenced[static_cast<std::size_t>(k)];
        const GkHandle p = productOf(item, table);
        if (p <= 0)
            continue;
        // Positions are stored in tenths of a millimetre and brought to the load's units: 25400 is
        // 2540 mm, or 100 inches.
        const double z = item.longAt(PlacedItem::kZ) / 10.0 / (metric ? 1 : 25.4);
        volume +=
            GetDoubleValue(p, common::PropNominalLength) * GetDoubleValue(p, common::PropNominalWidth) * GetDoubleValue(p, common::PropNominalHeight);
        // The top is the highest upper edge of an item, not the sum of heights, so gaps below an
        // item count as used height.
        top = std::max(
            top, z + verticalSize(p, loadrecords::MapOrientationToKernel(item.integer(PlacedItem::kOrientation))));
    }
    // Length and width are taken from the summary; only the top and the volume are worked out from
    // the items.
    const std::size_t extents = metric ? 72 : 100;
    const double length = r.summary.single(extents), width = r.summary.single(extents + 4);
    common::SetDoubleProp(c, common::PropVehicleLoadLength, length);
    common::SetDoubleProp(c, common::PropVehicleLoadWidth, width);
    common::SetDoubleProp(c, common::PropVehicleLoadHeight, top);
    const int base = metric ? 0 : 20;
    const double insideL = r.vehicle.value(base), insideW = r.vehicle.value(base + 1),
                 insideH = r.vehicle.value(base + 2), maxH = r.vehicle.value(base + 9);
    // The larger of the two heights is used, so a load allowed above the inside height is measured
    // against the space it may fill. A volume of 30 in a space of 60 gives 50; a space of zero
    // gives 0.
    const double space = insideL * insideW * std::max(insideH, maxH);
    common::SetDoubleProp(c, common::PropVehicleEfficiency, space > 0 ? volume / space * 100 : 0);
    const double factor = unitFactor(r);
    setSize(c, common::PropNominalLength, common::PropLength, length, insideL, factor);
    setSize(c, common::PropNominalWidth, common::PropWidth, width, insideW, factor);
    setSize(c, common::PropNominalHeight, common::PropHeight, top, insideH, factor);
    // Metric loads only: the display switches once the load reaches the inside height, the point
    // from which setSize takes the height from the load.
    if (metric && top >= insideH) {
        common::SetWordProp(c, common::PropShowContent, 0);
        common::SetWordProp(c, common::PropShowFaces, 1);
    }
    if (!metric)
        common::SetWordProp(c, common::PropWrap, 0);
}

// What the placed items of one product add to the vehicle and the product: its weights
// read once, since placing items changes neither.
struct ProductTake {
    // False in an entry that takes[p] has just created, which makes the first item of a product
    // fetch its figures.
    bool read = false;
    double itemWeight = 0;
    double weight = 0;
    int32_t placed = 0;
};

// The first m placed items as inners of the vehicle in their sequence, with the
// products' placed counts, the weights and the item texts; the count of items
// whose product is not in the table, which are left out. The weights are summed item
// by item in that order and stored once, as the vehicle's figures were added to item
// by item.
int placeVehicleItems(GkHandle c, const std::vector<GkHandle>& table, int m)
{
    LoadRecords& r = loadrecords::loadRecords();
    ItemTexts texts;
    int skipped = 0;
    // Counts placed items only, so skipped ones leave no gap in the kernel's sequence numbers,
    // which start at 0.
    int32_t sequence = 0;
    std::unordered_map<GkHandle, ProductTake> takes; // by product, which two numbers may share
    double itemsWeight = 0, grossItems = 0, placedWeight = 0;
    for (int k = 0; k < m; ++k) {
        const PlacedItemRecord& item = r.sequenced[static_cast<std::size_t>(k)];
        const GkHandle p = productOf(item, table);
        if (p <= 0) {
            ++skipped;
            continue;
        }
        // Positions go to the kernel in millimetres for both unit systems, so there is no division
        // by 25.4 as in setLoadExtents.
        const GkHandle inner = GkOuterNewInner(
            c, item.longAt(PlacedItem::kX) / 10, item.longAt(PlacedItem::kY) / 10, item.longAt(PlacedItem::kZ) / 10,
            loadrecords::MapOrientationToKernel(item.integer(PlacedItem::kOrientation)), p);
        common::LastKernelStatus() = GkInnerSetSequenceNo(inner, sequence++);
        // The counter has just been raised, so 1 means the first placed item. The sums start from
        // what the vehicle holds at that point, after its first inner exists.
        if (sequence == 1) {
            itemsWeight = GetDoubleValue(c, common::PropVehicleItemsWeight);
            grossItems = GetDoubleValue(c, common::PropVehicleGrossItems);
            placedWeight = GetDoubleValue(c, common::PropVehiclePlacedWeight);
        }
        ProductTake& take = takes[p];
        if (!take.read) {
            // The placed count starts from the value the product already has, so it keeps growing
            // when several vehicles share the product.
            take = {true, PlacedItemWeight(p), GetDoubleValue(p, common::PropWeight), common::GetLongProp(p, common::PropProductPlacedCount)};
        }
        ++take.placed;
        // Only this sum uses PlacedItemWeight; the two below take the product's full weight, which
        // differs for the product types listed there.
        itemsWeight += take.itemWeight;
        grossItems += take.weight;
        placedWeight += take.weight;
        ItemTexts::append(texts.sequences, item.integer(PlacedItemRecord::kSequence));
        // The stop list names the sequence numbers of the items that carry a stop mark of 1.
        if (item.integer(PlacedItemRecord::kStop) == 1)
            ItemTexts::append(texts.stops, item.integer(PlacedItemRecord::kSequence));
        ItemTexts::append(texts.numbers, item.integer(0));
    }
    // One write per product outer. Two product numbers sharing an outer have been counted together
    // in one entry, so neither overwrites the other's count.
    for (const auto& [product, take] : takes)
        common::SetLongProp(product, common::PropProductPlacedCount, take.placed);
    // With no item placed the starting figures were never read, and storing the sums would set the
    // vehicle's own to zero.
    if (sequence > 0) {
        common::SetDoubleProp(c, common::PropVehicleItemsWeight, itemsWeight);
        common::SetDoubleProp(c, common::PropVehicleGrossItems, grossItems);
        common::SetDoubleProp(c, common::PropVehiclePlacedWeight, placedWeight);
    }
    if (!texts.stops.empty())
        common::SetStringProp(c, common::PropStopList, "@" + texts.stops);
    const int16_t type = programModeFlags().WizardType;
    // The stop list is stored for any wizard type, but the item and sequence lists only for these
    // two.
    if (type == LoadingComponentWizard || type == BuiltInContainerWizard) {
        if (!texts.sequences.empty())
            common::SetStringProp(c, common::PropItemList, "@" + texts.sequences);
        if (!texts.numbers.empty())
            common::SetStringProp(c, common::PropSequenceList, "@" + texts.numbers);
        common::SetWordProp(c, common::PropSequenceViews, 1);
    }
    return skipped;
}

int BuildVehicleInners(GkHandle c, const std::vector<GkHandle>& table, int16_t v)
{
    LoadRecords& r = loadrecords::loadRecords();
    // A negative count becomes 0 and one beyond the stored items is cut to their number, which
    // keeps the loops of both helpers in range.
    const int m = std::clamp<int>(r.summary.itemCount(), 0, static_cast<int>(r.sequenced.size()));
    common::SetStringProp(c, common::PropKey, "nqCargoVane" + std::to_string(v));
    common::SetWordProp(c, common::PropLevel, 400);
    common::SetWordProp(c, common::PropFlag3240, 1);
    // Only the first vehicle carries the vehicle count.
    if (v == 1)
        common::SetWordProp(c, common::PropVehicleCount, common::viewerSettings().VehicleCount);
    common::SetLongProp(c, common::PropVehicleItemCount, m);
    setLoadExtents(c, table, m);
    const int skipped = placeVehicleItems(c, table, m);
    // Has to come after placeVehicleItems, which stores the placed weight that is added here.
    common::SetDoubleProp(c, common::PropWeight, GetDoubleValue(c, common::PropVehicleEmptyWeight) + GetDoubleValue(c, common::PropVehiclePlacedWeight));
    SetVehicleAxleProps(c);
    return skipped;
}

} // namespace

// An empty function brings back the default, so BuildLoadedVehicle can call the stored one without
// a check.
void setArrangementRefresh(ArrangementRefresh refresh)
{
    if (!refresh)
        refresh = refreshStoredArrangement;
    arrangementRefresh() = std::move(refresh);
}

// Products 1 to 100 get the codes 101 to 200 and products 101 to 200 get 205 to 304. Together with
// VehicleObjectRecord this keeps product and vehicle codes apart, so the offsets of the two
// functions must be changed together.
std::string ProductObjectRecord(int n)
{
    if (n >= 1 && n <= 100)
        return objectRecord(n + 100);
    if (n >= 101 && n <= 200)
        return objectRecord(n + 104);
    return {};
}

// The first hundred vehicles use their own number; vehicle 101 continues at 305, just above the
// last product code.
std::string VehicleObjectRecord(int v)
{
    if (v >= 1 && v <= 100)
        return objectRecord(v);
    if (v >= 101 && v <= kMaxResultVehicles)
        return objectRecord(v + 204);
    return {};
}

// Puts the saved heights back in both unit systems. It writes the same saved values each time, so
// running it again for a further vehicle changes nothing more.
void RestoreNonStackableHeights(LoadRecords& r)
{
    for (std::size_t i = 0; i < r.products.size() && i < r.shapes.size(); ++i) {
        const auto& s = r.shapes[i];
        if (!s.NonStackable)
            continue;
        r.products[i].setSingle(ProductRecord::kMetric + 8, s.SavedHeightMetric);
        r.products[i].setSingle(ProductRecord::kEnglish + 8, s.SavedHeightEnglish);
    }
}

// Returns a default result when v is out of range or the space cannot be cloned. In the second
// case the product outers made before it remain, and a later call finds them by key.
VehicleBuild BuildLoadedVehicle(int16_t v)
{
    VehicleBuild build;
    if (v < 1 || v > kMaxResultVehicles)
        return build;
    LoadRecords& r = loadrecords::loadRecords();
    // Changes the shared records themselves, so the restored heights also hold for code that reads
    // them after this build.
    RestoreNonStackableHeights(r);
    // The limit of 200 matches ProductObjectRecord and ClearResultOuters, so each product outer
    // made here has a record code and can be deleted again.
    const int n = std::clamp<int>(r.input.productCount(), 0, 200);
    // One entry more than there are products, so a product number is its own index and entry 0
    // stays empty.
    std::vector<GkHandle> table(static_cast<std::size_t>(n) + 1, 0);
    const int m = std::clamp<int>(r.summary.itemCount(), 0, static_cast<int>(r.sequenced.size()));
    for (int k = 0; k < m; ++k) {
        const int product = r.sequenced[static_cast<std::size_t>(k)].integer(PlacedItem::kProduct);
        // Only products that occur among the placed items get an outer. An entry still 0 after a
        // failed attempt is tried again at the product's next item.
        if (product >= 1 && product <= n && table[static_cast<std::size_t>(product)] == 0)
            table[static_cast<std::size_t>(product)] = makeProductOuter(product);
    }
    const GkHandle space = FindOuterByKey("nqSpace");
    const GkHandle c = GkOuterClone(space);
    if (c <= 0)
        return build;
    build.vehicle = c;
    build.skippedItems = BuildVehicleInners(c, table, v);
    for (uint16_t face = 0; face < 6; ++face)
        common::SetWordProp(c, static_cast<uint16_t>(common::PropShowFaceA + face), face < 3 ? 0 : 1);
    for (int j = 1; j <= n; ++j) {
        const GkHandle product = table[static_cast<std::size_t>(j)];
        // A product without a stored arrangement under this key keeps the contents of its clone.
        if (product <= 0 || FindOuterByKey("nqAZQ" + std::to_string(j)) <= 0)
            continue;
        if (const GkHandle arrangement = arrangementRefresh()(j); arrangement > 0) {
            // The old contents go only after the refresh has returned a valid arrangement, so a
            // failed refresh leaves the product as it was. Deleting first also keeps arrangements
            // from piling up when the next vehicle uses the same outer.
            results::DeleteAllInners(product);
            GkOuterNewInner(product, 0, 0, 0, 0, arrangement);
        }
    }
    common::SetStringProp(c, common::PropLoadDescription, "ZQ " + std::to_string(v));
    common::SetStringProp(c, common::PropTitle, common::GetStringProp(space, common::PropTitle));
    // This is the summary's count as stored, whereas BuildVehicleInners sets the item count
    // limited to the items available; the two can differ.
    common::SetLongProp(c, common::PropVehiclePlacedItems, r.summary.itemCount());
    // Three consecutive singles, four apart, starting at 88 for metric and 116 for English.
    const std::size_t cg = metricLoad(r) ? 88 : 116;
    for (uint16_t a = 0; a < 3; ++a)
        common::SetDoubleProp(c, static_cast<uint16_t>(common::PropVehicleCentreOfGravity + a), r.summary.single(cg + 4 * a));
    common::SetWordProp(c, common::PropHideContent, 1);
    common::SetStringProp(c, common::PropObjectRecord, VehicleObjectRecord(v));
    SetVehicleFloorProps(c);
    return build;
}

// Walks through every key that the build can give out and skips those that do not exist, so it may
// be called when nothing or only part was built. Vehicles are dropped before the products that
// their inners refer to.
void ClearResultOuters()
{
    auto drop = [](const std::string& key) {
        if (const GkHandle o = FindOuterByKey(key); o > 0)
            common::LastKernelStatus() = GkLoadDeleteOuter(o);
    };
    for (int v = 1; v <= kMaxResultVehicles; ++v)
        drop("nqCargoVane" + std::to_string(v));
    for (int n = 1; n <= 200; ++n)
        drop("nqProduct" + std::to_string(n));
    drop("nqViewerZQ");
}

// Brings a clone into the load's units when the input was stored in the other ones. The values are
// read from the input and written to the clone, so a repeated call does not scale twice. A length
// of 254 mm becomes about 10 inches, and a weight of 100 kg becomes 220.46 lb.
void ConvertImportedLoadClone(GkHandle input, GkHandle clone)
{
    const LoadRecords& r = loadrecords::loadRecords();
    const int16_t userUnits = metricLoad(r) ? 0 : 1;
    if (common::GetWordProp(input, common::PropUnits) != userUnits) {
        const bool toInches = userUnits == 1;
        for (uint16_t id : {5201, 5202, 5203, 5123, 5124, 8017})
            common::SetDoubleProp(clone, id, GetDoubleValue(input, id) * (toInches ? 0.0393701 : 25.4));
        for (uint16_t id : {5127, 9051, 9052, 8019})
            common::SetDoubleProp(clone, id, GetDoubleValue(input, id) * (toInches ? 2.2046 : 0.453597));
    }
    // The item count comes from the outer inside the input's first inner, not from the input
    // itself.
    const GkHandle first = GkOuterGetInnerBySequence(input, 0);
    const GkHandle item = first > 0 ? GkInnerGetOuter(first) : 0;
    common::SetLongProp(clone, common::PropVehicleItemCount, common::GetLongProp(item, common::PropVehicleItemCount));
}

// Copies the axle and section figures in the load's own units, without conversion. The English
// sets follow the metric ones, 17 singles later for axles and 5 later for sections: axle(0) is at
// offset 2 and axle(17) at 2 + 4 * 17 = 70.
void SetVehicleAxleProps(GkHandle c)
{
    const LoadRecords& r = loadrecords::loadRecords();
    const int a = metricLoad(r) ? 0 : 17; // axle singles, from 0
    const int s = metricLoad(r) ? 0 : 5; // section singles, from 0
    auto axle = [&](int n) { return r.axles.single(2 + 4 * static_cast<std::size_t>(n)); };
    auto section = [&](int n) { return r.sections.single(14 + 4 * static_cast<std::size_t>(n)); };
    const std::pair<uint16_t, double> values[] = {
        {9072, axle(a)},        {9073, axle(a + 1)},    {9076, axle(a + 12)},   {9077, axle(a + 13)},
        {9078, axle(a + 8)},    {9079, axle(a + 9)},    {9080, axle(a + 4)},    {9081, axle(a + 5)},
        {9074, section(s)},     {9075, section(s + 1)}, {9082, section(s + 2)}, {9083, section(s + 3)},
        {9084, section(s + 4)},
    };
    for (auto [id, value] : values)
        common::SetDoubleProp(c, id, value);
}

// Unlike SetVehicleAxleProps, this works in millimetres for both unit systems. The axles are read
// from the set of the load's units and multiplied by toMm, while the sections are read from the
// metric entries and passed on as they are.
void SetVehicleFloorProps(GkHandle c)
{
    const LoadRecords& r = loadrecords::loadRecords();
    const bool metric = metricLoad(r);
    const int a = metric ? 0 : 17;
    const double toMm = metric ? 1 : unitFactor(r);
    auto axle = [&](int n) { return r.axles.single(2 + 4 * static_cast<std::size_t>(n)) * toMm; };
    // The items stand in the result file's frame, so the axles and sections,
    // entered from the front, are drawn where that frame has them.
    const statics::PictureFloorMarks marks = statics::pictureFloorMarks(
        statics::LoadView::frameOf(r), axle(a), axle(a + 1), r.sections.single(14), r.sections.single(18));
    common::SetDoubleProp(c, common::PropAxleMarks, marks.axles[0]);
    common::SetDoubleProp(c, common::PropAxleMarks + 1, marks.axles[1]);
    for (uint16_t k = 0; k < 3; ++k)
        common::SetDoubleProp(c, static_cast<uint16_t>(common::PropSectionMarks + k), marks.sectionLengths[k]);
    common::SetLongProp(c, common::PropFloorMarkScale, metric ? 1000 : 914);
}

// For the listed product types only the weight of what is placed on them counts; for the others it
// is the product's own weight.
double PlacedItemWeight(GkHandle product)
{
    switch (common::GetWordProp(product, common::PropProductType)) {
    case 201:
    case 203:
    case 204:
    case 400:
    case 401: return GetDoubleValue(product, common::PropVehiclePlacedWeight);
    default: return GetDoubleValue(product, common::PropWeight);
    }
}

// Works on the modelled sizes and leaves the nominal ones alone. A tie goes to the even neighbour:
// 2.5 becomes 2 and 3.5 becomes 4.
void RoundModelledSize(GkHandle outer)
{
    for (uint16_t id : {common::PropLength, common::PropWidth, common::PropHeight})
        common::SetDoubleProp(outer, id, loadrecords::RoundHalfEven(GetDoubleValue(outer, id)));
}

} // namespace calc
