/*
 * Tabulates which extent of a shape lies along each axis and splits a set of orientations by
 * upright axis and turn. Entry n of all three tables describes orientation n, so they must change
 * together.
 */
#include "orientation.h"

namespace VLoader {

const std::array<OrientationExtents::Accessor, 6> OrientationExtents::x = {
    &ShapeA::length, &ShapeA::width, &ShapeA::height, &ShapeA::width, &ShapeA::height, &ShapeA::length};
const std::array<OrientationExtents::Accessor, 6> OrientationExtents::y = {
    &ShapeA::width, &ShapeA::length, &ShapeA::width, &ShapeA::height, &ShapeA::length, &ShapeA::height};
const std::array<OrientationExtents::Accessor, 6> OrientationExtents::z = {
    &ShapeA::height, &ShapeA::height, &ShapeA::length, &ShapeA::length, &ShapeA::width, &ShapeA::width};

UprightAxisSet uprightAxesOf(const OrientationSet& set)
{
    UprightAxisSet axes;
    for (int a = 0; a < 3; ++a)
        axes[a] = set[2 * a] || set[2 * a + 1];
    return axes;
}

TurnSet turnsOf(const OrientationSet& set, int32_t uprightAxis)
{
    TurnSet turns;
    // Any other axis would index bits outside the set; it allows no turn.
    if (uprightAxis < 0 || uprightAxis > 2)
        return turns;
    // With orientations 1 and 2 allowed, axis 1 reads bits 2 and 3 and allows turn 0 only.
    turns[0] = set[2 * uprightAxis];
    turns[1] = set[2 * uprightAxis + 1];
    return turns;
}

} // namespace VLoader
