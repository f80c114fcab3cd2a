#pragma once
// A painter for tests: it draws nothing and keeps every primitive, with the
// pen, brush and tag in force, so a test can ask what was drawn where.

#include "scenecore/painter.h"

#include <map>
#include <string>
#include <vector>

namespace gk::test {

enum class OpKind { Polygon, Polyline, Line, Rect, Text, Image, BeginLayer, EndLayer, MadeImage, Clip };

// The pen, brush, layer opacity and tag in force.
struct PaintState {
    Rgb pen = 0;
    double penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    Rgb brush = 0;
    BrushStyle brushStyle = BrushStyle::None;
    double opacity = 1;
    PaintTag tag;
};

struct PaintOp : PaintState {
    OpKind kind;
    std::vector<PointF> points; // polygon, polyline, line ends, image corners
    RectF rect; // rect, text box, clip, made-image target
    std::string text; // text bytes or image path
    Font font;
    int flags = 0;
    Rgb textColour = 0;
};

class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(SizeF size = {800, 600}, double dpi = 96) : m_size(size), m_dpi(dpi) {}

    SizeF size() const override { return m_size; }
    double dpi() const override { return m_dpi; }
    void save() override;
    void restore() override;
    void setClip(const RectF& r) override;
    void setPen(Rgb colour, double width, PenStyle style) override;
    void setBrush(Rgb colour, BrushStyle style) override;
    void polygon(std::span<const PointF> points) override;
    void polyline(std::span<const PointF> points) override;
    void line(PointF from, PointF to) override;
    void rect(const RectF& r) override;
    void text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour) override;
    // Every character is 0.6 of the height wide (or the font's width when set).
    SizeF textExtent(const Font& font, std::string_view bytes) override;
    SizeF imageSize(std::string_view path) override;
    bool image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft) override;
    void beginLayer(double opacity) override;
    void endLayer() override;
    std::unique_ptr<Painter> makeImage(int width, int height) override;
    void drawImage(const RectF& target, Painter& madeImage) override;
    bool wantsTags() const override { return true; }
    void setTag(const PaintTag& tag) override { m_state.tag = tag; }

    // Images the painter pretends it can read, by path.
    void addImage(std::string path, SizeF size) { m_images[std::move(path)] = size; }

    const std::vector<PaintOp>& ops() const { return m_ops; }
    std::vector<PaintOp> opsOf(OpKind kind) const;
    std::vector<PaintOp> opsTagged(PaintPart part) const;
    std::vector<std::string> texts() const;
    void clear() { m_ops.clear(); }

private:
    PaintOp& record(OpKind kind);

    SizeF m_size;
    double m_dpi;
    PaintState m_state;
    std::vector<PaintState> m_saved;
    std::vector<PaintOp> m_ops;
    std::map<std::string, SizeF, std::less<>> m_images;
};

} // namespace gk::test
