#pragma once
// Forms are laid out in twips for a 640 x 480 screen; on screen a position or
// size becomes pixels as twips / 15 times the screen mode's scale, with the
// horizontal scale for x and widths and the vertical one for y and heights.

#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace platform::ui {

struct ScreenScale {
    double x = 1.0;
    double y = 1.0;
};

// Rounded to the nearest pixel.
int twipsToPixels(int twips, double scale = 1.0);
QRect twipsToRect(int left, int top, int width, int height, ScreenScale scale = {});

// Moves and sizes the widget inside its parent from twips.
void placeInTwips(QWidget& widget, int left, int top, int width, int height, ScreenScale scale = {});

// How the pieces of a window placed at its design size take the room when the
// window grows: each keeps its design place and takes the extra width and height
// as its size or as its place. At the design size or below, every piece stands
// where it was placed; nothing shrinks.
enum GrowWith : unsigned {
    StayPut = 0,
    GrowWidth = 1,
    GrowHeight = 2,
    MoveRight = 4,
    MoveDown = 8,
    CentreAcross = 16, // moves right by half the extra width
};

class Growth {
public:
    explicit Growth(QSize design = {}) : m_design(design) {}
    void setDesign(QSize design) { m_design = design; }
    QSize design() const { return m_design; }
    // The piece's present geometry is its design place.
    void add(QWidget& piece, unsigned how);
    // A piece the window moved to another design place (a piece not added is
    // left alone).
    void setHome(QWidget& piece, QPoint designPlace);
    void clear() { m_pieces.clear(); }
    // Places every piece for a window (or client area) of the size given.
    void apply(QSize now) const;

private:
    struct Piece {
        QPointer<QWidget> widget;
        QRect home;
        unsigned how;
    };
    QSize m_design;
    std::vector<Piece> m_pieces;
};

} // namespace platform::ui
