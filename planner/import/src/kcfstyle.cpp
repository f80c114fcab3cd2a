/*
 * Reads numbers from fixed positions of a style code and derives the record kind from its first
 * group, with unreadable or absent groups counting as 0 instead of failing.
 */
#include "kcfstyle.h"

#include <algorithm>

namespace palletimport {

int32_t LeadingValue(std::string_view text)
{
    int64_t value = 0;
    bool negative = false, signSeen = false, digitSeen = false;
    for (char c : text) {
        // Blanks are passed over between digits too, so "1 2" reads 12.
        if (c == ' ' || c == '\t')
            continue;
        if (!digitSeen && !signSeen && (c == '-' || c == '+')) {
            negative = c == '-';
            signSeen = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        digitSeen = true;
        // Limited after each digit, so even a very long run of digits cannot overflow the 64-bit
        // value.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t StyleGroupValue(std::string_view code, std::size_t position, std::size_t count)
{
    if (position < 1 || position > code.size())
        return 0;
    return LeadingValue(code.substr(position - 1, count));
}

int16_t KcfRecordKind(std::string_view styleCode)
{
    const int32_t group = StyleGroupValue(styleCode, 1, 3);
    int16_t kind = 2;
    if (group == 200)
        kind = 1;
    if (group == 401)
        kind = 6;
    if (group == 400)
        kind = 5;
    // Tested on the first character alone, so 300 to 399 all give 5.
    if (StyleGroupValue(styleCode, 1, 1) == 3)
        kind = 5;
    return kind;
}

} // namespace palletimport
