#pragma once
// How a vehicle's load shares out over its two axles, and where the load's
// centre of gravity lies. Both append one entry per vehicle to the record.

#include <vector>

namespace loadcalc {
struct LoaderRecord;
}

namespace VLoader {
class WhatA;
}

namespace CustomCode {

// Two-support beam from the record's axle positions (mm from the end where
// loading starts) and pre-weights (kg), in kg and lb. With both axles at one
// place the vehicle gets 0.0 entries, so that the lists stay one entry per
// vehicle and every vehicle's axle getters answer 0.
void appendAxleWeights(loadcalc::LoaderRecord& record, const std::vector<const VLoader::WhatA*>& items);

// The load's own centre of gravity, in mm and inches; a load without weight
// has its centre at 0.
void appendCentreOfGravity(loadcalc::LoaderRecord& record, const std::vector<const VLoader::WhatA*>& items);

} // namespace CustomCode
