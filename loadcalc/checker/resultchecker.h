#pragma once
// Proves a result of the loading component from the outside: it knows the
// inputs a caller handed over and what the getters answer, nothing of the
// component's inside. Used by the tests and by loadcalc-bench.
//
// Units are those of the interface: inputs in mm and kg, box positions in
// tenths of a mm, extents in mm, weights in kg, efficiency in percent.

#include "checkedresult.h"
#include "loadcalc/icloader.h"
#include "loadcalc/loaderrecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace loadcheck {

// Hands the inputs of a record (its input fields only) to a loader in the
// calling order the component expects. Box-type names are Windows-1252, as
// the record keeps them.
void applyInputs(loadcalc::ICLoader& loader, const loadcalc::LoaderRecord& inputs);

// Reads every result of one Process call through the getters.
LoadResults readResults(loadcalc::ICLoader& loader, int32_t boxTypeCount);

// One text per broken rule, each naming the vehicle and box (1-based); empty
// when the result is sound.
std::vector<std::string> checkResults(const loadcalc::LoaderRecord& inputs, const LoadResults& results,
                                      const CheckOptions& options = {});

} // namespace loadcheck
