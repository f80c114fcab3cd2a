// Unit-load building through the flat API: the kernel's parts (caps, top
// board, corner posts) around a pallet load, their removal, and layers laid
// out again from their patterns.

#include "scenecore/gk.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Pos = std::array<int32_t, 3>;
using Size = std::array<double, 3>;

class UnitLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        m_load = GkFileNewLoad(m_file);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    GkHandle box(Size s, int16_t level = 0)
    {
        GkHandle o = GkLoadNewBoxOuter(m_load);
        GkSetDouble(o, 1001, s[0]);
        GkSetDouble(o, 1002, s[1]);
        GkSetDouble(o, 1003, s[2]);
        if (level)
            GkSetShort(o, 450, level);
        return o;
    }

    static Pos pos(GkHandle inner)
    {
        Pos p{};
        GkInnerGetPos(inner, &p[0], &p[1], &p[2]);
        return p;
    }

    static Size size(GkHandle outer)
    {
        Size s{};
        GkGetDouble(outer, 1001, &s[0]);
        GkGetDouble(outer, 1002, &s[1]);
        GkGetDouble(outer, 1003, &s[2]);
        return s;
    }

    static int16_t level(GkHandle outer)
    {
        int16_t v = 0;
        GkGetShort(outer, 450, &v);
        return v;
    }

    static int32_t allInners(GkHandle outer)
    {
        int32_t n = 0;
        while (GkOuterGetInner(outer, n))
            ++n;
        return n;
    }

    // The inners of the outer whose items have the level: (position, item size).
    static std::vector<std::pair<Pos, Size>> partsOf(GkHandle outer, int16_t partLevel)
    {
        std::vector<std::pair<Pos, Size>> parts;
        for (int32_t i = 0; GkHandle inner = GkOuterGetInner(outer, i); ++i) {
            GkHandle item = GkInnerGetOuter(inner);
            if (level(item) == partLevel)
                parts.push_back({pos(inner), size(item)});
        }
        return parts;
    }

    // A pallet 1200 x 1000 x 150 carrying three layers of 1000 x 800 x 300
    // (the first and the last ask for a lid, the middle one for a tray), with
    // corner posts and a top board asked for.
    GkHandle palletLoad()
    {
        GkHandle unit = box({1200, 1000, 1200});
        GkOuterNewInner(unit, 0, 0, 0, 0, box({1200, 1000, 150}, 50));
        for (int k = 0; k < 3; ++k) {
            GkHandle layer = box({1000, 800, 300}, 375);
            GkSetShort(layer, k == 1 ? 3051 : 3001, 1);
            GkSetDouble(layer, k == 1 ? 3054 : 3004, 3);
            GkSetDouble(layer, k == 1 ? 3055 : 3005, 20);
            GkOuterNewInner(unit, 100, 100, 0, 0, layer);
        }
        GkSetLong(unit, 3101, 1);
        GkSetDouble(unit, 3104, 50);
        GkSetDouble(unit, 3105, 5);
        GkSetShort(unit, 3267, 1);
        GkSetDouble(unit, 3269, 10);
        GkSetDouble(unit, 3271, 25);
        return unit;
    }

    // The kernel calls a unit load's extras are rebuilt with.
    void setupPalletExtras(GkHandle unit)
    {
        GkOuterUpdatePatterns(unit);
        GkOuterStack(unit);
        GkLoadDeleteCaps(m_load, unit);
        GkOuterUpdatePatterns(unit);
        GkLoadSetupCaps(m_load, unit);
        GkLoadSetupTopBoard(m_load, unit);
        GkLoadRemoveCornerPosts(m_load, unit);
        GkLoadSetupCornerPosts(m_load, unit);
    }

    GkHandle m_file = 0, m_load = 0;
};

int32_t countOuters(GkHandle load, int16_t partLevel)
{
    // Parts are keyed "gkPart" + a number; count them by level.
    int32_t n = 0;
    for (int k = 1; k < 100; ++k) {
        GkHandle o = GkLoadFindOuterByStringLevel(load, ("gkPart" + std::to_string(k)).c_str(), partLevel, 5005);
        n += o > 0;
    }
    return n;
}

TEST_F(UnitLoad, PalletExtrasLeaveTheExpectedParts)
{
    GkHandle unit = palletLoad();

    setupPalletExtras(unit);
    setupPalletExtras(unit); // a second rebuild does not double anything

    EXPECT_EQ(GkOuterGetNumInners(unit), 4);
    EXPECT_EQ(allInners(unit), 4 + 3 + 1 + 8);
    EXPECT_EQ(countOuters(m_load, 603), 2);
    EXPECT_EQ(countOuters(m_load, 604), 1);
    EXPECT_EQ(countOuters(m_load, 605), 1);
    EXPECT_EQ(countOuters(m_load, 601), 2); // one outer per flange shape, each placed four times
    for (int32_t i = 4; i < allInners(unit); ++i)
        EXPECT_EQ(GkInnerGetSequenceNo(GkOuterGetInner(unit, i)), i) << "parts come last, numbered on";
}

TEST_F(UnitLoad, PartsSitAroundTheLoad)
{
    GkHandle unit = palletLoad();

    setupPalletExtras(unit);

    // Layers stacked at 150, 450 and 750 over the pallet; the load is 1000 x 800
    // at (100, 100) and 900 high.
    using Parts = std::vector<std::pair<Pos, Size>>;
    EXPECT_EQ(partsOf(unit, 603), (Parts{{{97, 97, 430}, {1006, 806, 23}}, {{97, 97, 1030}, {1006, 806, 23}}}));
    EXPECT_EQ(partsOf(unit, 604), (Parts{{{97, 97, 447}, {1006, 806, 23}}}));
    EXPECT_EQ(partsOf(unit, 605), (Parts{{{75, 75, 1053}, {1050, 850, 10}}}));
    Size alongX{50, 5, 900}, alongY{5, 45, 900};
    EXPECT_EQ(partsOf(unit, 601),
              (Parts{
                  {{95, 95, 150}, alongX},
                  {{95, 100, 150}, alongY},
                  {{1055, 95, 150}, alongX},
                  {{1100, 100, 150}, alongY},
                  {{95, 900, 150}, alongX},
                  {{95, 855, 150}, alongY},
                  {{1055, 900, 150}, alongX},
                  {{1100, 855, 150}, alongY},
              }));
}

TEST_F(UnitLoad, StackingSkipsPartsAndClampingMovesThem)
{
    GkHandle unit = palletLoad();
    setupPalletExtras(unit);
    auto capsBefore = partsOf(unit, 603);

    GkOuterStack(unit);
    EXPECT_EQ(partsOf(unit, 603), capsBefore);

    GkHandle bare = box({0, 0, 0});
    GkHandle goods = GkOuterNewInner(bare, 0, 0, 0, 0, box({1000, 800, 500}));
    GkSetLong(bare, 3101, 1);
    GkSetDouble(bare, 3104, 50);
    GkSetDouble(bare, 3105, 5);
    GkLoadSetupCornerPosts(m_load, bare);
    ASSERT_EQ(GkOuterClamp(bare, 1), GK_OK);
    EXPECT_EQ(partsOf(bare, 601).front().first[0], 0); // the posts stood out by their thickness
    EXPECT_EQ(pos(goods)[0], 5);
    EXPECT_EQ(size(bare)[0], 1010.0);
}

TEST_F(UnitLoad, RemovalsTakeTheirKindOnly)
{
    GkHandle unit = palletLoad();
    setupPalletExtras(unit);

    ASSERT_EQ(GkLoadRemoveCornerPosts(m_load, unit), GK_OK);
    EXPECT_EQ(allInners(unit), 4 + 3 + 1);
    EXPECT_EQ(countOuters(m_load, 601), 0);

    ASSERT_EQ(GkLoadDeleteCaps(m_load, unit), GK_OK);
    EXPECT_EQ(allInners(unit), 4);
    EXPECT_EQ(countOuters(m_load, 603) + countOuters(m_load, 604) + countOuters(m_load, 605), 0);
}

TEST_F(UnitLoad, NothingIsMadeWhenNothingAsks)
{
    GkHandle unit = box({1000, 1000, 1000});
    GkOuterNewInner(unit, 0, 0, 0, 0, box({500, 500, 500}));
    GkSetLong(unit, 3101, 0);

    GkLoadSetupCaps(m_load, unit);
    GkLoadSetupCornerPosts(m_load, unit);

    EXPECT_EQ(allInners(unit), 1);
}

TEST_F(UnitLoad, AnOuterOfAnotherLoadIsRefused)
{
    EXPECT_EQ(GkLoadSetupCornerPosts(m_load, GkLoadNewBoxOuter(GkFileNewLoad(m_file))), GK_BAD_OUTER);
}

TEST_F(UnitLoad, AClonesPartsOutliveTheSourcesRemoval)
{
    GkHandle unit = palletLoad();
    setupPalletExtras(unit);
    GkHandle clone = GkOuterClone(unit);

    GkLoadDeleteCaps(m_load, unit);

    EXPECT_EQ(allInners(clone), 4 + 3 + 1 + 8);
    EXPECT_EQ(countOuters(m_load, 601), 2);
    GkLoadDeleteCaps(m_load, clone);
    EXPECT_EQ(countOuters(m_load, 601), 0);
}

TEST_F(UnitLoad, DeletingAnOuterRemovesItsCornerPosts)
{
    GkHandle unit = palletLoad();
    GkLoadSetupCornerPosts(m_load, unit);
    ASSERT_EQ(countOuters(m_load, 601), 2);

    ASSERT_EQ(GkLoadDeleteOuter(unit), GK_OK);

    EXPECT_EQ(countOuters(m_load, 601), 0);
}

class Patterns : public UnitLoad {
protected:
    // A pattern "P" of two boxes, stored with sequence numbers 1 and 0, and a
    // unit with one layer of 1000 x 800 following it.
    void SetUp() override
    {
        UnitLoad::SetUp();
        m_pattern = box({1000, 800, 200}, 350);
        GkSetString(m_pattern, 0, "P");
        GkHandle a = GkOuterNewInner(m_pattern, 0, 0, 0, 0, box({400, 300, 200}));
        GkHandle b = GkOuterNewInner(m_pattern, 400, 0, 0, 1, box({400, 300, 200}));
        GkInnerSetSequenceNo(a, 1);
        GkInnerSetSequenceNo(b, 0);
        m_layer = box({1000, 800, 200}, 375);
        GkSetString(m_layer, 460, "P");
        m_unit = box({1000, 800, 400});
        GkOuterNewInner(m_unit, 0, 0, 0, 0, m_layer);
    }

    std::vector<std::pair<Pos, int32_t>> layout() const
    {
        std::vector<std::pair<Pos, int32_t>> l;
        for (int32_t i = 0; GkHandle inner = GkOuterGetInner(m_layer, i); ++i)
            l.push_back({pos(inner), GkInnerGetSequenceNo(inner)});
        return l;
    }

    GkHandle m_pattern = 0, m_layer = 0, m_unit = 0;
};

TEST_F(Patterns, LayersAreLaidOutAgainAndMirrored)
{
    using Layout = std::vector<std::pair<Pos, int32_t>>;
    struct Row {
        const char* name;
        int16_t mirror;
        Layout expected;
    };
    // The first box is 400 x 300; the second turned is 300 x 400.
    const Row rows[] = {
        {"as the pattern", 0, {{{0, 0, 0}, 1}, {{400, 0, 0}, 0}}},
        {"mirrored along x", 1, {{{600, 0, 0}, 1}, {{300, 0, 0}, 0}}},
        {"mirrored along y", 2, {{{0, 500, 0}, 1}, {{400, 400, 0}, 0}}},
        {"mirrored both ways", 3, {{{600, 500, 0}, 1}, {{300, 400, 0}, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GkSetShort(m_layer, 451, row.mirror);

        ASSERT_EQ(GkOuterUpdatePatterns(m_unit), GK_OK);
        ASSERT_EQ(GkOuterUpdatePatterns(m_unit), GK_OK); // a refresh starts from the pattern again

        EXPECT_EQ(layout(), row.expected);
    }
}

TEST_F(Patterns, ALayerWithoutItsPatternIsLeftAsItWas)
{
    GkOuterNewInner(m_layer, 5, 5, 5, 0, box({10, 10, 10}));
    auto before = layout();

    GkSetString(m_layer, 460, "missing");
    GkOuterUpdatePatterns(m_unit);
    EXPECT_EQ(layout(), before);

    GkSetString(m_layer, 460, "P");
    GkSetShort(m_pattern, 450, 300); // no longer a pattern outer
    GkOuterUpdatePatterns(m_unit);
    EXPECT_EQ(layout(), before);
}

TEST_F(Patterns, APatternHoldingItsLayerIsRefused)
{
    GkOuterNewInner(m_pattern, 0, 0, 200, 0, m_unit); // the pattern holds the unit, which holds the layer

    ASSERT_EQ(GkOuterUpdatePatterns(m_unit), GK_OK);

    EXPECT_TRUE(layout().empty());
}

} // namespace
