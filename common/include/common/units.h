#pragma once
// Units: lengths in millimetres and weights in kilograms inside; English entry and
// display in inches and pounds. A vehicle or product record keeps each value in
// both sets, so every entry is written in its own set and in the other's.

namespace common {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kPoundsPerKg = 2.2046;

// A length (or, with weight, a weight) entered in one set, English when
// fromEnglish, in the units of the other.
inline double InOtherUnits(double value, bool weight, bool fromEnglish)
{
    if (weight)
        return fromEnglish ? value / kPoundsPerKg : value * kPoundsPerKg;
    return fromEnglish ? value * kMmPerInch : value / kMmPerInch;
}

} // namespace common
