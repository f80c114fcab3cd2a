/*
 * Feeds the shared load records to a calculation component behind the ICLoader interface and turns
 * its answers into one result file per vehicle. RunLoadingComponent names the component's files,
 * creates it, sends vehicle, options and products, starts the calculation, then reads each vehicle
 * back into the records and writes them out. The records are one shared object whose summary, axle
 * and item fields are reused, so a vehicle has to be written before the next one is read. The
 * component counts products, vehicles, axles and boxes from 1, while the record vectors start at
 * 0.
 */
#include "calc/loadingcomponent.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <loadcalc/icloader.h>
#include <loadcalc/loaderfiles.h>
#include <loadcalc/loaderids.h>

#include "calc/wizardoptions.h"
#include "common/debugscript.h"
#include "common/pathtable.h"
#include "common/viewersettings.h"
#include "loadrecords/numbers.h"
#include "loadrecords/recordfile.h"
#include "platform/text.h"

namespace calc {

using loadcalc::ICLoader;
using loadrecords::AxleRecord;
using loadrecords::LoadRecords;
using loadrecords::LoadSummary;
using loadrecords::PlacedItem;
using loadrecords::PlacedItemRecord;
using loadrecords::ProductRecord;

namespace {

constexpr double kPoundsPerKilogram = 2.2046;
constexpr double kInchesPerMillimetre = 0.0393701;

// Offsets in the vehicle record of the values sent to the component.
enum VehicleOffset : std::size_t {
    kInsideHeight = 131,
    kEmptyWeight = 135,
    kMaxLoadHeight = 159,
    kMaxLoadLength = 179,
    kMaxLoadWidth = 183,
    kLoadHeight = 187,
};
// AxleRecord singles numbered from 0 after the leading Int16.
constexpr std::size_t axleSingle(int n)
{
    // The result is a byte offset: single 8 lies at 2 + 4 * 8 = 34 and single 25 at 102.
    return 2 + 4 * static_cast<std::size_t>(n);
}

// Reads a number from the option string at a 1-based position. A string too short to reach the
// position gives 0, so missing options act like a digit 0; valOf(o, 8, 2) reads the characters at
// indexes 7 and 8.
int valOf(const std::string& options, int position, int length)
{
    const auto at = static_cast<std::size_t>(position - 1);
    return at < options.size() ? static_cast<int>(loadrecords::Val(options.substr(at, length))) : 0;
}

void sendVehicleAndOptions(ICLoader& c, const LoadRecords& r)
{
    const auto& v = r.vehicle;
    c.SetTrailerDim(v.single(kMaxLoadLength), v.single(kMaxLoadWidth), v.single(kInsideHeight));
    c.SetTrailerHeight(v.single(kLoadHeight));
    c.SetTrailerWeight(v.single(kEmptyWeight));
    c.SetMaxTrailerWeight(v.grossWeightLimit());
    c.SetMaxTrailerHeight(v.single(kMaxLoadHeight));

    const std::string o = r.input.wizardOptions();
    c.UseSequence(static_cast<uint8_t>(valOf(o, 1, 1)));
    c.SetUseOrientation(static_cast<uint8_t>(valOf(o, 2, 1)));
    // Two options fold into one value: 0 unless option 3 is '1', and then option 4 picks 1 for '1'
    // and 2 for anything else.
    c.UseStackRestrictions(OptionAt(o, 3) != '1' ? 0 : OptionAt(o, 4) == '1' ? 1 : 2);
    c.BuildWalls(OptionAt(o, 5) == '3' ? 1 : 0);
    // The digit is inverted here: '0' switches on building all loads, the same reading nqCONTWIZ0
    // gives to this option.
    c.BuildAllLoads(OptionAt(o, 6) == '0' ? 1 : 0);
    c.LoadingPriority(static_cast<uint8_t>(valOf(o, 7, 1)));
    c.InternalOverhang(valOf(o, 8, 2));
    c.StartingHeight(valOf(o, 10, 2));
    c.CenterLoad(0);

    const AxleRecord& a = r.axles;
    c.SetAxlePreWgt(1, a.single(50));
    c.SetAxlePreWgt(2, a.single(54));
    c.SetAxlePos(1, a.single(2));
    c.SetAxlePos(2, a.single(6));
}

// Product i counts from 1, and both products and rules must already hold at least i rows, because
// neither index is checked here.
void sendProduct(ICLoader& c, const LoadRecords& r, int32_t i)
{
    const ProductRecord& p = r.products[static_cast<std::size_t>(i - 1)];
    c.SetTypeName(i, platform::text::cp1252ToUtf16(p.text(ProductRecord::kName, 12)));
    c.SetBoxDim(i, p.single(ProductRecord::kMetric), p.single(ProductRecord::kMetric + 4),
                p.single(ProductRecord::kMetric + 8));
    c.SetBoxWeight(i, p.single(ProductRecord::kMetric + 12));
    const std::string code = p.styleCode();
    c.SetLatype(i,
                loadrecords::TrimBlanks(code).empty() ? 0 : static_cast<int32_t>(loadrecords::Val(code.substr(0, 3))));
    c.SetLarule(i, r.rules[static_cast<std::size_t>(i - 1)].integer(0));
    // The order of this list is part of the interface: index + 1 is the number SetLagr receives,
    // so kOrientCode goes out as 1 and kStackRestriction as 5.
    const std::size_t lagr[] = {ProductRecord::kOrientCode, ProductRecord::kControlFace, ProductRecord::kPriorityCode,
                                ProductRecord::kSequence, ProductRecord::kStackRestriction};
    for (int32_t k = 0; k < 5; ++k)
        c.SetLagr(k + 1, i, p.integer(lagr[k]));
    c.SetQty(i, p.integer(ProductRecord::kQuantity));
}

template <class Getter>
double ask(Getter getter)
{
    // Starting at 0 gives a defined result even when a getter leaves its output unwritten.
    double value = 0;
    getter(&value);
    return value;
}

void readVehicle(ICLoader& c, LoadRecords& r, int32_t j)
{
    const double axle1 = ask([&](double* v) { c.GetAxleWgt(j, 1, 0, v); });
    const double axle2 = ask([&](double* v) { c.GetAxleWgt(j, 2, 0, v); });
    // Each axle weight is stored twice, in kilograms and 17 singles later in pounds; 1000 kg
    // becomes 2204.6.
    r.axles.setSingle(axleSingle(8), static_cast<float>(axle1));
    r.axles.setSingle(axleSingle(25), static_cast<float>(axle1 * kPoundsPerKilogram));
    r.axles.setSingle(axleSingle(9), static_cast<float>(axle2));
    r.axles.setSingle(axleSingle(26), static_cast<float>(axle2 * kPoundsPerKilogram));

    int32_t n = 0;
    c.GetNumLoadedBoxes(j, &n);
    LoadSummary& s = r.summary;
    s.setInteger(LoadSummary::kItemCount, static_cast<int16_t>(std::clamp<int32_t>(n, 0, 32767)));
    s.setSingle(42, static_cast<float>(ask([&](double* v) { c.GetLoadEfficiency(j, v); })));
    const double extent[3] = {ask([&](double* v) { c.GetProductLength(j, v); }),
                              ask([&](double* v) { c.GetProductWidth(j, v); }),
                              ask([&](double* v) { c.GetProductHeight(j, v); })};
    const double weight = ask([&](double* v) { c.GetLoadWeight(j, v); });
    s.setSingle(84, static_cast<float>(weight));
    s.setSingle(112, static_cast<float>(weight * kPoundsPerKilogram));
    // The summary holds a metric block from byte 72 and an imperial one from byte 100, each with
    // three extents, the weight and three centre of gravity values. For a = 1 the extent goes to
    // 76 and 104 and the centre of gravity to 92 and 120.
    for (int32_t a = 0; a < 3; ++a) {
        const double cg = ask([&](double* v) { c.GetCG(j, a + 1, 0, v); });
        const auto at = static_cast<std::size_t>(4 * a);
        s.setSingle(72 + at, static_cast<float>(extent[a]));
        s.setSingle(100 + at, static_cast<float>(extent[a] * kInchesPerMillimetre));
        s.setSingle(88 + at, static_cast<float>(cg));
        s.setSingle(116 + at, static_cast<float>(cg * kInchesPerMillimetre));
    }
    if (n <= 0)
        return;
    // The same cap as for the stored item count, so the lists and the count agree and every k fits
    // an Int16.
    n = std::min<int32_t>(n, 32767);
    r.placed.resize(static_cast<std::size_t>(n));
    r.sequenced.resize(static_cast<std::size_t>(n));
    for (int32_t k = 1; k <= n; ++k) {
        PlacedItemRecord& item = r.sequenced[static_cast<std::size_t>(k - 1)];
        int32_t type = 0, orientation = 0, sequence = 0, stop = 0;
        c.GetBoxType(j, k, &type);
        c.GetBoxOrientation(j, k, &orientation);
        c.GetBoxSeq(j, k, &sequence);
        c.GetBoxStop(j, k, &stop);
        item.setInteger(0, static_cast<int16_t>(k));
        item.setInteger(PlacedItem::kProduct, static_cast<int16_t>(type));
        item.setInteger(PlacedItem::kGroup, static_cast<int16_t>(k));
        item.setInteger(PlacedItem::kOrientation, static_cast<int16_t>(orientation));
        item.setLong(PlacedItem::kX,
                     static_cast<int32_t>(loadrecords::RoundHalfEven(ask([&](double* v) { c.GetBoxX(j, k, v); }))));
        item.setLong(PlacedItem::kY,
                     static_cast<int32_t>(loadrecords::RoundHalfEven(ask([&](double* v) { c.GetBoxY(j, k, v); }))));
        item.setLong(PlacedItem::kZ,
                     static_cast<int32_t>(loadrecords::RoundHalfEven(ask([&](double* v) { c.GetBoxZ(j, k, v); }))));
        item.setInteger(PlacedItemRecord::kSequence, static_cast<int16_t>(sequence));
        item.setInteger(PlacedItemRecord::kStop, static_cast<int16_t>(stop));
    }
}

// The component's message catalogue is data of the installation, kept beside
// its site (the program folder); its log is the user's, in the private
// temporary folder, never in the installation.
void tellComponentItsFiles()
{
    // The ".." is resolved on the text alone, without looking at the disk: a site of /opt/app/bin
    // gives /opt/app/data/ErrMes.dat. TempFolder is joined without a separator and so has to end
    // in one.
    const std::filesystem::path site = common::appFolder();
    loadcalc::SetFiles(common::pathTable().TempFolder + "lpm.log",
                       (site / ".." / "data" / "ErrMes.dat").lexically_normal().string());
}

} // namespace

// The path works both ways: the file it names on entry is deleted, and on return it names the last
// file written or the one that failed. If no vehicle is loaded it keeps its old value. A missing
// component or a failed write is reported in run.failure.
LoadingRun RunLoadingComponent(std::string& path)
{
    LoadingRun run;
    tellComponentItsFiles();
    std::unique_ptr<ICLoader> component = platform::component::createAs<ICLoader>(loadcalc::CLSID_CLoader);
    if (!component) {
        run.failure = "the loading component is not installed";
        return run;
    }
    // Done after the component check, so a missing component leaves the earlier result file in
    // place.
    std::remove(path.c_str());
    LoadRecords& r = loadrecords::loadRecords();
    const int32_t n = std::clamp<int32_t>(r.input.productCount(), 0, 200);
    // The vectors grow when needed but never shrink here, so rows beyond n survive while
    // sendProduct can index up to n.
    r.products.resize(std::max<std::size_t>(r.products.size(), static_cast<std::size_t>(n)));
    r.rules.resize(std::max<std::size_t>(r.rules.size(), static_cast<std::size_t>(n)));

    component->SetPdnuma(n);
    sendVehicleAndOptions(*component, r);
    for (int32_t i = 1; i <= n; ++i)
        sendProduct(*component, r, i);
    if (programModeFlags().DebugScript)
        common::DebugCalculation();
    component->Process();

    int32_t vehicles = 0;
    component->GetNumLoadedTrailers(&vehicles);
    run.vehicles = static_cast<int16_t>(std::clamp<int32_t>(vehicles, 0, 32767));
    common::viewerSettings().VehicleCount = run.vehicles;
    loadcalc::BSTR error;
    component->GetError(&error);
    // An error text from the component does not end the run; it is kept apart from run.failure and
    // the loaded vehicles are still written.
    run.componentError = platform::text::utf16ToCp1252(error);

    for (int32_t j = 1; j <= run.vehicles; ++j) {
        readVehicle(*component, r, j);
        path = common::pathTable().TempFolder + "CargoVan.C" + loadrecords::FormatNumber(j, "000");
        r.summary.setInteger(66, 1);
        r.input.setInteger(loadrecords::InputDataRecord::kLengthScale, 10);
        // The first failed write stops the loop. Files of earlier vehicles stay on disk, and
        // run.vehicles still holds the full count.
        if (!WriteResultFile(path, &run.failure)) {
            run.failedFile = path;
            return run;
        }
    }
    return run;
}

// Writes the shared records as a result file. For the edit wizard the items are taken from placed,
// so sequenced is rebuilt from it first; in other modes sequenced is written as it stands.
bool WriteResultFile(const std::string& path, std::string* error)
{
    LoadRecords& r = loadrecords::loadRecords();
    if (programModeFlags().WizardType == EditTruckWizard) {
        const std::size_t m = static_cast<std::size_t>(std::max<int16_t>(r.summary.itemCount(), 0));
        r.placed.resize(std::max(r.placed.size(), m));
        // Every row is blanked before copying: with 5 placed rows and an item count of 3, the
        // first 3 are copied and the last 2 stay at their defaults.
        r.sequenced.assign(r.placed.size(), PlacedItemRecord{});
        for (std::size_t k = 0; k < m; ++k)
            CopyItemToItemRecord(r.placed[k], r.sequenced[k]);
    }
    return loadrecords::WriteRecordFileAt(path, r, loadrecords::kResultFileWrite, error);
}

bool WriteWizardInputFile(const std::string& path, std::string* error)
{
    return loadrecords::WriteRecordFileAt(path, loadrecords::loadRecords(),
                                          {loadrecords::ProductRows::Standard, loadrecords::ItemRows::Plain, false},
                                          error);
}

// Relies on both record types sharing one layout over the first PlacedItem::kSize bytes; whatever
// the longer record holds after them is dropped.
void CopyItemRecordToItem(const PlacedItemRecord& record, PlacedItem& item)
{
    std::copy_n(record.bytes().begin(), PlacedItem::kSize, item.bytes().begin());
}

// Bytes of the record past PlacedItem::kSize keep their former values, so a caller wanting them
// blank must pass a fresh record, as WriteResultFile does.
void CopyItemToItemRecord(const PlacedItem& item, PlacedItemRecord& record)
{
    std::copy_n(item.bytes().begin(), PlacedItem::kSize, record.bytes().begin());
}

} // namespace calc
