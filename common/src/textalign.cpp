/*
 * Pads text with spaces to fixed column widths. AlignText does the work on the caller's own
 * string, while the fixed-width helpers take their text by value and so leave the caller's string
 * alone. Text too long for its column comes back uncut from AlignText, but CentreInField cuts it
 * to the field.
 */
#include "common/textalign.h"

#include "common/pathtable.h"

#include <platform/text.h>

namespace common {

std::string AlignText(std::string& text, int width, int alignment)
{
    if (width <= 0)
        return text;
    const std::size_t w = static_cast<std::size_t>(width);
    // The blank column is only returned; the caller's string stays empty.
    if (text.empty())
        return std::string(w, ' ');
    // Tested before trimming, so text that fills the width keeps its outer blanks.
    if (text.size() >= w)
        return text;
    text = platform::text::trim(text);
    const std::size_t d = w - text.size();
    if (alignment == 1)
        return std::string(d, ' ') + text;
    if (alignment != 3)
        return text + std::string(w - text.size(), ' ');
    // Half of an odd count rounds to the even neighbour, as the system rounds.
    std::size_t front = d / 2;
    // Five spare blanks give 2 in front and 3 behind; three give 2 in front and 1 behind.
    if (d % 2 == 1 && front % 2 == 1)
        ++front;
    text = std::string(front, ' ') + text + std::string(d - front, ' ');
    return text;
}

std::string AlignLeft8(std::string text)
{
    return AlignText(text, 8, 2);
}
std::string AlignLeft15(std::string text)
{
    return AlignText(text, 15, 2);
}
std::string AlignRight2(std::string text)
{
    return AlignText(text, 2, 1);
}
std::string AlignRight4(std::string text)
{
    return AlignText(text, 4, 1);
}
std::string AlignRight5(std::string text)
{
    return AlignText(text, 5, 1);
}
std::string AlignRight6(std::string text)
{
    return AlignText(text, 6, 1);
}
std::string AlignRight8(std::string text)
{
    return AlignText(text, 8, 1);
}
std::string AlignRight10(std::string text)
{
    return AlignText(text, 10, 1);
}
std::string AlignRight12(std::string text)
{
    return AlignText(text, 12, 1);
}

std::string ZeroIfNoDecimal(std::string& text)
{
    const std::string& regional = regionalSymbols().DecimalSign;
    const std::string sign = regional.empty() ? "." : regional;
    // A whole number such as "12" has no decimal sign and so becomes "0" too.
    if (text.empty() || text.find(sign) == std::string::npos)
        text.assign(1, '0');
    return text;
}

// The current length of the field is its width and is kept. An odd spare blank goes behind: 3
// characters in a field of 8 get 2 in front and 3 behind.
void CentreInField(std::string& field, const std::string& text)
{
    const std::size_t a = field.size();
    const std::size_t b = text.size();
    if (b >= a) {
        field = text.substr(0, a);
        return;
    }
    const std::size_t pad = (a - b) / 2;
    field = std::string(pad, ' ') + text + std::string(a - pad - b, ' ');
}

} // namespace common
