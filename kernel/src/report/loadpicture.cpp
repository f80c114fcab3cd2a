#include "report/loadpicture.h"

#include "core/model.h"

#include "scenecore/painter.h"

namespace gk {

void drawLoadPicture(const CReportItem& item, Painter&, const RectF&, bool)
{
    if (!item.context)
        return;
}

} // namespace gk
