#include "orientation.h"
#include "what.h"
#include "where.h"
#include "whattype.h"

#include <gtest/gtest.h>

namespace {

using namespace VLoader;

class PlainType : public WhatTypeA {
public:
    PlainType(int32_t l, int32_t w, int32_t h, int32_t weight = 0)
        : m_l(l), m_w(w), m_h(h), m_weight(weight)
    {
    }
    int32_t length() const override { return m_l; }
    int32_t width() const override { return m_w; }
    int32_t height() const override { return m_h; }
    int32_t weight() const override { return m_weight; }
    OrientationSet allowedOrientations() const override { return OrientationSet().set(); }

private:
    int32_t m_l, m_w, m_h, m_weight;
};

TEST(Orientation, EachCodeGivesItsExtentsAlongTheAxes)
{
    const PlainType type(10, 20, 30);
    struct Row { BoxOrientation o; int32_t x, y, z; };
    const Row rows[] = {{0, 10, 20, 30}, {1, 20, 10, 30}, {2, 30, 20, 10},
                        {3, 20, 30, 10}, {4, 30, 10, 20}, {5, 10, 30, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.o);
        EXPECT_EQ(type.extentX(row.o), row.x);
        EXPECT_EQ(type.extentY(row.o), row.y);
        EXPECT_EQ(type.extentZ(row.o), row.z);
    }
}

} // namespace
