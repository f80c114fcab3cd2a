/*
 * Turns the record files' numbers, texts and dates into one another with small functions that
 * share no state. Number and date texts are built in fixed local buffers and returned as strings.
 */
#include "loadrecords/numbers.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace loadrecords {

double RoundHalfEven(double value)
{
    // nearbyint rounds in the current mode; the program never leaves the default,
    // which is to nearest with halves to even.
    return std::nearbyint(value);
}

double Val(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point)
            point = true;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        number += c;
    }
    // The loop has passed on only a sign, digits and one point, so strtod never meets an exponent
    // or a word such as "inf": " -12.5.3" arrives as "-12.5" and "1e5" as "1". An empty text or a
    // lone sign gives 0.
    return std::strtod(number.c_str(), nullptr);
}

std::string FormatNumber(double value, std::string_view pattern)
{
    char text[64];
    if (pattern == "000" || pattern == "00" || pattern == "0") {
        // The pattern's length is the minimum width, so 7 under "000" becomes "007".
        std::snprintf(text, sizeof text, "%0*.0f", static_cast<int>(pattern.size()), value);
    } else if (pattern == "0.0000") {
        std::snprintf(text, sizeof text, "%.4f", value);
    } else if (pattern == "##0.0" || pattern == "0.0") {
        std::snprintf(text, sizeof text, "%.1f", value);
    } else {
        std::snprintf(text, sizeof text, "%.15g", value);
    }
    return text;
}

std::string FormatText(std::string_view text, std::string_view pattern)
{
    // Only the pattern's length counts, not its characters: "7" under "@@" becomes " 7".
    if (text.size() >= pattern.size())
        return std::string(text);
    return std::string(pattern.size() - text.size(), ' ') + std::string(text);
}

std::string FormatDate(const std::tm& when, std::string_view pattern)
{
    // tm counts months from 0 and years from 1900, so tm_year 105 is 2005 and prints as "05".
    const int month = when.tm_mon + 1, day = when.tm_mday, year = (when.tm_year + 1900) % 100;
    char text[48];
    if (pattern == "m.dd.yy") {
        std::snprintf(text, sizeof text, "%d.%02d.%02d", month, day, year);
        return text;
    }
    std::snprintf(text, sizeof text, "%d/%02d/%02d", month, day, year);
    if (pattern == "m/dd/yy")
        return text;
    // Hours 0 and 12 both show as 12, and 13 as 1; AM or PM tells them apart.
    const int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
    char time[32];
    std::snprintf(time, sizeof time, " %d:%02d:%02d %s", hour12, when.tm_min, when.tm_sec,
                  when.tm_hour < 12 ? "AM" : "PM");
    return std::string(text) + time;
}

std::string TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // A text that is empty or all blanks ends here, so the search from the end always finds a
    // character.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string CutAtNul(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    return std::string(text.substr(0, text.find('\0')));
}

} // namespace loadrecords
