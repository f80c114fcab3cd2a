/*
 * Works out axle loads, section loads and the centre of gravity from a list of weights, and the
 * floor marks for a picture. The functions keep no state and change none of their input. Positions
 * must all be in the loading frame; only pictureFloorMarks turns them into the files' frame.
 */
#include "statics/statics.h"

#include <algorithm>

namespace statics {

PictureFloorMarks pictureFloorMarks(const VehicleFrame& frame, double axle1, double axle2, double boundary1,
                                    double boundary2)
{
    PictureFloorMarks marks;
    marks.axles = {frame.toFileX(axle1), frame.toFileX(axle2)};
    // The three lengths add up to the frame's length, as each boundary cancels out.
    marks.sectionLengths = {frame.toFileX(boundary2), boundary2 - boundary1, boundary1};
    return marks;
}

std::optional<std::array<double, 2>> axleWeights(const std::vector<PlacedWeight>& items, double p1, double p2,
                                                 double pre1, double pre2)
{
    // Equal positions would make the divisor below zero.
    if (p1 == p2)
        return std::nullopt;
    const double d = p2 - p1;
    double a1 = pre1, a2 = pre2;
    for (const PlacedWeight& item : items) {
        // The moment about axle 1 gives axle 2's share: 800 kg at 3000 with axles at 1000 and 9000
        // puts 200 on axle 2 and leaves 600 for axle 1. The two shares always make up the item's
        // weight.
        const double t = item.weight * (item.cx - p1) / d;
        a2 += t;
        a1 += item.weight - t;
    }
    return std::array<double, 2>{a1, a2};
}

std::array<double, 3> sectionWeights(const std::vector<PlacedWeight>& items, double b1, double b2)
{
    // Sorted, so the boundaries may come in either order.
    const double low = std::min(b1, b2), high = std::max(b1, b2);
    // The outer sections are open-ended, so an item that reaches past the vehicle still counts
    // with its full weight.
    const double starts[3] = {-1e300, low, high};
    const double ends[3] = {low, high, 1e300};
    std::array<double, 3> weights{};
    for (const PlacedWeight& item : items) {
        const double length = item.xMax - item.xMin;
        for (int s = 0; s < 3; ++s) {
            if (length <= 0) {
                if (item.cx >= starts[s] && item.cx < ends[s])
                    weights[s] += item.weight;
                continue;
            }
            // Zero or less means no overlap. An item from 500 to 1500 with a boundary at 1250 has
            // 750 of its 1000 mm in front, so three quarters of its weight.
            const double over = std::min(item.xMax, ends[s]) - std::max(item.xMin, starts[s]);
            if (over > 0)
                weights[s] += item.weight * over / length;
        }
    }
    return weights;
}

std::array<double, 3> centreOfGravity(const std::vector<PlacedWeight>& items)
{
    double w = 0, sx = 0, sy = 0, sz = 0;
    for (const PlacedWeight& item : items) {
        w += item.weight;
        sx += item.weight * item.cx;
        sy += item.weight * item.cy;
        sz += item.weight * item.cz;
    }
    if (w == 0)
        return {0, 0, 0};
    return {sx / w, sy / w, sz / w};
}

} // namespace statics
