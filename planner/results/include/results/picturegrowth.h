#pragma once
// How the results window gives the room it has beyond its design size to its
// pictures: their places are the design's scaled by the growth (at least 1
// either way), while the control panels keep their size and move right by the
// extra width.

#include <QRect>
#include <QSize>

namespace results {

struct PictureSlot;

class PictureGrowth {
public:
    // The growth from the window's design size, its size now and the size of
    // the area the pictures stand in. False when the growth stays as it was
    // (or the window is smaller than its frame).
    bool fit(QSize design, QSize window, QSize area);

    // A picture's place in pixels: its slot's twips scaled by the growth.
    QRect place(const PictureSlot& slot) const;
    // A control panel's place: its slot moved right with the panels.
    QRect panelPlace(const PictureSlot& slot) const;
    int panelShift() const { return m_panelShift; }

private:
    double m_growX = 1, m_growY = 1;
    int m_panelShift = 0; // pixels the panels moved right from their design places
};

} // namespace results
