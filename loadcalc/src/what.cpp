/*
 * Models one placed thing whose extents are looked up from its type when the orientation is set
 * and then stored, so later size queries read plain fields. The stored extents and m_orientation
 * must agree, which is why a change of orientation goes through setOrientation. The type is held
 * as a plain pointer and asked again for weight and top load, so it must outlive the thing.
 */
#include "what.h"

#include "whattype.h"

namespace VLoader {

What::What(WhatTypeA* type, WhatRequestA* request, const Position& position, BoxOrientation orientation,
           std::string name)
    : WhatA(std::move(name)), m_position(position), m_type(type), m_request(request)
{
    setOrientation(orientation);
    clearOrderValues();
}

What::What(WhatTypeA* type, WhatRequestA* request, BoxOrientation orientation, std::string name)
    : What(type, request, Position{-1, -1, -1}, orientation, std::move(name))
{
}

std::unique_ptr<WhatA> What::clone() const
{
    auto copy = std::make_unique<What>(m_type, m_request, m_position, m_orientation, name());
    // The constructor has just worked out the extents from the type, giving 0 where there is none,
    // so extents set through setExtents would be lost without this copy.
    copy->m_extentX = m_extentX;
    copy->m_extentY = m_extentY;
    copy->m_extentZ = m_extentZ;
    copy->m_orderValues = m_orderValues;
    return copy;
}

void What::setOrientation(BoxOrientation orientation)
{
    if (!m_type) {
        m_extentX = m_extentY = m_extentZ = 0;
        m_orientation = orientation;
        return;
    }
    if (!isValidOrientation(orientation))
        throw "orientation value error";
    m_extentX = m_type->extentX(orientation);
    m_extentY = m_type->extentY(orientation);
    m_extentZ = m_type->extentZ(orientation);
    m_orientation = orientation;
}

double What::maxLoadOnTop() const
{
    return m_type ? m_type->maxLoadOnTop(m_orientation) : 0.0;
}

int32_t What::setOrderValue(int index, int32_t value)
{
    if (index < 0 || index >= kOrderValueCount)
        return 0;
    return m_orderValues[static_cast<size_t>(index)] = value;
}

int32_t What::orderValue(int index) const
{
    if (index < 0 || index >= kOrderValueCount)
        return 0;
    return m_orderValues[static_cast<size_t>(index)];
}

int32_t What::weight() const
{
    return m_type ? m_type->weight() : 0;
}

void What::setExtents(int32_t x, int32_t y, int32_t z)
{
    m_extentX = x;
    m_extentY = y;
    m_extentZ = z;
}

} // namespace VLoader
