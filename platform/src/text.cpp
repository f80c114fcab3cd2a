/*
 * Converts text between Windows-1252 and UTF-8 or UTF-16, and offers small helpers for padding,
 * trimming and ASCII case. Each conversion passes through a code point: one side decodes a
 * character, the other encodes it. Malformed input, and characters that Windows-1252 lacks, become
 * '?' instead of an error. The functions keep no state.
 */
#include "platform/text.h"

#include <array>
#include <cstdint>

namespace platform::text {
namespace {

// Code points of the bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves
// undefined map to the C1 control of the same value, so every byte survives a
// round trip through UTF-8.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside the table's range a byte equals its code point. Byte 0x80 gives 0x20AC, while 0xE9 stays
// 0xE9.
char32_t codePointOf(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighTable[byte - 0x80];
    return byte;
}

// Three bytes are enough, since the code points come from codePointOf and stay below 0x10000.
// 0x20AC is written as E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The reverse of codePointOf. U+0080 itself gives '?', because byte 0x80 stands for 0x20AC, while
// U+0081 is in the table and maps back.
char byteOf(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Decodes one UTF-8 sequence at s[i]; advances i. A malformed sequence yields
// one replacement per offending byte.
char32_t nextCodePoint(std::string_view s, std::size_t& i)
{
    auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    // The number of bytes that follow, or -1 for a byte that cannot start a sequence: a stray
    // continuation byte, C0 or C1, which would only begin overlong forms, and F5 upwards, beyond
    // the last code point.
    int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    // i is already past the lead byte. A sequence cut off by the end uses up that byte alone, so a
    // final E2 82 gives two replacements.
    if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size())
        return U'\uFFFD';
    // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // i has not moved on, so the offending byte is decoded afresh: C3 41 gives a replacement
        // and then 'A'.
        if ((c & 0xC0) != 0x80)
            return U'\uFFFD';
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return cp;
}

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Decodes one UTF-16 character at s[i]; advances i past it (two units for a
// surrogate pair).
char32_t nextCodePoint(std::u16string_view s, std::size_t& i)
{
    const char16_t unit = s[i++];
    if (!isHighSurrogate(unit) && !isLowSurrogate(unit))
        return unit;
    // A surrogate without its partner uses up one unit and gives a replacement.
    if (isHighSurrogate(unit) && i < s.size() && isLowSurrogate(s[i])) {
        const char32_t low = s[i++];
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    }
    return U'\uFFFD';
}

// A zero byte counts as blank, so trimming also strips zero padding.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Just a starting size: one input byte can become up to three.
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, codePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += byteOf(nextCodePoint(utf8, i));
    return out;
}

std::u16string cp1252ToUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    // Every code point from codePointOf fits one UTF-16 unit, so the length stays the same.
    for (char c : bytes)
        out += static_cast<char16_t>(codePointOf(static_cast<unsigned char>(c)));
    return out;
}

std::string utf16ToCp1252(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size();)
        out += byteOf(nextCodePoint(utf16, i));
    return out;
}

// Returns exactly n bytes: "abc" gives "abc  " for 5 and "ab" for 2.
std::string padFixed(std::string_view s, std::size_t n)
{
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

std::string trim(std::string_view s)
{
    std::size_t begin = 0;
    while (begin < s.size() && isBlank(s[begin]))
        ++begin;
    return trimRight(s.substr(begin));
}

// Text made up of blanks alone ends as an empty string.
std::string trimRight(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && isBlank(s[end - 1]))
        --end;
    return std::string(s.substr(0, end));
}

// Only A to Z are folded; bytes from 0x80 up must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

std::string toLowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

std::string toUpperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = upperAscii(c);
    return out;
}

// Replaces byte for byte, so the length is kept and "\r\n" becomes two blanks.
std::string lineBreaksToBlanks(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

} // namespace platform::text
