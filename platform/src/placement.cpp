#include "platform/placement.h"

#include <QWidget>
#include <cmath>

namespace platform::ui {

int twipsToPixels(int twips, double scale)
{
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

} // namespace platform::ui
