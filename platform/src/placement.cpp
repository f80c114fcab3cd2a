/*
 * Converts designed sizes in twips to screen pixels and lays out a window's pieces as the window
 * grows. Pieces are added with their geometry at that moment and flags for how they follow; apply
 * works from that stored geometry, not from where a widget stands now, so repeated calls do not
 * add up.
 */
#include "platform/placement.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform::ui {

int twipsToPixels(int twips, double scale)
{
    // At 96 dots per inch a pixel is 15 twips, so 1000 twips at scale 1.5 give 100 pixels.
    return static_cast<int>(std::lround(twips / 15.0 * scale));
}

QRect twipsToRect(int left, int top, int width, int height, ScreenScale scale)
{
    return QRect(twipsToPixels(left, scale.x), twipsToPixels(top, scale.y), twipsToPixels(width, scale.x),
                 twipsToPixels(height, scale.y));
}

void placeInTwips(QWidget& widget, int left, int top, int width, int height, ScreenScale scale)
{
    widget.setGeometry(twipsToRect(left, top, width, height, scale));
}

void Growth::add(QWidget& piece, unsigned how)
{
    m_pieces.push_back({&piece, piece.geometry(), how});
}

void Growth::setHome(QWidget& piece, QPoint designPlace)
{
    // Only the corner moves; the size taken in add stays.
    for (Piece& p : m_pieces)
        if (p.widget == &piece)
            p.home.moveTopLeft(designPlace);
}

void Growth::apply(QSize now) const
{
    // A window smaller than the design counts as no growth, so pieces stop at their designed
    // places and sizes.
    const int dx = std::max(0, now.width() - m_design.width());
    const int dy = std::max(0, now.height() - m_design.height());
    for (const Piece& p : m_pieces) {
        if (!p.widget)
            continue;
        QRect r = p.home;
        if (p.how & MoveRight)
            r.translate(dx, 0);
        else if (p.how & CentreAcross)
            r.translate(dx / 2, 0);
        if (p.how & MoveDown)
            r.translate(0, dy);
        if (p.how & GrowWidth)
            r.setWidth(r.width() + dx);
        if (p.how & GrowHeight)
            r.setHeight(r.height() + dy);
        if (p.widget->geometry() != r)
            p.widget->setGeometry(r);
    }
}

} // namespace platform::ui
