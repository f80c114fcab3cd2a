#pragma once
// Placed items of a loaded vehicle: a container outer keyed "nqCargoVane" and its
// number, whose inners place the product outers keyed "nqProduct" and the number.
// The vehicle builder stores on the container one value per inner, each opened by
// "@" ("@1@1@2").

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace common {

// The values of an "@" list, untrimmed: each opened by "@" as the vehicle builder
// writes them ("@1@2", the last value needing no "@" after it), or each ended by
// one ("1@2@", text after the last "@" being no value).
std::vector<std::string> SplitAtList(const std::string& list);

// Each inner's sequence number = its value in the container's item list.
void ApplyLoadingSequence(GkHandle container);
// Each inner's sequence number = its place among the inners, the order the vehicle
// builder made them in. (The sequence list holds the items' numbers, counted from
// 1 by the loading component but from 0 by the built-in wizard, so the list less 1
// would move the built-in wizard's inners one place down.)
void RestoreInnerSequence(GkHandle container);

// Items in one placed unit of the product: layers x per layer for the layered
// pallet loads, the build's item count for import and slave loads, else 0.
int32_t GetItemsPerPallet(GkHandle inputOuter, int16_t productNumber);

// Adds each placed item of the vehicle to counts[its product number]; an item
// whose sequence number repeats another's, or whose number lies outside counts,
// is not counted.
void CountProductItems(std::vector<int16_t>& counts, int16_t vehicle);

} // namespace common
