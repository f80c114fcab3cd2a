#pragma once
// A trace of every placement decision of the loading component (where each
// column was put, in which band and turn, and what was given up), so that a
// result can be followed by hand. Off unless a stream is set.

#include "loadcalc/export.h"

#include <iosfwd>

namespace loadcalc {

// Null switches the trace off. The stream must outlive the runs it traces.
LOADCALC_EXPORT void SetPlacementTrace(std::ostream* out);
LOADCALC_EXPORT std::ostream* placementTrace();

} // namespace loadcalc
