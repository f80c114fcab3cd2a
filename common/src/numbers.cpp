/*
 * Converts between numbers and the text the user sees or types, using the decimal and thousands
 * signs held in regionalSymbols. Formatting first writes a number with regional signs and then
 * swaps the decimal sign for a dot where a dot is wanted; parsing works towards a dot as well.
 * Empty regional signs fall back to a dot and a comma. A separate helper shortens load file paths
 * for display.
 */
#include "common/numbers.h"

#include "common/pathtable.h"

#include "platform/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {
namespace {

std::string replaceFirst(std::string text, const std::string& what, const std::string& with)
{
    if (what.empty())
        return text;
    std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with)
{
    if (what.empty())
        return text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string decimalSign()
{
    const std::string& sign = regionalSymbols().DecimalSign;
    return sign.empty() ? "." : sign;
}

std::string thousandsSign()
{
    const std::string& sign = regionalSymbols().ThousandsSign;
    return sign.empty() ? "," : sign;
}

struct NumberFormat {
    int minIntegerDigits = 0;
    int decimals = 0;
    bool grouping = false;
};

// Reads a picture such as "#,##0.00" as at least one integer digit, two decimals and grouping.
// After the point, # counts like 0, so trailing zeros are kept.
NumberFormat readFormat(const std::string& format)
{
    NumberFormat f;
    std::size_t point = format.find('.');
    std::string integer = format.substr(0, point);
    for (char c : integer) {
        f.minIntegerDigits += c == '0';
        f.grouping = f.grouping || c == ',';
    }
    if (point != std::string::npos) {
        for (char c : format.substr(point + 1))
            f.decimals += c == '0' || c == '#';
    }
    return f;
}

std::string groupDigits(const std::string& digits, const std::string& separator)
{
    std::string result;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 is split
        // before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits[i];
    }
    return result;
}

// The value as the regional format function writes it: regional signs throughout.
std::string formatRegional(double value, const std::string& format)
{
    NumberFormat f = readFormat(format);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", f.decimals, std::fabs(value));
    std::string text = buffer;
    std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // A format without an integer 0 drops the leading zero: 0.5 with "#.00" becomes ".50".
    if (integer == "0" && f.minIntegerDigits == 0)
        integer.clear();
    while (static_cast<int>(integer.size()) < f.minIntegerDigits)
        integer.insert(integer.begin(), '0');
    if (f.grouping)
        integer = groupDigits(integer, thousandsSign());
    // The sign depends on the rounded text, so -0.001 at two decimals gives "0.00" and not
    // "-0.00".
    bool negative = value < 0 && std::stod(text) != 0.0;
    return (negative ? "-" : "") + integer + (fraction.empty() ? "" : decimalSign() + fraction);
}

} // namespace

float ValLocale(const std::string& text, const std::string&)
{
    std::string t = platform::text::trim(text);
    if (t.empty())
        return 0.0f;
    // A typed dot is accepted as the decimal sign in every region. With a comma as decimal sign,
    // "1.5" becomes "1,5" here and "1.5" again below, before strtof reads it. This must precede
    // the removal of thousands signs, which could be dots.
    t = replaceFirst(t, ".", decimalSign());
    if (thousandsSign() != decimalSign())
        t = replaceAll(t, thousandsSign(), "");
    t = replaceAll(t, decimalSign(), ".");
    return std::strtof(t.c_str(), nullptr);
}

std::string FormatDot(double value, const std::string& format)
{
    std::string text = replaceFirst(formatRegional(value, format), decimalSign(), ".");
    // The result is always as long as the format: 3.14159 with "##0.00" gets two leading spaces,
    // while longer text keeps only its leading characters.
    if (text.size() >= format.size())
        return text.substr(0, format.size());
    return std::string(format.size() - text.size(), ' ') + text;
}

std::string ShortenLoadFilePath(const std::string& path)
{
    std::string upper = platform::text::toUpperAscii(path);
    bool loadFile = upper.size() >= 4 &&
        (upper.compare(upper.size() - 4, 4, ".NLF") == 0 || upper.compare(upper.size() - 4, 4, ".NL2") == 0);
    if (!loadFile)
        return std::string();
    // Paths under 29 characters stay whole. Longer ones keep the file name, itself cut to "..."
    // and its last 18 characters when over 21, so the result has at most 26.
    if (path.size() < 29)
        return path;
    std::size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (name.size() > 21)
        name = "..." + name.substr(name.size() - 18);
    return "/.../" + name;
}

std::string CleanNumericEntry(const std::string& text)
{
    const std::string sign = regionalSymbols().DecimalSign.empty() ? std::string(".") : regionalSymbols().DecimalSign;
    if (platform::text::trim(text) == sign)
        return "0";
    const auto first = text.find(sign);
    if (text.size() <= 1 || first == std::string::npos || first + sign.size() == text.size())
        return text;
    // Text is cut at a second decimal sign, so "1.2.3" becomes "1.2". Two signs at the very start
    // give "0".
    const auto second = text.find(sign, first + sign.size());
    if (second == std::string::npos)
        return text;
    if (second == sign.size() && first == 0)
        return "0";
    return text.substr(0, second);
}

std::string FormatHashDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    const double scale = std::pow(10.0, decimals);
    // In the default rounding mode ties go to the even digit: 0.125 at two decimals gives 0.12.
    const double rounded = std::nearbyint(value * scale) / scale;
    char buffer[64];
    // A rounded negative zero is replaced by 0.0, which keeps a minus sign out of the text.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded == 0 ? 0.0 : rounded);
    std::string text = buffer;
    const std::size_t zero = text[0] == '-' ? 1 : 0;
    // Drops the zero before the point, behind any minus sign: 0.12 becomes ".12" and -0.5 becomes
    // "-.5". A value rounded to zero keeps it.
    if (decimals > 0 && rounded != 0 && text.compare(zero, 2, "0.") == 0)
        text.erase(zero, 1);
    return text;
}

} // namespace common
