#include "report/pageitems.h"

#include "core/report.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace gk {
namespace {

int32_t saturated(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

PageRect itemBox(const CReportItem& i)
{
    int64_t x2 = int64_t(i.x) + i.width;
    int64_t y2 = int64_t(i.y) + i.height;
    return {saturated(std::min<int64_t>(i.x, x2)), saturated(std::min<int64_t>(i.y, y2)),
            saturated(std::max<int64_t>(i.x, x2)), saturated(std::max<int64_t>(i.y, y2))};
}

namespace {

bool near(int32_t a, int32_t b)
{
    return std::llabs(int64_t(a) - b) <= kAnchorReach;
}

void copyItem(const CReportItem& from, CReportItem& to)
{
    to.props() = from.props();
    to.x = from.x;
    to.y = from.y;
    to.width = from.width;
    to.height = from.height;
    to.flags = from.flags;
    to.font = from.font;
    to.fontHeight = from.fontHeight;
    to.bold = from.bold;
    to.backColour = from.backColour;
    to.textColour = from.textColour;
    to.lineColour = from.lineColour;
    to.anchorX = from.anchorX;
    to.anchorY = from.anchorY;
    to.text = from.text;
    to.face = from.face;
}

} // namespace

CReportPage* currentPage(const CReport& report)
{
    int32_t i = report.currentPage();
    if (i < 0 || std::size_t(i) >= report.pages().size())
        return nullptr;
    return report.pages()[std::size_t(i)].get();
}

CReportItem* addItem(CReport& report, ReportItemKind kind)
{
    CReportPage* page = currentPage(report);
    return page ? &page->newItem(kind) : nullptr;
}

bool isFramedBox(const CReportItem& item)
{
    return item.itemKind == ReportItemKind::Annotation || item.itemKind == ReportItemKind::Box;
}

ReportFont itemFont(const CReportItem& item)
{
    if (item.itemKind == ReportItemKind::Annotation)
        return {0, item.fontHeight, item.bold ? 800 : 400, item.face};
    const auto& fonts = item.page().report().fonts();
    if (item.font >= 0 && std::size_t(item.font) < fonts.size())
        return fonts[std::size_t(item.font)];
    return fonts.empty() ? ReportFont{} : fonts.front();
}

bool hasAnchor(const CReportItem& item)
{
    return item.anchorX >= 0 && item.anchorY >= 0;
}

AnnotationHit findAnnotation(const CReportPage& page, int32_t x, int32_t y)
{
    for (const auto& item : page.items()) {
        if (!isFramedBox(*item))
            continue;
        if (hasAnchor(*item) && near(item->anchorX, x) && near(item->anchorY, y))
            return {item.get(), true};
        PageRect b = itemBox(*item);
        if (x > b.left && x < b.right && y > b.top && y < b.bottom)
            return {item.get(), false};
    }
    return {};
}

PageRect itemRect(const CReportItem& item)
{
    const ReportGeometry& g = item.page().report().geometry();
    PageRect b = itemBox(item);
    return {saturated(int64_t(b.left) + g.marginLeft), saturated(int64_t(b.top) + g.marginTop),
            saturated(int64_t(b.right) + g.marginLeft), saturated(int64_t(b.bottom) + g.marginTop)};
}

void moveAnnotation(CReportItem& item, int32_t dx, int32_t dy, int32_t part)
{
    if (part == 1) {
        item.anchorX = saturated(int64_t(item.anchorX) + dx);
        item.anchorY = saturated(int64_t(item.anchorY) + dy);
    } else if (part == 0) {
        item.x = saturated(int64_t(item.x) + dx);
        item.y = saturated(int64_t(item.y) + dy);
    }
}

void resizeAnnotation(CReportItem& item, const PageRect& r)
{
    const ReportGeometry& g = item.page().report().geometry();
    int64_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    int64_t top = std::min(r.top, r.bottom), bottom = std::max(r.top, r.bottom);
    item.x = saturated(left - g.marginLeft);
    item.y = saturated(top - g.marginTop);
    item.width = saturated(right - left);
    item.height = saturated(bottom - top);
}

std::size_t transferAnnotations(const CReport& source, CReport& target)
{
    CReportPage* from = currentPage(source);
    CReportPage* to = currentPage(target);
    if (!from || !to)
        return 0;
    std::size_t n = 0;
    // A report may transfer onto itself: walk only the items that were there.
    std::size_t count = from->items().size();
    for (std::size_t k = 0; k < count; ++k) {
        const CReportItem& item = *from->items()[k];
        if (!isFramedBox(item) || !hasAnchor(item))
            continue;
        copyItem(item, to->newItem(item.itemKind));
        ++n;
    }
    return n;
}

} // namespace gk
