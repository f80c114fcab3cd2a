/*
 * Formats numbers for display and rounds lengths to sixteenths of an inch.
 */
#include "loadedit/numbers.h"

#include "loadedit/settings.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace loadedit {

void LocalizeDecimal(std::string& text)
{
    const char sign = editorSettings().DecimalSign;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // Only a point directly before a digit changes, so "No. 5" keeps its point while "12.5"
        // can become "12,5".
        if (text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9')
            text[i] = sign;
    }
}

std::string FormatGrouped(const char* format, double value)
{
    const int n = std::snprintf(nullptr, 0, format, value);
    if (n <= 0)
        return {};
    std::vector<char> buffer(std::size_t(n) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, value);
    const std::string s(buffer.data(), std::size_t(n));
    const std::size_t p = s.find(editorSettings().DecimalSign);
    // Text without the decimal sign is returned ungrouped.
    if (p == std::string::npos)
        return s;
    std::size_t digitsFrom = 0;
    while (digitsFrom < p && (s[digitsFrom] < '0' || s[digitsFrom] > '9'))
        ++digitsFrom;
    std::string head = s.substr(digitsFrom, p - digitsFrom);
    std::string rest = s.substr(p);
    // Moves three digits at a time: 1234567.00 becomes 1,234,567.00.
    while (head.size() > 3) {
        rest = "," + head.substr(head.size() - 3) + rest;
        head.erase(head.size() - 3);
    }
    return s.substr(0, digitsFrom) + head + rest;
}

// Adds half a millimetre, then cuts: 100 mm gives 63.3 sixteenths, so 3.9375.
double MmToSixteenths(double mm)
{
    return std::trunc((mm + 0.5) * 0.0393701 * 16) / 16;
}

// 0.03125 is half a sixteenth, so 2.04 rounds to 2.0625 instead of being cut to 2.
double RoundToSixteenths(double inches)
{
    return std::trunc((inches + 0.03125) * 16) / 16;
}

} // namespace loadedit
