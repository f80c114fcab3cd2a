#pragma once
// A drawing context that draws nothing and keeps every primitive it is asked
// for, with its points and the pen, brush and text state of the moment: the
// pictures' tests read the log.

#include "loadedit/drawcontext.h"

#include <string>
#include <vector>

namespace loadedit {

struct RecordedPrimitive {
    enum class Kind { Polygon, Polyline, Ellipse, FillRect, Text, Stamp };
    Kind kind = Kind::Polygon;
    std::vector<ScreenPoint> points; // the box's corners for an ellipse or rectangle
    FillRule rule = FillRule::Alternate;
    DrawContext::State state;
    Colour colour = kBlack; // of a filled rectangle
    std::string text;
    unsigned flags = 0;
};

class RecordingContext : public DrawContext {
public:
    explicit RecordingContext(int dpi = 96) : m_dpi(dpi) {}

    void polygon(std::span<const ScreenPoint> points, FillRule rule) override;
    void polyline(std::span<const ScreenPoint> points) override;
    void ellipse(const ScreenRect& box) override;
    void fillRect(const ScreenRect& rect, Colour colour) override;
    void drawText(const ScreenRect& rect, std::string_view text, unsigned flags) override;
    // Every character 8 wide, the cell height high.
    ScreenPoint measureText(std::string_view text) override;
    int dpiY() const override { return m_dpi; }
    std::unique_ptr<Sprite> makeSprite(int width, int height) override;
    void stampSprite(Sprite& sprite, int x, int y, int w, int h) override;

    std::vector<RecordedPrimitive> log;

private:
    RecordedPrimitive& add(RecordedPrimitive::Kind kind);
    int m_dpi;
};

} // namespace loadedit
