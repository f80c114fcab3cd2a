#pragma once
// What every picture of the editor is drawn on: a small device context with a
// selected pen, brush, background, text colour and font, and the few drawing
// operations the pictures use. Implementations draw on a Qt paint device or
// record what they are asked to draw (for tests); the model knows neither.

#include "loadedit/loadmodel.h"
#include "loadedit/projection.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loadedit {

// An RGB colour with red in the low byte, as the editor's colour codes hold it.
using Colour = uint32_t;
constexpr Colour Rgb(int r, int g, int b)
{
    return uint32_t(r & 0xff) | uint32_t(g & 0xff) << 8 | uint32_t(b & 0xff) << 16;
}
constexpr int RedOf(Colour c) { return int(c & 0xff); }
constexpr int GreenOf(Colour c) { return int(c >> 8 & 0xff); }
constexpr int BlueOf(Colour c) { return int(c >> 16 & 0xff); }
constexpr Colour kBlack = 0, kWhite = 0xffffff;

enum class PenStyle { Solid, Dot, Dash, DashDotDot, Null };
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour = kBlack;
    bool operator==(const Pen&) const = default;
};

// Hatches: 0 horizontal, 1 vertical, 2 forward diagonal "\", 3 backward
// diagonal "/" (bottom left to top right), 4 cross, 5 diagonal cross.
enum class BrushStyle { Solid, Hatch, Hollow, Checker };
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = kWhite;
    int hatch = 0;
    static Brush solid(Colour c) { return {BrushStyle::Solid, c, 0}; }
    static Brush hatched(int hatch, Colour c) { return {BrushStyle::Hatch, c, hatch}; }
    static Brush hollow() { return {BrushStyle::Hollow, kBlack, 0}; }
    bool operator==(const Brush&) const = default;
};

enum class FillRule { Alternate, Winding };

// A font by its cell height in device pixels; weight 100 (thin) to 900, 400
// normal; escapement in tenths of a degree, counter-clockwise.
struct Font {
    std::string face = "Arial";
    int cellHeight = 16;
    int weight = 400;
    int escapement = 0;
    bool operator==(const Font&) const = default;
};

namespace text {
enum Flags : unsigned {
    Left = 0, Centre = 1, Right = 2, Top = 0, VCentre = 4, Bottom = 8, SingleLine = 16, NoClip = 32,
};
} // namespace text

class DrawContext;

// An image drawn once and stamped many times; its transparent pixels leave what
// lies below. The views' pictures are sprites too, and an inner type caches the
// sprites of its units.
class Sprite : public CachedPicture {
public:
    virtual DrawContext& context() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

class DrawContext {
public:
    struct State {
        Pen pen;
        Brush brush;
        bool opaqueBackground = true;
        Colour background = kWhite;
        Colour textColour = kBlack;
        Font font;
    };

    virtual ~DrawContext() = default;

    const State& state() const { return m_state; }
    void setPen(const Pen& p) { m_state.pen = p; }
    void setBrush(const Brush& b) { m_state.brush = b; }
    void setOpaqueBackground(bool opaque) { m_state.opaqueBackground = opaque; }
    void setBackground(Colour c) { m_state.background = c; }
    void setTextColour(Colour c) { m_state.textColour = c; }
    void setFont(const Font& f) { m_state.font = f; }
    // Every drawing routine saves what it selects and restores it before it returns.
    void save() { m_saved.push_back(m_state); }
    void restore()
    {
        if (m_saved.empty())
            return;
        m_state = m_saved.back();
        m_saved.pop_back();
    }

    // Filled with the brush, outlined with the pen.
    virtual void polygon(std::span<const ScreenPoint> points, FillRule rule) = 0;
    virtual void polyline(std::span<const ScreenPoint> points) = 0;
    void line(ScreenPoint from, ScreenPoint to)
    {
        const ScreenPoint p[2] = {from, to};
        polyline(p);
    }
    // The ellipse inside the box, filled and outlined.
    virtual void ellipse(const ScreenRect& box) = 0;
    // Left and top included, right and bottom not.
    virtual void fillRect(const ScreenRect& rect, Colour colour) = 0;
    virtual void drawText(const ScreenRect& rect, std::string_view text, unsigned flags) = 0;
    // The text's width and height in the current font.
    virtual ScreenPoint measureText(std::string_view text) = 0;
    virtual int dpiY() const = 0;
    virtual std::unique_ptr<Sprite> makeSprite(int width, int height) = 0;
    // The sprite's w x h pixels from its corner, with their top-left at (x, y).
    virtual void stampSprite(Sprite& sprite, int x, int y, int w, int h) = 0;

private:
    State m_state;
    std::vector<State> m_saved;
};

} // namespace loadedit
