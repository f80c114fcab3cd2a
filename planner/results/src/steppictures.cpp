/*
 * Turns a truck's stop list into step pictures and counts of placements drawn. DrawStepPicture
 * clones the truck, limits the clone to a stop and draws it through a context of its own, so the
 * truck's own stop is not changed. Clones and contexts are found again by key, and a new drawing
 * first deletes what an earlier one left under the same key.
 */
#include "results/steppictures.h"

#include <cmath>

#include <QImage>

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/sequencelists.h"
#include "common/val.h"
#include "loadrecords/numbers.h"

#include <platform/text.h>
#include <scenecore_qt/qtpainter.h>

namespace results {

std::vector<std::string> ParseStopList(const std::string& list)
{
    std::vector<std::string> stops;
    for (const std::string& value : common::SplitAtList(platform::text::trim(list)))
        stops.push_back(platform::text::trim(value));
    return stops;
}

// Cuts the fraction off, so "3.9" gives 3, and clamps to the 16-bit range.
int16_t StepWholeNumber(const std::string& value)
{
    return loadrecords::ClampedWholeNumber<int16_t>(std::trunc(common::Val(value)));
}

// The kernel is given one more than the listed value: "5" draws with stop 6.
int32_t DrawnStopOf(const std::string& value)
{
    return loadrecords::ClampedWholeNumber<int32_t>(std::trunc(common::Val(value)) + 1.0);
}

void DeleteKeyedOuter(const std::string& key)
{
    if (const GkHandle outer = common::FindOuterByKey(key); outer != 0)
        common::LastKernelStatus() = GkLoadDeleteOuter(outer);
}

void DeleteKeyedContext(const std::string& key)
{
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    if (context > 0)
        common::LastKernelStatus() = GkLoadDeleteContext(context);
}

// Returns the number of placements drawn, or 0 without a vehicle. With keep set, the clone and
// context stay in the load for the caller to use under their keys.
int16_t DrawStepPicture(GkHandle vehicle, const std::string& cloneKey, const std::string& contextKey, int32_t stop,
                        QImage& picture, bool keep)
{
    if (vehicle == 0)
        return 0;
    DeleteKeyedOuter(cloneKey);
    const GkHandle clone = GkOuterClone(vehicle);
    common::SetStringProp(clone, common::PropKey, cloneKey);
    DeleteKeyedContext(contextKey);
    // A null or zero-width picture has no size to derive margins from, so a fixed area is used.
    const common::PictureArea area = picture.isNull() || picture.width() == 0
        ? common::PictureArea{100, 200, 0, 0}
        : common::PictureMargins(static_cast<int16_t>(picture.width()), static_cast<int16_t>(picture.height()), 1);
    const GkHandle context = common::NewDiagramContext(clone, contextKey, area.width, area.height, area.left, area.top);
    common::SetLongProp(clone, common::PropSequenceStop, stop);
    // Counting only: a 1 x 1 picture takes the drawing of the empty area.
    QImage dot;
    if (picture.isNull())
        dot = QImage(1, 1, QImage::Format_RGB32);
    QImage& target = picture.isNull() ? dot : picture;
    target.fill(Qt::white);
    {
        // The inner block detaches the device while the painter still exists, and ends the painter
        // before the image is used further.
        gk::QtPainter painter(target);
        const GkDevice device = gk::attachDevice(painter);
        common::LastKernelStatus() = GkLoadDraw(common::currentLoad(), context, device, 0);
        GkDeviceDetach(device);
    }
    // Must be read before the clone is deleted below.
    const int16_t drawn = GkOuterGetNumInnersDrawn(clone);
    if (!keep) {
        common::LastKernelStatus() = GkLoadDeleteContext(context);
        common::LastKernelStatus() = GkLoadDeleteOuter(clone);
    }
    return drawn;
}

// Counts each stop by a throwaway drawing, so stops and counts run in parallel. A zero truck gives
// empty lists.
StepList CountedSteps(GkHandle truck)
{
    StepList list;
    list.truck = truck;
    if (truck == 0)
        return list;
    list.stops = ParseStopList(common::GetStringProp(truck, common::PropStopList));
    QImage none;
    for (const std::string& stop : list.stops)
        list.counts.push_back(
            std::to_string(DrawStepPicture(truck, "nqSeqStopCount", "nqContextStepsCount", DrawnStopOf(stop), none)));
    return list;
}

} // namespace results
