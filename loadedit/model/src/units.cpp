#include "loadedit/units.h"

#include <cmath>
#include <limits>

namespace loadedit {
namespace {

// Truncation toward zero, held inside the 32-bit range (a NaN is 0) so that a
// foreign file cannot make an undefined conversion.
int32_t truncateToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (v <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

} // namespace

int32_t ToInternalLength(float mm, double scale)
{
    return truncateToInt32(double(mm) * scale + 0.49999999);
}

int32_t LengthConversion::operator()(float mm) const
{
    int32_t v = ToInternalLength(mm, scale);
    if (parentScale == 0 || scale == 0)
        return v;
    return truncateToInt32(double(v) * parentScale / scale);
}

} // namespace loadedit
