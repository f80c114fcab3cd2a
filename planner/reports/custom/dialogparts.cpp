/*
 * Recolours a caption panel through a copy of the label's palette, so the colours of its other
 * roles are kept.
 */
#include "dialogparts.h"

#include <QLabel>
#include <QPalette>

namespace reports {

void setPanelColours(QLabel* label, bool focused)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, focused ? QColor(0, 0, 128) : QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, focused ? Qt::white : Qt::black);
    label->setPalette(palette);
}

} // namespace reports
