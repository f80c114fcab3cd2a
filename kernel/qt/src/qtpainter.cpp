/*
 * Draws the kernel's primitives through a QPainter, turning plain colours, points, rectangles and
 * flags into Qt's types on the way. Solid convex polygons can take a shorter path: findPixels
 * settles at construction whether the device's pixels may be written directly, and polygon then
 * tries fillOwn before it hands the shape to Qt. That path judges by the painter's own copies of
 * brush and clip, so setBrush, setClip, save and restore keep these in step with the QPainter. The
 * destructor undoes saves left open.
 */
#include "scenecore_qt/qtpainter.h"

#include "convexfill.h"

#include "platform/text.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace gk {

namespace {

// When this many brushes are held, setBrush empties the whole map before it adds the next.
constexpr std::size_t kKeptBrushes = 256;

QColor toQColor(Rgb c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

// Solid leaves the switch for the last return, so a value outside the enum also gives a solid
// line.
Qt::PenStyle toQt(PenStyle s)
{
    switch (s) {
    case PenStyle::None: return Qt::NoPen;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle toQt(BrushStyle s)
{
    switch (s) {
    case BrushStyle::None: return Qt::NoBrush;
    case BrushStyle::Hatch: return Qt::DiagCrossPattern;
    case BrushStyle::Solid: break;
    }
    return Qt::SolidPattern;
}

QPolygonF toQPolygon(std::span<const PointF> points)
{
    QPolygonF poly;
    poly.reserve(qsizetype(points.size()));
    for (const PointF& p : points)
        poly.append(QPointF(p.x, p.y));
    return poly;
}

QRectF toQRect(const RectF& r)
{
    return QRectF(r.x, r.y, r.width, r.height);
}

// The bytes are read as Windows-1252, whatever the system's locale: 0xE9 becomes é.
QString decode(std::string_view bytes)
{
    return QString::fromStdU16String(platform::text::cp1252ToUtf16(bytes));
}

// Center wins over Right, and VCenter over Bottom, when both are set; with neither of a pair the
// text goes to the left or the top.
int toQtAlignment(int flags)
{
    int a = 0;
    if (flags & textflag::Center)
        a |= Qt::AlignHCenter;
    else if (flags & textflag::Right)
        a |= Qt::AlignRight;
    else
        a |= Qt::AlignLeft;
    if (flags & textflag::VCenter)
        a |= Qt::AlignVCenter;
    else if (flags & textflag::Bottom)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    if (flags & textflag::WordBreak)
        a |= Qt::TextWordWrap;
    if (flags & textflag::SingleLine)
        a |= Qt::TextSingleLine;
    if (flags & textflag::NoClip)
        a |= Qt::TextDontClip;
    return a;
}

// A painter over an offscreen picture of its own, for makeImage.
class QtImagePainter : public QtPainter {
public:
    // The base is built from *image before the pointer is moved; the QImage stays where it is on
    // the heap, so the base's painter keeps its device.
    explicit QtImagePainter(std::unique_ptr<QImage> image) : QtPainter(*image), m_image(std::move(image)) {}
    // An ended painter is inactive, so the base's destructor then returns without restoring
    // anything.
    ~QtImagePainter() override { qpainter().end(); }

protected:
    // Ends the painter so that the image is complete when read: nothing can be drawn here
    // afterwards. The image stays owned by this object.
    const QImage* picture() override
    {
        qpainter().end();
        return m_image.get();
    }

private:
    // The base's QPainter paints on it, so the destructor ends that painter
    // before the image goes.
    std::unique_ptr<QImage> m_image;
};

// Sizes below 1 become 1, since a QImage without pixels is null and can't be painted on.
std::unique_ptr<QImage> whiteImage(int width, int height)
{
    auto image = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image->fill(Qt::white);
    return image;
}

} // namespace

// m_own must be declared before m_painter, which reads it here. That it is set also tells the
// destructor that no caller's state needs restoring.
QtPainter::QtPainter(QPaintDevice& device) : m_own(std::make_unique<QPainter>(&device)), m_painter(m_own.get())
{
    m_painter->setRenderHint(QPainter::Antialiasing);
    findPixels();
}

// The caller keeps its painter and its render hints; the save here is undone by the destructor,
// which brings back its pen, brush and clip.
QtPainter::QtPainter(QPainter& painter) : m_painter(&painter)
{
    m_painter->save();
    findPixels();
}

// Faces go straight into the picture's pixels only where that paints what Qt's own
// fill would: a 32-bit picture drawn one unit a pixel, covering what lies below, and
// clipped (if at all) to whole pixels. The pixels are the buffer the painter paints.
void QtPainter::findPixels()
{
    // Every early return leaves m_clips empty, which save, restore and setClip take to mean that
    // no clip need be tracked.
    QPaintDevice* device = m_painter->device();
    if (!device || device->devType() != QInternal::Image || !m_painter->isActive())
        return;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return;
    if (!fillsCoverWhatLiesBelow() || m_painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    // The transform is known by now to be a shift by whole pixels, so the casts lose nothing.
    // Clips are kept in the painter's units: a shift of (7, -3) on a 60 by 50 picture gives x from
    // -7 to 52 and y from 3 to 52.
    const QTransform t = m_painter->combinedTransform();
    const int dx = int(t.dx()), dy = int(t.dy());
    QRect clip(-dx, -dy, image->width(), image->height());
    // clipRegion answers in the painter's units too, so it meets clip unshifted. A region of
    // several rectangles can't be held in one QRect.
    if (m_painter->hasClipping()) {
        const QRegion region = m_painter->clipRegion();
        if (region.rectCount() != 1)
            return;
        clip &= region.boundingRect();
    }
    // bits() would detach a shared image and give a buffer other than the painter's; constBits
    // never copies.
    m_pixels = reinterpret_cast<uint32_t*>(const_cast<uchar*>(image->constBits()));
    m_stride = image->bytesPerLine() / 4;
    m_origin = {dx, dy};
    m_clips.push_back({clip, true});
}

QtPainter::~QtPainter()
{
    // An ended painter has no states to restore. On a live one the open saves go first, then the
    // constructor's own on a caller's painter.
    if (!m_painter->isActive())
        return;
    for (; m_depth > 0; --m_depth)
        m_painter->restore();
    if (!m_own)
        m_painter->restore();
}

SizeF QtPainter::size() const
{
    const QPaintDevice* d = m_painter->device();
    return d ? SizeF{double(d->width()), double(d->height())} : SizeF{};
}

double QtPainter::dpi() const
{
    const QPaintDevice* d = m_painter->device();
    return d ? double(d->logicalDpiX()) : 96.0;
}

// m_saved grows with m_depth. m_clips, when in use, holds one entry more, the first being the clip
// found at construction.
void QtPainter::save()
{
    m_painter->save();
    ++m_depth;
    m_saved.push_back(m_brush);
    if (!m_clips.empty())
        m_clips.push_back(m_clips.back());
}

void QtPainter::restore()
{
    // A restore without a save is ignored; otherwise it would pop the state the constructor saved
    // for the caller.
    if (m_depth == 0)
        return;
    m_painter->restore();
    --m_depth;
    m_brush = m_saved.back();
    m_saved.pop_back();
    if (m_clips.size() > 1)
        m_clips.pop_back();
}

// A clip on whole pixels clips a fill of our own as it clips Qt's; any other sends
// the fills under it to Qt.
void QtPainter::setClip(const RectF& r)
{
    m_painter->setClipRect(toQRect(r), Qt::IntersectClip);
    if (m_clips.empty())
        return;
    Clip& clip = m_clips.back();
    // The bounds keep the casts, and the sum of a position and a size, within an int; NaN fails
    // them too. An x of 12.5 marks the clip inexact until a restore brings back the outer one.
    const auto whole = [](double v, double least) { return v >= least && v < 1e9 && v == std::floor(v); };
    if (!whole(r.x, -1e9) || !whole(r.y, -1e9) || !whole(r.width, 0) || !whole(r.height, 0)) {
        clip.exact = false;
        return;
    }
    clip.rect &= QRect(int(r.x), int(r.y), int(r.width), int(r.height));
}

void QtPainter::setPen(Rgb colour, double width, PenStyle style)
{
    QPen pen(toQColor(colour), width, toQt(style));
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
}

// A QBrush of a colour allocates; a picture has a few colours and sets one for every face.
void QtPainter::setBrush(Rgb colour, BrushStyle style)
{
    // Widened before the shift, the colour keeps its top bits beside the style in the low byte:
    // colour 0x1E with style 1 gives 0x1E01.
    const uint64_t key = uint64_t(colour) << 8 | uint64_t(style);
    auto it = m_brushes.find(key);
    if (it == m_brushes.end()) {
        if (m_brushes.size() >= kKeptBrushes)
            m_brushes.clear();
        it = m_brushes.emplace(key, QBrush(toQColor(colour), toQt(style))).first;
    }
    m_painter->setBrush(it->second);
    m_brush = {colour, style == BrushStyle::Solid};
}

// On pictures, faces are filled without antialiasing, which costs most of a picture of
// many boxes; neighbouring faces share their corners, so no seam shows, and the outline
// drawn over the fill keeps the edges smooth. Pages for print and PDF keep one shape a
// face.
void QtPainter::polygon(std::span<const PointF> points)
{
    if (fillOwn(points))
        return;
    m_polygon.resize(qsizetype(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        m_polygon[qsizetype(i)] = QPointF(points[i].x, points[i].y);
    const QPolygonF& polygon = m_polygon;
    const bool smooth = m_painter->testRenderHint(QPainter::Antialiasing);
    const QBrush brush = m_painter->brush();
    const QPaintEngine* engine = m_painter->paintEngine();
    // Only a smoothed solid fill on the raster engine is split into fill and outline below.
    if (!smooth || brush.style() != Qt::SolidPattern || !engine || engine->type() != QPaintEngine::Raster) {
        m_painter->drawPolygon(polygon);
        return;
    }
    const QPen pen = m_painter->pen();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(Qt::NoPen);
    m_painter->drawPolygon(polygon);
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setPen(pen);
    if (pen.style() != Qt::NoPen) {
        // Set on the QPainter directly and put back after, so m_brush stays true.
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPolygon(polygon);
        m_painter->setBrush(brush);
    }
}

// A solid convex face on the picture's pixels, then its outline through Qt, smoothed.
bool QtPainter::fillOwn(std::span<const PointF> points)
{
    // False means nothing was painted and polygon must draw the face. m_pixels is tested first
    // because m_clips may be empty without it. Our fill overwrites pixels, so any opacity below 1
    // goes to Qt.
    if (!m_pixels || !m_brush.solid || !m_clips.back().exact || m_painter->opacity() != 1.0 || !isConvexPolygon(points))
        return false;
    const QRect clip = m_clips.back().rect;
    // The first pixel is moved to the painter's (0, 0): with an origin of (7, 3) and a stride of
    // 60 it lies 187 pixels on. The ends are exclusive, hence left + width, as QRect::right() is
    // one less.
    PixelRows rows{m_pixels + std::ptrdiff_t(m_origin.y()) * m_stride + m_origin.x(),
                   m_stride,
                   clip.left(),
                   clip.top(),
                   clip.left() + clip.width(),
                   clip.top() + clip.height()};
    const Rgb c = m_brush.colour;
    // qRgb sets alpha to 255, at which plain and premultiplied pixels are the same, so one value
    // suits all three formats.
    fillConvexPolygon(rows, points, qRgb(redOf(c), greenOf(c), blueOf(c)));
    if (m_painter->pen().style() == Qt::NoPen)
        return true;
    m_polygon.resize(qsizetype(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        m_polygon[qsizetype(i)] = QPointF(points[i].x, points[i].y);
    const QBrush brush = m_painter->brush();
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPolygon(m_polygon);
    m_painter->setBrush(brush);
    return true;
}

// Only where one unit is one pixel: the kernel tells covered pixels by their centres.
bool QtPainter::fillsCoverWhatLiesBelow() const
{
    const QPaintEngine* engine = m_painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    // A shift of (7, -3) passes; one of 0.5 does not, nor does any scaling or rotation, whose
    // types rank above TxTranslate.
    const QTransform t = m_painter->combinedTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
}

void QtPainter::polyline(std::span<const PointF> points)
{
    m_painter->drawPolyline(toQPolygon(points));
}

void QtPainter::line(PointF from, PointF to)
{
    m_painter->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtPainter::rect(const RectF& r)
{
    m_painter->drawRect(toQRect(r));
}

QFont QtPainter::toQFont(const Font& font)
{
    QFont f(QString::fromStdString(font.face));
    f.setPixelSize(std::max(1, int(std::lround(font.height))));
    f.setWeight(QFont::Weight(std::clamp(font.weight, 100, 900)));
    // A width of 0 keeps the face's natural width. Otherwise the stretch is a percentage of it: 18
    // wanted where 9 is natural gives 200.
    if (font.width > 0) {
        double natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(int(std::lround(100.0 * font.width / natural)), 1, 4000));
        // The stretch is a whole percentage; in a fixed-pitch face the spacing
        // takes up what is left, so report lines keep their columns over 90
        // characters.
        if (QFontInfo(f).fixedPitch()) {
            // Measured again, now stretched. If 8 is wanted of a natural 9.6, 83.3 is rounded to
            // 83, each character comes out about 0.03 narrow, and the spacing adds that back.
            double advance = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
            if (advance > 0)
                f.setLetterSpacing(QFont::AbsoluteSpacing, font.width - advance);
        }
    }
    return f;
}

void QtPainter::text(const RectF& box, std::string_view bytes, const Font& font, int flags, Rgb colour)
{
    // The QPainter's own save is enough, as only font and pen change and neither is tracked here.
    m_painter->save();
    m_painter->setFont(toQFont(font));
    m_painter->setPen(toQColor(colour));
    m_painter->drawText(toQRect(box), toQtAlignment(flags), decode(bytes));
    m_painter->restore();
}

// The height is the font's, whatever the bytes, so empty text has no width but a full height.
SizeF QtPainter::textExtent(const Font& font, std::string_view bytes)
{
    QFontMetricsF metrics(toQFont(font), m_painter->device());
    return {metrics.horizontalAdvance(decode(bytes)), metrics.height()};
}

// A failed read is kept as a null image, so a missing file is tried once and stays missing for
// this painter.
const QImage* QtPainter::cachedImage(std::string_view path)
{
    std::string key(path);
    auto it = m_images.find(key);
    if (it == m_images.end()) {
        QImageReader reader(QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))));
        reader.setAutoTransform(true);
        it = m_images.emplace(std::move(key), reader.read()).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

SizeF QtPainter::imageSize(std::string_view path)
{
    const QImage* image = cachedImage(path);
    return image ? SizeF{double(image->width()), double(image->height())} : SizeF{};
}

bool QtPainter::image(std::string_view path, PointF topLeft, PointF topRight, PointF bottomLeft)
{
    const QImage* image = cachedImage(path);
    if (!image)
        return false;
    double w = image->width(), h = image->height();
    // One image pixel across moves 1/w of the way from topLeft to topRight, one down 1/h of the
    // way to bottomLeft. A width of 2 from (40, 0) to (0, 0) gives -20 a pixel, a mirrored
    // picture.
    QTransform map((topRight.x - topLeft.x) / w, (topRight.y - topLeft.y) / w, (bottomLeft.x - topLeft.x) / h,
                   (bottomLeft.y - topLeft.y) / h, topLeft.x, topLeft.y);
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->setTransform(map, true);
    m_painter->drawImage(QPointF(0, 0), *image);
    m_painter->restore();
    return true;
}

// Nested layers multiply: 0.5 within 0.5 draws at 0.25. Each shape is blended by itself, so shapes
// that overlap within a layer show through one another.
void QtPainter::beginLayer(double opacity)
{
    save();
    m_painter->setOpacity(m_painter->opacity() * std::clamp(opacity, 0.0, 1.0));
}

void QtPainter::endLayer()
{
    restore();
}

std::unique_ptr<Painter> QtPainter::makeImage(int width, int height)
{
    return std::make_unique<QtImagePainter>(whiteImage(width, height));
}

// Asking for the picture ends the made painter, so its drawing must be finished. A painter of
// another kind, or without a picture, draws nothing.
void QtPainter::drawImage(const RectF& target, Painter& madeImage)
{
    auto* made = dynamic_cast<QtPainter*>(&madeImage);
    const QImage* picture = made ? made->picture() : nullptr;
    if (!picture)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(toQRect(target), *picture);
    m_painter->restore();
}

} // namespace gk
