/*
 * Paints the launcher's decorations, tool bar icons and window icon in code, so no image files are
 * loaded. Each public function makes a pixmap, draws on it with fixed coordinates and returns it,
 * using the small helpers for boxes and sheets. Decorations stand on an opaque grey ground,
 * whereas icons start out transparent. No state is kept between calls, so each call paints afresh.
 */
#include "launcher/frontpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace launcher {
namespace {

const QColor kGrey(192, 192, 192), kCarton(196, 150, 92), kSteel(178, 60, 44);

QPixmap blank(int width, int height, const QColor& background = kGrey)
{
    QPixmap pixmap(width, height);
    pixmap.fill(background);
    return pixmap;
}

// Draws the front face as given and pushes the top and right faces back up and to the right, by
// 0.6 and 0.4 of the depth. A depth of 5 shifts them by 3 and 2. They lie outside the given
// rectangle, so the caller must leave room above and to the right. A depth of 0 collapses both
// faces to lines, leaving a flat box.
void box(QPainter& p, QRectF front, double depth, const QColor& colour)
{
    const double dx = depth * 0.6, dy = depth * 0.4;
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawRect(front);
    p.setBrush(colour.lighter(125));
    p.drawPolygon(QPolygonF({front.topLeft(), front.topLeft() + QPointF(dx, -dy), front.topRight() + QPointF(dx, -dy),
                             front.topRight()}));
    p.setBrush(colour.darker(125));
    p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + QPointF(dx, -dy),
                             front.bottomRight() + QPointF(dx, -dy), front.bottomRight()}));
}

void page(QPainter& p, QRectF r)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(120, 150, 200), 1));
    // Text lines keep clear of the edges: a sheet from y 8 to 68 gets eleven, at 14, 19 and so on
    // up to 64.
    for (double y = r.top() + 6; y < r.bottom() - 3; y += 5)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

} // namespace

// Each case has its own pixmap size, and the coordinates inside it are absolute, so a change of
// size means moving the shapes too.
QPixmap DecorationPicture(Decoration kind)
{
    switch (kind) {
    case Decoration::Arrow: {
        QPixmap pixmap = blank(37, 27);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        p.setBrush(QColor(0, 0, 160));
        p.drawPolygon(QPolygonF({QPointF(2, 9), QPointF(22, 9), QPointF(22, 2), QPointF(35, 13.5), QPointF(22, 25),
                                 QPointF(22, 18), QPointF(2, 18)}));
        return pixmap;
    }
    case Decoration::SavedFiles: {
        QPixmap pixmap = blank(149, 93);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Each sheet lies 22 to the right of and 6 below the one before, and covers part of it.
        // The bar is painted last so that it hides their lower ends, the last sheet reaching y 86
        // and the bar running from 66 to 88.
        for (int i = 0; i < 4; ++i)
            page(p, QRectF(14 + i * 22, 8 + i * 6, 44, 60));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(230, 200, 90));
        p.drawRect(QRectF(8, 66, 132, 22));
        return pixmap;
    }
    case Decoration::Viewer: {
        QPixmap pixmap = blank(145, 90);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // An open container with its load showing.
        p.setPen(QPen(kSteel.darker(160), 1));
        p.setBrush(kSteel);
        p.drawRect(QRectF(10, 24, 110, 56));
        p.setBrush(QColor(235, 235, 230));
        p.drawRect(QRectF(14, 28, 102, 48));
        // Row 0 is the lower one, at y 54, and row 1 sits above it at 32. Columns start at 16, 40,
        // 64 and 88, so the boxes end at x 110 and stay inside the pale interior, which ends at
        // 116. The parity of row plus column alternates the two shades.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                box(p, QRectF(16 + col * 24, 54 - row * 22, 22, 20), 0, (row + col) % 2 ? kCarton : kCarton.darker(120));
        p.setBrush(kSteel.darker(120));
        p.drawPolygon(QPolygonF({QPointF(120, 24), QPointF(138, 12), QPointF(138, 68), QPointF(120, 80)}));
        return pixmap;
    }
    }
    // Reached only for a value outside the cases above; the result is a null pixmap.
    return {};
}

// Keys are compared exactly, with case, and an unknown key gives a null icon, not an empty square.
QIcon ToolBarIcon(const std::string& key)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == "Open") {
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(6, 4), QPointF(7, 6), QPointF(14, 6), QPointF(14, 14),
                                 QPointF(1, 14)}));
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(15.5, 8), QPointF(13.5, 14), QPointF(1, 14)}));
    } else if (key == "WPP") {
        p.setPen(QPen(QColor(0, 60, 140), 1));
        p.setBrush(QColor(110, 170, 230));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        // The inner ellipse must be outline only, or it would paint over the filled disc.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
        p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
    } else if (key == "wizard") {
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(QPointF(2, 14), QPointF(10, 6));
        p.setPen(QPen(QColor(200, 150, 0), 1));
        p.setBrush(QColor(255, 215, 0));
        QPainterPath star;
        // Eight points alternate between outer tips and inner corners around (12, 4), which gives
        // a star with four tips.
        star.addPolygon(QPolygonF({QPointF(12, 0.5), QPointF(13, 3), QPointF(15.5, 4), QPointF(13, 5), QPointF(12, 7.5),
                                   QPointF(11, 5), QPointF(8.5, 4), QPointF(11, 3)}));
        p.drawPath(star);
    } else {
        return {};
    }
    return QIcon(pixmap);
}

QIcon LauncherIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Shapes are laid out on a 16 by 16 grid and scaled by u. At size 48 u is 3, so the front
        // of the box is 27 by 24 at (3, 18). The arrow's outline grows with u, while box keeps its
        // line one pixel wide.
        const double u = size / 16.0;
        box(p, QRectF(1 * u, 6 * u, 9 * u, 8 * u), 5 * u, kCarton);
        p.setPen(QPen(QColor(0, 0, 128), u));
        p.setBrush(QColor(0, 0, 160));
        p.drawPolygon(QPolygonF({QPointF(10 * u, 9 * u), QPointF(13 * u, 9 * u), QPointF(13 * u, 7 * u),
                                 QPointF(15.5 * u, 10.5 * u), QPointF(13 * u, 14 * u), QPointF(13 * u, 12 * u),
                                 QPointF(10 * u, 12 * u)}));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace launcher
