/*
 * Keeps one set of six text lines, shared by all callers.
 */
#include "common/usertext.h"

namespace common {

std::array<std::string, 6>& userTextLines()
{
    static std::array<std::string, 6> lines;
    return lines;
}

} // namespace common
