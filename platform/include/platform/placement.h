#pragma once
// Forms are laid out in twips for a 640 x 480 screen; on screen a position or
// size becomes pixels as twips / 15 times the screen mode's scale, with the
// horizontal scale for x and widths and the vertical one for y and heights.

#include <QRect>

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

} // namespace platform::ui
