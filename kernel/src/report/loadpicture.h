#pragma once
// The load picture of a report item: the context's view of its load, fitted
// into the item's rectangle on the device.

namespace gk {

class CReportItem;
class Painter;
struct RectF;

// Nothing for an item without a context. Draft draws the scene's quick manner.
// dpi is the page's device units per inch: above screen resolution the
// scene's lines are made as heavy as on a screen.
void drawLoadPicture(const CReportItem& item, Painter& painter, const RectF& area, bool draft, double dpi);

} // namespace gk
