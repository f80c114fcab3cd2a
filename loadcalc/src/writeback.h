#pragma once
// Turns a finished vehicle into results: the loading order with stack numbers
// and stop marks, one PlacedBox per box, the counts per box type, the load's
// extent, weight and efficiency, the axle weights and the centre of gravity.

#include <vector>

namespace loadcalc {
struct LoaderRecord;
}

namespace VLoader {
class What;
class WhereA;
}

namespace CustomCode {

// The vehicle's boxes in loading order, numbered: order value 0 the running
// number, 1 the stack number, 2 the stop mark. Stacks come by the place of
// their floor box (x, then y, from where loading starts), each from the floor
// up. Every item must be a What; the order of ties is that of the fixed
// insertion passes, whatever the comparison makes of them.
std::vector<VLoader::What*> orderContents(const VLoader::WhereA& where);

// Appends the vehicle to every per-vehicle list of the record. A box whose
// orientation is unknown throws "Wrong box orientation in LOAD FILE" before
// anything of this vehicle is appended.
void writeBack(loadcalc::LoaderRecord& record, const VLoader::WhereA& where);

} // namespace CustomCode
