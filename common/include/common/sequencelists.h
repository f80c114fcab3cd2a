#pragma once
// Placed items of a loaded vehicle: a container outer keyed "nqCargoVane" and its
// number, whose inners place the product outers keyed "nqProduct" and the number.
// The vehicle builder stores on the container one "@"-ended value per inner.

#include <cstdint>
#include <vector>

#include <scenecore/gk.h>

namespace common {

// Each inner's sequence number = its value in the container's item list.
void ApplyLoadingSequence(GkHandle container);
// Each inner's sequence number = its value in the sequence list, minus 1.
void RestoreInnerSequence(GkHandle container);

// Items in one placed unit of the product: layers x per layer for the layered
// pallet loads, the build's item count for import and slave loads, else 0.
int32_t GetItemsPerPallet(GkHandle inputOuter, int16_t productNumber);

// Adds each placed item of the vehicle to counts[its product number]; an item
// whose sequence number repeats another's, or whose number lies outside counts,
// is not counted.
void CountProductItems(std::vector<int16_t>& counts, int16_t vehicle);

} // namespace common
