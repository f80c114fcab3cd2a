/*
 * Fills page settings from a section of a settings file, driven by a table of rows, and converts
 * numbers to and from the regional notation. readRows takes each text from the file, convertInto
 * turns it into the type of the row's member, and the row's default text steps in when that fails.
 * Lengths go through regionalNumber and so follow the regional decimal sign, whereas the other
 * numeric conversions use common::Val.
 */
#include "settingsreader.h"

#include "common/pathtable.h"
#include "common/textalign.h"
#include "common/val.h"

#include "platform/ini.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace reports {

namespace {

// Checks the range before the cast, because casting a double that does not fit an integer type is
// undefined. For int16_t, 40000 gives nullopt.
template <typename Int>
std::optional<Int> fitted(double value)
{
    if (!std::isfinite(value) || value < std::numeric_limits<Int>::lowest() || value > std::numeric_limits<Int>::max())
        return std::nullopt;
    return static_cast<Int>(value);
}

// The text converted for the member; false when it does not convert or fit.
bool convertInto(const std::string& text, const KeyRow& row, PageSettings& into)
{
    const double value = common::Val(text);
    switch (row.conversion) {
    case Conversion::Number: {
        // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
        // becomes 4.
        const double rounded = std::nearbyint(value);
        if (auto* member = std::get_if<int16_t PageSettings::*>(&row.member)) {
            auto fit = fitted<int16_t>(rounded);
            // The comma expression assigns only when the value fits; otherwise the member keeps
            // what it had.
            return fit && ((into.**member = *fit), true);
        }
        // A Number row holds either an int16_t or a uint8_t member. With any other type std::get
        // throws, as it does in the cases below when conversion and member do not match.
        auto fit = fitted<uint8_t>(rounded);
        return fit && ((into.*std::get<uint8_t PageSettings::*>(row.member) = *fit), true);
    }
    case Conversion::SwitchNonzero:
        // A value of 2 switches this on, but leaves a SwitchOne member at 0.
        into.*std::get<int16_t PageSettings::*>(row.member) = value != 0 ? -1 : 0;
        return true;
    case Conversion::SwitchOne: into.*std::get<int16_t PageSettings::*>(row.member) = value == 1 ? -1 : 0; return true;
    case Conversion::Length: {
        std::string checked = text;
        auto length = regionalNumber(common::ZeroIfNoDecimal(checked));
        if (!length)
            return false;
        // Also applies when the default text is being converted, so a default of zero ends up as
        // the fallback too.
        if (*length == 0 && row.zeroFallback)
            length = row.zeroFallback;
        into.*std::get<float PageSettings::*>(row.member) = *length;
        return true;
    }
    case Conversion::Text: into.*std::get<std::string PageSettings::*>(row.member) = text; return true;
    }
    return false;
}

} // namespace

std::optional<float> regionalNumber(std::string_view text)
{
    std::string digits = platform::text::trim(text);
    const std::string& sign = common::regionalSymbols().DecimalSign;
    if (!sign.empty()) {
        std::size_t at = digits.find(sign);
        if (at != std::string::npos) {
            // A second decimal sign makes the text invalid: with a comma as the sign, "1,5" is 1.5
            // but "1,5,0" is refused.
            if (digits.find(sign, at + sign.size()) != std::string::npos)
                return std::nullopt;
            digits.replace(at, sign.size(), ".");
        }
    }
    // std::from_chars takes a minus sign but no plus sign.
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be used up, so "12mm" is refused and not read as 12.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return fitted<float>(value);
}

std::string regionalTwoDecimals(double value)
{
    return regionalFixed(value, 2);
}

std::string regionalFixed(double value, int places)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    std::string text = error == std::errc() ? std::string(buffer, end) : "0." + std::string(places, '0');
    const std::string& sign = common::regionalSymbols().DecimalSign;
    if (std::size_t at = text.find('.'); at != std::string::npos && !sign.empty())
        text.replace(at, 1, sign);
    return text;
}

void readRows(const std::filesystem::path& file, std::string_view section, const std::vector<KeyRow>& rows,
              PageSettings& into)
{
    const auto profile = platform::ini::Profile::read(file);
    for (const KeyRow& row : rows) {
        // The limit counts characters, and the reader is given one more than that.
        const std::string text = profile.getString(section, row.key, row.defaultText, row.limit + 1);
        // If the default text does not convert either, the member keeps the value it had before
        // the call.
        if (!convertInto(text, row, into))
            convertInto(row.defaultText, row, into);
    }
}

} // namespace reports
