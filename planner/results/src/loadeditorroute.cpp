/*
 * Hands the current container's load to the load editor as a record file and takes the edited load
 * back. RunLoadEditorRoute leads the way: it collects the report summary, has WriteEditorFile fill
 * and write the records, waits for the editor, and gives the file found afterwards to
 * ApplyEditedLoad. That checks the file against the present product list before it replaces the
 * container's inners and figures. Products are matched by their place in ProductPositions and by
 * the number written in their description, so both directions must agree on these. Measures are
 * stored twice, in metric and in English units.
 */
#include "results/loadeditorroute.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/calcfile.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/numbers.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "loadrecords/numbers.h"
#include "loadrecords/orientation.h"
#include "loadrecords/recordfile.h"
#include "loadrecords/records.h"
#include "reports/reportsummary.h"
#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include <platform/files.h>
#include <platform/text.h>

namespace results {
namespace {

using loadrecords::LoadRecords;

constexpr double kMmPerInch = 25.4;
// weight() uses this factor and recordWeight() the next one. They agree closely, as 1 / 2.2046 is
// 0.453597 to six places, but are not exact inverses, so swapping them can change the last digits
// in the file.
constexpr double kKgPerPound = 0.453597;
constexpr double kPoundsPerKg = 2.2046;
constexpr double kInchPerMm = 0.0393701;


// Where the file's product and item rows start (offset 24 of the header).
constexpr std::size_t kFirstProductRow = 1773;

bool englishLoad()
{
    return common::pathTable().Units == 1;
}
// Factor from the load's own length unit to millimetres.
double unitFactor()
{
    return englishLoad() ? kMmPerInch : 1.0;
}

// A summary text back to its number, with the rounding it was shown with.
double summaryNumber(const std::string& text)
{
    return common::ValLocale(platform::text::trim(text));
}

// Answers 0 when the current container has no outer; WriteEditorFile then writes a load without
// items, and ApplyEditedLoad refuses.
GkHandle currentContainer()
{
    return FindDiagramOuter(common::ContainerDiagramId(viewerState().CurrentContainer));
}

// The metric value and its English twin from a value in the load's units.
struct Pair {
    double metric = 0, english = 0;
};
// The input is in the load's own unit and both results are worked out from it: 10 in an English
// load gives 254 and 10, and 254 in a metric load gives the same pair.
Pair length(double v)
{
    return englishLoad() ? Pair{v * kMmPerInch, v} : Pair{v, v / kMmPerInch};
}
// Used for the summary and the product rows: 100 in an English load gives 45.3597 and 100.
Pair weight(double v)
{
    return englishLoad() ? Pair{v * kKgPerPound, v} : Pair{v, v / kKgPerPound};
}
// The vehicle and axle records convert their weights with 2.2046 pounds a kilogram.
Pair recordWeight(double v)
{
    return englishLoad() ? Pair{v / kPoundsPerKg, v} : Pair{v, v * kPoundsPerKg};
}

// A value of a record's metric set and its English twin, twin values further on.
template <class Record>
void setPair(Record& record, int n, int twin, const Pair& p)
{
    // The twin distance differs by record: 20 for the vehicle, 17 for the axles and 5 for the
    // sections. setEditedFigures adds the same distances when it reads the English set.
    record.setValue(n, static_cast<float>(p.metric));
    record.setValue(n + twin, static_cast<float>(p.english));
}

// Fills the load's totals from the texts of the report summary, so the file carries them with the
// rounding of the report. The summary must have been collected for this container beforehand.
void fillSummary(LoadRecords& r, GkHandle container, int16_t items)
{
    const reports::ReportSummary& s = reports::reportSummary();
    auto& summary = r.summary;
    summary.setInteger(2, 1);
    summary.setText(4, 8, "C01");
    summary.setText(12, 3, "LSC");
    summary.setText(17, 1, "4");
    summary.setInteger(18, 1);
    summary.setInteger(loadrecords::LoadSummary::kItemCount, items);
    summary.setSingle(42, static_cast<float>(summaryNumber(s.RptVolumeEfficiency)));
    summary.setInteger(66, 1);
    const Pair l = length(summaryNumber(s.RptLoadLength));
    const Pair w = length(summaryNumber(s.RptLoadWidth));
    const Pair h = length(summaryNumber(s.RptLoadHeight));
    const Pair kg = weight(summaryNumber(s.RptContentWeight));
    // Length, width, height and weight lie four bytes apart, metric from 72 and English from 100.
    // setEditedFigures reads them back from these offsets, so the two must change together.
    summary.setSingle(72, static_cast<float>(l.metric));
    summary.setSingle(76, static_cast<float>(w.metric));
    summary.setSingle(80, static_cast<float>(h.metric));
    summary.setSingle(84, static_cast<float>(kg.metric));
    summary.setSingle(100, static_cast<float>(l.english));
    summary.setSingle(104, static_cast<float>(w.english));
    summary.setSingle(108, static_cast<float>(h.english));
    summary.setSingle(112, static_cast<float>(kg.english));
    // The three components sit under consecutive property ids and go to consecutive four-byte
    // places. Without a container they are written as 0.
    for (int k = 0; k < 3; ++k) {
        const double v =
            container != 0 ? common::GetDoubleProp(container, static_cast<uint16_t>(common::PropVehicleCentreOfGravity + k)) : 0;
        // The conversion to inches multiplies by the rounded 0.0393701 where length() divides by
        // 25.4, so the last digits can differ between the two.
        const Pair cg = englishLoad() ? Pair{v * kMmPerInch, v} : Pair{v, v * kInchPerMm};
        summary.setSingle(loadrecords::LoadSummary::kCgMm + 4 * static_cast<std::size_t>(k),
                          static_cast<float>(cg.metric));
        summary.setSingle(loadrecords::LoadSummary::kCgInch + 4 * static_cast<std::size_t>(k),
                          static_cast<float>(cg.english));
    }
}

void fillInput(LoadRecords& r, int16_t products)
{
    auto& input = r.input;
    input.setText(loadrecords::InputDataRecord::kLayoutTag, 4, "LBV3");
    input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, englishLoad() ? "E" : "M");
    // The same factor of 10 that fillItems applies to the item positions.
    input.setInteger(loadrecords::InputDataRecord::kLengthScale, 10);
    // ApplyEditedLoad compares this count with the product list when the file comes back and
    // refuses the load if they differ.
    input.setInteger(loadrecords::InputDataRecord::kProductCount, products);
    input.setInteger(1042, 1);
}

// Describes the loading space from the report summary, with two weights taken from the kernel's
// outers. If the restrictions or the space outer is missing, its weight is written as 0.
void fillVehicle(LoadRecords& r)
{
    const reports::ReportSummary& s = reports::reportSummary();
    const GkHandle space = common::FindOuterByKey("nqSpace");
    const GkHandle restrictions = common::FindOuterByKey("nqTruckRestrictions");
    auto& vehicle = r.vehicle;
    vehicle.setInteger(loadrecords::VehicleRecord::kSourceKind, 3);
    vehicle.setText(loadrecords::VehicleRecord::kDescription, 25, s.RptSpaceName);
    vehicle.setInteger(loadrecords::VehicleRecord::kAvailable, 5000);
    const double sizes[3] = {summaryNumber(s.RptSpaceLength), summaryNumber(s.RptSpaceWidth),
                             summaryNumber(s.RptSpaceHeight)};
    auto setLength = [&](int k, double v) { setPair(vehicle, k, 20, length(v)); };
    auto setWeight = [&](int k, double v) { setPair(vehicle, k, 20, recordWeight(v)); };
    // The three sizes are stored twice, as values 0 to 2 and 14 to 16. With the twin distance of
    // 20 their English values are 20 to 22 and 34 to 36.
    for (int k = 0; k < 3; ++k) {
        setLength(k, sizes[k]);
        setLength(14 + k, sizes[k]);
    }
    setLength(9, sizes[2]);
    setWeight(3, summaryNumber(s.RptSpaceWeight));
    setWeight(10, restrictions != 0 ? common::GetDoubleProp(restrictions, common::PropMaxLoadWeight) : 0);
    setWeight(13, space != 0 ? common::GetDoubleProp(space, common::PropWeight) : 0);
}

// Record kind and display colour of a product outer, by its product type.
std::pair<int16_t, uint32_t> kindAndColour(GkHandle outer)
{
    // Types 201 to 204 become kinds 5 to 8, since 201 - 196 = 5. Types 400 and 401 share kind 5
    // with type 201 but take a fixed colour, and a type not listed here gets kind 0 and colour 0.
    const int16_t type = common::GetWordProp(outer, common::PropProductType);
    auto faceColour = [&] { return static_cast<uint32_t>(common::GetLongProp(outer, common::PropFaceColorB)); };
    constexpr uint32_t kWheat = 11788021;
    if ((type >= 1 && type <= 4) || type == 301 || type == 302)
        return {2, faceColour()};
    if (type == 100)
        return {1, faceColour()};
    if (type >= 201 && type <= 204)
        return {static_cast<int16_t>(type - 196), static_cast<uint32_t>(PalletLoadBoxColour(outer))};
    if (type == 400)
        return {5, common::GetWordProp(outer, common::PropLoadType) == 12 ? 0xFFFFFFu : kWheat};
    if (type == 401)
        return {5, kWheat};
    return {0, 0};
}

// Builds one row per position, with rules, colours and type codes in step with it: index p means
// the same product in all four.
void fillProducts(LoadRecords& r, const std::vector<ProductPosition>& positions, std::vector<uint32_t>& colours,
                  std::vector<std::string>& typeCodes)
{
    using loadrecords::ProductRecord;
    r.products.assign(positions.size(), ProductRecord{});
    r.rules.assign(positions.size(), loadrecords::ProductRuleRecord{});
    colours.assign(positions.size(), 0);
    typeCodes.assign(positions.size(), std::string());
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const GkHandle outer = positions[p].outer;
        // A position without an outer keeps its blank row. Leaving the row out would move the
        // later products up and break the match by position.
        if (outer == 0)
            continue;
        ProductRecord& row = r.products[p];
        row.setInteger(ProductRecord::kNumber, static_cast<int16_t>(p));
        row.setText(ProductRecord::kName, 12, common::GetStringProp(outer, common::PropName));
        const GkHandle inputBox = common::FindOuterByKey("nqInputBox" + std::to_string(positions[p].number));
        typeCodes[p] = common::GetStringProp(inputBox, common::PropTypeCodes);
        // The description carries the product's number as text, not a description. newInnersOf
        // turns it back into a number to find the product's outer, so this field has to survive
        // the editor.
        row.setText(ProductRecord::kDescription, 25, std::to_string(positions[p].number));
        const double sizes[3] = {common::GetDoubleProp(outer, common::PropNominalLength),
                                 common::GetDoubleProp(outer, common::PropNominalWidth),
                                 common::GetDoubleProp(outer, common::PropNominalHeight)};
        // Length, width and height take the offsets 0, 4 and 8 of each set, and the weight follows
        // at 12.
        for (std::size_t k = 0; k < 3; ++k) {
            const Pair v = length(sizes[k]);
            row.setSingle(ProductRecord::kMetric + 4 * k, static_cast<float>(v.metric));
            row.setSingle(ProductRecord::kEnglish + 4 * k, static_cast<float>(v.english));
        }
        const Pair kg = weight(common::GetDoubleProp(outer, common::PropWeight));
        row.setSingle(ProductRecord::kMetric + 12, static_cast<float>(kg.metric));
        row.setSingle(ProductRecord::kEnglish + 12, static_cast<float>(kg.english));
        row.setInteger(ProductRecord::kLoadCode, common::GetWordProp(outer, common::PropProductLoadCode));
        row.setInteger(ProductRecord::kQuantity, common::GetWordProp(outer, common::PropQuantity));
        const auto [kind, colour] = kindAndColour(outer);
        row.setInteger(ProductRecord::kRecordKind, kind);
        colours[p] = colour;
    }
}

// Writes one plain row per inner of the container, taken in sequence from 0. Without a container
// the count passed in is 0, so the kernel is not asked for an inner.
void fillItems(LoadRecords& r, GkHandle container, int16_t items)
{
    using loadrecords::PlacedItem;
    r.placed.assign(static_cast<std::size_t>(items), PlacedItem{});
    for (int16_t k = 0; k < items; ++k) {
        const GkHandle inner = GkOuterGetInnerBySequence(container, k);
        PlacedItem& item = r.placed[static_cast<std::size_t>(k)];
        int16_t orientation = 0;
        int32_t x = 0, y = 0, z = 0;
        GkInnerGetOrientation(inner, &orientation);
        GkInnerGetPos(inner, &x, &y, &z);
        // The product is written as its ordinal, and newInnersOf reads it back as a position
        // counted from 1.
        item.setInteger(PlacedItem::kProduct, ProductOrdinal(GkInnerGetOuter(inner)));
        item.setInteger(PlacedItem::kOrientation, loadrecords::MapKernelToOrientation(orientation));
        // Positions are written in tenths of a unit: 123 becomes 1230, and fromTenths makes 123 of
        // it again on the way back.
        item.setLong(PlacedItem::kX, x * 10);
        item.setLong(PlacedItem::kY, y * 10);
        item.setLong(PlacedItem::kZ, z * 10);
    }
}

// Axle figures come from the report summary and, for four of the weights, straight from the
// container, where a missing container gives 0. Weights go through recordWeight, as in the vehicle
// record.
void fillAxlesAndSections(LoadRecords& r, GkHandle container)
{
    const reports::ReportSummary& s = reports::reportSummary();
    auto direct = [&](uint16_t id) { return container != 0 ? common::GetDoubleProp(container, id) : 0.0; };
    auto& axles = r.axles;
    axles.setInteger(loadrecords::AxleRecord::kCount, 2);
    auto axleLength = [&](int n, double v) { setPair(axles, n, 17, length(v)); };
    auto axleWeight = [&](int n, double v) { setPair(axles, n, 17, recordWeight(v)); };
    // The value numbers leave room for the English twin 17 further on, so 1 and 2 are paired with
    // 18 and 19.
    axleLength(1, summaryNumber(s.RptFrontAxlePos));
    axleLength(2, summaryNumber(s.RptRearAxlePos));
    axleWeight(5, summaryNumber(s.RptFrontAxleSupport));
    axleWeight(6, summaryNumber(s.RptRearAxleSupport));
    axleWeight(9, direct(9078));
    axleWeight(10, direct(9079));
    axleWeight(13, direct(9076));
    axleWeight(14, direct(9077));

    auto& sections = r.sections;
    // Two-byte settings at the offsets 0, 2 and so on up to 12, the same for each load written
    // here.
    const int16_t settings[7] = {3, 2, 1, 3, 3, 5, 2};
    for (std::size_t k = 0; k < 7; ++k)
        sections.setInteger(2 * k, settings[k]);
    auto sectionValue = [&](int n, const Pair& p) { setPair(sections, n, 5, p); };
    // Values 1 to 5 hold the metric boundaries and weights, and 6 to 10 their English twins.
    sectionValue(1, length(summaryNumber(s.RptSectionBoundary1)));
    sectionValue(2, length(summaryNumber(s.RptSectionBoundary2)));
    sectionValue(3, recordWeight(summaryNumber(s.RptSection1Weight)));
    sectionValue(4, recordWeight(summaryNumber(s.RptSection2Weight)));
    sectionValue(5, recordWeight(summaryNumber(s.RptSection3Weight)));
}

void fillHeader(LoadRecords& r)
{
    auto& header = r.header;
    header.setText(loadrecords::LoadRecordHeader::kKind, 6, "C**");
    // ApplyEditedLoad accepts this version and no other.
    header.setVersion(4);
    header.setText(loadrecords::LoadRecordHeader::kLb, 2, "LB");
    header.setText(loadrecords::LoadRecordHeader::kName, 8, "edTruck");
    // The fourth entry, 1773, is the start of the product rows and must equal kFirstProductRow,
    // which WriteEditorFile uses to place the type codes.
    const int16_t offsets[7] = {32, 360, 1490, 1773, 0, 246, 20};
    for (std::size_t k = 0; k < 7; ++k)
        header.setInteger(loadrecords::LoadRecordHeader::kOffsets + 2 * k, offsets[k]);
}

// A position of the file (tenths of a length unit) in whole units, halves to the
// even number.
int32_t fromTenths(int32_t v)
{
    // C++ division cuts towards zero, so a negative remainder is moved into 0 to 9 first. 25 gives
    // 2 and 35 gives 4; -25 starts as -2 with remainder -5, becomes -3 with 5, and ends as -2
    // because -3 is odd.
    int32_t q = v / 10, rest = v % 10;
    if (rest < 0) {
        rest += 10;
        --q;
    }
    if (rest > 5 || (rest == 5 && (q & 1) != 0))
        ++q;
    return q;
}

void tellRefused(const std::string& path, const std::string& why)
{
    common::BeepMsgBox("The edited load could not be read back: " + why + "\n" + path, common::MB_OK,
                       common::MB_ICONEXCLAMATION, "Load Editor");
}

} // namespace

std::string EditorFilePath()
{
    return common::CalcFilePath(1);
}

// Compares names without regard to case, so the file is found even if the editor wrote its name in
// other letters on a file system that tells them apart. The result is folder and name joined as
// they are, so TempFolder must end in a separator. An empty result stands for no such file or a
// folder that cannot be read.
std::string FindEditorFile()
{
    const std::string folder = common::pathTable().TempFolder;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (platform::text::equalsNoCase(name, "edtruck.c01") && it->is_regular_file(ec))
            return folder + name;
    }
    return {};
}

// Fills the records in memory, turns them into bytes, adds the type codes and writes the file. The
// item count and most figures come from the report summary, so CollectReportSummary has to run
// first. On failure the answer is false and error is passed on to the file writer.
bool WriteEditorFile(std::string* error)
{
    const GkHandle container = currentContainer();
    const int16_t items = container != 0 ? static_cast<int16_t>(reports::reportSummary().RptItemCount) : 0;
    const std::vector<ProductPosition> positions = ProductPositions();

    LoadRecords r;
    fillHeader(r);
    fillSummary(r, container, items);
    fillInput(r, static_cast<int16_t>(positions.size()));
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    loadrecords::StampDates(r, when, false);
    fillVehicle(r);
    std::vector<uint32_t> colours;
    std::vector<std::string> typeCodes;
    fillProducts(r, positions, colours, typeCodes);
    fillItems(r, container, items);
    fillAxlesAndSections(r, container);

    std::vector<uint8_t> bytes =
        loadrecords::WriteRecordFile(r, {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain}, colours);
    // The editor gets the input box's type codes as they stand.
    for (std::size_t p = 0; p < typeCodes.size(); ++p) {
        // Skipped like the blank row in fillProducts, so the bytes from WriteRecordFile stay.
        if (positions[p].outer == 0)
            continue;
        // Row p starts p row sizes after the first product row, and the code field lies at a fixed
        // place within it. This holds only while the file is written with the Editor product rows,
        // as above.
        const std::size_t at = kFirstProductRow + p * loadrecords::EditorProductRecord::kSize +
            loadrecords::EditorProductRecord::kStyleCode;
        // The field is 20 characters wide: a code of 2 characters is followed by 18 spaces, and
        // one longer than 20 is cut.
        for (std::size_t k = 0; k < 20; ++k)
            bytes[at + k] = k < typeCodes[p].size() ? static_cast<uint8_t>(typeCodes[p][k]) : uint8_t(' ');
    }
    return platform::files::writeAtomic(EditorFilePath(), bytes, error);
}

bool StartLoadEditorAndWait(int16_t n)
{
    return common::StartLoadEditor(n);
}

namespace {

// An item of the edited load as it will be made: worked out for every item
// before the container is touched.
struct NewInner {
    // Already in whole units, after fromTenths.
    int32_t x, y, z;
    int16_t orientation;
    GkHandle outer;
    std::size_t position; // the product's position in the list
};

// The items whose product is one of this load's (by its position and its
// number's diagram); the others are counted in skipped.
std::vector<NewInner> newInnersOf(const LoadRecords& r, const std::vector<ProductPosition>& positions, int& skipped)
{
    std::vector<NewInner> inners;
    for (const loadrecords::PlacedItem& item : r.placed) {
        using loadrecords::PlacedItem;
        const int16_t position = item.integer(PlacedItem::kProduct);
        // Positions count from 1, so with 5 products 1 to 5 pass and 0 or 6 is skipped. The test
        // must come before the lookup in r.products below.
        if (position < 1 || static_cast<std::size_t>(position) > positions.size()) {
            ++skipped;
            continue;
        }
        const std::size_t p = static_cast<std::size_t>(position - 1);
        const std::string numberText = r.products[p].text(loadrecords::ProductRecord::kDescription, 25);
        // Text that gives no whole number becomes 0. Such an item finds no outer and is counted as
        // skipped, so one damaged row does not stop the rest of the load.
        const int32_t number =
            loadrecords::WholeNumber<int32_t>(common::ValLocale(platform::text::trim(numberText))).value_or(0);
        const GkHandle outer = number > 0 ? FindDiagramOuter(common::ProductDiagramId(number)) : 0;
        if (outer == 0) {
            ++skipped;
            continue;
        }
        inners.push_back({fromTenths(item.longAt(PlacedItem::kX)), fromTenths(item.longAt(PlacedItem::kY)),
                          fromTenths(item.longAt(PlacedItem::kZ)),
                          loadrecords::MapOrientationToKernel(item.integer(PlacedItem::kOrientation)), outer, p});
    }
    return inners;
}

// The container's inners replaced by the new ones, each product's placed count
// set; the count of inners made (one the kernel refuses is counted in skipped).
int32_t replaceInners(GkHandle container, const std::vector<NewInner>& inners,
                      const std::vector<ProductPosition>& positions, int& skipped)
{
    // The old inners go first, so the new ones are not placed among them. From here on the
    // previous load is gone, and this is why the checks in ApplyEditedLoad come before this call.
    DeleteAllInners(container);
    std::vector<int32_t> placed(positions.size(), 0);
    int32_t made = 0;
    for (const NewInner& n : inners) {
        if (GkOuterNewInner(container, n.x, n.y, n.z, n.orientation, n.outer) == 0) {
            ++skipped;
            continue;
        }
        // Counted after the kernel has accepted the inner, so the figures give what is really in
        // the container.
        ++placed[n.position];
        ++made;
    }
    // Runs over the whole product list and not just the products met, so a product whose items
    // were all removed in the editor gets 0 in place of its old count.
    for (std::size_t p = 0; p < positions.size(); ++p)
        if (positions[p].outer != 0)
            common::SetLongProp(positions[p].outer, common::PropProductPlacedCount, placed[p]);
    return made;
}

// The edited file's load sizes, weights, sections, axles and centre of gravity
// on the container.
void setEditedFigures(GkHandle container, const LoadRecords& r, int32_t made)
{
    using namespace common;
    const bool english = englishLoad();
    const auto& s = r.summary;
    // Chooses the set in the load's own unit, because the properties are kept in that unit. In an
    // English load length, width, height and weight are read at 100, 104, 108 and 112.
    const std::size_t extents = english ? 100 : 72, cg = english ? 116 : 88;
    SetDoubleProp(container, PropVehicleLoadHeight, s.single(extents + 8));
    SetDoubleProp(container, PropVehicleLoadWidth, s.single(extents + 4));
    SetDoubleProp(container, PropVehicleLoadLength, s.single(extents));
    const int vehicleSet = english ? 20 : 0;
    const double vehicleHeight = r.vehicle.value(vehicleSet + 2);
    // The nominal height stays in the load's unit while PropHeight takes millimetres: 96 inches
    // are stored as 96 and 2438.4.
    SetDoubleProp(container, PropNominalHeight, vehicleHeight);
    SetDoubleProp(container, PropHeight, vehicleHeight * unitFactor());
    const double loadWeight = s.single(extents + 12);
    SetDoubleProp(container, PropVehicleGrossItems, loadWeight);
    SetDoubleProp(container, PropVehiclePlacedWeight, loadWeight);
    // The total is the load plus the vehicle's own weight, value 3 of the vehicle record: a load
    // of 10000 in a vehicle of 3000 gives 13000.
    SetDoubleProp(container, PropWeight, loadWeight + r.vehicle.value(vehicleSet + 3));
    // Section weights are values 3 to 5 in metric and 8 to 10 in English, as fillAxlesAndSections
    // lays them out.
    for (int k = 0; k < 3; ++k)
        SetDoubleProp(container, static_cast<uint16_t>(PropVehicleSectionWeights + k),
                      r.sections.value(3 + k + (english ? 5 : 0)));
    // The edited load is weighed afresh: both axle figures are that weighing's.
    for (int k = 0; k < 2; ++k)
        for (uint16_t id : {PropVehicleAxleWeights, PropVehicleAxleSupports})
            SetDoubleProp(container, static_cast<uint16_t>(id + k), r.axles.value(5 + k + (english ? 17 : 0)));
    for (int k = 0; k < 3; ++k)
        SetDoubleProp(container, static_cast<uint16_t>(PropVehicleCentreOfGravity + k),
                      s.single(cg + 4 * static_cast<std::size_t>(k)));
    SetLongProp(container, PropVehiclePlacedItems, made);
    SetDoubleProp(container, PropVehicleEfficiency, s.single(42));
}

} // namespace

// Reads and checks the edited file, then carries it over to the current container. A missing,
// unreadable or mismatched file is refused with a message before the container changes. Once the
// checks have passed, single items that cannot be placed are counted and left out, and the load
// still counts as applied.
AppliedLoad ApplyEditedLoad(const std::string& path)
{
    AppliedLoad outcome;
    // Stores the reason, shows it to the user and returns the outcome, so each failed check can
    // end the function in one statement.
    auto refuse = [&](const std::string& why) {
        outcome.error = why;
        tellRefused(path, why);
        return outcome;
    };
    LoadRecords r;
    const loadrecords::ReadOutcome read = loadrecords::ReadRecordFileAt(
        path, r, {loadrecords::ProductRows::Editor, loadrecords::ItemRows::Plain, loadrecords::OldLayout::Keep});
    if (read.status == loadrecords::ReadStatus::Empty)
        return refuse("the file is missing or empty");
    if (!read.read())
        return refuse(read.error);
    if (r.header.version() != 4)
        return refuse("version " + std::to_string(r.header.version()) + " in place of 4");
    const std::vector<ProductPosition> positions = ProductPositions();
    // Items name their product by position, so a list of another length would no longer line up
    // with the file's rows.
    if (static_cast<std::size_t>(r.input.productCount()) != positions.size())
        return refuse(std::to_string(r.input.productCount()) + " products in place of " +
                      std::to_string(positions.size()));
    const GkHandle container = currentContainer();
    if (container == 0)
        return refuse("there is no current container");

    const std::vector<NewInner> inners = newInnersOf(r, positions, outcome.skipped);
    const int32_t made = replaceInners(container, inners, positions, outcome.skipped);
    setEditedFigures(container, r, made);

    if (outcome.skipped > 0)
        common::BeepMsgBox(std::to_string(outcome.skipped) +
                               " placed items of the edited load name no product of "
                               "this load and were left out.",
                           common::MB_OK, common::MB_ICONEXCLAMATION, "Load Editor");
    outcome.applied = true;
    return outcome;
}

// Runs the whole exchange and answers true only when an edited load has been applied. The window
// takes part through callbacks, each of which may be left unset.
bool RunLoadEditorRoute(const LoadEditorWindow& window)
{
    std::error_code ec;
    // A file left from an earlier run is removed so that FindEditorFile cannot pick it up after
    // this one, perhaps under a spelling that the new file would not overwrite.
    if (const std::string old = FindEditorFile(); !old.empty())
        std::filesystem::remove(old, ec);
    if (window.showCornerView)
        window.showCornerView();
    // Must come before WriteEditorFile, whose fill functions read this shared summary.
    reports::CollectReportSummary(viewerState().CurrentContainer);
    std::string why;
    if (!WriteEditorFile(&why)) {
        common::BeepMsgBox("The load could not be handed to the load editor: " + why, common::MB_OK,
                           common::MB_ICONEXCLAMATION, "Load Editor");
        return false;
    }
    if (window.setHidden)
        window.setHidden(1);
    const bool started = StartLoadEditorAndWait(1);
    // Runs whether or not the editor started, so a failed start does not leave the window hidden.
    if (window.setHidden)
        window.setHidden(0);
    if (!started)
        return false;
    // The name is looked up again and not taken from EditorFilePath, since the editor may have
    // saved it in other letters.
    const std::string edited = FindEditorFile();
    if (edited.empty())
        return false;
    // Called once there is a file to apply, and before the inners are replaced.
    if (window.hideSequenceItems)
        window.hideSequenceItems();
    const AppliedLoad applied = ApplyEditedLoad(edited);
    // After a refusal the pictures are not redrawn and the load is not marked as changed.
    if (!applied.applied)
        return false;
    if (window.refreshPictures)
        window.refreshPictures();
    if (window.markChanged)
        window.markChanged();
    return true;
}

} // namespace results
