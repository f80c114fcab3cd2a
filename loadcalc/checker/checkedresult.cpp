#include "checkedresult.h"

#include <cmath>

namespace loadcheck {

using loadcalc::BoxTypeInput;

int32_t tenths(double mm)
{
    return static_cast<int32_t>(std::trunc(mm * 10.0 + 0.49999));
}

bool boxExtents(const BoxTypeInput& type, int32_t code, int32_t extents[3])
{
    const int32_t l = tenths(type.Length);
    const int32_t w = tenths(type.Width);
    const int32_t h = tenths(type.Height);
    struct Row {
        int32_t code;
        int32_t x, y, z;
    };
    // The code names which of the product's own dimensions lies along x, y, z.
    const Row rows[] = {{1, l, w, h}, {2, w, l, h}, {9, h, w, l}, {10, w, h, l}, {8, h, l, w}, {7, l, h, w}};
    for (const Row& row : rows) {
        if (row.code != code)
            continue;
        extents[0] = row.x;
        extents[1] = row.y;
        extents[2] = row.z;
        return true;
    }
    return false;
}

int32_t orientationRuleFor(bool lengthUp, bool widthUp, bool heightUp)
{
    const int key = (lengthUp ? 4 : 0) | (widthUp ? 2 : 0) | (heightUp ? 1 : 0);
    // Indexed by the set of dimensions that may stand vertical (L, W, H bits).
    constexpr int32_t rules[8] = {-1, 3, 5, 6, 4, 8, 7, 0};
    return rules[key];
}

} // namespace loadcheck
