/*
 * Reads the fields of one KCF line from left to right, each call taking its field off the front of
 * the remaining text. Text, integer and number readers consume the separator after a good field
 * and the blanks behind it, so the next call starts on the next field. A bad field sets the line's
 * fault flag, which nothing here clears, so a caller may read several fields and test once. After
 * a fault the position may lie inside the field, so later values mean nothing.
 */
#include "kcffields.h"

#include "platform/text.h"

#include <cfloat>

namespace palletimport {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

char KcfLine::take()
{
    // Needs at least one character left; callers test atEnd first.
    const char c = rest.front();
    rest.remove_prefix(1);
    return c;
}

void KcfLine::skipBlanks()
{
    while (!atEnd() && isBlank(rest.front()))
        rest.remove_prefix(1);
}

void KcfLine::skipCodeSeparator()
{
    if (!atEnd() && rest.front() == separator)
        rest.remove_prefix(1);
    skipBlanks();
}

// Reads a quoted text and returns it at the given width, or blanks of that width with the fault
// set. With width 3, "ABCDE" gives ABC, and the rest up to the closing quote is dropped.
std::string KcfLine::text(std::size_t width)
{
    if (atEnd() || rest.front() != quote) {
        fault = true;
        return platform::text::padFixed("", width);
    }
    rest.remove_prefix(1);
    std::string value;
    bool closed = false;
    while (value.size() < width) {
        if (atEnd()) {
            fault = true;
            return platform::text::padFixed("", width);
        }
        const char c = take();
        if (c == quote) {
            closed = true;
            break;
        }
        value += c;
    }
    if (!closed) { // cut at the width: the rest of the text up to its quote goes
        const std::size_t end = rest.find(quote);
        if (end == std::string_view::npos) {
            fault = true;
            return platform::text::padFixed("", width);
        }
        rest.remove_prefix(end + 1);
    }
    // Whatever stands between the closing quote and the separator is ignored. The last field of a
    // line needs no separator.
    const std::size_t next = rest.find(separator);
    rest.remove_prefix(next == std::string_view::npos ? rest.size() : next + 1);
    skipBlanks();
    return platform::text::padFixed(value, width);
}

int16_t KcfLine::integer(int minimum, int maximum)
{
    if (atEnd()) {
        fault = true;
        return 0;
    }
    int64_t value = 0;
    bool tooLarge = false;
    while (!atEnd()) {
        const char c = take();
        if (c == separator)
            break;
        if (!isDigit(c)) {
            fault = true;
            return 0;
        }
        value = value * 10 + (c - '0');
        // Held at the limit so that a long run of digits cannot overflow while the field is still
        // read to its end. 70000 thus ends as a fault with 0.
        if (value > INT16_MAX) {
            tooLarge = true;
            value = INT16_MAX;
        }
    }
    skipBlanks();
    if (tooLarge) {
        fault = true;
        return 0;
    }
    // Out of range sets the fault but still returns the number as read.
    if (value < minimum || value > maximum)
        fault = true;
    return static_cast<int16_t>(value);
}

float KcfLine::number(float minimum, float maximum)
{
    if (atEnd()) {
        fault = true;
        return 0;
    }
    double whole = 0, fraction = 0, scale = 1;
    int digits = 0;
    bool onSeparator = false, onDecimalSign = false;
    while (!atEnd()) {
        const char c = take();
        if (c == separator || c == decimalSign) {
            // If both signs are the same character, the separator wins and the number has no
            // decimals.
            onSeparator = c == separator;
            onDecimalSign = c == decimalSign;
            break;
        }
        if (!isDigit(c)) {
            fault = true;
            return 0;
        }
        whole = whole * 10 + (c - '0');
        ++digits;
        // Blanks are passed over only before the decimal sign, so 1 234.5 reads as 1234.5, while
        // 1.2 5 is a fault.
        skipBlanks();
    }
    if (!onSeparator && onDecimalSign) {
        while (!atEnd()) {
            const char c = take();
            if (c == separator)
                break;
            if (!isDigit(c)) { // a blank, a sign or a second decimal sign
                fault = true;
                return 0;
            }
            // Each decimal counts a tenth of the one before: 12.25 gives 12 + 0.2 + 0.05.
            scale /= 10;
            fraction += (c - '0') * scale;
            ++digits;
        }
    }
    skipBlanks();
    // An empty field or a lone decimal sign is a fault here, whereas integer() reads an empty
    // field as 0.
    if (digits == 0) {
        fault = true;
        return 0;
    }
    const double value = whole + fraction;
    if (value < minimum || value > maximum)
        fault = true;
    // Limited first, because a double beyond the float range has no defined conversion.
    return static_cast<float>(value > FLT_MAX ? FLT_MAX : value);
}

} // namespace palletimport
