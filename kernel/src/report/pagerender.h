#pragma once
// Drawing report pages and their items onto a painter.
//
// Every item is drawn from page units through a PageMapping. Framed boxes
// have a 1-unit frame in their line colour over their back colour, and their
// text inset by one unit; an annotation adds a leader from the middle of the
// box edge nearest its anchor to the anchor, ending in a 6-unit arrow head.
// Nothing is clipped to the page size.

#include <cstdint>
#include <functional>

namespace gk {

class CReport;
class CReportItem;
class Painter;

// Preview: the report's display rectangle, zoom and page origin. The display
// rectangle places the page and clips nothing: an export draws a whole page
// into a picture larger than the rectangle the preview window left set. False, drawing nothing, for a page that does not exist.
bool renderPreview(const CReport& report, Painter& painter, int32_t page);

// Printing in a 0.01-inch mapping from the painter's corner. Quality 2 draws
// the page into an image of half the painter's resolution and scales that
// onto the painter; any quality but 0 draws load pictures in draft manner.
bool renderPrint(const CReport& report, Painter& painter, int32_t page, int32_t quality);

// The preview's editing of a framed box: paints over where it is drawn now
// (handles and leader included) in pen, lets change alter it, then draws it at
// its new place, with its eight sizing handles (4-unit squares at the corners
// and edge middles) when asked; all in the preview's mapping. Without
// a painter only change runs.
void redrawFramedBox(CReportItem& item, Painter* painter, uint32_t pen, bool handles,
                     const std::function<void(CReportItem&)>& change);

} // namespace gk
