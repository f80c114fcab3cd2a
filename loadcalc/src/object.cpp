/*
 * Gives objects their text form and compares shapes and boxes. Streaming an object goes through
 * the virtual dump, so a class changes its output by overriding that alone.
 */
#include "object.h"

#include <ostream>

namespace VLoader {

Object::Object(std::string name) : m_name(std::move(name)) {}

std::ostream& Object::dump(std::ostream& out) const
{
    return out << m_name;
}

std::ostream& operator<<(std::ostream& out, const Object& object)
{
    return object.dump(out);
}

bool ShapeA::sameDimensions(const ShapeA& other) const
{
    // Extents are compared axis by axis, so 100 x 50 x 20 differs from 50 x 100 x 20.
    return length() == other.length() && width() == other.width() && height() == other.height();
}

bool BoxA::sameBox(const BoxA& other) const
{
    return weight() == other.weight() && sameDimensions(other);
}

Shape::Shape(int32_t length, int32_t width, int32_t height, std::string name)
    : Object(std::move(name)), m_length(length), m_width(width), m_height(height)
{
}

} // namespace VLoader
