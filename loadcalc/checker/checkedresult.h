#pragma once
// A result of the loading component as the checker holds it, with the box
// geometry both the rules and the reading of results work from.
//
// Units are those of the interface: inputs in mm and kg, box positions in
// tenths of a mm, extents in mm, weights in kg, efficiency in percent.

#include "loadcalc/loaderrecord.h"

#include <cstdint>
#include <vector>

namespace loadcheck {

// A box as the getters report it.
using BoxResult = loadcalc::PlacedBox;

struct VehicleResult {
    std::vector<BoxResult> boxes;
    int32_t numLoadedBoxes = 0;
    std::vector<int32_t> ldc; // one count per box type, type 1 first
    double efficiency = 0.0;
    double productLength = 0.0;
    double productWidth = 0.0;
    double productHeight = 0.0;
    double loadWeight = 0.0;
    double cgMm[3] = {0.0, 0.0, 0.0};
    double cgInch[3] = {0.0, 0.0, 0.0};
    double axleKg[2] = {0.0, 0.0};
    double axleLb[2] = {0.0, 0.0};
};

struct LoadResults {
    std::vector<VehicleResult> vehicles;
};

struct CheckOptions {
    // Every box of every type must have been loaded (the caller knows it fits).
    bool expectAllLoaded = false;
};

// A box's extents along x, y, z in tenths of a mm from its type's input
// dimensions and its orientation code; false for an unknown code.
bool boxExtents(const loadcalc::BoxTypeInput& type, int32_t code, int32_t extents[3]);

// mm to whole tenths of a mm, as the component rounds.
int32_t tenths(double mm);

// The Lagr 1 rule that allows exactly the given dimensions to stand vertical
// (length, width, height); -1 when none may.
int32_t orientationRuleFor(bool lengthUp, bool widthUp, bool heightUp);

} // namespace loadcheck
