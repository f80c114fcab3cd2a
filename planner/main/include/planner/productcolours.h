#pragma once
// The colours of the product models, red + 256 green + 65536 blue.

#include <cstdint>

namespace planner {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r + 256 * g + 65536 * b;
}

// The product's own colour when set, else palette entry (k mod 60) + 1, k being
// the number, or the index when the number is below 1.
uint32_t ProductPaletteColour(int i, int number);

// Entry 1 to 60 of the product palette; 0 for any other number.
uint32_t ProductPaletteEntry(int entry);

} // namespace planner
