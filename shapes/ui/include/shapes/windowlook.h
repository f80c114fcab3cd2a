#pragma once
// The look the wizard's windows share: a box with the focus shows its label (or
// itself) in white on navy, every other one black on light grey.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace shapes {

inline const QColor kNavy{0, 0, 128};
inline const QColor kLightGrey{192, 192, 192};

inline void setFocusLook(QWidget* widget, bool focused)
{
    QPalette p = widget->palette();
    const QColor back = focused ? kNavy : kLightGrey;
    const QColor text = focused ? QColor(255, 255, 255) : QColor(0, 0, 0);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

inline bool hasFocusLook(const QWidget* widget) { return widget->palette().color(QPalette::Window) == kNavy; }

} // namespace shapes
