/*
 * Both classes return the numbers given to their constructors through the model's abstract
 * interfaces, so a test can set exact extents directly. The box type is a plain holder of values.
 * The vehicle also serves as its own shell and inner shape, and it makes the objects that are
 * placed in it. Nothing is checked or converted on the way.
 */
#pragma once
// A box type and a vehicle of given extents in the model's units (tenths of a
// mm, hundredths of a kg), for tests that need neither inputs nor a problem.

#include "what.h"
#include "whattype.h"
#include "where.h"

#include <cstdint>
#include <memory>

class TestBoxType : public VLoader::WhatTypeA {
public:
    // Without an orientation argument every bit of the set is on, so a test restricts turning only
    // by passing its own set.
    TestBoxType(std::int32_t l, std::int32_t w, std::int32_t h, std::int32_t weight,
                VLoader::OrientationSet allowed = VLoader::OrientationSet().set())
        : m_l(l), m_w(w), m_h(h), m_weight(weight), m_allowed(allowed)
    {
    }
    std::int32_t length() const override { return m_l; }
    std::int32_t width() const override { return m_w; }
    std::int32_t height() const override { return m_h; }
    std::int32_t weight() const override { return m_weight; }
    VLoader::OrientationSet allowedOrientations() const override { return m_allowed; }

private:
    std::int32_t m_l, m_w, m_h, m_weight;
    VLoader::OrientationSet m_allowed;
};

class TestWhere : public VLoader::WhereA {
public:
    TestWhere(std::int32_t l, std::int32_t w, std::int32_t h) : WhereA("Where"), m_l(l), m_w(w), m_h(h) {}
    std::int32_t length() const override { return m_l; }
    std::int32_t width() const override { return m_w; }
    std::int32_t height() const override { return m_h; }
    // The largest int32_t, so no weight held in that type can compare greater.
    std::int32_t weight() const override { return 2147483647; }
    const VLoader::BoxA* shell() const override { return this; }
    const VLoader::ShapeA* innerShape() const override { return this; }
    std::unique_ptr<VLoader::WhatA> newWhat(VLoader::WhatTypeA* type, VLoader::WhatRequestA* request,
                                            const VLoader::Position& position,
                                            VLoader::BoxOrientation orientation) override
    {
        return std::make_unique<VLoader::What>(type, request, position, orientation);
    }

private:
    std::int32_t m_l, m_w, m_h;
};
