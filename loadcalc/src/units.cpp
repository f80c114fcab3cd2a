/*
 * Narrows a double to a 32-bit integer without an undefined cast.
 */
#include "units.h"

#include <cmath>
#include <limits>

namespace CustomCode {

int32_t truncated(double value)
{
    // NaN fails both range comparisons below, so it must be caught before the cast.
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

} // namespace CustomCode
