#pragma once
// The six orientations of a box: orientation = 2 * uprightAxis + turn. Upright
// axis 0 keeps the height vertical, 1 stands the box on its end (length
// vertical), 2 lays it on its side (width vertical); turn 1 swaps the two
// horizontal extents.

#include "object.h"

#include <array>
#include <bitset>

namespace VLoader {

using BoxOrientation = int32_t;
using OrientationSet = std::bitset<6>; // bit n: orientation n allowed
using UprightAxisSet = std::bitset<3>;
using TurnSet = std::bitset<2>;

// Orientations 0 and 1: the box keeps its height vertical.
inline constexpr OrientationSet kUprightOrientations{0b000011};

constexpr BoxOrientation orientationOf(int32_t uprightAxis, int32_t turn)
{
    return 2 * uprightAxis + turn;
}
constexpr bool isValidOrientation(BoxOrientation o)
{
    return o >= 0 && o <= 5;
}

// Which of a shape's own dimensions lies along x, y and z in each orientation.
struct OrientationExtents {
    using Accessor = int32_t (ShapeA::*)() const;
    static const std::array<Accessor, 6> x;
    static const std::array<Accessor, 6> y;
    static const std::array<Accessor, 6> z;
};

// Bit a is set when orientation 2a or 2a + 1 is in the set.
UprightAxisSet uprightAxesOf(const OrientationSet& set);
// Bit t is set when orientation 2 * uprightAxis + t is in the set.
TurnSet turnsOf(const OrientationSet& set, int32_t uprightAxis);

} // namespace VLoader
