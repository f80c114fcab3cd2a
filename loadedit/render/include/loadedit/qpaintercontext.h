#pragma once
// The drawing context on a Qt paint device (an image, a printer, a PDF writer),
// drawn the way the editor's pictures were designed for: no antialiasing, hatches
// over an opaque white background, a checker that blackens every second pixel,
// cosmetic dotted and dashed pens, "Arial" as its metric twin.

#include "loadedit/drawcontext.h"

#include <QImage>
#include <QPainter>

class QPaintDevice;

namespace loadedit {

class QPainterContext : public DrawContext {
public:
    // Paints on the device until destroyed; the device outlives the context.
    explicit QPainterContext(QPaintDevice& device);
    ~QPainterContext() override;
    QPainterContext(const QPainterContext&) = delete;
    QPainterContext& operator=(const QPainterContext&) = delete;

    void polygon(std::span<const ScreenPoint> points, FillRule rule) override;
    void polyline(std::span<const ScreenPoint> points) override;
    void ellipse(const ScreenRect& box) override;
    void fillRect(const ScreenRect& rect, Colour colour) override;
    void drawText(const ScreenRect& rect, std::string_view text, unsigned flags) override;
    ScreenPoint measureText(std::string_view text) override;
    int dpiY() const override;
    std::unique_ptr<Sprite> makeSprite(int width, int height) override;
    void stampSprite(Sprite& sprite, int x, int y, int w, int h) override;

    QPainter& painter() { return m_painter; }

private:
    void selectPen();
    void selectBrush();
    QFont selectFont();
    void fillChecker(const QPolygon& polygon);

    QPaintDevice& m_device;
    QPainter m_painter;
};

// A sprite's image: transparent until drawn on.
class ImageSprite : public Sprite {
public:
    ImageSprite(int width, int height);
    // Drawing may go on after the image was taken: a fresh context then paints
    // over what is there.
    DrawContext& context() override;
    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    const QImage& image();

private:
    QImage m_image;
    std::unique_ptr<QPainterContext> m_context;
};

// The picture of a sprite this context made (a view's scene or editing image
// among them); null for any other sprite.
const QImage* SpriteImage(Sprite* sprite);

} // namespace loadedit
