#pragma once
// The load picture of a report item: the context's view of its load, fitted
// into the item's rectangle on the device.

namespace gk {

class CReportItem;
class Painter;
struct RectF;

// Nothing for an item without a context. Draft draws the scene's quick manner.
void drawLoadPicture(const CReportItem& item, Painter& painter, const RectF& area, bool draft);

} // namespace gk
