/*
 * Draws one outer of the import slot's current load into an image in memory, using a kernel
 * context made for this one drawing and deleted afterwards, and returns the image as a pixmap.
 */
#include "slotpicture.h"

#include "planner/inputdatafile.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <scenecore_qt/qtpainter.h>

#include <QImage>

namespace palletimport {

QPixmap DrawSlotOuter(GkHandle outer, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Without a valid outer the caller still gets a plain white picture of the full size.
    if (outer <= 0)
        return QPixmap::fromImage(picture);
    const GkHandle load = planner::importFileHandles().CurrentLoad;
    const GkHandle context = GkLoadNewContext(load);
    common::SetWordProp(context, common::PropProjection, 1);
    common::SetWordProp(context, common::PropViewOrientation, 0);
    common::SetContextMargins(context, 3, 3, static_cast<int16_t>(size.width() - 6),
                              static_cast<int16_t>(size.height() - 6));
    GkContextSetFocusOuter(context, outer);
    // The block ends the painter before the image is converted, and the device is detached while
    // its painter still exists.
    GkContextSetCoordOuter(context, outer);
    {
        gk::QtPainter painter(picture);
        const GkDevice device = gk::attachDevice(painter);
        common::LastKernelStatus() = GkLoadDraw(load, context, device, 0);
        GkDeviceDetach(device);
    }
    GkLoadDeleteContext(context);
    return QPixmap::fromImage(picture);
}

} // namespace palletimport
