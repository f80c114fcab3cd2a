#pragma once
// The loading order of a finished vehicle's boxes.

#include <vector>

namespace VLoader {
class What;
class WhereA;
} // namespace VLoader

namespace CustomCode {

// The vehicle's boxes in loading order, numbered: order value 0 the running
// number, 1 the stack number, 2 the stop mark. Stacks come by the place of
// their floor box (x, then y, from where loading starts), each from the floor
// up. Every item must be a What; the order of ties is that of the fixed
// insertion passes, whatever the comparison makes of them.
std::vector<VLoader::What*> orderContents(const VLoader::WhereA& where);

} // namespace CustomCode
