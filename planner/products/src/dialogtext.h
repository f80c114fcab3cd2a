#pragma once
// Numbers as the product forms show them.

#include <QString>

#include <cstdio>
#include <string>

#include "common/pathtable.h"
#include "common/qttext.h"

namespace products {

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
    return common::QtText(shown);
}

} // namespace products
