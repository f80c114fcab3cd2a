#pragma once
// Load-building operations on an outer's inners.

#include <cstdint>

namespace gk {

class COuter;

// Sets each inner's z to the running sum of the oriented heights of the inners
// before it in sequence order (ties in list order), rounded to whole
// millimetres. Inners that place kernel parts (posts, caps, boards) keep theirs.
void stackInners(COuter& outer);

enum class ClampAxis : uint8_t { Length = 1, Width = 2, Height = 4 };

// For each chosen axis: shifts the inners so their lowest coordinate is 0 and
// sets the outer's size on that axis (1001-1003) to the extent used. Nothing
// happens on an outer without inners. False, with nothing changed, when the
// extent would not fit a 32-bit position.
bool clampInners(COuter& outer, unsigned axes);

// A new outer of the same class in the same load with copies of the
// properties, face data and inners (placing the same items).
COuter& cloneOuter(const COuter& source);

} // namespace gk
