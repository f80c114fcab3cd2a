/*
 * Converts numbers between text and double: reading accepts a lone decimal comma, and writing
 * gives the shortest digits that restore the value as a float.
 */
#include "planner/nifnumbers.h"

#include "common/val.h"

#include "platform/text.h"

#include <charconv>

namespace planner {

double NifNumber(const std::string& text)
{
    std::string t = platform::text::trim(text);
    if (t.find('.') == std::string::npos) {
        // "12,5" is read as 12.5, while text with two commas stays unchanged.
        const auto comma = t.find(',');
        if (comma != std::string::npos && t.find(',', comma + 1) == std::string::npos)
            t[comma] = '.';
    }
    return common::Val(t);
}

std::string NifNumberText(double value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, result.ptr);
}

} // namespace planner
