#pragma once
// Stored text is Windows-1252 bytes. Conversion to UTF-8 happens only where text
// meets Qt or the terminal.

#include <string>
#include <string_view>

namespace platform::text {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// The same conversions for texts that cross an interface as UTF-16. A
// surrogate pair is one character, so it becomes one '?'; a lone surrogate
// becomes '?' too.
std::u16string cp1252ToUtf16(std::string_view bytes);
std::string utf16ToCp1252(std::u16string_view utf16);

// Exactly n bytes: cut when longer, padded with blanks when shorter.
std::string padFixed(std::string_view s, std::size_t n);
// Blanks (space, tab, CR, LF, NUL) off both ends, as the system trims.
std::string trim(std::string_view s);
std::string trimRight(std::string_view s);

bool equalsNoCase(std::string_view a, std::string_view b); // ASCII letters only
std::string toLowerAscii(std::string_view s);
std::string toUpperAscii(std::string_view s);

// CR and LF become blanks, so a user's text stays one line of an INI file.
std::string lineBreaksToBlanks(std::string_view s);

} // namespace platform::text
