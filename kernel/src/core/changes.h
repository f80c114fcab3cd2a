#pragma once
// A count of the changes made to the kernel's objects in this process: a property set,
// removed or read in, an object made or gone, an inner placed, moved, turned,
// renumbered or given another item, a context shown another outer, faces edited, the
// image-wrap folder set. What is worked out from the objects (a picture) stays good
// while the count stands; anything may change it, so it only says "nothing changed".

#include <cstdint>

namespace gk {

uint64_t modelChanges();
void noteModelChange();

} // namespace gk
