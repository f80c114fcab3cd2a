/*
 * Holds the working copy of the load records on which a vehicle's axles and floor sections are
 * edited, and moves values between it, the form's fields, the drawing and the vehicle file.
 * SetAxleInfo fills the copy, AxleFieldsFromRecords reads it, AxleValuesToRecords writes the
 * fields back in both unit systems, and GetAxleInfo hands the result to the caller's records. The
 * unit system of the fields comes from the live analysis records, not from the working copy.
 * CheckAxleFields does not run by itself when values are stored, so the caller has to ask for it.
 */
#include "calc/axleform.h"

#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/units.h>
#include <loadrecords/numbers.h>
#include <loadrecords/recordfile.h>
#include <results/viewerstate.h>
#include <statics/loadview.h>

#include <cmath>
#include <ctime>

namespace calc {
namespace {

using loadrecords::AxleRecord;
using loadrecords::LoadRecords;
using loadrecords::SectionRecord;

using common::kMmPerInch;
// These are distances from a metric single to its twin: axle single 13 has its English value at
// 30, and section single 1 has its own at 6.
constexpr int kEnglishAxle = 17; // an axle single's inch or pound twin
constexpr int kEnglishSection = 5;

// Each field's axle or section single in the metric set, and whether a weight.
struct FieldSlot {
    bool section;
    int n;
    bool weight;
};
// The order is that of AxleFields::value and of kNames in CheckStoredAxles, so the three must
// change together. The third entry, for example, is the front axle weight: axle single 13, or 30
// in English units.
constexpr FieldSlot kSlots[kAxleFieldCount] = {
    {false, 1, false}, {false, 2, false}, {false, 13, true}, {false, 14, true},
    {false, 9, true},  {false, 10, true}, {true, 1, false},  {true, 2, false},
};

double unitFactor()
{
    // Inch readings are scaled by 25.4 only while the path table's Units is 1; otherwise they pass
    // unchanged.
    return common::pathTable().Units == 1 ? kMmPerInch : 1.0;
}

bool dialogMetricLetter()
{
    // This asks the working copy, whereas AxleEntryEnglish asks the live records; the two agree
    // once SetAxleInfo has copied the input record.
    return axleDialogRecords().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "M";
}

double get(const LoadRecords& r, const FieldSlot& s, bool english)
{
    return s.section ? r.sections.value(s.n + (english ? kEnglishSection : 0))
                     : r.axles.value(s.n + (english ? kEnglishAxle : 0));
}

void put(const FieldSlot& s, bool english, double v)
{
    auto& r = axleDialogRecords();
    // The records store floats, so a value read back may differ from the entered double in its
    // last digits.
    if (s.section)
        r.sections.setValue(s.n + (english ? kEnglishSection : 0), static_cast<float>(v));
    else
        r.axles.setValue(s.n + (english ? kEnglishAxle : 0), static_cast<float>(v));
}

std::string phrase(int n)
{
    return common::GetPhrase(n);
}

} // namespace

LoadRecords& axleDialogRecords()
{
    // The one copy is built on the first call and keeps its contents between uses of the form, so
    // call SetAxleInfo before relying on what it holds.
    static LoadRecords records;
    return records;
}

void SetAxleInfo(const LoadRecords& from)
{
    // Only these records are taken over. The lists of products, shapes and placed items are not,
    // so the working copy must not be used as a whole load.
    auto& to = axleDialogRecords();
    to.header = from.header;
    to.summary = from.summary;
    to.input = from.input;
    to.vehicle = from.vehicle;
    to.editorState = from.editorState;
    to.axles = from.axles;
    to.sections = from.sections;
    to.spare = from.spare;
}

void GetAxleInfo(LoadRecords& to)
{
    // Other changes made to the working copy, such as the counts zeroed by WriteAxleVehicleFile,
    // do not travel back.
    to.axles = axleDialogRecords().axles;
    to.sections = axleDialogRecords().sections;
}

bool AxleEntryEnglish()
{
    return loadrecords::loadRecords().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "E";
}

AxleFields AxleFieldsFromRecords()
{
    return AxleFieldsOf(axleDialogRecords(), AxleEntryEnglish());
}

AxleFields AxleFieldsOf(const LoadRecords& r, bool english)
{
    AxleFields f;
    for (int i = 0; i < kAxleFieldCount; ++i)
        f.value[i] = get(r, kSlots[i], english);
    // The vehicle record keeps its English length 20 places after the metric one, not 17 as the
    // axle singles do.
    f.length = r.vehicle.value(english ? 20 : 0);
    const int shift = english ? kEnglishAxle : 0;
    // A stored total of zero counts as not yet weighed, and the axle's own weight stands in for
    // it. In English units the totals come from singles 22 and 23.
    f.totalFront = r.axles.value(5 + shift) != 0 ? r.axles.value(5 + shift) : f[AxleField::WeightFront];
    f.totalRear = r.axles.value(6 + shift) != 0 ? r.axles.value(6 + shift) : f[AxleField::WeightRear];
    return f;
}

void AxleValuesToRecords(const AxleFields& f)
{
    const bool english = AxleEntryEnglish();
    // Both unit sets are written each time, so a later reader gets matching values whichever it
    // picks. The length and the two totals are not written back.
    for (int i = 0; i < kAxleFieldCount; ++i) {
        const FieldSlot& s = kSlots[i];
        const double v = f.value[i];
        const double other = common::InOtherUnits(v, s.weight, english);
        put(s, english, v);
        put(s, !english, other);
    }
}

// The tests run in order and the first failure is returned with the field it belongs to.
// Comparisons are strict: an axle exactly at the vehicle's length passes, as do two axles at the
// same place. A NaN compares false and would pass too, which is why CheckStoredAxles tests for
// finite values beforehand.
std::optional<AxleCheckFailure> CheckAxleFields(const AxleFields& f)
{
    using F = AxleField;
    const double length = f.length;
    if (f[F::DistFront] > length)
        return AxleCheckFailure{F::DistFront, phrase(4802) + " 1 " + phrase(4801)};
    if (f[F::DistRear] > length)
        return AxleCheckFailure{F::DistRear, phrase(4802) + " 2 " + phrase(4801)};
    if (f[F::MaxFront] < f[F::WeightFront])
        return AxleCheckFailure{F::MaxFront, phrase(4803)};
    if (f[F::MaxRear] < f[F::WeightRear])
        return AxleCheckFailure{F::MaxRear, phrase(4803)};
    if (f[F::DistFront] > f[F::DistRear])
        return AxleCheckFailure{F::DistFront, phrase(4804)};
    if (f[F::Bound12] > length)
        return AxleCheckFailure{F::Bound12, phrase(4805) + " 1 \r" + phrase(4801)};
    if (f[F::Bound23] > length)
        return AxleCheckFailure{F::Bound23, phrase(4805) + " 2 \r" + phrase(4801)};
    if (f[F::Bound12] > f[F::Bound23])
        return AxleCheckFailure{F::Bound12, phrase(1512)};
    return std::nullopt;
}

std::optional<std::string> CheckStoredAxles(const LoadRecords& records, bool english)
{
    const AxleFields f = AxleFieldsOf(records, english);
    static const char* const kNames[kAxleFieldCount] = {
        "front axle position", "rear axle position", "front axle weight", "rear axle weight",
        "front axle maximum", "rear axle maximum", "first section boundary", "second section boundary"};
    for (int i = 0; i < kAxleFieldCount; ++i)
        if (!std::isfinite(f.value[i]))
            return std::string("its ") + kNames[i] + " is not a finite number";
    const auto failure = CheckAxleFields(f);
    if (!failure)
        return std::nullopt;
    // The form's messages may hold carriage returns; here the text becomes part of a single-line
    // sentence, so they turn into blanks.
    std::string message = failure->message;
    for (char& c : message)
        if (c == '\r' || c == '\n')
            c = ' ';
    return "its axles: " + message;
}

GkHandle AxleFormOuter(int mode)
{
    // Mode 3 means the loaded vehicle now shown in the viewer; any other mode means the space
    // being defined.
    if (mode == 3)
        return common::FindOuterByKey("nqCargoVane" + std::to_string(results::viewerState().CurrentContainer));
    return common::FindOuterByKey(kSpaceKey);
}

void SetAxleDrawingProps(GkHandle outer, int mode)
{
    // A loaded vehicle keeps the floor marks its builder drew from its result
    // file's frame; the vehicle being defined is drawn from the working copy.
    if (mode != 3) {
        const auto& r = axleDialogRecords();
        const bool metric = loadrecords::loadRecords().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "M";
        // In English units the position comes from the inch twin, so that the entered value is
        // what gets drawn.
        const auto position = [&r, metric](int n) {
            return metric ? r.axles.value(n) : r.axles.value(n + kEnglishAxle) * unitFactor();
        };
        const statics::PictureFloorMarks marks = statics::pictureFloorMarks(
            statics::LoadView::frameOf(r), position(1), position(2), r.sections.value(1), r.sections.value(2));
        // The marks fill two and three consecutive property ids, front to rear.
        for (uint16_t k = 0; k < 2; ++k)
            common::SetDoubleProp(outer, static_cast<uint16_t>(common::PropAxleMarks + k), marks.axles[k]);
        for (uint16_t k = 0; k < 3; ++k)
            common::SetDoubleProp(outer, static_cast<uint16_t>(common::PropSectionMarks + k), marks.sectionLengths[k]);
    }
    // Set in mode 3 as well, where the marks themselves are left alone.
    common::SetWordProp(outer, common::PropFloorMarkScale, dialogMetricLetter() ? 1000 : 914);
    common::SetWordProp(outer, common::PropShowAxles, 1);
}

std::optional<StoredAxleInfo> ReadStoredAxleInfo()
{
    const GkHandle outer = AxleFormOuter(3);
    // A handle of zero or less means no such container was found, and the caller gets no value
    // instead of a set of zeros.
    if (outer <= 0)
        return std::nullopt;
    const auto p = [outer](uint16_t id) { return common::GetDoubleProp(outer, id); };
    StoredAxleInfo s;
    s.length = p(common::PropNominalLength);
    s.centreOfGravity = p(common::PropVehicleCentreOfGravity);
    for (uint16_t i = 0; i < 2; ++i) {
        s.distance[i] = p(common::PropVehicleAxlePositions + i);
        s.bounds[i] = p(common::PropVehicleAxleBounds + i);
        s.preWeight[i] = p(common::PropVehicleAxlePreWeights + i);
        s.resulting[i] = p(common::PropVehicleAxleWeights + i);
        s.supports[i] = p(common::PropVehicleAxleSupports + i);
    }
    for (uint16_t i = 0; i < 3; ++i)
        s.sectionWeights[i] = p(common::PropVehicleSectionWeights + i);
    return s;
}

bool VehicleHasNoFile(const std::string& name)
{
    const std::string n = loadrecords::TrimBlanks(name);
    return n.empty() || n == kNoFileVehicle;
}

bool WriteAxleVehicleFile(const std::string& title, const std::string& name, std::string* error)
{
    const std::string file = loadrecords::TrimBlanks(name);
    // The name is joined to a folder below, so it is checked before the working copy is changed or
    // a file is touched.
    if (!IsPlainVehicleName(file)) {
        if (error)
            *error = "not a plain vehicle file name: " + file;
        return false;
    }
    auto& r = axleDialogRecords();
    StampVehicleFile(r, loadrecords::TrimBlanks(title));
    // A vehicle file carries no load, so both counts go to zero. They stay zero in the working
    // copy after the write.
    r.summary.setInteger(loadrecords::LoadSummary::kItemCount, 0);
    r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 0);
    // A vehicle file that is already found is overwritten where it lies; a new name goes into
    // RavoZererFolder.
    const std::string path = FindVehicleFile(file).value_or(common::pathTable().RavoZererFolder + file);
    return loadrecords::WriteRecordFileAt(path, r, loadrecords::kVehicleFileWrite, error);
}

} // namespace calc
