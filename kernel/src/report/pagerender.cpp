#include "report/pagerender.h"

#include "core/report.h"
#include "report/loadpicture.h"
#include "report/pageitems.h"
#include "report/pagemapping.h"

#include "scenecore/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace gk {
namespace {

constexpr double kArrowLength = 6;
constexpr double kHandleSize = 4;
constexpr double kTextInset = 1;
// A font of height 0 asks for the face's ordinary size.
constexpr double kDefaultFontHeight = 16;

RectF mapped(const PageMapping& m, double x, double y, double width, double height)
{
    return {m.x(x), m.y(y), width * m.scaleX(), height * m.scaleY()};
}

RectF boxOf(const PageMapping& m, const PageRect& r)
{
    return mapped(m, r.left, r.top, double(r.right) - r.left, double(r.bottom) - r.top);
}

double unitPen(const PageMapping& m)
{
    return std::max(1.0, m.scaleX());
}

Font deviceFont(const CReportItem& item, const PageMapping& m)
{
    ReportFont f = itemFont(item);
    Font font;
    if (!f.face.empty())
        font.face = f.face;
    font.height = (f.height > 0 ? f.height : kDefaultFontHeight) * m.scaleY();
    font.width = std::max(0, f.width) * m.scaleX();
    font.weight = f.weight > 0 ? f.weight : 400;
    return font;
}

void drawText(const CReportItem& i, Painter& p, const PageMapping& m, const RectF& box)
{
    if (!i.text.empty())
        p.text(box, i.text, deviceFont(i, m), i.flags, i.itemKind == ReportItemKind::Text ? 0 : i.textColour);
}

// The leader's ends in page units, or nothing when the anchor is absent or
// inside the box.
struct Leader {
    PointF from, to;
};

std::optional<Leader> leaderOf(const CReportItem& i)
{
    if (i.itemKind != ReportItemKind::Annotation || !hasAnchor(i))
        return std::nullopt;
    PageRect b = itemBox(i);
    PointF anchor{double(i.anchorX), double(i.anchorY)};
    if (anchor.x >= b.left && anchor.x <= b.right && anchor.y >= b.top && anchor.y <= b.bottom)
        return std::nullopt;
    double cx = (double(b.left) + b.right) / 2, cy = (double(b.top) + b.bottom) / 2;
    std::array<PointF, 4> middles{PointF{cx, double(b.top)}, PointF{cx, double(b.bottom)}, PointF{double(b.left), cy},
                                  PointF{double(b.right), cy}};
    auto distance = [&](const PointF& p) { return std::hypot(p.x - anchor.x, p.y - anchor.y); };
    PointF from = *std::min_element(middles.begin(), middles.end(),
                                    [&](const PointF& a, const PointF& c) { return distance(a) < distance(c); });
    return Leader{from, anchor};
}

PointF toDevice(const PageMapping& m, PointF p)
{
    return {m.x(p.x), m.y(p.y)};
}

void drawLeader(const Leader& l, Painter& p, const PageMapping& m, Rgb colour)
{
    PointF from = toDevice(m, l.from), to = toDevice(m, l.to);
    p.setPen(colour, unitPen(m), PenStyle::Solid);
    p.line(from, to);
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    double length = kArrowLength * m.scaleX();
    std::array<PointF, 3> head{to, PointF{to.x - length * std::cos(angle - 0.4), to.y - length * std::sin(angle - 0.4)},
                               PointF{to.x - length * std::cos(angle + 0.4), to.y - length * std::sin(angle + 0.4)}};
    p.setBrush(colour, BrushStyle::Solid);
    p.polygon(head);
}

std::array<PointF, 8> handlePoints(const PageRect& b)
{
    double cx = (double(b.left) + b.right) / 2, cy = (double(b.top) + b.bottom) / 2;
    double l = b.left, t = b.top, r = b.right, bt = b.bottom;
    return {PointF{cx, t}, PointF{cx, bt}, PointF{l, cy}, PointF{r, cy},
            PointF{l, t},  PointF{r, t},   PointF{l, bt}, PointF{r, bt}};
}

void drawFramedBox(const CReportItem& i, Painter& p, const PageMapping& m, bool handles);

void drawItem(const CReportItem& i, Painter& p, const PageMapping& m, bool draft)
{
    RectF box = mapped(m, i.x, i.y, i.width, i.height);
    switch (i.itemKind) {
    case ReportItemKind::Text: drawText(i, p, m, box); break;
    case ReportItemKind::Box:
    case ReportItemKind::Annotation: drawFramedBox(i, p, m, false); break;
    case ReportItemKind::Bitmap:
        p.image(i.text, {box.x, box.y}, {box.x + box.width, box.y}, {box.x, box.y + box.height});
        break;
    case ReportItemKind::Line:
        p.setPen(0, unitPen(m), PenStyle::Solid);
        p.line({box.x, box.y}, {box.x + box.width, box.y + box.height});
        break;
    case ReportItemKind::LoadPicture: drawLoadPicture(i, p, box, draft, 100 * m.scaleX()); break;
    }
}

const CReportPage* pageAt(const CReport& r, int32_t index)
{
    if (index < 0 || std::size_t(index) >= r.pages().size())
        return nullptr;
    return r.pages()[std::size_t(index)].get();
}

void drawPage(const CReportPage& page, Painter& p, const PageMapping& m, bool draft)
{
    p.setTag({PaintPart::Report});
    for (const auto& item : page.items()) {
        p.save();
        drawItem(*item, p, m, draft);
        p.restore();
    }
    p.setTag({});
}

void drawFramedBox(const CReportItem& i, Painter& p, const PageMapping& m, bool handles)
{
    PageRect own = itemBox(i);
    RectF box = boxOf(m, own);
    p.setPen(i.lineColour, unitPen(m), PenStyle::Solid);
    p.setBrush(i.backColour, BrushStyle::Solid);
    p.rect(box);
    double inX = kTextInset * m.scaleX(), inY = kTextInset * m.scaleY();
    drawText(i, p, m,
             {box.x + inX, box.y + inY, std::max(0.0, box.width - 2 * inX), std::max(0.0, box.height - 2 * inY)});
    if (auto leader = leaderOf(i))
        drawLeader(*leader, p, m, i.lineColour);
    if (!handles)
        return;
    p.setPen(0, 1, PenStyle::Solid);
    p.setBrush(0, BrushStyle::Solid);
    for (const PointF& h : handlePoints(own))
        p.rect(mapped(m, h.x - kHandleSize / 2, h.y - kHandleSize / 2, kHandleSize, kHandleSize));
}

void eraseFramedBox(const CReportItem& i, Painter& p, const PageMapping& m, uint32_t pen)
{
    PageRect own = itemBox(i);
    double grow = kHandleSize / 2 + 1;
    p.setPen(pen, unitPen(m), PenStyle::Solid);
    p.setBrush(pen, BrushStyle::Solid);
    p.rect(mapped(m, own.left - grow, own.top - grow, double(own.right) - own.left + 2 * grow,
                  double(own.bottom) - own.top + 2 * grow));
    if (auto leader = leaderOf(i)) {
        PointF from = toDevice(m, leader->from), to = toDevice(m, leader->to);
        p.setPen(pen, 3 * unitPen(m), PenStyle::Solid);
        p.line(from, to);
        double r = (kArrowLength + 1) * m.scaleX();
        p.rect({to.x - r, to.y - r, 2 * r, 2 * r});
    }
}

} // namespace

void redrawFramedBox(CReportItem& item, Painter* painter, uint32_t pen, bool handles,
                     const std::function<void(CReportItem&)>& change)
{
    const ReportGeometry& g = item.page().report().geometry();
    PageMapping m = PageMapping::forPreview(g);
    if (!painter || !m.drawable()) {
        change(item);
        return;
    }
    painter->save();
    eraseFramedBox(item, *painter, m, pen);
    change(item);
    drawFramedBox(item, *painter, m, handles);
    painter->restore();
}

bool renderPreview(const CReport& report, Painter& painter, int32_t index)
{
    const CReportPage* page = pageAt(report, index);
    if (!page)
        return false;
    PageMapping m = PageMapping::forPreview(report.geometry());
    if (!m.drawable())
        return true;
    drawPage(*page, painter, m, false);
    return true;
}

bool renderPrint(const CReport& report, Painter& painter, int32_t index, int32_t quality)
{
    const CReportPage* page = pageAt(report, index);
    if (!page)
        return false;
    bool draft = quality != 0;
    double dpi = painter.dpi();
    SizeF size = painter.size();
    std::unique_ptr<Painter> half;
    if (quality == 2)
        half = painter.makeImage(int(std::ceil(size.width / 2)), int(std::ceil(size.height / 2)));
    if (!half) {
        drawPage(*page, painter, PageMapping::forPrint(report.geometry(), dpi, dpi), draft);
        return true;
    }
    drawPage(*page, *half, PageMapping::forPrint(report.geometry(), dpi / 2, dpi / 2), draft);
    painter.drawImage({0, 0, size.width, size.height}, *half);
    return true;
}

} // namespace gk
