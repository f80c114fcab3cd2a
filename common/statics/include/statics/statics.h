#pragma once
// How a load's weight stands on a vehicle: the share of each of two axles, the
// weight over each of three floor sections and the load's centre of gravity. One
// module for the programs and the load editor; no Qt and no kernel.
//
// Lengths are millimetres along the vehicle from the end where loading starts,
// weights kilograms.

#include <array>
#include <optional>
#include <vector>

namespace statics {

struct PlacedWeight {
    double weight = 0; // kg
    double xMin = 0, xMax = 0; // extent along the length
    double cx = 0, cy = 0, cz = 0; // centre
};

// The pre-weights plus each item's share as a beam on two supports: an item over
// an axle loads that axle only; one outside the span puts more than its weight on
// the nearer axle and a negative share on the other. Nothing when both axles stand
// at one place.
std::optional<std::array<double, 2>> axleWeights(const std::vector<PlacedWeight>& items, double position1,
                                                 double position2, double preWeight1, double preWeight2);

// The floor cut at two boundaries into [0, b1), [b1, b2) and [b2, ...): each
// item's weight is shared by the part of its length over each section (an item
// without length counts where its centre is).
std::array<double, 3> sectionWeights(const std::vector<PlacedWeight>& items, double boundary1, double boundary2);

// The weight-weighted mean of the centres; (0, 0, 0) for a load without weight.
std::array<double, 3> centreOfGravity(const std::vector<PlacedWeight>& items);

} // namespace statics
