#pragma once
// Items on a report's pages: adding them to the current page, and the
// annotation editing of the preview window (hit test, rectangles, moving,
// resizing, transfer between reports).
//
// Item positions are page units without the margins; the rectangles handed
// out and taken back by the editing calls include the report's margins, as
// the preview window works in them. Framed boxes (annotations and the text
// boxes of tables) are the items the editing calls act on; an anchor with a
// negative coordinate means "none" (table boxes carry (-1, -1)).

#include <cstddef>
#include <cstdint>

namespace gk {

class CReport;
class CReportPage;
class CReportItem;
enum class ReportItemKind : uint8_t;
struct ReportFont;

struct PageRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PageRect&) const = default;
};

// Annotation texts are cut to this many bytes when they are made, so a
// caller's fixed read-back buffer always has a bounded text to take.
constexpr std::size_t kMaxAnnotationText = 4095;
// How near (in page units, on both axes) a point must be to hit an anchor.
constexpr int32_t kAnchorReach = 8;

// The page drawing calls add to; null before any page was made current.
CReportPage* currentPage(const CReport& report);
// A new item on the current page; null when there is no current page.
CReportItem* addItem(CReport& report, ReportItemKind kind);

bool isFramedBox(const CReportItem& item);
// The font an item is written in: an annotation's own face, height and bold
// (width 0: the face's own width); otherwise the report font of its index, or
// the first font for an index out of range, or an empty font when there is none.
ReportFont itemFont(const CReportItem& item);
bool hasAnchor(const CReportItem& item);

struct AnnotationHit {
    CReportItem* item = nullptr;
    bool onAnchor = false;
};

// The first framed box, in the order added, whose anchor lies within
// kAnchorReach of the point or whose box strictly contains it. The point is
// in page units without the margins.
AnnotationHit findAnnotation(const CReportPage& page, int32_t x, int32_t y);

// The item's box without the margins, left <= right and top <= bottom.
PageRect itemBox(const CReportItem& item);
// The same with the margins.
PageRect itemRect(const CReportItem& item);

// Part 1 moves the anchor, 0 the box, anything else nothing.
void moveAnnotation(CReportItem& item, int32_t dx, int32_t dy, int32_t part);
// The box becomes the rectangle (margins included), put in order.
void resizeAnnotation(CReportItem& item, const PageRect& withMargins);

// Copies every anchored framed box of the source's current page onto the
// target's current page; how many were copied. Nothing without both pages.
std::size_t transferAnnotations(const CReport& source, CReport& target);

} // namespace gk
