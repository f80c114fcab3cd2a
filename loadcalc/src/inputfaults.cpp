#include "inputfaults.h"

#include "units.h"

#include <cmath>
#include <string>

namespace CustomCode {
namespace {

// Catalogue numbers: the box type's length, width, height and weight, the
// vehicle's length, width and height, the box type's quantity, the vehicle's
// length, width and height that are not finite, and its weights; then the
// vehicle's and the box type's length, width and height beyond kLongestMm.
constexpr int32_t kBoxLengthRefused = 233;
constexpr int32_t kBoxWeightRefused = 236;
constexpr int32_t kVehicleLengthRefused = 237;
constexpr int32_t kBoxQuantityRefused = 240;
constexpr int32_t kVehicleLengthNotFinite = 241;
constexpr int32_t kVehicleWeightsRefused = 244;
constexpr int32_t kVehicleLengthBeyondRange = 246;
constexpr int32_t kBoxLengthBeyondRange = 249;

// A size the component can work with: finite and at least one whole tenth of a mm.
bool isPositiveLength(double mm)
{
    return std::isfinite(mm) && tenthsOfMm(mm) > 0;
}

// Sums of a few lengths (a position plus a width) stay inside 32 bits.
bool isWithinRange(double mm)
{
    return mm <= kLongestMm;
}

bool isSoundWeight(double kg)
{
    return std::isfinite(kg) && kg >= 0.0;
}

} // namespace

std::vector<InputFault> vehicleFaults(const loadcalc::LoaderRecord& record)
{
    const double dimensions[] = {record.TrailerLength, record.TrailerWidth, record.TrailerHeight};
    std::vector<InputFault> faults;
    for (int32_t i = 0; i < 3; ++i) {
        if (!std::isfinite(dimensions[i]))
            faults.push_back({kVehicleLengthNotFinite + i, {}});
        else if (!isPositiveLength(dimensions[i]))
            faults.push_back({kVehicleLengthRefused + i, {}});
        else if (!isWithinRange(dimensions[i]))
            faults.push_back({kVehicleLengthBeyondRange + i, {}});
    }
    // In the component's units, as the vehicle type takes its payload.
    if (truncated((record.MaxTrailerWeight - record.TrailerWeight) * 10 * 10) < 0)
        faults.push_back({kVehicleWeightsRefused, {}});
    return faults;
}

std::optional<InputFault> boxTypeFault(const loadcalc::BoxTypeInput& input, int32_t number)
{
    const ErrorArguments arguments{std::to_string(number)};
    const double dimensions[] = {input.Length, input.Width, input.Height};
    for (int32_t i = 0; i < 3; ++i) {
        if (!isPositiveLength(dimensions[i]))
            return InputFault{kBoxLengthRefused + i, arguments};
        if (!isWithinRange(dimensions[i]))
            return InputFault{kBoxLengthBeyondRange + i, arguments};
    }
    if (!isSoundWeight(input.Weight))
        return InputFault{kBoxWeightRefused, arguments};
    // A negative quantity would cancel boxes of the other types out of the
    // sums the vehicle loop ends by, leaving them unloaded.
    if (input.Qty < 0)
        return InputFault{kBoxQuantityRefused, arguments};
    return std::nullopt;
}

} // namespace CustomCode
