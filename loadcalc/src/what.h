#pragma once
// A placed thing: a box, a column, a candidate or a fake region on a surface.

#include "object.h"
#include "orientation.h"

#include <array>
#include <memory>

namespace VLoader {

class WhatTypeA;
class WhatRequestA;

class WhatA : public BoxA, public Object {
public:
    using Object::Object;

    virtual std::unique_ptr<WhatA> clone() const = 0;
    virtual WhatTypeA* whatType() const = 0;
    virtual WhatRequestA* request() const = 0;
    virtual void setOrientation(BoxOrientation /*orientation*/) {}
    virtual BoxOrientation orientation() const { return 0; }
    virtual const Position& position() const = 0;
    virtual int32_t x() const = 0;
    virtual int32_t y() const = 0;
    virtual int32_t z() const = 0;
    // Where the item was finally put; a placed box answers its position, a
    // candidate the place at which it was accepted and settled.
    virtual int32_t settledY() const { return y(); }
    virtual int32_t settledX() const { return x(); }
    virtual double maxLoadOnTop() const = 0;
    virtual int32_t setMark(int32_t mark) = 0;
    virtual int32_t mark() const = 0;
    virtual bool isFake() const { return false; }
};

class What : public WhatA {
public:
    // Index 0: running number, 1: stack number, 2: stop mark (write-back).
    static constexpr int kOrderValueCount = 3;

    What(WhatTypeA* type, WhatRequestA* request, const Position& position, BoxOrientation orientation,
         std::string name = "What");
    // Without a position the thing sits at (-1, -1, -1) until it is placed.
    What(WhatTypeA* type, WhatRequestA* request, BoxOrientation orientation, std::string name = "What");

    std::unique_ptr<WhatA> clone() const override;
    WhatTypeA* whatType() const override { return m_type; }
    WhatRequestA* request() const override { return m_request; }
    // With a type, an orientation outside 0..5 throws "orientation value error"
    // and changes nothing; without one the extents become 0.
    void setOrientation(BoxOrientation orientation) override;
    BoxOrientation orientation() const override { return m_orientation; }
    const Position& position() const override { return m_position; }
    void setPosition(const Position& position) { m_position = position; }
    int32_t x() const override { return m_position.x; }
    int32_t y() const override { return m_position.y; }
    int32_t z() const override { return m_position.z; }
    double maxLoadOnTop() const override;
    int32_t setMark(int32_t mark) override { return m_mark = mark; }
    int32_t mark() const override { return m_mark; }

    int32_t setOrderValue(int index, int32_t value);
    // 0 for an index outside 0..2.
    int32_t orderValue(int index) const;
    void clearOrderValues() { m_orderValues = {0, 0, 0}; }
    void copyOrderValues(const What& other) { m_orderValues = other.m_orderValues; }

    // As a box: the extents along x, y, z and the type's weight.
    int32_t length() const override { return m_extentX; }
    int32_t width() const override { return m_extentY; }
    int32_t height() const override { return m_extentZ; }
    int32_t weight() const override;

protected:
    // For things without a type (fake regions), whose extents are given.
    void setExtents(int32_t x, int32_t y, int32_t z);

private:
    Position m_position;
    int32_t m_mark = 0;
    std::array<int32_t, kOrderValueCount> m_orderValues{};
    WhatTypeA* m_type;
    WhatRequestA* m_request;
    int32_t m_extentX = 0;
    int32_t m_extentY = 0;
    int32_t m_extentZ = 0;
    BoxOrientation m_orientation = 0;
};

} // namespace VLoader
