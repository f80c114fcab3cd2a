/*
 * Draws one outer into a fresh picture through a temporary kernel context, which is deleted again
 * before the picture is returned. Without a valid outer the picture stays white.
 */
#include "calc/spacepreview.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/propertyids.h>

#include <scenecore/painter.h>
#include <scenecore_qt/qtpainter.h>

namespace calc {

QImage DrawSpacePreview(QSize size, GkHandle outer, const PreviewArea& area)
{
    // The size is raised to at least 1 by 1, as a QImage with an empty size is null and cannot be
    // painted on.
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (outer <= 0)
        return picture;
    const GkHandle load = common::currentLoad();
    const GkHandle context = GkLoadNewContext(load);
    common::SetWordProp(context, common::PropProjection, 1);
    common::SetWordProp(context, common::PropViewOrientation, 0);
    common::SetContextMargins(context, static_cast<int16_t>(area.left), static_cast<int16_t>(area.top),
                              static_cast<int16_t>(area.width), static_cast<int16_t>(area.height));
    common::LastKernelStatus() = GkContextSetFocusOuter(context, outer);
    common::LastKernelStatus() = GkContextSetCoordOuter(context, outer);
    {
        // The inner block ends the painter's life before the picture is returned, and the device
        // is detached while its painter still exists.
        gk::QtPainter painter(picture);
        const GkDevice device = gk::attachDevice(painter);
        common::LastKernelStatus() = GkLoadDraw(load, context, device, 0);
        GkDeviceDetach(device);
    }
    common::LastKernelStatus() = GkLoadDeleteContext(context);
    return picture;
}

} // namespace calc
