#pragma once
// The settings readers as tables: each row names a key, how many characters of
// its value are read, its default text, how the text converts and which member
// takes the result. Rows are read in table order.

#include "reports/pagesettingsrecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace reports {

enum class Conversion {
    Number, // the leading number ("." decimal point), nearest, halves to even
    SwitchNonzero, // -1 when the leading number is not 0
    SwitchOne, // -1 when the leading number is exactly 1
    Length, // ZeroIfNoDecimal, then the regional decimal sign
    Text,
};

using SettingsMember =
    std::variant<int16_t PageSettings::*, uint8_t PageSettings::*, float PageSettings::*, std::string PageSettings::*>;

struct KeyRow {
    std::string key;
    std::size_t limit;
    std::string defaultText;
    Conversion conversion;
    SettingsMember member;
    std::optional<float> zeroFallback = std::nullopt; // a length of 0 becomes this
};

void readRows(const std::filesystem::path& file, std::string_view section, const std::vector<KeyRow>& rows,
              PageSettings& into);

// A length in the regional form: an optional sign, digits and at most one regional
// decimal sign, nothing else; nullopt otherwise.
std::optional<float> regionalNumber(std::string_view text);
// The value in "0.00" with the regional decimal sign.
std::string regionalTwoDecimals(double value);
// The value with the given number of decimals and the regional decimal sign.
std::string regionalFixed(double value, int places);

} // namespace reports
