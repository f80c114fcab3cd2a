// Stacking and clamping of an outer's inners.

#include "scenecore/gk.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every test works in one load of a new file, deleted afterwards. The helpers build boxes from
// three sizes and read results back, so that the tests can compare whole positions and single
// sizes.
class Operations : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    // Properties 1001, 1002 and 1003 take the sizes along x, y and z of an unturned box. A level
    // of 0 leaves property 450 unset instead of storing a zero.
    GkHandle box(double l, double w, double h, int16_t level = 0)
    {
        GkHandle o = GkLoadNewBoxOuter(m_load);
        GkSetDouble(o, 1001, l);
        GkSetDouble(o, 1002, w);
        GkSetDouble(o, 1003, h);
        if (level)
            GkSetShort(o, 450, level);
        return o;
    }

    static std::array<int32_t, 3> pos(GkHandle inner)
    {
        std::array<int32_t, 3> p{};
        GkInnerGetPos(inner, &p[0], &p[1], &p[2]);
        return p;
    }

    static double size(GkHandle outer, uint16_t id)
    {
        // Starts at -1, a value the size properties refuse, so it cannot be mistaken for a stored
        // size.
        double v = -1;
        GkGetDouble(outer, id, &v);
        return v;
    }

    GkHandle m_file = 0, m_load = 0;
};

TEST_F(Operations, StackingPutsSectionsOnTopOfEachOther)
{
    struct Row {
        const char* name;
        std::vector<double> heights;
        std::vector<int32_t> z;
    };
    // Each z is the sum of the heights below: for 60, 180 and 60 that gives 0, 60 and 60 + 180 =
    // 240.
    const Row rows[] = {
        {"bag of 20, 60 and 20 percent of 300", {60, 180, 60}, {0, 60, 240}},
        {"bottle sections cut at 0, 10.7 and 20.2", {10, 10}, {0, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GkHandle bag = GkLoadNewBagOuter(m_load);
        std::vector<GkHandle> sections;
        // The starting z of 999 must be replaced, even for the first section, while x 5 and y 7
        // must survive.
        for (double h : row.heights)
            sections.push_back(GkOuterNewInner(bag, 5, 7, 999, 0, box(300, 200, h)));

        EXPECT_EQ(GkOuterStack(bag), GK_OK);

        for (std::size_t i = 0; i < sections.size(); ++i)
            EXPECT_EQ(pos(sections[i]), (std::array<int32_t, 3>{5, 7, row.z[i]}));
    }
}

TEST_F(Operations, StackingThenClampingGivesTheUnitLoadHeight)
{
    struct Row {
        const char* name;
        double base;
        int layers;
        double layerHeight;
        int32_t firstLayerZ;
        double height;
    };
    const Row rows[] = {
        {"four layers of 250 without a base", 0, 4, 250, 0, 1000},
        {"five layers of 200 on a base of 150", 150, 5, 200, 150, 1150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GkHandle unit = box(1200, 800, 0);
        // The base is placed first and so gets sequence number 0, below the layers. Its z of 40 is
        // arbitrary and is reset by the stacking.
        if (row.base > 0)
            GkOuterNewInner(unit, 0, 0, 40, 0, box(1200, 800, row.base));
        std::vector<GkHandle> layers;
        for (int i = 0; i < row.layers; ++i)
            layers.push_back(GkOuterNewInner(unit, 0, 0, 3 * i, 0, box(1200, 800, row.layerHeight)));

        // Stacking has to come first, since clamping measures the positions it finds. Five layers
        // of 200 on 150 then end at 1150. The 4 selects the z axis alone, as 1 selects x and 7 all
        // three.
        GkOuterStack(unit);
        GkOuterClamp(unit, 4);

        EXPECT_EQ(pos(layers[0])[2], row.firstLayerZ);
        EXPECT_EQ(pos(layers[1])[2], row.firstLayerZ + int32_t(row.layerHeight));
        EXPECT_EQ(size(unit, 1003), row.height);
    }
}

TEST_F(Operations, StackingFollowsSequenceOrderAndOrientedHeights)
{
    GkHandle outer = box(1000, 1000, 1000);
    // Orientation 16 stands the length of 600 upright, so this box is 600 high when placed and the
    // other one 300.
    GkHandle lying = GkOuterNewInner(outer, 0, 0, 0, 16, box(600, 400, 300));
    GkHandle standing = GkOuterNewInner(outer, 0, 0, 0, 0, box(600, 400, 300));
    GkHandle post = GkOuterNewInner(outer, 0, 0, 77, 0, box(50, 50, 900, 601));
    // Swaps the order of creation. The standing box is now at the bottom and the lying one starts
    // at 300; by order of creation the standing one would start at 600 instead.
    GkInnerSetSequenceNo(lying, 1);
    GkInnerSetSequenceNo(standing, 0);

    GkOuterStack(outer);

    EXPECT_EQ(pos(standing)[2], 0);
    EXPECT_EQ(pos(lying)[2], 300);
    EXPECT_EQ(pos(post)[2], 77) << "kernel parts keep their place";
}

TEST_F(Operations, StackingRoundsFractionalHeightsToWholeMillimetres)
{
    GkHandle outer = box(0, 0, 0);
    std::vector<GkHandle> inners;
    // The exact sum is carried along and only the result is rounded: 10.4, 20.8 and 31.2 give 10,
    // 21 and 31. Rounding each height first would give 10, 20 and 30. The last box is there only
    // to show the third sum.
    for (double h : {10.4, 10.4, 10.4, 1.0})
        inners.push_back(GkOuterNewInner(outer, 0, 0, 0, 0, box(1, 1, h)));

    GkOuterStack(outer);

    EXPECT_EQ(pos(inners[1])[2], 10);
    EXPECT_EQ(pos(inners[2])[2], 21);
    EXPECT_EQ(pos(inners[3])[2], 31);
}

TEST_F(Operations, ClampingHeightShiftsOnlyZAndKeepsNegativePositions)
{
    GkHandle unit = box(0, 0, 0);
    GkHandle flap = box(100, 400, 5);
    GkHandle body = GkOuterNewInner(unit, 0, 0, 150, 0, box(600, 400, 300));
    GkHandle left = GkOuterNewInner(unit, -100, 0, 450, 0, flap);
    GkHandle right = GkOuterNewInner(unit, 800, 0, 450, 0, flap);

    // The lowest z, 150, is subtracted from every inner, so the flaps go from 450 to 300. The top
    // is then 300 + 5 = 305, which becomes the height.
    EXPECT_EQ(GkOuterClamp(unit, 4), GK_OK);

    EXPECT_EQ(pos(body), (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(pos(left), (std::array<int32_t, 3>{-100, 0, 300}));
    EXPECT_EQ(pos(right), (std::array<int32_t, 3>{800, 0, 300}));
    EXPECT_EQ(size(unit, 1003), 305);
    EXPECT_EQ(size(unit, 1001), 0) << "unclamped axes keep their size";
}

TEST_F(Operations, ClampingEveryAxisUsesOrientedExtents)
{
    GkHandle outer = box(0, 0, 0);
    // Orientation 1 swaps length and width, so this box covers x 100 to 500 and y 50 to 650. The
    // other reaches x 1100 and y 850, which gives 1000 by 800 once the minimum 100, 50, 10 is
    // taken off.
    GkHandle a = GkOuterNewInner(outer, 100, 50, 10, 1, box(600, 400, 300));
    GkHandle b = GkOuterNewInner(outer, 500, 450, 10, 0, box(600, 400, 300));

    GkOuterClamp(outer, 7);

    EXPECT_EQ(pos(a), (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(pos(b), (std::array<int32_t, 3>{400, 400, 0}));
    EXPECT_EQ(size(outer, 1001), 1000);
    EXPECT_EQ(size(outer, 1002), 800);
    EXPECT_EQ(size(outer, 1003), 300);
}

TEST_F(Operations, ClampingAnEmptyOuterChangesNothing)
{
    GkHandle outer = box(1000, 1000, 1000);

    // With no inner there is no extent to take over, so the old sizes stay and the call still
    // succeeds.
    EXPECT_EQ(GkOuterClamp(outer, 7), GK_OK);

    EXPECT_EQ(size(outer, 1001), 1000);
}

TEST_F(Operations, ClampingRefusesExtentsBeyondThirtyTwoBits)
{
    GkHandle outer = box(0, 0, 0);
    GkHandle item = box(1, 1, 1);
    GkHandle low = GkOuterNewInner(outer, -2000000000, 0, 0, 0, item);
    GkOuterNewInner(outer, 2000000000, 0, 0, 0, item);

    // The extent would run from -2000000000 to 2000000001, which is 4000000001 and above
    // 2147483647. The call is refused before it moves an inner.
    EXPECT_EQ(GkOuterClamp(outer, 1), GK_OUT_OF_RANGE);

    EXPECT_EQ(pos(low)[0], -2000000000);
}

TEST_F(Operations, SizesBelowZeroOrNotANumberAreRefused)
{
    GkHandle item = box(10, 20, 30);
    struct Row {
        const char* name;
        std::function<GkStatus()> set;
    };
    const Row rows[] = {
        {"negative double", [&] { return GkSetDouble(item, 1001, -1.0); }},
        {"NaN", [&] { return GkSetDouble(item, 1002, std::nan("")); }},
        {"negative long", [&] { return GkSetLong(item, 1003, -5); }},
        {"negative short", [&] { return GkSetShort(item, 1001, -1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.set(), GK_OUT_OF_RANGE);
    }
    // The refused values have not replaced the old ones.
    EXPECT_EQ(size(item, 1001), 10);
    EXPECT_EQ(size(item, 1002), 20);
    EXPECT_EQ(size(item, 1003), 30);
    // Zero is the lowest size accepted.
    EXPECT_EQ(GkSetDouble(item, 1001, 0.0), GK_OK);
    EXPECT_EQ(GkSetLong(item, 1004, -5), GK_OK) << "other properties may be negative";
}

} // namespace
