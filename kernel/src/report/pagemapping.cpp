#include "report/pagemapping.h"

#include "core/report.h"

namespace gk {

PageMapping PageMapping::forPreview(const ReportGeometry& g)
{
    PageMapping m;
    double s = (100.0 + g.zoom) / 100.0;
    m.m_scaleX = m.m_scaleY = s;
    m.m_offsetX = g.displayX + s * (double(g.marginLeft) + g.originX);
    m.m_offsetY = g.displayY + s * (double(g.marginTop) - g.originY);
    return m;
}

PageMapping PageMapping::forPrint(const ReportGeometry& g, double dpiX, double dpiY)
{
    PageMapping m;
    m.m_scaleX = dpiX / 100.0;
    m.m_scaleY = dpiY / 100.0;
    m.m_offsetX = m.m_scaleX * g.marginLeft;
    m.m_offsetY = m.m_scaleY * g.marginTop;
    return m;
}

} // namespace gk
