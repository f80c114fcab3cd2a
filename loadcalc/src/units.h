#pragma once
// Conversions from the caller's millimetres and kilograms into the
// component's whole tenths of a millimetre and hundredths of a kilogram.

#include <cstdint>

namespace CustomCode {

// Drops the fraction towards zero. Values beyond the 32-bit range are clamped
// and NaN gives 0, so no input makes the conversion undefined.
int32_t truncated(double value);

// trunc(mm * 10 + 0.49999): an exact half goes down.
inline int32_t tenthsOfMm(double mm)
{
    return truncated(mm * 10 + 0.49999);
}

} // namespace CustomCode
