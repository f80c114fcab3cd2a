#include "common/val.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace common {

double Val(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        number += c;
    }
    return std::strtod(number.c_str(), nullptr);
}

} // namespace common
