#pragma once
// From page units (1/100 inch, y down, before the margins) to device pixels.
//
// Preview: device = display corner + s * (page point + margins + (orgX, -orgY))
// with s = (100 + zoom) / 100 pixels a unit, so the page origin is a window
// origin in page units that the zoom scales too. Printing: s = dpi / 100 from
// the printable corner; the preview's origin, display rectangle and zoom play
// no part, so a scrolled preview prints the same page.

#include <cstdint>

namespace gk {

struct ReportGeometry;

class PageMapping {
public:
    static PageMapping forPreview(const ReportGeometry& g);
    static PageMapping forPrint(const ReportGeometry& g, double dpiX, double dpiY);

    double x(double pageX) const { return m_offsetX + m_scaleX * pageX; }
    double y(double pageY) const { return m_offsetY + m_scaleY * pageY; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    // A zoom of -100 or below leaves nothing to draw.
    bool drawable() const { return m_scaleX > 0 && m_scaleY > 0; }

private:
    double m_scaleX = 1, m_scaleY = 1, m_offsetX = 0, m_offsetY = 0;
};

} // namespace gk
