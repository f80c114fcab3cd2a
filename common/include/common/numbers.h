#pragma once
// Numbers between the regional signs (entry and display) and the "." that files and
// the kernel use.

#include <string>

namespace common {

// The text as a number: blank counts as 0; the first "." stands for the regional
// decimal sign. The template only fixes a working length.
float ValLocale(const std::string& text, const std::string& templateText = std::string());

// The value in a numeric format ("0.00", "#,##0.0", ...) with the regional signs,
// the first regional decimal sign made ".", right-aligned in a field as long as
// the format; a longer result keeps its leftmost characters.
std::string FormatDot(double value, const std::string& format);

// The value with that many decimals after "." (rounded to the nearest, halves to
// even), no grouping and no leading zero below 1 (".5000", "-.5000"; zero itself
// "0.000"): the "#" patterns of the windows ("####.0000", "#.000"); 0 decimals
// gives a whole number.
std::string FormatHashDecimals(double value, int decimals);

// On leaving a numeric field: "0" for a lone decimal sign or a text starting with
// two; the text cut before a second decimal sign; otherwise the text unchanged.
std::string CleanNumericEntry(const std::string& text);

// The recent-files form of an input-data path: empty unless it ends ".NLF" or
// ".NL2"; shorter than 29 characters unchanged; else "/.../" and the file name, cut
// to "..." and its last 18 characters when longer than 21.
std::string ShortenLoadFilePath(const std::string& path);

} // namespace common
