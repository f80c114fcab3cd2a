/*
 * Builds the picture of a case with its flaps folded open: a new container holding a clone of the
 * case without its content, a clone of its first item above it and four flaps around it. The
 * outers made here have keys ending in the picture number, by which DeleteOpenFlapDiagram finds
 * them again. The case itself is only read and cloned.
 */
#include "results/openflaps.h"

#include "results/outertree.h"
#include "results/viewerstate.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <cmath>

namespace results {

namespace {

std::string keyOf(const char* stem, int16_t picture)
{
    return stem + std::to_string(picture);
}

GkHandle keyed(GkHandle outer, const char* stem, int16_t picture)
{
    if (outer > 0)
        common::SetStringProp(outer, common::PropKey, keyOf(stem, picture));
    return outer;
}

// A flap: a box one length unit thick in the case's colours or wrap.
GkHandle newFlap(const char* stem, int16_t picture, double length, double width,
                 const common::FaceAppearance& look)
{
    const GkHandle flap = keyed(GkLoadNewBoxOuter(common::currentLoad()), stem, picture);
    common::SetDoubleProp(flap, common::PropLength, length);
    common::SetDoubleProp(flap, common::PropWidth, width);
    common::SetDoubleProp(flap, common::PropHeight, UnitFactor());
    common::SetWordProp(flap, common::PropFlap, 1);
    common::SetFaceColoursOrWrap(flap, look);
    return flap;
}

// Positions go to the kernel as whole numbers, halves to even in the default rounding mode. A
// missing item is skipped, which lets a case without content pass through.
void place(GkHandle container, double x, double y, double z, int16_t orientation, GkHandle item)
{
    if (item <= 0)
        return;
    GkOuterNewInner(container, static_cast<int32_t>(std::nearbyint(x)), static_cast<int32_t>(std::nearbyint(y)),
                    static_cast<int32_t>(std::nearbyint(z)), orientation, item);
}

} // namespace

GkHandle CreateOpenFlapDiagram(GkHandle caseOuter, int16_t n)
{
    // The keys are used again for the same picture, so the earlier diagram has to go before new
    // outers take them. This happens even when there is no case to show.
    DeleteOpenFlapDiagram(n);
    if (caseOuter <= 0)
        return 0;
    // A face without a colour of its own is drawn in the outer's common colour,
    // else white; the flaps show it so too.
    common::FaceAppearance look;
    const int32_t shared = common::GetLongProp(caseOuter, common::PropOutsideFaceColor);
    look.colours.fill(common::LastKernelStatus() == 1 ? static_cast<uint32_t>(shared) : common::kWhite);
    common::GetFaceColours(caseOuter, look);
    const GkHandle box = keyed(GkOuterClone(caseOuter), kFlapBoxKey, n);
    common::SetWordProp(box, common::PropShowContent, 0);
    DeleteAllInners(box);
    common::SetWordProp(box, common::PropShowFaces, 1);
    common::SetWordProp(box, common::PropShowFaceA, 0);
    GkHandle contents = 0;
    if (GkOuterGetNumInners(caseOuter) >= 1)
        contents = keyed(GkOuterClone(GkInnerGetOuter(GkOuterGetInner(caseOuter, 0))), kFlapArrangeKey, n);

    const double L = common::GetDoubleProp(caseOuter, common::PropLength);
    const double W = common::GetDoubleProp(caseOuter, common::PropWidth);
    const double H = common::GetDoubleProp(caseOuter, common::PropHeight);
    // Flaps reach halfway across the case, in whole units. A case of 400 by 300 by 200 gives a =
    // 150 and b = 200, so the container is 800 by 600 by 600.
    const double a = std::trunc(W * 0.5);
    const double b = std::trunc(L * 0.5);
    const GkHandle flapX = newFlap(kFlapXKey, n, L, a, look);
    const GkHandle flapY = newFlap(kFlapYKey, n, W, b, look);

    const GkHandle container = keyed(GkLoadNewBoxOuter(common::currentLoad()), kOpenFlapsContainerKey, n);
    common::SetDoubleProp(container, common::PropLength, L + 2 * b);
    common::SetDoubleProp(container, common::PropWidth, W + 2 * a);
    common::SetDoubleProp(container, common::PropHeight, 3 * H);
    // The nominal sizes stay those of the case, not of the larger container.
    for (const uint16_t id : {common::PropNominalLength, common::PropNominalWidth, common::PropNominalHeight})
        common::SetDoubleProp(container, id, common::GetDoubleProp(caseOuter, id));
    common::SetStringProp(container, common::PropObjectRecord, common::GetStringProp(box, common::PropObjectRecord));
    common::SetWordProp(container, common::PropShowFaces, 0);

    // In the same example the case stands at (200, 150, 0), its content at height 300 and the
    // flaps at height 200. Each flap outer is placed twice, flapY at x 0 and 600 and flapX at y 0
    // and 450, each time with another orientation.
    place(container, b, a, 0, 0, box);
    place(container, b, a, 1.5 * H, 0, contents);
    place(container, 0, a, H, 3, flapY);
    place(container, b, 0, H, 0, flapX);
    place(container, b + L, a, H, 1, flapY);
    place(container, b, a + W, H, 2, flapX);
    common::LastKernelStatus() = GkOuterClamp(container, 4);
    return container;
}

void DeleteOpenFlapDiagram(int16_t n)
{
    // The container comes first, before the outers that it places.
    for (const char* stem : {kOpenFlapsContainerKey, kFlapBoxKey, kFlapArrangeKey, kFlapXKey, kFlapYKey})
        if (const GkHandle outer = common::FindOuterByKey(keyOf(stem, n)); outer > 0)
            common::LastKernelStatus() = GkLoadDeleteOuter(outer);
}

} // namespace results
