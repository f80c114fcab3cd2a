#pragma once
// Numbers read out of texts the way the system reads them: the leading number of
// the text (blanks before it skipped, an optional sign, digits with one '.'),
// anything after it ignored, and 0 when the text does not start with a number.

#include <string_view>

namespace common {

double Val(std::string_view text);

} // namespace common
