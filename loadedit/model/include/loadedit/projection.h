#pragma once
// Load coordinates to screen points and back, through the view state of the
// load (its projection, view lengths, zoom and rectangle). Integer arithmetic
// truncated toward zero, formed in 64 bits: within the 32-bit range every result
// is the 32-bit one.

#include <cstdint>

namespace loadedit {

class CLoadModel;

struct ScreenPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The zoom that fits a drawing of w x h into a rectangle of W x H at the finest
// denominator whose products stay below 2^30; 1/1 when any of them is 0. The
// zoom before is kept as the previous zoom.
void FitZoom(CLoadModel& load, int32_t w, int32_t h, int32_t W, int32_t H);

// The screen point of (x, y, z): projected, zoomed, centred in the rectangle
// unless the load is embedded, moved by the rectangle's corner while drawing
// directly. A space or drawing of size 0 gives (0, 0).
ScreenPoint ProjectToScreen(const CLoadModel& load, int32_t x, int32_t y, int32_t z);

// The load x and y under a screen point of the editing view's plan picture;
// (0, 0) while the picture or its rectangle has no size.
ScreenPoint ScreenToPlan(const CLoadModel& load, int32_t sx, int32_t sy);

} // namespace loadedit
