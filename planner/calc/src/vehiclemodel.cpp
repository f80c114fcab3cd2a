/*
 * Carries the vehicle between the program's records and two keyed outers in the current load: the
 * space outer for size and empty weight, and the restrictions outer for load limits and axles. The
 * writers copy the record set of the units in use, and the properties don't say which units they
 * hold. A reader must therefore run under the same unit setting as the writer before it; it fills
 * the record's other set by conversion.
 */
#include "calc/vehiclemodel.h"

#include <common/colours.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <common/units.h>
#include <loadrecords/records.h>

#include <scenecore/gk.h>

namespace calc {
namespace {

using common::GetDoubleProp;
using common::SetDoubleProp;

using common::kMmPerInch;
using common::kPoundsPerKg;
constexpr uint16_t kEmptyWeight = common::PropEmptyWeight;
constexpr uint16_t kMaxLoadWeight = common::PropMaxLoadWeight;
constexpr uint16_t kMaxLoadHeight = common::PropMaxLoadHeight;
constexpr int16_t kSpaceLevel = 500;

bool english()
{
    return common::pathTable().Units == 1;
}
loadrecords::VehicleRecord& vehicle()
{
    return loadrecords::loadRecords().vehicle;
}

void setValue(int k, double v)
{
    vehicle().setValue(k, static_cast<float>(v));
}

// The outer with the key, made by make when the load has none.
template <class Make>
GkHandle findOrMake(const char* key, Make make)
{
    GkHandle outer = common::FindOuterByKey(key);
    if (outer == 0) {
        outer = make(common::currentLoad());
        // Set here for every maker, so that the next search finds this outer and no second one is
        // made.
        common::SetStringProp(outer, common::PropKey, key);
    }
    return outer;
}

GkHandle makeSpace(GkHandle load)
{
    const GkHandle outer = GkLoadNewTruckOuter(load);
    common::SetStringProp(outer, common::PropKey, kSpaceKey);
    common::SetWordProp(outer, common::PropFlag3238, 1);
    common::SetWordProp(outer, common::PropFlag3240, 1);
    common::SetWordProp(outer, common::PropLevel, kSpaceLevel);
    common::SetYellowFaces(outer);
    return outer;
}

} // namespace

// One instance for the whole program. The vehicle file name kept here is the one Form_Fields looks
// up.
CurrentFileNames& currentFileNames()
{
    static CurrentFileNames names;
    return names;
}

void WriteVehicleOuter()
{
    const GkHandle space = findOrMake(kSpaceKey, makeSpace);
    // Added to each value number below, so the inside length is read from 0 in metric and from 20
    // in English.
    const int set = english() ? 20 : 0;
    const auto& v = vehicle();
    common::SetStringProp(space, common::PropName, currentFileNames().VehicleFile);
    SetDoubleProp(space, common::PropNominalLength, v.value(set + 0));
    SetDoubleProp(space, common::PropNominalWidth, v.value(set + 1));
    SetDoubleProp(space, common::PropNominalHeight, v.value(set + 2));
    SetDoubleProp(space, kEmptyWeight, v.value(set + 3));
    // The empty weight is stored twice, once under its own property and once as the outer's
    // weight.
    SetDoubleProp(space, common::PropWeight, v.value(set + 3));
    SetDoubleProp(space, kMaxLoadWeight, v.value(set + 13));
}

void ReadVehicleOuter()
{
    // Only looked up and not made, so the space outer should be in the load before this is called.
    const GkHandle space = common::FindOuterByKey(kSpaceKey);
    currentFileNames().VehicleFile = common::GetStringProp(space, common::PropName);
    const double length = GetDoubleProp(space, common::PropNominalLength);
    const double width = GetDoubleProp(space, common::PropNominalWidth);
    const double height = GetDoubleProp(space, common::PropNominalHeight);
    const double empty = GetDoubleProp(space, kEmptyWeight);
    if (english()) {
        setValue(20, length);
        setValue(21, width);
        setValue(22, height);
        setValue(23, empty);
        setValue(14, length * kMmPerInch);
        setValue(15, width * kMmPerInch);
        setValue(2, height * kMmPerInch);
        // Pounds are divided to give kilograms, so 2204.6 lb becomes about 1000 kg; the metric
        // branch multiplies instead.
        setValue(3, empty / kPoundsPerKg);
        return;
    }
    setValue(0, length);
    setValue(1, width);
    setValue(2, height);
    setValue(3, empty);
    setValue(34, length / kMmPerInch);
    setValue(35, width / kMmPerInch);
    setValue(22, height / kMmPerInch);
    setValue(23, empty * kPoundsPerKg);
}

void WriteRestrictionsOuter()
{
    const GkHandle outer = findOrMake(kRestrictionsKey, GkLoadNewBoxOuter);
    const auto& axles = loadrecords::loadRecords().axles;
    const int set = english() ? 20 : 0;
    // The axle record's English singles stand 17 after their metric twins.
    const int axleSet = english() ? 17 : 0;
    SetDoubleProp(outer, kMaxLoadWeight, vehicle().value(set + 13));
    SetDoubleProp(outer, kMaxLoadHeight, vehicle().value(set + 9));
    for (int axle = 0; axle < 2; ++axle) {
        const auto id = static_cast<uint16_t>(axle);
        // The property ids of the two axles are consecutive, so the axle number is simply added.
        // For the second axle in English, the three reads are values 19, 31 and 27.
        SetDoubleProp(outer, common::PropVehicleAxlePositions + id, axles.value(axleSet + 1 + axle));
        SetDoubleProp(outer, common::PropVehicleAxlePreWeights + id, axles.value(axleSet + 13 + axle));
        SetDoubleProp(outer, common::PropVehicleAxleWeights + id, axles.value(axleSet + 9 + axle));
    }
}

void ReadRestrictionsOuter()
{
    // Made when missing, so even this read can add an outer to the load.
    const GkHandle outer = findOrMake(kRestrictionsKey, GkLoadNewBoxOuter);
    const double height = GetDoubleProp(outer, kMaxLoadHeight);
    const double weight = GetDoubleProp(outer, kMaxLoadWeight);
    if (english()) {
        // A height of 100 in goes into 29 and 36 unchanged and into 9 as 2540 mm. The single
        // stored weight fills both 33 and 30, then 13 and 10 in kilograms.
        setValue(29, height);
        setValue(36, height);
        setValue(33, weight);
        setValue(30, weight);
        setValue(9, height * kMmPerInch);
        setValue(13, weight / kPoundsPerKg);
        setValue(10, weight / kPoundsPerKg);
        return;
    }
    setValue(9, height);
    setValue(16, height);
    setValue(13, weight);
    setValue(10, weight);
    setValue(29, height / kMmPerInch);
    setValue(33, weight * kPoundsPerKg);
    setValue(30, weight * kPoundsPerKg);
}

} // namespace calc
