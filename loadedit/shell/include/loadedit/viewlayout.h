#pragma once
// Where the two views place their pictures, what each update hint makes them
// do, and the texts of their captions and of the plan view's space line. Plain
// values, so that the views only carry them out.

#include <loadedit/loadmodel.h>

#include <string>

namespace loadedit {

// The picture rectangle of a view of cx x cy client pixels.
ScreenRect PictureRectangle(const CLoadModel& load, bool planView, int cx, int cy);

// What a hint makes a view do, in this order.
enum HintAction : unsigned {
    ActDeselect = 1, // the selection dropped and the tier count box refilled
    ActReset = 2, // the cached item pictures of the view's projection freed
    ActRender = 4, // the picture drawn anew
    ActInvalidate = 8, // the picture's rectangle repainted
    ActPointInfo = 16, // the status text for the point (0, 0)
    ActOnlyWithAutoUpdate = 32, // render and invalidate only while AutoUpdate is on
};
// The idle hint does nothing at all, not even the caption.
unsigned HintActions(int hint, bool planView);

// The frame captions: the plan view's by the load kind (and the layer of a
// layered load), the main view's by the chosen projection and side.
std::string PlanViewCaption(const CLoadModel& load);
std::string MainViewCaption(const CLoadModel& load);
// The name of the main view's direction ("0", "90", ... "Top"); empty for none.
std::string ViewName(int projection, int side);

// The space line under the plan: length x width x height in the display unit,
// with the regional decimal sign.
std::string SpaceDimensionText(const CLoadModel& load);

} // namespace loadedit
