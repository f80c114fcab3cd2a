#pragma once
// What a screenshot test asserts of the picture it took: that the widget drew
// more than its background. Header only, for test programs that link Qt
// Widgets; the picture itself is written by platform::ui::saveScreenshot.

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

// The widget's picture has a size and some pixel differs from its top left one.
inline bool drawsMoreThanItsBackground(QWidget& widget)
{
    const QImage picture = widget.grab().toImage();
    if (picture.isNull())
        return false;
    const QRgb background = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                return true;
    return false;
}

} // namespace testsupport
