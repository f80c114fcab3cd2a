#pragma once
// The yes/no result a dialog hands back to the code that opened it: the caller
// sets it (for example to -1) before it shows the dialog, and the dialog's
// Cancel sets it to 0.

#include <cstdint>

namespace common {

int16_t& DialogFlag();

} // namespace common
