#pragma once
// Turns a finished vehicle into results: the loading order with stack numbers
// and stop marks, one PlacedBox per box, the counts per box type, the load's
// extent, weight and efficiency, the axle weights and the centre of gravity.

#include "loadingorder.h"

namespace loadcalc {
struct LoaderRecord;
}

namespace VLoader {
class WhereA;
}

namespace CustomCode {

// Appends the vehicle to every per-vehicle list of the record. A box whose
// orientation is unknown throws "Wrong box orientation in LOAD FILE" before
// anything of this vehicle is appended.
void writeBack(loadcalc::LoaderRecord& record, const VLoader::WhereA& where);

} // namespace CustomCode
