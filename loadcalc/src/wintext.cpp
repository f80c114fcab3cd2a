/*
 * Converts texts between UTF-16 and Windows-1252 one unit at a time, with one table serving both
 * directions for bytes 0x80 to 0x9F.
 */
#include "wintext.h"

#include <array>

namespace loadcalc {
namespace {

// The code points of bytes 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> upperControlRange = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char toCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The table index is the offset from 0x80, so 0x20AC at index 0 becomes byte 0x80. The 0
    // entries cannot match, since c below 0x80 has already returned.
    for (size_t i = 0; i < upperControlRange.size(); ++i) {
        if (upperControlRange[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

std::string utf16ToCp1252(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out += toCp1252(c);
    return out;
}

std::u16string cp1252ToUtf16(const std::string& bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // Plain char may be signed, and a negative value would miss the range test and widen
        // wrongly.
        const auto u = static_cast<unsigned char>(b);
        const char16_t mapped = (u >= 0x80 && u < 0xA0) ? upperControlRange[u - 0x80] : char16_t(u);
        out += mapped ? mapped : u'?';
    }
    return out;
}

} // namespace loadcalc
