/*
 * Works out how pictures grow with the window. fit derives two scale factors and a panel shift
 * from the sizes, and returns true when the factors changed. place then stretches a slot by those
 * factors, while panelPlace moves it sideways at its original size.
 */
#include "results/picturegrowth.h"

#include "results/viewertables.h"

#include <platform/placement.h>

#include <algorithm>
#include <cmath>

namespace results {

namespace {

QRect pixels(const PictureSlot& slot)
{
    using platform::ui::twipsToPixels;
    return {twipsToPixels(slot.left), twipsToPixels(slot.top), twipsToPixels(slot.width), twipsToPixels(slot.height)};
}

} // namespace

bool PictureGrowth::fit(QSize design, QSize window, QSize area)
{
    // Design 1000, window 1200 and area 1180 give a base of 980, so the panel shift is 200.
    const int baseWidth = design.width() - (window.width() - area.width());
    const int baseHeight = design.height() - (window.height() - area.height());
    if (baseWidth <= 0 || baseHeight <= 0)
        return false;
    // Factors stay at 1 or above, so a small window never shrinks pictures.
    const double growX = std::max(1.0, static_cast<double>(area.width()) / baseWidth);
    const double growY = std::max(1.0, static_cast<double>(area.height()) / baseHeight);
    if (growX == m_growX && growY == m_growY)
        return false;
    m_growX = growX;
    m_growY = growY;
    m_panelShift = std::max(0, area.width() - baseWidth);
    return true;
}

QRect PictureGrowth::place(const PictureSlot& slot) const
{
    const QRect r = pixels(slot);
    const auto x = [this](int v) { return static_cast<int>(std::lround(v * m_growX)); };
    const auto y = [this](int v) { return static_cast<int>(std::lround(v * m_growY)); };
    // Rounds edges, not widths, so touching slots still touch: at 1.5, edges 0, 3, 6 become 0, 5,
    // 9.
    return {x(r.x()), y(r.y()), x(r.right() + 1) - x(r.x()), y(r.bottom() + 1) - y(r.y())};
}

QRect PictureGrowth::panelPlace(const PictureSlot& slot) const
{
    return pixels(slot).translated(m_panelShift, 0);
}

} // namespace results
