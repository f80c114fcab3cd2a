#pragma once
// A painter in front of another that leaves out the shapes nothing of which would
// show: it keeps what a picture draws until flush, then, going from the last shape
// back, passes over every shape whose pixels (with its edge and the smoothing around
// it) all lie inside solid fills drawn after it, and hands the rest on in their order.
// Only for painters on pixels whose solid fills cover what lies below
// (Painter::fillsCoverWhatLiesBelow): the picture stays as it was.

#include "scenecore/painter.h"

#include <string>
#include <vector>

namespace gk::draw {

class HiddenFaceFilter final : public Painter {
public:
    explicit HiddenFaceFilter(Painter& target);
    ~HiddenFaceFilter() override;
    HiddenFaceFilter(const HiddenFaceFilter&) = delete;
    HiddenFaceFilter& operator=(const HiddenFaceFilter&) = delete;

    // Hands on what was kept, without the hidden shapes.
    void flush();
    // Shapes left out since construction.
    long leftOut() const { return m_leftOut; }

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
    std::unique_ptr<Painter> makeImage(int width, int height) override;
    void drawImage(const RectF& target, Painter& madeImage) override;
    bool wantsTags() const override { return m_target.wantsTags(); }
    void setTag(const PaintTag& tag) override;

private:
    enum class Kind : uint8_t { Save, Restore, Clip, Pen, Brush, Polygon, Polyline, Line, Rect, Text, Tag };
    // Kept small (32 bytes): a picture of many boxes keeps three for every face.
    struct Command {
        Kind kind = Kind::Save;
        // A polygon: whether it may be left out and whether its fill covers.
        bool mayHide = false;
        bool covers = false;
        int style = 0;
        Rgb colour = 0;
        // Of m_points; a text's, tag's or rectangle's (clip, rect) place in its list.
        uint32_t first = 0, count = 0;
        double width = 0;
    };
    struct Text {
        std::string bytes;
        Font font;
        RectF box;
        int flags = 0;
    };
    static Command of(Kind kind);
    struct Room;
    static Room& roomOfThread();
    void record(Command command, std::span<const PointF> points = {});
    void forward(const Command& c);
    // Whether the command sets the pen or brush the target already has.
    bool repeatsState(const Command& c) const;
    void noteState(const Command& c);

    Painter& m_target;
    std::vector<Command> m_commands;
    std::vector<PointF> m_points;
    std::vector<Text> m_texts;
    std::vector<PaintTag> m_tags;
    std::vector<RectF> m_boxes;
    // The pen and brush now, and whether a clip of our own holds at each save depth.
    double m_penWidth = 1;
    bool m_penDrawn = true;
    bool m_solidBrush = false;
    std::vector<bool> m_clipped{false};
    int m_layers = 0; // what is drawn inside a layer goes on at once
    long m_leftOut = 0;
    // The pen and brush last handed on in this flush, when known: setting them again
    // changes nothing, and a picture of many boxes sets both for every face, hidden or not.
    bool m_penKnown = false, m_brushKnown = false;
    Command m_pen, m_brush;
    // The pen and brush of the last Pen and Brush kept, while nothing since can have
    // changed the target's.
    bool m_penKept = false, m_brushKept = false;
    Command m_keptPen, m_keptBrush;
    // Room for the flush, kept from picture to picture with the lists above (see the
    // constructor).
    std::vector<char> m_hidden;
    std::vector<uint64_t> m_covered;
};

} // namespace gk::draw
