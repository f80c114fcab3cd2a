#pragma once
// The inputs of a record that cannot be loaded, each with the catalogue
// number and arguments of the error that names it. The problem set-up logs
// them: a refused box type is left out of the run while every sound one
// loads; a refused vehicle dimension ends the run with error 231.

#include "ldrerrorfile.h"
#include "loadcalc/loaderrecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace CustomCode {

struct InputFault {
    int32_t code;
    ErrorArguments arguments;
};

// One fault per vehicle length, width or inside height that is not a finite
// number (infinite or not a number) or not a positive one (zero once in whole
// tenths of a mm, or negative) or longer than kLongestMm, in that order, then one when the empty weight
// is above the maximum weight. A payload of exactly 0 is the vehicle type's
// own check.
std::vector<InputFault> vehicleFaults(const loadcalc::LoaderRecord& record);

// Why the box type of the 1-based number is refused: the first of its length,
// width and height that is not a positive number or is longer than
// kLongestMm, else a weight that is
// negative or not a number, else a negative quantity; none for a sound type.
std::optional<InputFault> boxTypeFault(const loadcalc::BoxTypeInput& input, int32_t number);

} // namespace CustomCode
