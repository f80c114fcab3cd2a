#pragma once
// Texts cross the interface as UTF-16 and are kept as Windows-1252 bytes.

#include <string>

namespace loadcalc {

// Characters that Windows-1252 cannot hold become '?'.
std::string utf16ToCp1252(const std::u16string& text);
std::u16string cp1252ToUtf16(const std::string& bytes);

} // namespace loadcalc
