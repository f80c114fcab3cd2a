/*
 * Formats numbers for reports by a pattern such as "0.000". The pattern becomes two digit counts,
 * roundedDigits gives the digits without a point, and FormatReportNumber splits them and joins
 * them with the regional decimal sign.
 */
#include "reports/reportnumber.h"

#include <common/pathtable.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace reports {
namespace {

struct Pattern {
    int integerDigits = 0;
    int decimals = 0;
};

// Counts the zeros before the point as the least number of integer digits, and each character
// after it as a decimal: "##0.0" gives 1 and 1.
Pattern readPattern(const std::string& pattern)
{
    Pattern p;
    std::size_t point = pattern.find('.');
    p.integerDigits =
        static_cast<int>(std::count(pattern.begin(), pattern.begin() + std::min(point, pattern.size()), '0'));
    if (point != std::string::npos)
        p.decimals = static_cast<int>(pattern.size() - point - 1);
    return p;
}

// The magnitude's digits with the point implied before the last `decimals` of
// them, rounded half away from zero on its 15-digit decimal form.
std::string roundedDigits(double magnitude, int decimals)
{
    char buffer[64];
    // Rounding on 15 decimal digits hides the binary error. 2.675 to two decimals reads as
    // 267500000000000, keeps 267, sees the 5 that follows and gives 268, hence 2.68.
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    // d.dddddddddddddde±x: 15 mantissa digits and the decimal exponent.
    std::string mantissa = std::string(1, buffer[0]) + std::string(buffer + 2, 14);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    // The digit string with the point after position exponent + 1.
    int pointAt = exponent + 1;
    // For 0.05 the exponent is -2 and pointAt -1, so one zero goes in front: "05...". With one
    // decimal the 5 then rounds the kept "0" up to "1".
    if (pointAt < 0) {
        mantissa.insert(0, static_cast<std::size_t>(-pointAt), '0');
        pointAt = 0;
    }
    int keep = pointAt + decimals;
    if (keep < 0)
        return std::string(static_cast<std::size_t>(decimals), '0');
    std::string digits = mantissa;
    if (static_cast<int>(digits.size()) < keep)
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    bool roundUp = keep < static_cast<int>(mantissa.size()) && mantissa[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        int i = keep - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        // If each kept digit was a 9, the carry needs a new place: 9.996 to two decimals goes from
        // 999 to 000 to 1000, which reads 10.00.
        if (i >= 0)
            ++digits[static_cast<std::size_t>(i)];
        else
            digits.insert(digits.begin(), '1');
    }
    return digits;
}

std::string decimalSign()
{
    const std::string& sign = common::regionalSymbols().DecimalSign;
    return sign.empty() ? "." : sign;
}

} // namespace

std::string FormatReportNumber(double value, const std::string& pattern)
{
    if (!std::isfinite(value))
        value = 0.0;
    Pattern p = readPattern(pattern);
    std::string digits = value == 0.0 ? std::string(static_cast<std::size_t>(p.decimals) + 1, '0')
                                      : roundedDigits(std::fabs(value), p.decimals);
    if (static_cast<int>(digits.size()) < p.decimals)
        digits.insert(0, static_cast<std::size_t>(p.decimals) - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(p.decimals));
    std::string fraction = digits.substr(integer.size());
    std::size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    // Puts back what the pattern demands: 0.4 has no integer digits left, and "0.0" makes it 0.4
    // again rather than .4.
    if (static_cast<int>(integer.size()) < p.integerDigits)
        integer.insert(0, static_cast<std::size_t>(p.integerDigits) - integer.size(), '0');
    // Tested on the rounded digits, so that -0.0004 under "0.000" prints 0.000 without a minus.
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !zero ? "-" : "") + integer;
    if (p.decimals > 0)
        text += decimalSign() + fraction;
    return text;
}

// Clamps the count, so 0 gives "0.0" and 9 gives "0.00000".
std::string ExportLengthPattern(int decimals)
{
    return "0." + std::string(static_cast<std::size_t>(std::clamp(decimals, 1, 5)), '0');
}

} // namespace reports
