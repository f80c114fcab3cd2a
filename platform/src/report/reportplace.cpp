// Turns one control into display-list primitives.
#include "reportlayout.h"

#include "platform/reportfonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

// Lays the text out with QTextLayout and returns the visible part of each line. Empty text gives
// no lines at all, which placeText relies on to spot an empty page field.
std::vector<QString> wrapLines(const QString& text, const QFont& font, int width)
{
    std::vector<QString> lines;
    if (text.isEmpty())
        return lines;
    QString flat = text;
    // The pair is replaced as a whole before the lone '\n', so "a\r\nb" becomes one separator with
    // no '\r' left in the text.
    flat.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    flat.replace(QChar('\n'), QChar::LineSeparator);
    QTextLayout layout(flat, font);
    QTextOption option;
    // A word longer than the line is broken inside, so nothing runs past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A control of zero width still gets a positive line width.
        line.setLineWidth(std::max(1, width));
        QString part = flat.mid(line.textStart(), line.textLength());
        // Drops the separator and trailing blanks that belong to the line. A blank line between
        // two breaks stays in the list as an empty string and so keeps its height.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines.push_back(part);
    }
    layout.endLayout();
    return lines;
}

// At least 1, because placeText divides by it.
int lineHeight(const QFont& font) { return std::max(1, static_cast<int>(std::lround(QFontMetricsF(font).lineSpacing()))); }

// Pushes an optional background and then one primitive per line, and returns the bottom edge of
// the space used.
int placeText(const TextControl& t, int x, int y, std::vector<Primitive>& out)
{
    const QRect r = t.rect();
    const QFont font = twipsFont(t.style);
    const int lh = lineHeight(font);
    std::vector<QString> lines = wrapLines(t.text, font, r.width());
    const auto* box = dynamic_cast<const TextBox*>(&t);
    const PageField field = box ? box->pageField : PageField::None;
    // A page field with empty text still needs one primitive to carry the field.
    if (lines.empty() && field != PageField::None)
        lines.emplace_back();
    // A height of 500 with lines of 240 fits 2 lines. A height of 200 would fit none and is raised
    // to 1, so a low control still shows its first line. Lines beyond this are dropped unless
    // canGrow is set.
    const int fit = std::max(1, r.height() / lh);
    const int shown = t.canGrow ? static_cast<int>(lines.size()) : std::min(static_cast<int>(lines.size()), fit);
    // Growing never shrinks: with height 500, three lines of 240 use 720, while one line still
    // uses 500.
    const int used = t.canGrow ? std::max(r.height(), shown * lh) : r.height();
    // The background goes in before the text because primitives are painted in list order. Its
    // invalid pen colour means no outline.
    if (t.opaque) {
        Primitive back;
        back.kind = Primitive::Kind::Rect;
        back.rect = QRect(x, y, r.width(), used);
        back.pen = QColor();
        back.fill = t.backColour;
        out.push_back(back);
    }
    for (int i = 0; i < shown; ++i) {
        Primitive p;
        p.kind = Primitive::Kind::Text;
        p.rect = QRect(x, y + i * lh, r.width(), lh);
        p.text = lines[static_cast<std::size_t>(i)];
        p.style = t.style;
        p.align = t.align & Qt::AlignHorizontal_Mask;
        p.field = field;
        out.push_back(p);
    }
    return y + used;
}

// Returns where the picture goes, in twips. For Clip it also crops picture in place, so the caller
// must pass a copy it may change.
QRect imageTarget(const Image& image, const QRect& frame, QImage& picture)
{
    switch (image.sizeMode) {
    case Image::SizeMode::Stretch: return frame;
    case Image::SizeMode::Zoom: {
        // A 200 by 100 picture in a 3000 by 3000 frame becomes 3000 by 1500, placed at the top
        // left.
        const QSize fitted = QSize(picture.width(), picture.height()).scaled(frame.size(), Qt::KeepAspectRatio);
        return QRect(frame.topLeft(), fitted);
    }
    case Image::SizeMode::Clip: break;
    }
    // One pixel counts as 15 twips. A frame 1500 wide shows the first 100 pixels of a 300 pixel
    // picture; a 40 pixel picture stays 600 twips wide and is not enlarged.
    const int w = std::min(frame.width() / 15, picture.width());
    const int h = std::min(frame.height() / 15, picture.height());
    picture = picture.copy(0, 0, w, h);
    return QRect(frame.left(), frame.top(), w * 15, h * 15);
}

} // namespace

// Subtracts blockTop from vertical positions, so primitives are relative to their block, and
// returns the bottom edge reached there.
int placeControl(const Control& control, int blockTop, std::vector<Primitive>& out)
{
    const QRect r = control.rect();
    const int x = r.left();
    const int y = r.top() - blockTop;
    Primitive p;
    switch (control.kind()) {
    case Control::Kind::Label:
    case Control::Kind::TextBox: return placeText(static_cast<const TextControl&>(control), x, y, out);
    case Control::Kind::Line: {
        const auto& line = static_cast<const Line&>(control);
        p.kind = Primitive::Kind::Line;
        // The end points are used, not the rectangle, which is normalized and has lost the slope.
        // With blockTop 100, a line from y 300 to y 100 runs from 200 to 0 and returns 200.
        p.from = QPoint(line.from.x(), line.from.y() - blockTop);
        p.to = QPoint(line.to.x(), line.to.y() - blockTop);
        p.pen = line.colour;
        p.penWidth = line.width;
        out.push_back(p);
        return std::max(p.from.y(), p.to.y());
    }
    case Control::Kind::Rect: {
        const auto& rect = static_cast<const Rect&>(control);
        p.kind = Primitive::Kind::Rect;
        p.rect = QRect(x, y, r.width(), r.height());
        p.pen = rect.lineColour;
        p.fill = rect.opaque ? rect.backColour : QColor();
        p.penWidth = rect.lineWidth;
        out.push_back(p);
        return y + r.height();
    }
    case Control::Kind::Image: {
        const auto& image = static_cast<const Image&>(control);
        // Nothing is drawn, but the control still takes up its height.
        if (image.picture.isNull() || r.isEmpty())
            return y + r.height();
        p.kind = Primitive::Kind::Image;
        p.image = image.picture;
        // p.image is this primitive's own QImage value, so cropping it leaves the control's
        // picture as it was.
        p.rect = imageTarget(image, QRect(x, y, r.width(), r.height()), p.image);
        out.push_back(p);
        return y + r.height();
    }
    case Control::Kind::Canvas: {
        const auto& canvas = static_cast<const Canvas&>(control);
        QImage surface(canvas.pixelSize(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before the callback draws on it.
        surface.fill(canvas.background);
        if (canvas.draw)
            canvas.draw(surface);
        p.kind = Primitive::Kind::Image;
        p.rect = QRect(x, y, r.width(), r.height());
        p.image = surface;
        out.push_back(p);
        return y + r.height();
    }
    // These kinds add no primitive here and take no height of their own.
    case Control::Kind::SubReport:
    case Control::Kind::PageBreak: break;
    }
    return y;
}

} // namespace platform::report
