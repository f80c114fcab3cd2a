/*
 * Carries out the drawing calls with a QPainter. The selected pen, brush, font and colours are
 * kept in the inherited state and handed to the painter just before a polygon, line, ellipse or
 * text is drawn, so a change of state costs nothing until then. Sprites are images with a context
 * of their own: taking the picture ends that context's painter, and asking for the context again
 * starts a new one.
 */
#include "loadedit/qpaintercontext.h"

#include <platform/reportfonts.h>

#include <QBitmap>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>

namespace loadedit {
namespace {

QColor toQt(Colour c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QPolygon toQt(std::span<const ScreenPoint> points)
{
    QPolygon polygon;
    polygon.reserve(int(points.size()));
    for (const ScreenPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

// The corners may come in either order. QRect counts both corner points in, so left 10 and right
// 20 give a width of 11.
QRect normalised(const ScreenRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)).normalized();
}

Qt::BrushStyle hatchOf(int hatch)
{
    // 2 runs from top left to bottom right ("\"), 3 from bottom left to top right ("/").
    static constexpr Qt::BrushStyle kHatches[6] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                   Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Numbers outside 0 to 5 fall back to horizontal lines.
    return hatch >= 0 && hatch < 6 ? kHatches[hatch] : Qt::HorPattern;
}

// The pixels a checker blackens: every second one, (x + y) odd.
const QBitmap& checkerBits()
{
    // Built at the first call and kept. A QBitmap is a pixmap and needs a QGuiApplication, which a
    // global object would come too early for.
    static const QBitmap bits = [] {
        QImage mono(8, 8, QImage::Format_MonoLSB);
        mono.setColorCount(2);
        mono.setColor(0, qRgb(255, 255, 255));
        mono.setColor(1, qRgb(0, 0, 0));
        // Pixel (0, 0) gets index 0 and (1, 0) index 1. As 8 is even, the alternation carries on
        // across the edges of neighbouring tiles.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                mono.setPixel(x, y, (x + y) % 2);
        return QBitmap::fromImage(mono);
    }();
    return bits;
}

Qt::Alignment alignmentOf(unsigned flags)
{
    // Centre wins over Right, and below VCentre over Bottom; without any flag the text sits at the
    // top left.
    Qt::Alignment a = flags & text::Centre ? Qt::AlignHCenter : flags & text::Right ? Qt::AlignRight : Qt::AlignLeft;
    a |= flags & text::VCentre ? Qt::AlignVCenter : flags & text::Bottom ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

} // namespace

QPainterContext::QPainterContext(QPaintDevice& device) : m_device(device), m_painter(&device)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
}

QPainterContext::~QPainterContext()
{
    // ImageSprite::image() may have ended the painter already, and Qt warns when an inactive one
    // is ended again.
    if (m_painter.isActive())
        m_painter.end();
}

void QPainterContext::selectPen()
{
    const Pen& p = state().pen;
    if (p.style == PenStyle::Null) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(toQt(p.colour));
    // Qt takes width 0 as a cosmetic pen, so thin pens are raised to 1.
    pen.setWidth(std::max(1, p.width));
    switch (p.style) {
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    if (p.style != PenStyle::Solid)
        pen.setCosmetic(true);
    if (p.width == 3 && p.colour == kWhite) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    m_painter.setPen(pen);
}

void QPainterContext::selectBrush()
{
    const State& s = state();
    // In opaque mode Qt paints the background colour into the gaps of hatches and of dotted or
    // dashed pens.
    m_painter.setBackgroundMode(s.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(QBrush(toQt(s.background)));
    switch (s.brush.style) {
    case BrushStyle::Solid: m_painter.setBrush(QBrush(toQt(s.brush.colour))); break;
    case BrushStyle::Hatch: m_painter.setBrush(QBrush(toQt(s.brush.colour), hatchOf(s.brush.hatch))); break;
    // The checker ends up here as well; polygon() lays it down through fillChecker().
    default: m_painter.setBrush(Qt::NoBrush); break;
    }
}

void QPainterContext::fillChecker(const QPolygon& polygon)
{
    // Clip, background mode and brush origin are changed below and must not leak into later
    // drawing.
    m_painter.save();
    QPainterPath clip;
    clip.setFillRule(Qt::WindingFill);
    clip.addPolygon(polygon);
    m_painter.setClipPath(clip);
    // Only the odd pixels are blackened; the others keep what was painted there before.
    m_painter.setBackgroundMode(Qt::TransparentMode);
    // A fixed origin lets the checkers of adjoining polygons line up.
    m_painter.setBrushOrigin(0, 0);
    QBrush brush(Qt::black);
    brush.setTexture(checkerBits());
    // Fills the whole bounding box; the clip cuts it down to the polygon.
    m_painter.fillRect(polygon.boundingRect(), brush);
    m_painter.restore();
}

void QPainterContext::polygon(std::span<const ScreenPoint> points, FillRule rule)
{
    const QPolygon polygon = toQt(points);
    // The checker goes first so that the outline, if there is a pen, lies on top of it.
    if (state().brush.style == BrushStyle::Checker) {
        fillChecker(polygon);
        if (state().pen.style == PenStyle::Null)
            return;
    }
    selectPen();
    selectBrush();
    if (state().brush.style == BrushStyle::Checker)
        m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolygon(polygon, rule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
}

void QPainterContext::polyline(std::span<const ScreenPoint> points)
{
    selectPen();
    // A polyline has no filling, but this also sets the background seen in the gaps of a broken
    // pen.
    selectBrush();
    m_painter.drawPolyline(toQt(points));
}

void QPainterContext::ellipse(const ScreenRect& box)
{
    selectPen();
    selectBrush();
    m_painter.drawEllipse(normalised(box));
}

void QPainterContext::fillRect(const ScreenRect& rect, Colour colour)
{
    // Right and bottom are outside the filled area, as the pictures measure it.
    const QRect r = normalised(rect);
    // Takes off the pixel QRect counted in: left 10 and right 20 paint columns 10 to 19.
    m_painter.fillRect(QRect(r.topLeft(), r.size() - QSize(1, 1)), toQt(colour));
}

QFont QPainterContext::selectFont()
{
    const Font& f = state().font;
    QFont font(platform::report::resolveFace(QString::fromStdString(f.face)));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(QFont::Weight(std::clamp(f.weight, 100, 900)));
    // The largest pixel size whose line height fits the cell.
    int size = std::max(1, f.cellHeight);
    // Measures on the target device, going down from the cell height. Size 1 is taken unmeasured,
    // so a valid size remains even for a cell height of 0.
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font, &m_device).height() <= f.cellHeight)
            break;
    }
    font.setPixelSize(size);
    m_painter.setFont(font);
    return font;
}

void QPainterContext::drawText(const ScreenRect& rect, std::string_view text, unsigned flags)
{
    selectFont();
    m_painter.setPen(toQt(state().textColour));
    m_painter.setBackgroundMode(state().opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    int qtFlags = int(alignmentOf(flags));
    if (flags & text::SingleLine)
        qtFlags |= Qt::TextSingleLine;
    if (flags & text::NoClip)
        qtFlags |= Qt::TextDontClip;
    const QRect r = normalised(rect);
    const int escapement = state().font.escapement;
    if (escapement == 0) {
        m_painter.drawText(r, qtFlags, s);
        return;
    }
    m_painter.save();
    // With the origin at the centre of the rectangle, the text turns about its middle.
    m_painter.translate(r.center());
    // Escapement counts tenths of a degree counter-clockwise, while rotate() turns clockwise: 900
    // becomes -90 and the text runs upwards.
    m_painter.rotate(-escapement / 10.0);
    m_painter.drawText(QRect(-r.width() / 2, -r.height() / 2, r.width(), r.height()), qtFlags | Qt::TextDontClip, s);
    m_painter.restore();
}

ScreenPoint QPainterContext::measureText(std::string_view text)
{
    // Uses the same fitted font as drawText(), and leaves it set on the painter. The escapement is
    // not taken into account.
    const QFontMetrics metrics(selectFont(), &m_device);
    return {metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))), metrics.height()};
}

int QPainterContext::dpiY() const
{
    return m_device.logicalDpiY();
}

std::unique_ptr<Sprite> QPainterContext::makeSprite(int width, int height)
{
    return std::make_unique<ImageSprite>(width, height);
}

void QPainterContext::stampSprite(Sprite& sprite, int x, int y, int w, int h)
{
    auto* image = dynamic_cast<ImageSprite*>(&sprite);
    if (!image)
        return;
    // Source and target are both w by h, so nothing is scaled, and transparent sprite pixels leave
    // the picture below as it is.
    m_painter.drawImage(QRect(x, y, w, h), image->image(), QRect(0, 0, w, h));
}

ImageSprite::ImageSprite(int width, int height)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage starts with undefined pixels.
    m_image.fill(Qt::transparent);
    m_context = std::make_unique<QPainterContext>(m_image);
}

DrawContext& ImageSprite::context()
{
    // Replacing the context destroys the old one: references from earlier calls dangle, and pen,
    // brush and font have to be selected anew.
    if (!m_context->painter().isActive())
        m_context = std::make_unique<QPainterContext>(m_image);
    return *m_context;
}

const QImage& ImageSprite::image()
{
    // The painter holds the image while it draws; the stamp needs it finished.
    if (m_context->painter().isActive())
        m_context->painter().end();
    return m_image;
}

// The pointer refers to the sprite's own image, so it is valid only while the sprite lives. A null
// sprite gives null, and an active painter on it is ended.
const QImage* SpriteImage(Sprite* sprite)
{
    auto* image = dynamic_cast<ImageSprite*>(sprite);
    return image ? &image->image() : nullptr;
}

} // namespace loadedit
