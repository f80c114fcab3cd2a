#pragma once
// What a drawing hands a painter, kept so that the same picture can be handed to
// another painter without being worked out again: a painter in front of the target
// notes each call it passes on. A log holds only what it can give back: a made image
// drawn through it leaves it incomplete.

#include "scenecore/painter.h"

#include <string>
#include <vector>

namespace gk::draw {

class PaintLog {
public:
    // The painter that passes everything on to target and notes it here.
    class Tee;

    void clear();
    bool complete() const { return m_complete; }
    // Memory the log holds, about.
    std::size_t bytes() const;
    // Makes the calls noted, in their order.
    void replay(Painter& target) const;

private:
    enum class Call : uint8_t {
        Save,
        Restore,
        Clip,
        Pen,
        Brush,
        Polygon,
        Polyline,
        Line,
        Rect,
        Text,
        Tag,
        Image,
        BeginLayer,
        EndLayer
    };
    // Each call names its entry in the list of its kind; shapes their run of points.
    struct Step {
        Call call;
        uint32_t at = 0, count = 0;
    };
    struct PenSet {
        Rgb colour;
        double width;
        PenStyle style;
    };
    struct BrushSet {
        Rgb colour;
        BrushStyle style;
    };
    struct TextSet {
        RectF box;
        std::string bytes;
        Font font;
        int flags;
        Rgb colour;
    };
    struct ImageSet {
        std::string path;
        PointF topLeft, topRight, bottomLeft;
    };

    std::vector<Step> m_steps;
    std::vector<PointF> m_points;
    std::vector<PenSet> m_pens;
    std::vector<BrushSet> m_brushes;
    std::vector<RectF> m_rects; // of clips and rectangles
    std::vector<TextSet> m_texts;
    std::vector<PaintTag> m_tags;
    std::vector<ImageSet> m_images;
    std::vector<double> m_opacities;
    bool m_complete = true;
};

class PaintLog::Tee final : public Painter {
public:
    Tee(Painter& target, PaintLog& log) : m_target(target), m_log(log) {}

    SizeF size() const override { return m_target.size(); }
    double dpi() const override { return m_target.dpi(); }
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
    SizeF textExtent(const Font& font, std::string_view bytes) override { return m_target.textExtent(font, bytes); }
    SizeF imageSize(std::string_view path) override { return m_target.imageSize(path); }
    bool image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft) override;
    void beginLayer(double opacity) override;
    void endLayer() override;
    std::unique_ptr<Painter> makeImage(int width, int height) override { return m_target.makeImage(width, height); }
    void drawImage(const RectF& target, Painter& madeImage) override;
    bool fillsCoverWhatLiesBelow() const override { return m_target.fillsCoverWhatLiesBelow(); }
    bool wantsTags() const override { return m_target.wantsTags(); }
    void setTag(const PaintTag& tag) override;

private:
    void note(Call call, uint32_t at, std::span<const PointF> points = {});

    Painter& m_target;
    PaintLog& m_log;
};

} // namespace gk::draw
