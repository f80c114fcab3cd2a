#pragma once
// How a load's weight stands on a vehicle: the share of each of two axles, the
// weight over each of three floor sections and the load's centre of gravity. One
// module for the programs and the load editor; no Qt and no kernel.
//
// The loading frame: lengths are millimetres along the vehicle from its front,
// the end where the first goods go (the loading component's x = 0, the closed end
// of a vehicle loaded through rear doors); across from the side the loading
// component calls y = 0; up from the floor. Axle positions (axle 1 the front one)
// and section boundaries (section 1 the front one) are entered in this frame.
// Weights are kilograms.
//
// The load record files stand each placed item the other way round: X and Y
// measured from the door end and the far side (L - length - x, W - width - y).
// `VehicleFrame` turns them, and the pictures drawn in the files' frame, so no
// caller does it on its own.

#include <array>
#include <optional>
#include <vector>

namespace statics {

struct PlacedWeight {
    double weight = 0; // kg
    double xMin = 0, xMax = 0; // extent along the length
    double cx = 0, cy = 0, cz = 0; // centre
};

// The stretch the load fills: its length and width in mm, the maximum load
// length and width the loading component and the built-in wizard fill.
struct VehicleFrame {
    double length = 0, width = 0;

    // An item of the files' frame at X (or Y) with that extent, in the loading
    // frame: where its face nearer the front stands.
    double fromFileX(double fileX, double extent) const { return length - fileX - extent; }
    double fromFileY(double fileY, double extent) const { return width - fileY - extent; }
    // A length of the loading frame (an axle, a section boundary) where the
    // files' frame, and the picture drawn from it, has it.
    double toFileX(double position) const { return length - position; }
};

// The floor marks of a vehicle picture drawn in the files' frame: the two axle
// lines and the lengths of the three sections as they follow each other from the
// picture's x = 0 (the door end: section 3 first).
struct PictureFloorMarks {
    std::array<double, 2> axles{};
    std::array<double, 3> sectionLengths{};
};
PictureFloorMarks pictureFloorMarks(const VehicleFrame& frame, double axle1, double axle2, double boundary1,
                                    double boundary2);

// The pre-weights plus each item's share as a beam on two supports: an item over
// an axle loads that axle only; one outside the span puts more than its weight on
// the nearer axle and a negative share on the other. Nothing when both axles stand
// at one place.
std::optional<std::array<double, 2>> axleWeights(const std::vector<PlacedWeight>& items, double position1,
                                                 double position2, double preWeight1, double preWeight2);

// The floor cut at two boundaries into [0, b1), [b1, b2) and [b2, ...) from the
// front: each item's weight is shared by the part of its length over each section
// (an item without length counts where its centre is).
std::array<double, 3> sectionWeights(const std::vector<PlacedWeight>& items, double boundary1, double boundary2);

// The weight-weighted mean of the centres; (0, 0, 0) for a load without weight.
std::array<double, 3> centreOfGravity(const std::vector<PlacedWeight>& items);

} // namespace statics
