#pragma once
// Controls of forms laid out in twips on the 640 x 480 design, placed for the
// screen mode in use (its scale is 1 before a mode is chosen).

#include <QWidget>

class QPushButton;

#include "common/screenmode.h"
#include "platform/placement.h"

namespace common {

inline platform::ui::ScreenScale FormScale()
{
    const ScreenLayout& layout = screenLayout();
    return {layout.ScaleX > 0 ? layout.ScaleX : 1.0, layout.ScaleY > 0 ? layout.ScaleY : 1.0};
}

// A new control of the parent at that place and size in twips.
template <class W>
W* PlaceInTwips(QWidget* parent, int left, int top, int width, int height)
{
    auto* widget = new W(parent);
    platform::ui::placeInTwips(*widget, left, top, width, height, FormScale());
    return widget;
}

// Forms are laid out for the design's smaller font: a caption that would be cut at
// both ends of its button is drawn in a smaller size instead (down to 6 points).
// Call it once the button has its final size and font.
void FitCaption(QPushButton* button);

} // namespace common
