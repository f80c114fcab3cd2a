#pragma once
// The model's lengths are 32-bit. Sums and products of them are formed in 64
// bits and held at the ends of the 32-bit range, so a foreign file's huge values
// give huge lengths, never an overflow; within the range the results are the
// 32-bit ones.

#include <cmath>
#include <cstdint>
#include <limits>

namespace loadedit {

constexpr int32_t Saturate(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

// Truncated toward zero; a NaN is 0.
inline int32_t SaturateTruncated(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

} // namespace loadedit
