#pragma once
// What marks a product in the report tables: the text of its product type, the
// colour of its row-number box, and one byte of an RGB colour for the exports.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace reports {

constexpr int32_t kWhite = 0xFFFFFF;

// The dictionary phrase naming the product type code (property 9065); any code
// the suite does not know gives the phrase for "none".
std::string ProductTypeText(int16_t code);
// Cases, trays, cylinders and display cases: their face colour (2101); pallet
// loads: the colour of their boxes; anything else, and the null handle: white.
int32_t ProductColour(GkHandle productOuter);
// Byte 1 red, 2 green, 3 blue of an RGB colour r + 256 g + 65536 b; -1 for a
// byte number outside 1..3 or a colour outside 0..&HFFFFFF.
int16_t GetColourByte(int32_t colour, int16_t byte);

} // namespace reports
