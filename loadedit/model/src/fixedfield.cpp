/*
 * Reads text and whole numbers from fixed-length byte fields, which end at the first NUL or,
 * without one, at the field's full length. Numbers go through AtoiRules, which saturates.
 */
#include "loadedit/fixedfield.h"

#include <cstring>
#include <limits>

namespace loadedit {
namespace {

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// Skips white space, takes one optional sign and stops at the first non-digit: " -12a" gives -12,
// and text without digits gives 0.
int32_t AtoiRules(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // One more than the largest int32_t, so that the most negative value can still be formed.
    // Capping after each digit keeps long digit strings from overflowing 64 bits.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kLimit)
            value = kLimit;
    }
    if (negative)
        return int32_t(-value);
    return value >= kLimit ? std::numeric_limits<int32_t>::max() : int32_t(value);
}

std::string FixedFieldText(const char* bytes, std::size_t length)
{
    const void* zero = std::memchr(bytes, 0, length);
    std::size_t n = zero ? std::size_t(static_cast<const char*>(zero) - bytes) : length;
    // Trailing blanks are padding and go; leading blanks stay.
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return std::string(bytes, n);
}

int32_t FixedFieldNumber(const char* bytes, std::size_t length)
{
    const void* zero = std::memchr(bytes, 0, length);
    std::size_t n = zero ? std::size_t(static_cast<const char*>(zero) - bytes) : length;
    return AtoiRules(std::string_view(bytes, n));
}

} // namespace loadedit
