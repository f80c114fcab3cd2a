/*
 * Shrinks a button's font in half-point steps until the caption fits the width less 10 pixels,
 * stopping at 6 points even if it doesn't.
 */
#include "common/formplacement.h"

#include <QFontMetrics>
#include <QPushButton>

namespace common {

void FitCaption(QPushButton* button)
{
    QFont font = button->font();
    const int room = button->width() - 10;
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(button->text()) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    button->setFont(font);
}

} // namespace common
