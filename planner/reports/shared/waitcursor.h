#pragma once
// The hourglass for as long as the object lives, however the work ends.

#include <common/waitcursor.h>

namespace reports {

using common::WaitCursor;

} // namespace reports
