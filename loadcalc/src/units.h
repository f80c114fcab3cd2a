#pragma once
// Conversions from the caller's millimetres and kilograms into the
// component's whole tenths of a millimetre and hundredths of a kilogram.

#include <cmath>
#include <cstdint>
#include <limits>

namespace CustomCode {

// The longest length, in mm, the component works with (a kilometre): ten million
// tenths, so the sums the placement makes of a few lengths never leave 32 bits.
inline constexpr double kLongestMm = 1'000'000;

// Drops the fraction towards zero. Values beyond the 32-bit range are clamped
// and NaN gives 0, so no input makes the conversion undefined.
inline int32_t truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (value <= lowest)
        return std::numeric_limits<int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(value));
}

// trunc(mm * 10 + 0.49999): an exact half goes down.
inline int32_t tenthsOfMm(double mm)
{
    return truncated(mm * 10 + 0.49999);
}

} // namespace CustomCode
