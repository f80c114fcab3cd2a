#pragma once
// The kernel's painter over QPainter, for pictures (QImage, QPixmap), printers
// (QPrinter) and PDF files (QPdfWriter): a caller wraps its device, attaches
// the painter (gk::attachDevice) and draws through the id.

#include "scenecore/painter.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gk {

class QtPainter : public Painter {
public:
    // Paints on the device through a QPainter of its own, ended with the painter.
    explicit QtPainter(QPaintDevice& device);
    // Paints through the caller's active QPainter; its state is kept as found.
    explicit QtPainter(QPainter& painter);
    ~QtPainter() override;

    SizeF size() const override;
    double dpi() const override;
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
    SizeF textExtent(const Font& font, std::string_view bytes) override;
    SizeF imageSize(std::string_view path) override;
    bool image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft) override;
    void beginLayer(double opacity) override;
    void endLayer() override;
    std::unique_ptr<Painter> makeImage(int width, int height) override;
    // Finishes the made image: nothing more can be drawn on it afterwards.
    void drawImage(const RectF& target, Painter& madeImage) override;
    // On pictures (Qt's raster engine) drawn one unit a pixel, not on print or PDF
    // pages nor scaled.
    bool fillsCoverWhatLiesBelow() const override;

    QPainter& qpainter() { return *m_painter; }

    // The QFont for a kernel font: the face through fontconfig's substitutes,
    // the pixel size the height, stretched so the average character is width.
    static QFont toQFont(const Font& font);

protected:
    // An image painter's own picture, finished for drawing elsewhere.
    virtual const QImage* picture() { return nullptr; }

private:
    const QImage* cachedImage(std::string_view path);
    void findPixels();
    bool fillOwn(std::span<const PointF> points);

    std::unique_ptr<QPainter> m_own;
    QPainter* m_painter;
    int m_depth = 0;
    // The picture's pixels when faces may be filled there directly (see findPixels),
    // else null; the brush set through this painter, and at each save.
    struct Brush {
        Rgb colour = 0;
        bool solid = false;
    };
    struct Clip {
        QRect rect; // in the painter's units
        bool exact = true; // on whole pixels
    };
    uint32_t* m_pixels = nullptr;
    std::ptrdiff_t m_stride = 0;
    QPoint m_origin; // of the painter's units, in pixels
    Brush m_brush;
    std::vector<Brush> m_saved;
    std::vector<Clip> m_clips; // the clip now last, one for every save; empty without pixels
    QPolygonF m_polygon; // kept from shape to shape: drawing a face allocates nothing
    std::unordered_map<std::string, QImage> m_images;
    std::unordered_map<uint64_t, QBrush> m_brushes; // by colour and style, the last few hundred
};

} // namespace gk
