#pragma once
// The roots of the loading model: named objects, shapes and boxes, positions.
// Lengths are whole tenths of a millimetre, weights whole hundredths of a
// kilogram; areas and volumes are doubles in those units.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace VLoader {

class Object {
public:
    explicit Object(std::string name = "Object");
    virtual ~Object() = default;

    void setName(std::string name) { m_name = std::move(name); }
    const std::string& name() const { return m_name; }
    int32_t setNumber(int32_t number) { return m_number = number; }
    int32_t number() const { return m_number; }
    // Writes the name unless a class says more.
    virtual std::ostream& dump(std::ostream& out) const;

private:
    std::string m_name;
    int32_t m_number = 0;
};

std::ostream& operator<<(std::ostream& out, const Object& object);

class ShapeA {
public:
    virtual ~ShapeA() = default;
    virtual int32_t length() const = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // Worked out in double so that a vehicle floor (about 3e9 square tenths)
    // does not overflow.
    virtual double volume() const { return height() * baseArea(); }
    virtual double baseArea() const { return static_cast<double>(length()) * width(); }
    bool sameDimensions(const ShapeA& other) const;
};

class BoxA : public ShapeA {
public:
    virtual int32_t weight() const = 0;
    bool sameBox(const BoxA& other) const;
};

class Shape : public Object, public ShapeA {
public:
    Shape(int32_t length, int32_t width, int32_t height, std::string name);
    int32_t length() const override { return m_length; }
    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }

private:
    int32_t m_length;
    int32_t m_width;
    int32_t m_height;
};

struct Position {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool equals(const Position& other) const { return x == other.x && y == other.y && z == other.z; }
};

} // namespace VLoader
