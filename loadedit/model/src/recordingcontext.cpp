/*
 * Implements a drawing context that paints nothing and logs the primitives it is given, each with
 * a copy of the drawing state at that moment. The drawing methods go through add, which creates
 * the entry and hands it back for the geometry, text or colour. Sprites made here own a separate
 * recording context, so drawing into one does not appear in its maker's log.
 */
#include "loadedit/recordingcontext.h"

namespace loadedit {
namespace {

std::vector<ScreenPoint> corners(const ScreenRect& r)
{
    return {{r.left, r.top}, {r.right, r.bottom}};
}

class RecordingSprite : public Sprite {
public:
    RecordingSprite(int width, int height, int dpi) : m_context(dpi), m_width(width), m_height(height) {}
    DrawContext& context() override { return m_context; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

private:
    RecordingContext m_context;
    int m_width, m_height;
};

} // namespace

// Finish filling the returned entry before adding another, because a growing log may move its
// elements.
RecordedPrimitive& RecordingContext::add(RecordedPrimitive::Kind kind)
{
    RecordedPrimitive& p = log.emplace_back();
    p.kind = kind;
    p.state = state();
    return p;
}

void RecordingContext::polygon(std::span<const ScreenPoint> points, FillRule rule)
{
    RecordedPrimitive& p = add(RecordedPrimitive::Kind::Polygon);
    p.points.assign(points.begin(), points.end());
    p.rule = rule;
}

void RecordingContext::polyline(std::span<const ScreenPoint> points)
{
    add(RecordedPrimitive::Kind::Polyline).points.assign(points.begin(), points.end());
}

void RecordingContext::ellipse(const ScreenRect& box)
{
    add(RecordedPrimitive::Kind::Ellipse).points = corners(box);
}

void RecordingContext::fillRect(const ScreenRect& rect, Colour colour)
{
    RecordedPrimitive& p = add(RecordedPrimitive::Kind::FillRect);
    p.points = corners(rect);
    p.colour = colour;
}

void RecordingContext::drawText(const ScreenRect& rect, std::string_view text, unsigned flags)
{
    RecordedPrimitive& p = add(RecordedPrimitive::Kind::Text);
    p.points = corners(rect);
    // The text is copied, since the view may not outlive the call.
    p.text = std::string(text);
    p.flags = flags;
}

ScreenPoint RecordingContext::measureText(std::string_view text)
{
    // Width is a fixed 8 per byte whatever the font, so a six-letter text measures 48 and layouts
    // stay reproducible.
    return {int32_t(8 * text.size()), state().font.cellHeight};
}

std::unique_ptr<Sprite> RecordingContext::makeSprite(int width, int height)
{
    return std::make_unique<RecordingSprite>(width, height, m_dpi);
}

void RecordingContext::stampSprite(Sprite& sprite, int x, int y, int w, int h)
{
    (void)sprite;
    // Only the destination's two corners are logged, not which sprite was stamped.
    add(RecordedPrimitive::Kind::Stamp).points = {{x, y}, {x + w, y + h}};
}

} // namespace loadedit
