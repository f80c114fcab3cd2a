#include "report/loadpicture.h"

#include "core/model.h"
#include "draw/loaddraw.h"

#include "scenecore/painter.h"

namespace gk {
namespace {

constexpr double kScreenDpi = 96;

// Passes everything to the painter below, with pen widths scaled. The scene
// draws its edges one device unit wide, which on a 1200-dpi printer or PDF
// is a line too thin to see; printed, they keep the weight they have on screen.
class HeavierPens : public Painter {
public:
    HeavierPens(Painter& below, double factor) : m_below(below), m_factor(factor) {}

    SizeF size() const override { return m_below.size(); }
    double dpi() const override { return m_below.dpi(); }
    void save() override { m_below.save(); }
    void restore() override { m_below.restore(); }
    void setClip(const RectF& r) override { m_below.setClip(r); }
    void setPen(Rgb colour, double width, PenStyle style) override { m_below.setPen(colour, width * m_factor, style); }
    void setBrush(Rgb colour, BrushStyle style) override { m_below.setBrush(colour, style); }
    void polygon(std::span<const PointF> points) override { m_below.polygon(points); }
    void polyline(std::span<const PointF> points) override { m_below.polyline(points); }
    void line(PointF from, PointF to) override { m_below.line(from, to); }
    void rect(const RectF& r) override { m_below.rect(r); }
    void text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour) override
    {
        m_below.text(box, bytes, font, flags, colour);
    }
    SizeF textExtent(const Font& font, std::string_view bytes) override { return m_below.textExtent(font, bytes); }
    SizeF imageSize(std::string_view path) override { return m_below.imageSize(path); }
    bool image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft) override
    {
        return m_below.image(path, topLeft, topRight, bottomLeft);
    }
    void beginLayer(double opacity) override { m_below.beginLayer(opacity); }
    void endLayer() override { m_below.endLayer(); }
    std::unique_ptr<Painter> makeImage(int width, int height) override { return m_below.makeImage(width, height); }
    void drawImage(const RectF& target, Painter& madeImage) override { m_below.drawImage(target, madeImage); }
    bool wantsTags() const override { return m_below.wantsTags(); }
    void setTag(const PaintTag& tag) override { m_below.setTag(tag); }

private:
    Painter& m_below;
    double m_factor;
};

} // namespace

void drawLoadPicture(const CReportItem& item, Painter& painter, const RectF& area, bool draft, double dpi)
{
    if (!item.context)
        return;
    // The item's rectangle stands in for the context's own drawing area, so
    // a context prepared for a picture on the screen fits the page as well.
    draw::DrawRequest request{area, draft};
    double factor = dpi / kScreenDpi;
    if (factor <= 1.5) {
        draw::drawContext(*item.context, painter, request);
        return;
    }
    HeavierPens heavier(painter, factor);
    draw::drawContext(*item.context, heavier, request);
}

} // namespace gk
