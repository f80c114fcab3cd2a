#pragma once
// The six lines of user text of the analysis, 70 characters each: stored in the
// load, printed on the reports, edited in the settings dialog.

#include <array>
#include <string>

namespace common {

std::array<std::string, 6>& userTextLines();

} // namespace common
