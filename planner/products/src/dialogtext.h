#pragma once
// Texts between the dictionary's and the records' Windows-1252 bytes and the
// widgets of the product forms.

#include <QString>

#include <cstdio>
#include <string>

#include "common/pathtable.h"
#include "common/phrases.h"
#include "platform/text.h"

namespace products {

inline QString qt(const std::string& text)
{
    return QString::fromStdString(platform::text::cp1252ToUtf8(text));
}

inline std::string bytes(const QString& text)
{
    return platform::text::utf8ToCp1252(text.toStdString());
}

inline QString phrase(int number)
{
    return qt(common::GetPhrase(number));
}

// The value with that many decimals and the regional decimal sign ("." when none
// is set), as the forms show numbers.
inline QString shownNumber(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string shown = text;
    const std::string& sign = common::regionalSymbols().DecimalSign;
    if (!sign.empty() && sign != ".")
        if (auto at = shown.find('.'); at != std::string::npos)
            shown.replace(at, 1, sign);
    return qt(shown);
}

} // namespace products
