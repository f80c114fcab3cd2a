/*
 * Loads boxes onto small made-up surfaces through the surface strategy and checks where the
 * columns end up, when a surface is given up before loading, and what is written on the way. A
 * typical test builds a fixture, adds regions and requests, calls load() and reads the result back
 * with placedOn(). Shared checks sit in expectInsideAndApart(), which looks at geometry alone, and
 * expectSound(), which adds the ground underneath. The random tests take their ground from
 * randomRegions(), and the later helpers rely on its grid. The dot count and the trace target are
 * shared beyond one strategy, so tests that use them reset, compare or clear them.
 */
#include "collectors.h"
#include "columnbuilder.h"
#include "loadcalc/placementtrace.h"
#include "loadcore.h"
#include "requestcluster.h"
#include "stowlinestrategy.h"
#include "strategyfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace {

using namespace VLoader;
using namespace VLoader::strategytest;

// The comparisons are strict, so rectangles that only share an edge do not overlap: a column at x
// 0 with length 600 is clear of one that starts at x 600.
bool overlap(const Placement& a, int32_t x, int32_t y, int32_t l, int32_t w)
{
    return a.x < x + l && x < a.x + a.length && a.y < y + w && y < a.y + a.width;
}

// Placements are relative to the surface's own corner, hence the bounds from 0 to length() and
// width(), even for a surface that lies further along the vehicle. Comparing with earlier
// placements only covers each pair once.
void expectInsideAndApart(const Surface& s)
{
    const auto placed = placedOn(s);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        const Placement& p = placed[i];
        EXPECT_GE(p.x, 0);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.x + p.length, s.length());
        EXPECT_LE(p.y + p.width, s.width());
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(placed[j], p.x, p.y, p.length, p.width));
    }
}
TEST(SurfaceStrategy, FillsRowsAcrossTheWidthThenStepsAlong)
{
    // The box type of 100 x 60 x 50 becomes 1000 x 600 x 500 in surface units. The height of 500
    // takes one box per column and the width of 2000 takes two long sides, so five boxes give rows
    // of two, two and one at x 0, 600 and 1200.
    StrategyFixture s(4000, 2000, 500);
    auto type = SurfaceFixture::boxType(100, 60, 50, 1);
    s.requests.add(*type, 5);

    EXPECT_TRUE(s.load());

    const std::vector<Placement> expected = {
        {0, 0, 600, 1000}, {0, 1000, 600, 1000}, {600, 0, 600, 1000}, {600, 1000, 600, 1000}, {1200, 0, 600, 1000}};
    // The whole vector is compared, so the order of placing is checked as well as the positions.
    EXPECT_EQ(placedOn(*s.surface), expected);
    EXPECT_EQ(s.strategy.lastSelectResult(), 2);
}

TEST(SurfaceStrategy, HigherAndUncarryingLevelRegionsAreKeptClearOf)
{
    struct Row {
        const char* name;
        bool higher;
    };
    for (const Row& row : {Row{"higher region", true}, Row{"level region that cannot carry", false}}) {
        SCOPED_TRACE(row.name);
        // The region added below covers x 1000 to 1500 over the full width. The ground before it
        // has room for three columns of 1000 x 600 at most, so placing all eight takes the ground
        // beyond it too.
        StrategyFixture s(4000, 2000, 500);
        if (row.higher)
            s.surface->addWhat(std::make_unique<HigherFake>(500, 2000, 100, 1000, 0, "FakeWhat"));
        else
            s.surface->addWhat(std::make_unique<LevelFake>(500, 2000, 0, 1000, 0, 0.0, noStack, "FakeWhat"));
        auto type = SurfaceFixture::boxType(100, 60, 50, 1);
        s.requests.add(*type, 8);

        EXPECT_TRUE(s.load());

        expectInsideAndApart(*s.surface);
        for (const Placement& p : placedOn(*s.surface))
            EXPECT_FALSE(overlap(p, 1000, 0, 500, 2000));
        EXPECT_EQ(placedOn(*s.surface).size(), 8u);
    }
}

TEST(SurfaceStrategy, LevelGroundThatCarriesIsFreeToStandOn)
{
    StrategyFixture s(4000, 2000, 500);
    // The region covers the whole surface and has no load limit. If it were treated like the
    // uncarrying region of the test before, no place would be left; here the column must still
    // stand at the corner.
    s.surface->addWhat(std::make_unique<LevelFake>(4000, 2000, 0, 0, 0, kNoLoadLimit, noStack, "FakeWhat"));
    auto type = SurfaceFixture::boxType(100, 60, 50, 1);
    s.requests.add(*type, 1);

    EXPECT_TRUE(s.load());

    EXPECT_EQ(placedOn(*s.surface), (std::vector<Placement>{{0, 0, 600, 1000}}));
}

// A region of the floor around a surface, for a table: 'h' higher, 'l' level
// that carries, 'n' level that carries nothing, 'd' lower (a step down).
struct Region {
    char kind;
    int32_t x, y, length, width;
};

// The fakes take size, then height, then position, while a Region lists its position first, so the
// fields change order here. Higher ground lies at 100, lower at -100 and level at 0. A letter
// other than 'h' and 'd' gives level ground, which carries only when it is 'l'.
void addRegions(Surface& s, const std::vector<Region>& regions)
{
    for (const Region& r : regions) {
        if (r.kind == 'h')
            s.addWhat(std::make_unique<HigherFake>(r.length, r.width, 100, r.x, r.y, "FakeWhat"));
        else if (r.kind == 'd')
            s.addWhat(
                std::make_unique<LowerFake>(r.length, r.width, -100, r.x, r.y, kNoLoadLimit, noStack, "FakeWhat"));
        else
            s.addWhat(std::make_unique<LevelFake>(r.length, r.width, 0, r.x, r.y, r.kind == 'l' ? kNoLoadLimit : 0.0,
                                                  noStack, "FakeWhat"));
    }
}

// Every column handed over stands inside the surface, apart from the others,
// off higher and uncarrying regions, and over steps down within the allowance.
void expectSound(const Surface& s, const std::vector<Region>& regions, double allowance)
{
    expectInsideAndApart(s);
    for (const Placement& p : placedOn(s)) {
        // Summed over all the regions under one column, because the allowance applies to the whole
        // footprint and not to a single step down. The sum counts nothing twice as long as the
        // regions do not overlap one another.
        double lowerArea = 0.0;
        for (const Region& r : regions) {
            if (!overlap(p, r.x, r.y, r.length, r.width))
                continue;
            EXPECT_TRUE(r.kind == 'l' || r.kind == 'd') << "on region " << r.kind << " at " << r.x << ", " << r.y;
            // The shared rectangle runs from the larger of the two starts to the smaller of the
            // two ends on each axis. Both differences are positive, since the overlap test above
            // has already passed.
            if (r.kind == 'd')
                lowerArea += double(std::min(p.x + p.length, r.x + r.length) - std::max(p.x, r.x)) *
                    (std::min(p.y + p.width, r.y + r.width) - std::max(p.y, r.y));
        }
        // With an allowance of 10, a footprint of 600 x 1000 may have 60000 of its 600000 over
        // lower ground. With an allowance of 0, the slightest overlap with a 'd' region fails.
        EXPECT_LE(lowerArea, p.length * (allowance / 100) * p.width);
    }
}

TEST(SurfaceStrategy, SettledPlacesThatAreNotSoundAreNotHandedOver)
{
    // The count in handedOver is what remains once unsound columns are dropped, and may be less
    // than qty: the second row asks for 18 and expects 11.
    struct Row {
        const char* name;
        int32_t length, width;
        std::vector<Region> regions;
        double l, w, h;
        bool longSideRule;
        int32_t qty;
        size_t handedOver;
    };
    const Row rows[] = {
        // Checked for support with the small side across, then turned by the
        // long-side rule to hang half over the step.
        {"turned over a step down",
         3400,
         4700,
         {{'l', 0, 0, 2600, 1400}, {'d', 0, 1400, 2600, 3300}, {'l', 2600, 0, 800, 1400}, {'h', 2600, 1400, 800, 3300}},
         280,
         20,
         130,
         true,
         8,
         0},
        // A later column keeps to the left of a placed one that is free to
        // move, and nothing moves it: the two would overlap.
        {"a placed column left where a later one stands",
         2900,
         4700,
         {{'l', 0, 0, 1200, 3000},
          {'d', 0, 3000, 1200, 1700},
          {'l', 1200, 0, 1600, 3000},
          {'n', 1200, 3000, 1600, 1700},
          {'n', 2800, 0, 100, 3000},
          {'l', 2800, 3000, 100, 1700}},
         90,
         70,
         250,
         false,
         18,
         11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StrategyFixture s(row.length, row.width, 3000);
        addRegions(*s.surface, row.regions);
        CustomCode::WhatRequestType type = boxTypeWithRule(row.l, row.w, row.h, row.longSideRule);
        s.requests.add(type, row.qty);

        // The return value must agree with what stands on the surface in the end: a load whose
        // columns are all dropped reports false, as in the first row.
        EXPECT_EQ(s.load(), row.handedOver > 0);

        expectSound(*s.surface, row.regions, 0.0);
        EXPECT_EQ(placedOn(*s.surface).size(), row.handedOver);
    }
}

// Regions on a grid of up to `maxCuts` cuts each way over the surface, each of a kind
// drawn from `kinds`.
std::vector<Region> randomRegions(std::mt19937& rng, int32_t length, int32_t width, const std::string& kinds = "lllndh",
                                  int32_t maxCuts = 3)
{
    // Draws from both ends inclusive and needs a <= b. For cuts() that means an extent of at least
    // 200, or the range from 1 to extent / 100 - 1 would be empty.
    auto pick = [&rng](int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(rng); };
    auto cuts = [&](int32_t extent) {
        std::vector<int32_t> at{0, extent};
        // Cuts fall on multiples of 100 strictly inside the extent. The same cut can be drawn
        // twice, so duplicates are erased after sorting to avoid regions of zero size: 0, 300,
        // 300, 1000 becomes strips of 300 and 700.
        for (int32_t i = pick(0, maxCuts); i > 0; --i)
            at.push_back(pick(1, extent / 100 - 1) * 100);
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        return at;
    };
    const std::vector<int32_t> xs = cuts(length);
    const std::vector<int32_t> ys = cuts(width);
    std::vector<Region> regions;
    // One region is made for each cell between neighbouring cuts, so together they tile the
    // surface without gaps or overlaps. A letter repeated in `kinds` is drawn more often: "lllndh"
    // gives carrying level ground half the time.
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j)
            regions.push_back({kinds[static_cast<size_t>(pick(0, static_cast<int32_t>(kinds.size()) - 1))], xs[i],
                               ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]});
    }
    return regions;
}

TEST(SurfaceStrategy, RandomNeighbourhoodsGiveSoundPlacements)
{
    // The fixed seed repeats the same rounds from run to run, and the trace names the round that
    // failed. Adding or removing a draw shifts all the values drawn after it, and with them the
    // count of placing rounds checked at the end.
    std::mt19937 rng(12345);
    auto pick = [&rng](int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(rng); };
    constexpr int rounds = 300;
    int placingRounds = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const int32_t length = pick(20, 100) * 100;
        const int32_t width = pick(10, 50) * 100;
        StrategyFixture s(length, width, 3000, pick(0, 1));
        const double allowance = 10.0 * pick(0, 2);
        s.strategy.setOverhangAllowance(allowance);
        if (pick(0, 1))
            s.strategy.setOrientationMask(OrientationSet("111111"));
        const std::vector<Region> regions = randomRegions(rng, length, width);
        addRegions(*s.surface, regions);
        std::vector<CustomCode::WhatRequestType> types;
        // Room for both types is reserved first, so pushing the second cannot move the first,
        // which has already been passed to the requests; a reallocation would invalidate any
        // pointer or reference to it.
        types.reserve(2);
        for (int32_t t = pick(1, 2); t > 0; --t) {
            types.push_back(boxTypeWithRule(pick(2, 30) * 10, pick(2, 30) * 10, pick(2, 30) * 10, pick(0, 3) == 0));
            s.requests.add(types.back(), pick(1, 40));
        }

        if (s.load())
            ++placingRounds;

        // Checked whether or not load() reported a placement, with the same allowance the strategy
        // was given.
        expectSound(*s.surface, regions, allowance);
    }
    // About three rounds in five place something today; a change that
    // places nothing would pass every soundness check above.
    EXPECT_GE(placingRounds, rounds / 2);
}

TEST(SurfaceStrategy, OverhangOverLowerRegionsStaysWithinTheAllowance)
{
    struct Row {
        const char* name;
        double allowance;
        int32_t lowerLength;
        int32_t x;
    };
    // A lower region across the whole width at the near end takes part of
    // the footprint; moving off means stepping to the region's far edge.
    const Row rows[] = {
        {"no allowance: moves off", 0.0, 50, 50},
        {"5 % over, 10 % allowed: stays", 10.0, 30, 0},
        {"20 % over, 10 % allowed: moves off", 10.0, 120, 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StrategyFixture s(4000, 1000, 500);
        s.strategy.setOverhangAllowance(row.allowance);
        // The column takes 600 along the surface and the full 1000 across, so the strip's share of
        // the footprint is its length over 600: 30 gives 5 % and 120 gives 20 %.
        s.surface->addWhat(
            std::make_unique<LowerFake>(row.lowerLength, 1000, -100, 0, 0, kNoLoadLimit, noStack, "FakeWhat"));
        auto type = SurfaceFixture::boxType(100, 60, 50, 1);
        s.requests.add(*type, 1);

        EXPECT_TRUE(s.load());

        const auto placed = placedOn(*s.surface);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].x, row.x);
    }
}

TEST(SurfaceStrategy, LaterClusterStandsBehindTheSequenceFront)
{
    struct Row {
        const char* name;
        int32_t surfaceX;
    };
    // Front 40000 in the vehicle, columns 6000 x 4000: no start before 34000.
    const Row rows[] = {{"surface at the vehicle's start", 0}, {"surface further along", 10000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StrategyFixture s(80000, 4000, 500);
        // Moves the surface within the vehicle without changing its size. The front is given in
        // vehicle coordinates and placements are relative to the surface, so with the surface at
        // 10000 the first column is expected at 24000 on it, which is 34000 in the vehicle.
        s.surface->reshape(row.surfaceX, 0, 80000, 4000);
        s.strategy.setSequenceFront(40000);
        auto type = SurfaceFixture::boxType(600, 400, 50, 1);
        s.requests.add(*type, 3);

        EXPECT_TRUE(s.load());

        expectInsideAndApart(*s.surface);
        const auto placed = placedOn(*s.surface);
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(placed[0].x + row.surfaceX, 34000);
        for (const Placement& p : placed)
            EXPECT_GE(p.x + row.surfaceX, 34000);
    }
}

TEST(SurfaceStrategy, NothingRemainingPlacesNothingAndKeepsTheLastResult)
{
    StrategyFixture s(4000, 2000, 500);
    auto type = SurfaceFixture::boxType(100, 60, 50, 1);
    // A request with quantity 0 is present but has nothing left to place, which differs from
    // having no request at all.
    s.requests.add(*type, 0);

    EXPECT_FALSE(s.load());
    EXPECT_FALSE(s.load(1));

    EXPECT_EQ(s.strategy.lastSelectResult(), 0);
    EXPECT_TRUE(placedOn(*s.surface).empty());
}

TEST(SurfaceStrategy, ColumnLongerThanTheSurfaceIsRejectedWithTheRestOfItsBatch)
{
    // Both sides of the footprint, 1000 and 600, exceed the surface length of 500, and only
    // upright orientations are allowed, so no turn of the column can fit.
    OfferingSelector selector;
    SelectorFixture s(selector, 500, 2000, 500, uprightOnly);

    EXPECT_FALSE(s.load(100, 60, 50, 3));

    EXPECT_EQ(s.strategy.lastSelectResult(), 1);
    EXPECT_EQ(s.surface->itemCount(), 0u);
}

// Notes the area factor and upright axis of each call and selects nothing. As no axis ever places
// anything, the strategy goes on through all the axes its mask allows, and the recorded list shows
// them in order.
class RecordingSelector : public WhatSelectorA {
public:
    int32_t selectWhats(RequestCluster*, WhatRequestA&, Surface&, InputCollectorA&, double areaFactor,
                        int32_t uprightAxis, TurnSet) override
    {
        factors.push_back(areaFactor);
        axes.push_back(uprightAxis);
        return 0;
    }
    void expandWhat(WhatTypeA*, WhatRequestA*, const Position&, BoxOrientation, OutputCollectorA&) override {}
    std::vector<double> factors;
    std::vector<int32_t> axes;
};

TEST(SurfaceStrategy, AreaFactorAndUprightAxesFollowAllowanceAndMask)
{
    // The expected factor is (1 - 2 * allowance) squared, with the allowance as a fraction: 10 %
    // gives 0.8 * 0.8 = 0.64 and 25 % gives 0.5 * 0.5 = 0.25. The 10 % row spells out the
    // expression because the values are compared exactly as doubles. In the mask "111100" the last
    // two places are off, which removes axis 0.
    struct Row {
        const char* name;
        double allowance;
        OrientationSet mask;
        double factor;
        std::vector<int32_t> axes;
    };
    const Row rows[] = {
        {"no allowance, upright only", 0.0, uprightOnly, 1.0, {0}},
        {"10 %, all six", 10.0, OrientationSet("111111"), (1 - 10.0 / 100 * 2) * (1 - 10.0 / 100 * 2), {0, 1, 2}},
        {"25 %, end and side", 25.0, OrientationSet("111100"), 0.25, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingSelector selector;
        SelectorFixture s(selector, 4000, 2000, 500, row.mask);
        s.strategy.setOverhangAllowance(row.allowance);

        s.load(100, 60, 50, 2);

        // Also guards the loop below: factors and axes are recorded together, so a matching,
        // non-empty list of axes means there are factors to check.
        EXPECT_EQ(selector.axes, row.axes);
        for (double factor : selector.factors)
            EXPECT_EQ(factor, row.factor);
    }
}

// The engine's column builder, noting the upright axis of every offer.
class AxisNotingBuilder : public ColumnBuilder {
public:
    AxisNotingBuilder() : ColumnBuilder(1) {}
    int32_t selectWhats(RequestCluster* group, WhatRequestA& request, Surface& surface, InputCollectorA& collector,
                        double areaFactor, int32_t uprightAxis, TurnSet turns) override
    {
        // The axis is noted before the call is forwarded, so an axis on which the builder finds
        // nothing still appears in the list.
        axes.push_back(uprightAxis);
        return ColumnBuilder::selectWhats(group, request, surface, collector, areaFactor, uprightAxis, turns);
    }
    std::vector<int32_t> axes;
};

TEST(SurfaceStrategy, UprightAxesStopAtTheFirstThatPlacedWhatItWasOffered)
{
    struct Row {
        const char* name;
        double height;
        std::vector<int32_t> axes;
    };
    // Free height 700 over a 1000 x 600 x h box; with h 800 it is too high
    // upright (800) and on its end (1000), and fits on its side (600).
    const Row rows[] = {
        {"fits upright: axis 0 only", 50, {0}},
        {"too high upright: on to the side", 80, {0, 1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AxisNotingBuilder builder;
        SelectorFixture s(builder, 4000, 2000, 700, OrientationSet("111111"));

        EXPECT_TRUE(s.load(100, 60, row.height, 1));

        EXPECT_EQ(builder.axes, row.axes);
    }
}

TEST(SurfaceStrategy, FittingToBoundsWidensByTheOverhangMarginInsideTheVehicle)
{
    SurfaceFixture f;
    ColumnBuilder builder(1);
    LoadSurfaceStrategy strategy("StowLineStrategy", builder);
    auto surface = strategy.newSurface(*f.where, 1000, 1000, 500, 0);
    strategy.setSurface(surface.get());
    auto type = SurfaceFixture::boxType(50, 40, 30, 1);
    CustomCode::WhatRequest request(type.get(), 1);

    // The box is 500 x 400 x 300 in surface units. With no allowance the bounds are taken as they
    // are; 10 % then adds 50, a tenth of the longest side, to both ends. The second call gives
    // 5050 although the surface was fitted before, so the margin is added to the bounds passed in
    // and does not build up.
    strategy.fitSurfaceToBounds(1000, 2000, 5000, 4000, request);
    EXPECT_EQ(surface->endX(), 5000);
    strategy.setOverhangAllowance(10.0);
    strategy.fitSurfaceToBounds(1000, 2000, 5000, 4000, request);
    EXPECT_EQ(surface->endX(), 5050);
    EXPECT_EQ(surface->endY(), 4050);
    // The margin would bring the ends to 200040 and 30040, beyond the vehicle's 200000 x 30000, so
    // both are cut back to the vehicle.
    strategy.fitSurfaceToBounds(0, 0, 199990, 29990, request);

    EXPECT_EQ(surface->endX(), 200000);
    EXPECT_EQ(surface->endY(), 30000);
}

// Collects the boxes in the order they are reported. The pointers are borrowed, so they may be
// read only while the boxes' owner is alive.
class BoxesInVehicle : public PlacedWhatRecorder {
public:
    void addPlacedWhat(WhatA& what) override { boxes.push_back(&what); }
    std::vector<WhatA*> boxes;
};

TEST(SurfaceStrategy, HandOverPutsEveryBoxOfThePlacedColumnsIntoTheVehicle)
{
    StrategyFixture s(4000, 2000, 1000, 0);
    // Away from the vehicle's corner, so that the checks below can tell vehicle coordinates from
    // surface ones: the first box must report 3000 and 500, not 0 and 0. The height of 1000 takes
    // two boxes of 500, which puts the second box at z 500 on top of the first.
    s.surface->reshape(3000, 500, 4000, 2000);
    auto type = SurfaceFixture::boxType(100, 60, 50, 1);
    s.requests.add(*type, 4);
    ASSERT_TRUE(s.load());
    BoxesInVehicle grid;
    SurfaceStrategyCollector collector(*s.f.where, grid);

    s.strategy.handOverPlaced(collector);

    ASSERT_EQ(grid.boxes.size(), 4u);
    EXPECT_EQ(s.requests.cluster.remainingQty(), 0);
    EXPECT_EQ(grid.boxes[0]->x(), 3000);
    EXPECT_EQ(grid.boxes[0]->y(), 500);
    EXPECT_EQ(grid.boxes[1]->z(), 500);
    EXPECT_EQ(grid.boxes[0]->orientation(), 1);
}

TEST(SurfaceStrategy, ProgressDotsBreakTheLineAfterForty)
{
    // The dot count is shared by all strategies, so dots left by earlier tests would move the line
    // break.
    LoadSurfaceStrategy::resetProgressDots();
    VLoader::LoadCore core;
    std::ostringstream out;
    core.setOut(out);
    StrategyFixture s(100000, 10000, 500);
    auto type = SurfaceFixture::boxType(100, 100, 50, 1);
    // The surface height equals the box height, so 41 boxes make 41 columns and as many dots: 40,
    // a line break and one more.
    s.requests.add(*type, 41);

    s.load();

    EXPECT_EQ(out.str(), std::string(40, '.') + "\n.");
}

TEST(SurfaceStrategy, TraceFollowsEachPlacementWhenSwitchedOn)
{
    std::ostringstream trace;
    loadcalc::SetPlacementTrace(&trace);
    StrategyFixture s(4000, 2000, 500);
    auto type = SurfaceFixture::boxType(100, 60, 50, 1);
    s.requests.add(*type, 1);

    s.load();
    // The trace target is a plain pointer to a local stream. It must be cleared before the test
    // returns, or later placements would write to a destroyed stream.
    loadcalc::SetPlacementTrace(nullptr);

    EXPECT_EQ(trace.str(), "placed at (0, 0) band 0..1000 turn 1 on surface at (0, 0, 0)\n");
}

// The side of the largest square that lies on level regions alone, carrying or not.
int32_t largestLevelSquare(const std::vector<Region>& regions)
{
    // A point outside all the regions counts as not level. This is what ends the open loop over
    // `side` below, once a square grows past the surface.
    auto levelAt = [&](int32_t x, int32_t y) {
        for (const Region& r : regions) {
            if (x >= r.x && x < r.x + r.length && y >= r.y && y < r.y + r.width)
                return r.kind == 'l' || r.kind == 'n';
        }
        return false;
    };
    int32_t best = 0;
    // Trying region corners alone is enough on a full grid: a largest square can be slid towards
    // the origin until both its near sides meet a cut, and each crossing of cuts is a region's
    // corner. The square may still spread over several level regions. Once a side fails, larger
    // ones from the same corner contain the same obstacle, so the search there stops.
    for (const Region& corner : regions) {
        // The regions lie on cuts every 100 mm: a square's corner and side may be taken on them.
        for (int32_t side = 100;; side += 100) {
            bool clear = true;
            for (int32_t x = corner.x; x < corner.x + side && clear; x += 100) {
                for (int32_t y = corner.y; y < corner.y + side && clear; y += 100)
                    clear = levelAt(x, y);
            }
            if (!clear)
                break;
            best = std::max(best, side);
        }
    }
    return best;
}

// The largest rectangles of the regions whose kind is none of `blocking`, the regions
// lying on a grid of cuts.
RectangleFront frontWithout(const std::vector<Region>& regions, const std::string& blocking)
{
    std::vector<int32_t> xs, ys;
    for (const Region& r : regions) {
        xs.insert(xs.end(), {r.x, r.x + r.length});
        ys.insert(ys.end(), {r.y, r.y + r.width});
    }
    for (std::vector<int32_t>* lines : {&xs, &ys}) {
        std::sort(lines->begin(), lines->end());
        lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
    }
    // Finds a cell's region by its near corner, so the regions must form a full grid with one
    // region per cell. A region spanning several cells would be noticed only in its first.
    auto blockedAt = [&](size_t i, size_t j) {
        return std::any_of(regions.begin(), regions.end(), [&](const Region& r) {
            return r.x == xs[i] && r.y == ys[j] && blocking.find(r.kind) != std::string::npos;
        });
    };
    RectangleFront::Collector rectangles;
    // Goes through each block of neighbouring cells, from i0 to i1 along and j0 to j1 across, and
    // adds the size of those without a blocked cell. With strips of 300 and 700, the block of both
    // is 1000 long. Six cuts give at most seven strips, so 28 * 28 = 784 blocks.
    for (size_t i0 = 0; i0 + 1 < xs.size(); ++i0) {
        for (size_t i1 = i0; i1 + 1 < xs.size(); ++i1) {
            for (size_t j0 = 0; j0 + 1 < ys.size(); ++j0) {
                for (size_t j1 = j0; j1 + 1 < ys.size(); ++j1) {
                    bool clear = true;
                    for (size_t i = i0; i <= i1 && clear; ++i) {
                        for (size_t j = j0; j <= j1 && clear; ++j)
                            clear = !blockedAt(i, j);
                    }
                    if (clear)
                        rectangles.add(xs[i1 + 1] - xs[i0], ys[j1 + 1] - ys[j0]);
                }
            }
        }
    }
    return rectangles.front();
}

// A surface whose room takes no foot of any column the member could offer is given up
// before it is loaded: loading it must place nothing, and write nothing where the room's
// rectangles are those clear of higher ground. With no overhang allowed a column stands
// soundly only on level ground: rectangles clear of lower ground as well rule out more
// surfaces, never one that loading places something on (it may put a candidate down
// over lower ground and take it back).
TEST(SurfaceStrategy, RoomThatTakesNoFootMeansNothingIsPlaced)
{
    std::mt19937 rng(99);
    auto pick = [&rng](int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(rng); };
    VLoader::LoadCore core;
    std::ostringstream out;
    // Catches the progress dots of the loads below in a local stream.
    core.setOut(out);
    int givenUp = 0, placing = 0, byRectangles = 0, byLevelGround = 0;
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE(round);
        const int32_t length = pick(10, 60) * 100;
        const int32_t width = pick(10, 40) * 100;
        StrategyFixture s(length, width, 3000, pick(0, 1));
        if (pick(0, 1))
            s.strategy.setOrientationMask(OrientationSet("111111"));
        // Every other round a floor: level ground among higher and lower, cut finer.
        const std::vector<Region> regions = round % 2 == 0 ? randomRegions(rng, length, width, "lllnddh")
                                                           : randomRegions(rng, length, width, "lllhd", 6);
        addRegions(*s.surface, regions);
        CustomCode::WhatRequestType type =
            boxTypeWithRule(pick(1, 25) * 10, pick(1, 25) * 10, pick(1, 25) * 10, pick(0, 3) == 0);
        s.requests.add(type, pick(1, 30));
        double levelArea = 0.0;
        for (const Region& r : regions)
            levelArea += r.kind == 'l' || r.kind == 'n' ? double(r.length) * r.width : 0.0;
        // The front here rules out higher ground only, so its rectangles may include lower ground;
        // the level square and level area count 'l' and 'n' regions alone.
        const SurfaceRoom room{largestLevelSquare(regions), std::max(length, width), 3000, levelArea,
                               frontWithout(regions, "h")};
        const bool nothing = s.strategy.offersNothingIn(s.requests.cluster, 0, room);
        // Two variations of the same room show which part of it decides: one without rectangles,
        // the other with rectangles that lower ground blocks too.
        SurfaceRoom bySquare = room;
        bySquare.atLevel = RectangleFront();
        SurfaceRoom levelGround = room;
        levelGround.atLevel = frontWithout(regions, "hd");
        const bool nothingOnLevelGround = s.strategy.offersNothingIn(s.requests.cluster, 0, levelGround);
        // Read before loading, like the answers above, because load() can use up the cluster's
        // quantity and add dots. The count runs on across rounds, so only the difference matters.
        const int64_t dots = LoadSurfaceStrategy::progressDotsWritten();

        const bool placed = s.load();

        if (nothing) {
            ++givenUp;
            // Counts rounds where the room without its rectangles would not have been given up.
            // Asking after the load is still meaningful, as a given-up round must place nothing
            // and so leaves the quantity as it was.
            byRectangles += s.strategy.offersNothingIn(s.requests.cluster, 0, bySquare) ? 0 : 1;
            EXPECT_FALSE(placed);
            EXPECT_EQ(LoadSurfaceStrategy::progressDotsWritten(), dots);
        }
        if (nothingOnLevelGround) {
            byLevelGround += nothing ? 0 : 1;
            EXPECT_FALSE(placed) << "ruled out by lower ground";
        }
        placing += placed ? 1 : 0;
        // Set last, because the checks above hold for no overhang only. With an allowance, even a
        // room of all zeros must not be given up.
        s.strategy.setOverhangAllowance(10.0);
        EXPECT_FALSE(s.strategy.offersNothingIn(s.requests.cluster, 0, SurfaceRoom{0, 0, 0, 0.0, {}}))
            << "columns may hang over";
    }
    // The checks inside the loop apply only to rounds of a certain kind, so these minimum counts
    // make sure each kind turns up often enough for the test to mean something.
    EXPECT_GT(givenUp, 100);
    EXPECT_GT(placing, 100);
    EXPECT_GT(byRectangles, 10) << "given up by the rectangles alone";
    EXPECT_GT(byLevelGround, 20) << "given up for lower ground alone";
}

} // namespace
