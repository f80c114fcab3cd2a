/*
 * Finds a type's extent along an axis by picking an accessor from that axis's table and calling it
 * on the type, so the answer follows the type's current dimensions.
 */
#include "whattype.h"

namespace VLoader {
namespace {

int32_t extentIn(const WhatTypeA& type, const std::array<OrientationExtents::Accessor, 6>& row,
                 BoxOrientation orientation)
{
    // Checked before the value is used as an index, since each row has just six entries.
    if (!isValidOrientation(orientation))
        throw "orientation value error";
    return (static_cast<const ShapeA&>(type).*row[static_cast<size_t>(orientation)])();
}

} // namespace

int32_t WhatTypeA::extentX(BoxOrientation orientation) const
{
    return extentIn(*this, OrientationExtents::x, orientation);
}

int32_t WhatTypeA::extentY(BoxOrientation orientation) const
{
    return extentIn(*this, OrientationExtents::y, orientation);
}

int32_t WhatTypeA::extentZ(BoxOrientation orientation) const
{
    return extentIn(*this, OrientationExtents::z, orientation);
}

} // namespace VLoader
