#pragma once
// The small codes that product rows carry: colour codes, old style codes,
// control-face letters and the product type's display text.

#include "platform/db/database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace productdb {

// A code above 20 is an RGB value already. Otherwise code becomes (code mod 60) + 1
// and the result is that palette entry, 255 outside 1 to 60.
int32_t ColourCodeToRgb(int32_t& code);
// Palette entry (index mod 60) + 1; 255 outside 1 to 60.
int32_t PaletteColourByIndex(int16_t index);
int16_t StyleCodeToProductType(int32_t styleCode);
int16_t ControlFaceLetterToCode(std::string_view letter);
std::string ControlFaceCodeToLetter(int32_t code);
// The display text of the current row's ProductType.
std::string ProductTypeTextOfRecord(const platform::db::Recordset& products);

} // namespace productdb
