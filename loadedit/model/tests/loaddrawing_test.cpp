// The whole load drawn directly, through the recording context: the hidden-unit
// rules per projection, the item request, the visible range, the base layer,
// the progress told, the lists and extents put back, and a space of no size.
#include "loadedit/loaddrawing.h"

#include "picturesfixture.h"

#include "loadedit/loaddump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace loadedit;
using namespace loadedit::testing;
using Kind = RecordedPrimitive::Kind;

// The polygons a load's drawing adds over those of its empty space, in units
// of one unit's picture.
struct UnitCounter {
    explicit UnitCounter(int projection) : projection(projection) {}
    std::size_t polygons(Pictures& f)
    {
        f.ready(projection);
        f.dc.log.clear();
        DrawLoad(f.load, f.dc);
        return f.count(Kind::Polygon);
    }
    std::size_t units(Pictures& f)
    {
        Pictures empty(projection), one(projection);
        one.put(one.product("000"), 0, 0, 0, 1, 1, 1);
        const std::size_t base = polygons(empty), perUnit = polygons(one) - base;
        return perUnit == 0 ? 0 : (polygons(f) - base) / perUnit;
    }
    int projection;
};

// Two like blocks side by side: whichever the drawing order puts first is not
// the last of its layer and shows only its outer units; the other shows all.
TEST(DrawLoad, HiddenUnitsAreSkippedExceptInTheLastBlockOfALayer)
{
    struct Row {
        const char* name;
        int projection;
        int nx, ny, nz;
        std::size_t notLast;
    };
    const Row rows[] = {
        {"Plan", 3, 3, 3, 3, 9},
        {"ThreeD", 1, 4, 4, 2, 23},
        {"Side", 2, 3, 3, 2, 10},
        {"End", 4, 3, 3, 2, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pictures f(row.projection);
        CInnerType* box = f.product("000");
        f.put(box, 0, 0, 0, row.nx, row.ny, row.nz);
        f.put(box, 4000, 0, 0, row.nx, row.ny, row.nz);
        UnitCounter counter(row.projection);

        const std::size_t units = counter.units(f);

        EXPECT_EQ(units, row.notLast + std::size_t(row.nx * row.ny * row.nz));
    }
}

TEST(DrawLoad, ALayerOfOneBlockDrawsAllItsUnits)
{
    Pictures f(3);
    f.put(f.product("000"), 0, 0, 0, 3, 3, 3);
    UnitCounter counter(3);

    EXPECT_EQ(counter.units(f), 27u);
}

TEST(DrawLoad, ARequestOfFiveDrawsTheFirstFiveInTheFarToNearOrder)
{
    Pictures f(3);
    f.put(f.product("000"), 0, 0, 0, 5, 4, 1);
    f.ready(3);
    f.dc.log.clear();
    DrawLoad(f.load, f.dc);
    const std::size_t every = f.count(Kind::Polygon);

    f.ready(3);
    f.load.itemRequest = 5;
    f.dc.log.clear();
    DrawLoad(f.load, f.dc);
    const std::size_t five = f.count(Kind::Polygon);

    Pictures none(3);
    none.ready(3);
    DrawLoad(none.load, none.dc);
    const std::size_t space = none.count(Kind::Polygon);
    ASSERT_EQ((every - space) % 20, 0u);
    const std::size_t perUnit = (every - space) / 20;
    EXPECT_EQ(five - space, 5 * perUnit);
    // The first unit drawn is the far corner's (ix and iy highest): in plan its
    // top edge is at y = Wv - 400.
    const RecordedPrimitive* first = nullptr;
    for (std::size_t i = 0; i < f.dc.log.size() && !first; ++i)
        if (f.dc.log[i].kind == Kind::Polygon && i >= space)
            first = &f.dc.log[i];
    ASSERT_NE(first, nullptr);
    int32_t minX = first->points[0].x, minY = first->points[0].y;
    for (ScreenPoint p : first->points)
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    EXPECT_EQ(minX, 400);
    EXPECT_EQ(minY, f.load.Wv - 400);
}

TEST(DrawLoad, TheVisibleRangeHidesBlocksOfTheItemLayersOnly)
{
    Pictures f(3);
    CItemBlock& base = f.put(f.product("000"), 0, 0, 0, 1, 1, 1, 0);
    CItemBlock& item = f.put(f.product("000"), 0, 0, 0, 2, 1, 1, 1);
    base.group = 5, item.group = 5;
    UnitCounter counter(3);
    EXPECT_EQ(counter.units(f), 3u);

    f.load.visibleLow = 6;

    EXPECT_EQ(counter.units(f), 1u); // the base's unit only
}

TEST(DrawLoad, AnEmptyLoadDrawsItsSpaceAndTellsTheStartAndTheEnd)
{
    Pictures f(2);
    f.load.loadKind = 4;
    f.load.vehicleType = 2;
    f.ready(2);
    std::vector<int> told;

    DrawLoad(f.load, f.dc, [&](int p) { told.push_back(p); });

    EXPECT_GT(f.count(Kind::Polygon), 0u);
    EXPECT_GT(f.count(Kind::Text), 0u); // the labels
    EXPECT_EQ(told, (std::vector<int>{0, 100}));
}

TEST(DrawLoad, ProgressFollowsTheVisitedUnitsAndTheListsAndExtentsComeBack)
{
    Pictures f(1);
    CInnerType* box = f.product("000");
    f.put(box, 0, 0, 0, 3, 3, 3);
    f.put(box, 2000, 0, 0, 1, 1, 1);
    f.put(box, 4000, 0, 0, 1, 1, 1);
    f.ready(1);
    const std::string before = DumpLoad(f.load);
    std::vector<CItemBlock*> order;
    for (const auto& b : f.load.layers[1]->blocks)
        order.push_back(b.get());
    std::vector<int> told;

    DrawLoad(f.load, f.dc, [&](int p) { told.push_back(p); });

    // 29 units shown: visited 0, 10 and 20 give 0, 34 and 68.
    EXPECT_EQ(told, (std::vector<int>{0, 0, 34, 68, 100}));
    EXPECT_EQ(DumpLoad(f.load), before);
    std::vector<CItemBlock*> after;
    for (const auto& b : f.load.layers[1]->blocks)
        after.push_back(b.get());
    EXPECT_EQ(after, order);
}

TEST(DrawLoad, AChildLoadIsDrawnWholeWithoutMarksOrLabels)
{
    Pictures f(2);
    f.put(f.product("000"), 0, 0, 0, 2, 1, 1);
    f.load.childFlag = 1;
    f.ready(2);
    f.load.shownItemCount = 0;

    DrawLoad(f.load, f.dc);

    EXPECT_EQ(f.load.shownItemCount, 2);
    EXPECT_EQ(f.count(Kind::Text), 0u);
    EXPECT_EQ(f.count(Kind::Ellipse), 0u);
}

TEST(DrawLoad, ASpaceWithoutLengthOrWidthDrawsNothing)
{
    Pictures f(1);
    f.load.space.width = 0;
    f.ready(1);
    std::vector<int> told;

    DrawLoad(f.load, f.dc, [&](int p) { told.push_back(p); });

    EXPECT_TRUE(f.dc.log.empty());
    EXPECT_EQ(told, (std::vector<int>{0, 100}));
}

} // namespace

namespace {

// The grey tab under an axle: 6 tab units wide.
int32_t axleTabWidth(const RecordingContext& dc)
{
    for (const RecordedPrimitive& p : dc.log)
        if (p.kind == Kind::Polygon && p.state.brush.colour == Rgb(192, 192, 192))
            return p.points[1].x - p.points[0].x;
    return 0;
}

TEST(DrawLoad, TheAxleTabsFollowThePrintedHeight)
{
    auto printed = [](ScreenRect rect) {
        Pictures f(2);
        f.load.embedded = 0;
        f.load.loadKind = 4;
        f.load.vehicleType = 2;
        f.load.axleSwitch = 1;
        f.load.axleCount = 1;
        f.load.axlePositions = {4000};
        f.load.rectMode0 = rect;
        Recalculate(f.load, 0, 1);
        DrawLoad(f.load, f.dc);
        return axleTabWidth(f.dc);
    };

    const int32_t small = printed({0, 0, 800, 600}), large = printed({0, 0, 3200, 2400});

    EXPECT_GT(small, 0);
    EXPECT_NEAR(large, 4 * small, 6);
    EXPECT_GT(large, 12); // more than the 2-pixel unit of the screen
}

} // namespace
