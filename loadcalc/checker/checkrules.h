#pragma once
// The rules the result checker proves, one function per group of rules.

#include "checkedresult.h"

#include <sstream>
#include <string>
#include <vector>

namespace loadcheck {

struct Findings {
    std::vector<std::string> texts;

    template <class... Parts>
    void add(const Parts&... parts)
    {
        std::ostringstream out;
        (out << ... << parts);
        texts.push_back(out.str());
    }
};

// A placed box as the rules see it: whole tenths of a mm, with its extents.
struct PlacedBoxView {
    const BoxResult* result = nullptr;
    const loadcalc::BoxTypeInput* type = nullptr;
    int64_t x = 0, y = 0, z = 0;
    int64_t ex = 0, ey = 0, ez = 0;
    int64_t weight = 0; // hundredths of a kg
};

// One vehicle of a result with the run's inputs.
struct VehicleFrame {
    VehicleFrame(const loadcalc::LoaderRecord& inputs, const VehicleResult& vehicle, int32_t number);

    // Resolves the boxes' types and extents; false (after a finding) when a
    // box names an unknown type or code, so that the other rules are moot.
    bool buildBoxes(Findings& findings);

    const loadcalc::LoaderRecord& inputs;
    const VehicleResult& vehicle;
    int32_t number;
    int64_t length, width, height; // tenths of a mm
    std::vector<PlacedBoxView> boxes;
};

void checkRunCounts(const loadcalc::LoaderRecord& inputs, const LoadResults& results, const CheckOptions& options,
                    Findings& findings);
// Inside the vehicle, no overlap, orientation rules, payload.
void checkPlacement(const VehicleFrame& frame, Findings& findings);
// Support under every box, stacking predicates (against every box of the
// stacks it rests on) and load on top.
void checkSupportAndStacking(const VehicleFrame& frame, Findings& findings);
// Counts per type, stack numbers, stop marks and the sequence front.
void checkOrder(const VehicleFrame& frame, Findings& findings);
// Efficiency, extents, weight, centre of gravity and axle weights.
void checkFigures(const VehicleFrame& frame, Findings& findings);

// Whether a box of type `placed` may stand on one of type `below` (1-based
// type numbers) under the run's stacking restriction.
bool mayStackOn(const loadcalc::LoaderRecord& inputs, int32_t placed, int32_t below);
// The load a box type's top bears, hundredths of a kg per square tenth of a mm.
double maxLoadOnTop(const loadcalc::LoaderRecord& inputs, const loadcalc::BoxTypeInput& type);
// Length times width of the box type as the component builds it (after an
// exchange of dimensions), square tenths of a mm.
double baseArea(const loadcalc::LoaderRecord& inputs, const loadcalc::BoxTypeInput& type);

} // namespace loadcheck
