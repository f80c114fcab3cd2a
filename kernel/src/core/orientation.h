#pragma once
// The 24 orientations of a box (OrientationCode 0-23).
//
// An inner places its item's oriented bounding box with the lowest corner at
// its position. Each code says where the item's axes L, W and H (its local x,
// y and z) point in the container. 0-7 keep H vertical, 8-15 turn W vertical,
// 16-23 turn L vertical; 0-3 are the quarter turns seen from above, and
// c XOR 4 turns c upside down (a half turn about x after c).

#include <array>
#include <cstdint>

namespace gk::orientation {

constexpr int kCount = 24;

// A signed container axis: +1/-1 = +x/-x, +2/-2 = +y/-y, +3/-3 = +z/-z.
using AxisMap = std::array<int8_t, 3>;

constexpr bool isValid(int code)
{
    return code >= 0 && code < kCount;
}

// Where L, W and H go for a code; the code must be valid.
const AxisMap& axes(int code);

// The code of R_a after R_b (b applied first).
int compose(int a, int b);
int inverse(int code);

// The item's size along the container's x, y and z.
std::array<double, 3> extents(int code, const std::array<double, 3>& size);

} // namespace gk::orientation
