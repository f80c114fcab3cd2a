/*
 * Moves vehicle data between the form's boxes and vehicle records, and checks it on the way.
 * Form_Fields fills the boxes and loads m_records, CheckVehicleFields names the first bad box,
 * Form_Values writes the accepted boxes over m_records, and WriteVehicleFormFile stamps and saves
 * the result, so the calls belong in that order. A record keeps its measures twice, metric at
 * value k and English at k + 20, and the program's unit setting picks the set that is read and
 * shown.
 */
#include "calc/vehicleform.h"

#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"

#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/units.h>
#include <loadrecords/numbers.h>
#include <loadrecords/recordfile.h>
#include <platform/ini.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace calc {
namespace {

using B = VehicleBox;
using loadrecords::VehicleRecord;

// Each numeric box's vehicle value and whether it is a weight.
struct BoxValue {
    VehicleBox box;
    int value;
    bool weight;
};
// Value numbers are those of the metric set. The numbers missing here, 4 to 8, 13 and 16, have no
// box and are filled by Form_Values.
constexpr BoxValue kBoxValues[] = {
    {B::InsideLength, 0, false},  {B::InsideWidth, 1, false},   {B::InsideHeight, 2, false},
    {B::MaxLength, 14, false},    {B::MaxWidth, 15, false},     {B::MaxHeight, 9, false},
    {B::Thickness1, 17, false},   {B::Thickness2, 18, false},   {B::Thickness3, 19, false},
    {B::EmptyWeight, 3, true},    {B::GrossWeight, 10, true},   {B::CylinderWidth, 11, false},
    {B::CylinderHeight, 12, false},
};

bool english()
{
    return common::pathTable().Units == 1;
}

// Value k in the entered set and its twin converted into the other.
void setBoth(VehicleRecord& v, int k, double value, bool weight)
{
    const bool e = english();
    const double other = common::InOtherUnits(value, weight, e);
    // With English entry, value 3 goes to 23 as typed and to 3 converted; with metric entry it
    // goes to 3 as typed and to 23 converted.
    v.setValue((e ? 20 : 0) + k, static_cast<float>(value));
    v.setValue((e ? 0 : 20) + k, static_cast<float>(other));
}

struct RecordLimit {
    VehicleBox box;
    const char* what;
    bool weight;
};
// The order decides which problem CheckVehicleRecord reports when a record has several.
constexpr RecordLimit kRecordLimits[] = {
    {B::InsideLength, "inside length", false}, {B::InsideWidth, "inside width", false},
    {B::InsideHeight, "inside height", false}, {B::MaxLength, "maximum load length", false},
    {B::MaxWidth, "maximum load width", false}, {B::MaxHeight, "maximum load height", false},
    {B::EmptyWeight, "empty weight", true},    {B::GrossWeight, "gross weight", true},
};
constexpr double kLongestVehicleMm = 1'000'000, kHeaviestVehicleKg = 1'000'000;

std::string numberText(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

} // namespace

// Returns text for the first problem found in a stored record, or nullopt when there is none.
// Unlike CheckVehicleFields, it accepts a weight of 0.
std::optional<std::string> CheckVehicleRecord(const VehicleRecord& vehicle)
{
    const bool e = english();
    VehicleFormValues v;
    for (const BoxValue& b : kBoxValues)
        v[b.box] = vehicle.value((e ? 20 : 0) + b.value);
    for (const RecordLimit& limit : kRecordLimits) {
        const double value = v[limit.box];
        // The limits are metric, so an English value is converted before it is compared: 50000 in
        // becomes 1270000 mm, which is too long.
        const double metric = e ? common::InOtherUnits(value, limit.weight, true) : value;
        const double highest = limit.weight ? kHeaviestVehicleKg : kLongestVehicleMm;
        // isfinite turns away NaN and infinity. A length must be above 0, while a weight may be
        // exactly 0.
        const bool sound = std::isfinite(value) && (limit.weight ? metric >= 0 : metric > 0) && metric <= highest;
        if (sound)
            continue;
        // The limit is shown in the units in use and rounded down, so the text doesn't promise
        // more than is accepted: 1000000 mm is about 39370.08 in and reads as 39370.
        const double shownLimit = e ? common::InOtherUnits(highest, limit.weight, false) : highest;
        const char* unit = limit.weight ? (e ? " lb" : " kg") : (e ? " in" : " mm");
        return std::string("its ") + limit.what + " is " + numberText(value) + unit + "; expected a number " +
            (limit.weight ? "from 0" : "above 0") + " to " + numberText(std::floor(shownLimit)) + unit;
    }
    if (v[B::MaxLength] > v[B::InsideLength])
        return common::GetPhrase(3496);
    if (v[B::MaxWidth] > v[B::InsideWidth])
        return common::GetPhrase(3497);
    return std::nullopt;
}

// Mode 2 starts from the current vehicle. Any other mode returns default boxes and only takes the
// template into m_records.
VehicleFormValues VehicleFormModel::Form_Fields()
{
    VehicleFormValues values;
    if (m_mode == 2) {
        const auto& current = loadrecords::loadRecords().vehicle;
        // The record pads the text with blanks; typed after them, a word would be cut.
        values.description = loadrecords::TrimBlanks(current.text(VehicleRecord::kDescription, 25));
        // The vehicle's file goes into m_records so that whatever Form_Values doesn't set is
        // written back unchanged on saving. The boxes come from the loaded record instead, so they
        // are filled even when the file isn't found.
        if (const auto path = FindVehicleFile(loadrecords::TrimBlanks(currentFileNames().VehicleFile)))
            loadrecords::ReadRecordFileAt(*path, m_records, loadrecords::kVehicleFileRead);
        const int set = english() ? 20 : 0;
        for (const BoxValue& b : kBoxValues)
            values[b.box] = current.value(set + b.value);
        return values;
    }
    loadrecords::ReadRecordFileAt(VehicleTemplatePath(), m_records, loadrecords::kVehicleFileRead);
    return values;
}

std::optional<VehicleCheckFailure> VehicleFormModel::CheckVehicleFields(const VehicleFormValues& v)
{
    if (v.description.empty())
        return VehicleCheckFailure{3489, B::Description};
    // The record holds floats, so a number beyond their range, such as 1e39, is refused before
    // setBoth narrows it. The negated <= also catches NaN, which the checks below would let past.
    for (int i = static_cast<int>(B::InsideLength); i < kVehicleBoxCount; ++i)
        if (!(std::abs(v.number[static_cast<std::size_t>(i)]) <= std::numeric_limits<float>::max()))
            return VehicleCheckFailure{kOverflowFailure, static_cast<B>(i)};
    for (B box : {B::InsideLength, B::InsideWidth, B::InsideHeight})
        if (v[box] <= 0)
            return VehicleCheckFailure{3491, box};
    for (B box : {B::MaxLength, B::MaxWidth, B::MaxHeight})
        if (v[box] <= 0)
            return VehicleCheckFailure{3492, box};
    if (v[B::CylinderWidth] <= 0)
        return VehicleCheckFailure{3493, B::CylinderWidth};
    if (v[B::CylinderHeight] <= 0)
        return VehicleCheckFailure{3494, B::CylinderHeight};
    if (v[B::EmptyWeight] <= 0)
        return VehicleCheckFailure{3495, B::EmptyWeight};
    if (v[B::GrossWeight] <= 0)
        return VehicleCheckFailure{3495, B::GrossWeight};
    // Comparisons: the first box above (or below) the second fails.
    struct Order {
        B larger, smaller;
        int phrase;
        B focus;
    };
    // Equal values pass. The box to focus isn't always the larger one: an empty weight of 9000
    // against a gross weight of 8000 gives phrase 3498 at GrossWeight.
    static constexpr Order kOrders[] = {
        {B::MaxLength, B::InsideLength, 3496, B::MaxLength},
        {B::MaxWidth, B::InsideWidth, 3497, B::MaxWidth},
        {B::EmptyWeight, B::GrossWeight, 3498, B::GrossWeight},
        {B::InsideWidth, B::InsideLength, 3499, B::InsideWidth},
        {B::CylinderHeight, B::MaxHeight, 3500, B::CylinderHeight},
        {B::CylinderWidth, B::MaxWidth, 3501, B::CylinderWidth},
    };
    for (const Order& o : kOrders)
        if (v[o.larger] > v[o.smaller])
            return VehicleCheckFailure{o.phrase, o.focus};
    return std::nullopt;
}

void VehicleFormModel::Form_Values(VehicleFormValues& v)
{
    // Caps one box at another and changes v itself, so the caller sees the capped numbers too.
    // This comes first because the stored and derived values below use the result.
    const auto within = [&v](B box, B limit) { v[box] = std::min(v[box], v[limit]); };
    within(B::MaxLength, B::InsideLength);
    within(B::MaxWidth, B::InsideWidth);
    within(B::CylinderHeight, B::InsideHeight);
    within(B::CylinderWidth, B::InsideWidth);
    auto& record = m_records.vehicle;
    record.setText(VehicleRecord::kDescription, 25, v.description.substr(0, std::min<std::size_t>(25, v.description.size())));
    for (const BoxValue& b : kBoxValues)
        setBoth(record, b.value, v[b.box], b.weight);
    setBoth(record, 16, v[B::InsideHeight], false);
    // After the capping this is zero or negative: a maximum length of 13000 in a 13600 vehicle
    // gives -300.
    setBoth(record, 4, (v[B::MaxLength] - v[B::InsideLength]) / 2, false);
    setBoth(record, 5, (v[B::MaxWidth] - v[B::InsideWidth]) / 2, false);
    // What is left for the load: 40000 gross less 14000 empty gives 26000.
    setBoth(record, 13, v[B::GrossWeight] - v[B::EmptyWeight], true);
    // Cleared in both sets, so that numbers from the template or the earlier file don't linger.
    for (int k : {6, 7, 8, 26, 27, 28})
        record.setValue(k, 0);
    // With bAxelInfo set, the axles and sections already in m_records are kept.
    if (!bAxelInfo) {
        SetDefaultAxles(m_records, 14);
        SetDefaultSections(m_records, 14);
    }
}

bool VehicleFormModel::WriteVehicleFormFile(const std::string& path, const std::string& title, std::string* error)
{
    // Stamping has to come before the write, or the file would go out without its new title.
    StampVehicleFile(m_records, loadrecords::TrimBlanks(title));
    return loadrecords::WriteRecordFileAt(path, m_records, loadrecords::kVehicleFileWrite, error);
}

NewVehicleName NewVehicleFileName(const std::string& title)
{
    // Up to 12 characters are kept as typed. A longer title is cut to 8 plus the ending, and the
    // flag tells the caller so: LongTrailer53ft becomes LongTrai.LSC.
    if (title.size() < 13)
        return {title, false};
    return {title.substr(0, 8) + ".LSC", true};
}

void AppendToTruckList(const std::string& name)
{
    if (!UseTruckListActive())
        return;
    const std::string& settings = common::pathTable().UserSettingsPath;
    // Entries are keyed by number from 1, and the count is also the last key. With 2 trucks
    // listed, this writes ActiveTrucks=3 and then 3=name; a missing count is taken as 0.
    const long n = platform::ini::getInt(settings, "TrucksUsed", "ActiveTrucks", 0) + 1;
    platform::ini::writeString(settings, "TrucksUsed", "ActiveTrucks", std::to_string(n));
    platform::ini::writeString(settings, "TrucksUsed", std::to_string(n),
                               loadrecords::TrimBlanks(name.substr(0, std::min<std::size_t>(13, name.size()))));
}

} // namespace calc
