/*
 * Creates kernel contexts for diagrams and converts container and product numbers into diagram
 * ids. The two id functions keep the number ranges apart, so a container and a product with the
 * same number get different ids: containers 1 to 100 keep theirs, products take 101 to 200 and 205
 * to 304, and containers 101 to 300 move to 305 to 504.
 */
#include "common/diagrams.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

namespace common {

GkHandle NewDiagramContext(GkHandle outer, const std::string& key, int16_t width, int16_t height, int16_t left,
                           int16_t top)
{
    const GkHandle context = GkLoadNewContext(currentLoad());
    SetStringProp(context, PropKey, key);
    SetWordProp(context, PropProjection, 1);
    SetContextMargins(context, left, top, width, height);
    SetWordProp(context, PropViewOrientation, 0);
    LastKernelStatus() = GkContextSetFocusOuter(context, outer);
    LastKernelStatus() = GkContextSetCoordOuter(context, outer);
    return context;
}

void SetContextMargins(GkHandle context, int16_t left, int16_t top, int16_t width, int16_t height)
{
    SetWordProp(context, PropViewLeft, left);
    SetWordProp(context, PropViewTop, top);
    SetWordProp(context, PropViewWidth, width);
    SetWordProp(context, PropViewHeight, height);
}

// The width loses the side margin twice and the height loses 3 at top and bottom: a 100 by 50
// scale gives 60 by 44 in style 1 and 94 by 44 in the others.
PictureArea PictureMargins(int16_t scaleWidth, int16_t scaleHeight, int style)
{
    const int16_t side = style == 1 ? 20 : 3;
    return PictureArea{side, 3, static_cast<int16_t>(scaleWidth - 2 * side), static_cast<int16_t>(scaleHeight - 6)};
}

int32_t ContainerDiagramId(int32_t container)
{
    return container >= 101 && container <= 300 ? container + 204 : container;
}

int32_t ProductDiagramId(int32_t product)
{
    if (product >= 1 && product <= 100)
        return product + 100;
    if (product >= 101 && product <= 200)
        return product + 104;
    return product;
}

} // namespace common
