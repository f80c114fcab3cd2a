#pragma once
// The surface the kernel draws on. Scene drawing and report pages speak only
// to this interface; a caller implements it over its own graphics (the Qt
// adapter scenecore_qt does so over QPainter), attaches it to get a device
// context (GkDeviceAttach) and hands that id to GkLoadDraw or the report calls.
//
// Coordinates are device units (pixels for an image, printer dots for a
// printer), x to the right, y downwards. Texts are the stored 8-bit bytes
// (Windows-1252); the painter decodes them. A painter is used on the caller's
// thread only and must outlive its attachment.

#include "scenecore/gk.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace gk {

// A colour as the callers store it: red + 256 green + 65536 blue.
using Rgb = uint32_t;

constexpr Rgb rgb(int r, int g, int b)
{
    return Rgb(r & 0xff) | Rgb(g & 0xff) << 8 | Rgb(b & 0xff) << 16;
}
constexpr int redOf(Rgb c)
{
    return int(c & 0xff);
}
constexpr int greenOf(Rgb c)
{
    return int(c >> 8 & 0xff);
}
constexpr int blueOf(Rgb c)
{
    return int(c >> 16 & 0xff);
}

struct PointF {
    double x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

struct SizeF {
    double width = 0, height = 0;
    bool operator==(const SizeF&) const = default;
};

struct RectF {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectF&) const = default;
};

enum class PenStyle : uint8_t { None, Solid, Dash, Dot };
enum class BrushStyle : uint8_t { None, Solid, Hatch };

// A font as reports and labels ask for it. height is the character height in
// device units; width the average character width (0: the face's own); weight
// 100-900 (400 normal, 700 bold).
struct Font {
    std::string face = "Arial";
    double height = 14;
    double width = 0;
    int weight = 400;
    bool operator==(const Font&) const = default;
};

// Text placement flags, with the values the callers pass.
namespace textflag {
constexpr int Left = 0;
constexpr int Center = 1;
constexpr int Right = 2;
constexpr int VCenter = 4;
constexpr int Bottom = 8;
constexpr int WordBreak = 16;
constexpr int SingleLine = 32;
constexpr int NoClip = 256;
} // namespace textflag

// What the kernel is drawing at the moment, for painters that care (tests
// record it beside each primitive; screens ignore it).
enum class PaintPart : uint8_t {
    None,
    Face,
    Outline,
    Label,
    Caption,
    PictureNumber,
    Film,
    Axle,
    Section,
    Grid,
    Report,
};
struct PaintTag {
    PaintPart part = PaintPart::None;
    GkHandle outer = 0; // the outer whose face or label this is
    GkHandle inner = 0; // the inner that placed it (0 for the focus)
    int face = -1; // 0-5 for faces A-F, 6-11 their inside, -1 none
    bool operator==(const PaintTag&) const = default;
};

class Painter {
public:
    virtual ~Painter() = default;

    virtual SizeF size() const = 0;
    // Device units per inch.
    virtual double dpi() const = 0;

    // save/restore nest and cover pen, brush, clip and layers begun since.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void setClip(const RectF& r) = 0;

    virtual void setPen(Rgb colour, double width, PenStyle style) = 0;
    virtual void setBrush(Rgb colour, BrushStyle style) = 0;

    virtual void polygon(std::span<const PointF> points) = 0;
    virtual void polyline(std::span<const PointF> points) = 0;
    virtual void line(PointF from, PointF to) = 0;
    virtual void rect(const RectF& r) = 0;

    // Text inside box, placed by the textflag bits, in the colour given; cut
    // at the box unless NoClip.
    virtual void text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour) = 0;
    // The size one line of the text takes.
    virtual SizeF textExtent(const Font& font, std::string_view bytes) = 0;

    // The pixel size of the image file at path (BMP, PNG, JPEG); 0 x 0 when it
    // cannot be read. Painters may keep decoded images for the next call.
    virtual SizeF imageSize(std::string_view path) = 0;
    // Draws the image file mapped affinely so that its top-left, top-right and
    // bottom-left corners land on the three points; false when unreadable.
    virtual bool image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft) = 0;

    // What is drawn between beginLayer and endLayer shows with the opacity (0-1).
    virtual void beginLayer(double opacity) = 0;
    virtual void endLayer() = 0;

    // An offscreen white image of w x h units that draws like this painter,
    // for rendering at another resolution; null when the painter has none.
    virtual std::unique_ptr<Painter> makeImage(int width, int height) = 0;
    // Draws an image made by makeImage of this painter, scaled into target.
    virtual void drawImage(const RectF& target, Painter& madeImage) = 0;

    // Whether the painter puts pixels, and a solid fill paints over whatever lies below
    // it: then what nearer fills hide wholly need not be drawn.
    virtual bool fillsCoverWhatLiesBelow() const { return false; }

    // Painters that want to know what is drawn say so; only they get tags.
    virtual bool wantsTags() const { return false; }
    virtual void setTag(const PaintTag&) {}
};

// The device context of a painter, for the flat API's drawing calls.
inline GkDevice attachDevice(Painter& painter)
{
    return GkDeviceAttach(static_cast<void*>(&painter));
}

} // namespace gk
