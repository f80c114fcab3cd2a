#include "grid/dynamicgridwhereloadstrategy.h"

#include "gridstrategyfakes.h"
#include "loadcore.h"

#include "throwntext.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

using namespace gridtest;

namespace {

using Levels = std::vector<std::int32_t>;
using Allowances = std::vector<double>;

// One vehicle, its surface strategy and its grid strategy, with a cluster of members.
struct Vehicle {
    Vehicle(std::int32_t l, std::int32_t w, std::int32_t h, double overhang = 0.0, double startingHeight = 1.0)
        : where(l, w, h), strategy(&where, &surfaces, overhang, startingHeight)
    {
    }

    WhatRequest& addMember(TestBoxType& type, std::int32_t quantity)
    {
        auto request = std::make_unique<WhatRequest>(&type, quantity);
        WhatRequest& added = *request;
        cluster.insert(cluster.size(), std::move(request));
        return added;
    }

    // Records a box as if an earlier load had placed it.
    void preload(TestBoxType& type, std::int32_t x, std::int32_t y)
    {
        WhatA& added = where.addWhat(where.newWhat(&type, nullptr, Position{x, y, -1}, 0));
        strategy.addPlacedWhat(dynamic_cast<What&>(added));
    }

    TestWhere where;
    ScriptedSurfaceStrategy surfaces;
    DynamicGridWhereLoadStrategy strategy;
    RequestCluster cluster;
};

// A load in one mode and the levels of the surfaces loaded, in order.
struct ModeRow {
    const char* name;
    int mode;
    Levels loadedLevels;
};

Step place(std::int32_t x, std::int32_t y, bool uneven = false)
{
    return Step{{{x, y}}, uneven};
}

TEST(DynamicGridWhereLoadStrategy, FitsTheSurfaceToTheCellsAtEachLevel)
{
    struct Row {
        const char* name;
        std::int32_t level;
        Bounds bounds;
        std::vector<FakeSeen> fakes;
    };
    const Row rows[] = {
        {"floor around the box",
         0,
         {0, 0, 100, 50},
         {{'H', 0, 0, 40, 20, 30, 9999999.0, 0},
          {'L', 0, 20, 100, 30, 0, 9999999.0, 0},
          {'L', 40, 0, 60, 20, 0, 9999999.0, 0}}},
        {"top of the box", 30, {0, 0, 40, 20}, {{'L', 0, 0, 40, 20, 0, 9999997.5, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Vehicle v(100, 50, 100);
        TestBoxType box(40, 20, 30, 1200);
        WhatRequest& member = v.addMember(box, 1);
        v.preload(box, 0, 0);

        auto surface = v.strategy.prepareSurface(row.level, v.cluster, member, v.strategy.areaComparator());

        ASSERT_TRUE(surface);
        EXPECT_EQ(v.surfaces.surface(), surface.get());
        EXPECT_EQ(v.surfaces.fittedBounds, (std::vector<Bounds>{row.bounds}));
        EXPECT_EQ((Bounds{surface->startX(), surface->startY(), surface->endX(), surface->endY()}), row.bounds);
        EXPECT_EQ(fakesOn(*surface), row.fakes);
        for (std::size_t i = 0; i < surface->itemCount(); ++i)
            EXPECT_EQ(surface->item(i).name(), "FakeWhat");
    }
}

// A level's areas are worked out once and kept while the grid stays the same; a
// placement in between must show on the next surface at that level.
TEST(DynamicGridWhereLoadStrategy, SurfacesAtALevelFollowEveryPlacement)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    WhatRequest& member = v.addMember(box, 1);
    auto fakesAtFloor = [&] {
        auto surface = v.strategy.prepareSurface(0, v.cluster, member, v.strategy.areaComparator());
        return surface ? fakesOn(*surface) : std::vector<FakeSeen>{};
    };
    const std::vector<FakeSeen> bare = {{'L', 0, 0, 100, 50, 0, 9999999.0, 0}};
    const std::vector<FakeSeen> oneBox = {{'H', 0, 0, 40, 20, 30, 9999999.0, 0},
                                          {'L', 0, 20, 100, 30, 0, 9999999.0, 0},
                                          {'L', 40, 0, 60, 20, 0, 9999999.0, 0}};

    const auto before = fakesAtFloor();
    const auto again = fakesAtFloor();
    v.preload(box, 0, 0);
    const auto after = fakesAtFloor();
    v.preload(box, 40, 0);
    const auto afterSecond = fakesAtFloor();

    EXPECT_EQ(before, bare);
    EXPECT_EQ(again, bare);
    EXPECT_EQ(after, oneBox);
    EXPECT_EQ(afterSecond.size(), 3u);
    EXPECT_EQ(afterSecond.front(), (FakeSeen{'H', 0, 0, 80, 20, 30, 9999999.0, 0}));
}

// A level's areas sought again after placements keep what lies before the placements
// and seek the rest: every surface's fakes are what a strategy that never saw the level
// before makes of the same floor. Levels are looked at now and then, so some views
// miss several placements.
TEST(DynamicGridWhereLoadStrategy, FakesAfterPlacementsAreThoseOfAFreshLook)
{
    std::vector<std::unique_ptr<TestBoxType>> types;
    for (std::int32_t h : {10, 20, 30}) {
        for (std::int32_t weight : {100, 900})
            types.push_back(std::make_unique<TestBoxType>(60 + h, 40 + h, h, weight));
    }
    std::mt19937 random(11);
    Vehicle v(1000, 500, 1000);
    WhatRequest& member = v.addMember(*types[0], 1);
    std::vector<std::array<std::int32_t, 3>> placed; // type, x, y
    for (int n = 0; n < 40; ++n) {
        const auto type = static_cast<std::int32_t>(random() % types.size());
        const TestBoxType& t = *types[static_cast<std::size_t>(type)];
        placed.push_back({type, static_cast<std::int32_t>(random() % static_cast<unsigned>(1000 - t.length())),
                          static_cast<std::int32_t>(random() % static_cast<unsigned>(500 - t.width()))});
        v.preload(*types[static_cast<std::size_t>(type)], placed.back()[1], placed.back()[2]);
        Vehicle fresh(1000, 500, 1000);
        WhatRequest& freshMember = fresh.addMember(*types[0], 1);
        for (const auto& [t, x, y] : placed)
            fresh.preload(*types[static_cast<std::size_t>(t)], x, y);
        for (std::int32_t level : v.strategy.grid().levels()) {
            if (random() % 3 == 0)
                continue;
            SCOPED_TRACE(testing::Message() << "after " << n + 1 << " boxes, level " << level);

            auto seen = v.strategy.prepareSurface(level, v.cluster, member, v.strategy.areaComparator());
            auto expected =
                fresh.strategy.prepareSurface(level, fresh.cluster, freshMember, fresh.strategy.areaComparator());

            ASSERT_EQ(bool(seen), bool(expected));
            if (seen) {
                EXPECT_EQ(fakesOn(*seen), fakesOn(*expected));
            }
        }
    }
}

TEST(DynamicGridWhereLoadStrategy, LevelWithoutCellsGivesNoSurface)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    TestBoxType cover(100, 50, 10, 100);
    WhatRequest& member = v.addMember(box, 1);
    v.preload(box, 0, 0);
    v.preload(cover, 0, 0);

    auto surface = v.strategy.prepareSurface(30, v.cluster, member, v.strategy.areaComparator());

    EXPECT_FALSE(surface);
    EXPECT_EQ(v.surfaces.surface(), nullptr);
    EXPECT_EQ(v.strategy.grid().levels(), (Levels{0, 30, 40}));
}

TEST(DynamicGridWhereLoadStrategy, PlacedWhatRestsOnTheHighestTopUnderIt)
{
    Vehicle v(100, 50, 100);
    TestBoxType low(40, 50, 30, 100);
    TestBoxType wide(60, 50, 10, 100);
    v.preload(low, 0, 0);

    v.preload(wide, 20, 0);

    EXPECT_EQ(v.where.contents().back()->z(), 30);
    EXPECT_EQ(v.strategy.grid().levels(), (Levels{0, 30, 40}));
}

TEST(DynamicGridWhereLoadStrategy, PlacedWhatOutsideTheFloorIsRefused)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 100);

    expectThrownText([&] { v.preload(box, 70, 0); }, "out of map range");
}

TEST(DynamicGridWhereLoadStrategy, ModeTwoLoadsAnEmptyFloorOnTheRepeatedScan)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    WhatRequest& member = v.addMember(box, 1);
    v.surfaces.script = {place(0, 0)};

    const bool loaded = v.strategy.load(v.cluster, 2);

    EXPECT_TRUE(loaded);
    EXPECT_EQ(member.remainingQty(), 0);
    // The first scan only visits the floor to pass over it.
    EXPECT_EQ(v.surfaces.allowances.size(), 2u);
    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0}));
}

TEST(DynamicGridWhereLoadStrategy, ModeTwoTriesTheTopsOfLoadedStacksBeforeTheFloor)
{
    // Two stacks (tops 30 and 60) already stand; nothing more is placed.
    const ModeRow rows[] = {
        {"mode 1 goes up from the floor", 1, {0, 30, 60}},
        {"mode 2 tries the tops first, then the floor from the bottom", 2, {30, 60, 0, 30, 60}},
    };
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.name);
        Vehicle v(100, 50, 100);
        TestBoxType box(40, 20, 30, 1200);
        TestBoxType high(40, 20, 60, 1200);
        v.preload(box, 0, 0);
        v.preload(high, 40, 0);
        TestBoxType small(10, 10, 10, 100);
        v.addMember(small, 5);

        const bool loaded = v.strategy.load(v.cluster, row.mode);

        EXPECT_FALSE(loaded);
        EXPECT_EQ(v.surfaces.loadedLevels, row.loadedLevels);
    }
}

TEST(DynamicGridWhereLoadStrategy, TopOfABoxPlacedDuringAScanIsVisitedInTheSameScan)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    WhatRequest& member = v.addMember(box, 2);
    // On the floor: one box, then nothing; then one box on its top.
    v.surfaces.script = {place(0, 0), Step{}, place(0, 0)};

    v.strategy.load(v.cluster, 1);

    EXPECT_EQ(member.remainingQty(), 0);
    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0, 0, 30}));
    EXPECT_EQ(v.surfaces.openedLevels, (Levels{0, 0, 30}));
    EXPECT_EQ(v.where.contents().back()->z(), 30);
    EXPECT_EQ(v.strategy.grid().levels(), (Levels{0, 30, 60}));
}

TEST(DynamicGridWhereLoadStrategy, ScanEndsAtTheFirstLevelWithoutHeadroom)
{
    struct Row {
        const char* name;
        int mode;
        Levels loadedLevels;
        std::size_t levelsVisited;
    };
    // In mode 2 the scan that passed over the floor is repeated even though it ended
    // on the height test.
    const Row rows[] = {
        {"mode 1", 1, {0, 30}, 3},
        {"mode 2", 2, {30, 0, 30}, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Vehicle v(100, 50, 100);
        TestBoxType base(20, 20, 30, 100);
        TestBoxType mid(20, 20, 60, 100);
        TestBoxType tall(20, 20, 90, 100);
        v.preload(base, 0, 0);
        v.preload(mid, 20, 0);
        v.preload(tall, 40, 0);
        // Upright only, 50 high: fits above 0 and 30, not above 60 or 90.
        TestBoxType upright(10, 10, 50, 100, OrientationSet(0b000011));
        v.addMember(upright, 1);

        v.strategy.load(v.cluster, row.mode);

        EXPECT_EQ(v.surfaces.loadedLevels, row.loadedLevels);
        EXPECT_EQ(v.surfaces.allowances.size(), row.levelsVisited);
    }
}

TEST(DynamicGridWhereLoadStrategy, ModeTwoPassesOverTheFloorAgainForEveryMember)
{
    // Empty vehicle; the first member's box goes on the floor. The second member's first
    // surface takes nothing and its second one takes its box.
    const ModeRow rows[] = {
        {"mode 1: the second member starts on the floor", 1, {0, 0, 30}},
        {"mode 2: the second member tries the first box's top first", 2, {0, 30, 0}},
    };
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.name);
        Vehicle v(100, 50, 100);
        TestBoxType box(40, 20, 30, 1200);
        WhatRequest& first = v.addMember(box, 1);
        WhatRequest& second = v.addMember(box, 1);
        v.surfaces.script = {place(0, 0), Step{}, place(40, 0)};

        const bool loaded = v.strategy.load(v.cluster, row.mode);

        EXPECT_TRUE(loaded);
        EXPECT_EQ(first.remainingQty(), 0);
        EXPECT_EQ(second.remainingQty(), 0);
        EXPECT_EQ(v.surfaces.loadedLevels, row.loadedLevels);
    }
}

TEST(DynamicGridWhereLoadStrategy, ScanIsRepeatedFromTheFloorWhileItPlacesBoxes)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    WhatRequest& member = v.addMember(box, 3);
    // First scan: one box on the floor, nothing more there nor on its top. Second scan:
    // one more on the floor, then nothing anywhere. Third scan: nothing; the load ends.
    v.surfaces.script = {place(0, 0), Step{}, Step{}, place(40, 0)};

    const bool loaded = v.strategy.load(v.cluster, 1);

    EXPECT_TRUE(loaded);
    EXPECT_EQ(member.remainingQty(), 1);
    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0, 0, 30, 0, 0, 30, 0, 30}));
}

// A surface strategy whose failures repeat: each loadSurface call writes two units of
// output, which a skipped repeat must write again. Besides the surface and the member
// it reads one setting.
class RepeatingSurfaceStrategy : public ScriptedSurfaceStrategy {
public:
    bool loadSurface(RequestCluster& cluster, std::size_t member) override
    {
        written += 2;
        return ScriptedSurfaceStrategy::loadSurface(cluster, member);
    }
    bool repeatsFailures() const override { return true; }
    std::int64_t outputCount() const override { return written; }
    void replayOutput(std::int64_t count) override
    {
        written += count;
        replayed += count;
    }
    bool describeInputs(const RequestCluster&, std::size_t, const WhereA&,
                        std::vector<std::int64_t>& inputs) const override
    {
        inputs.push_back(setting);
        return true;
    }

    // Nothing stands at that level on any free area; elsewhere anything may.
    StandingNeed standingNeed(RequestCluster&, std::size_t) const override
    {
        return surface()->position().z == nothingAt ? StandingNeed{false, false, 0.0, 1.0} : StandingNeed{};
    }

    std::int64_t written = 0;
    std::int64_t replayed = 0;
    std::int64_t setting = 0;
    std::int32_t nothingAt = -1; // the level at which nothing of any member can stand
};

// Mode 2 over one box: the first scan fails on its top and passes over the floor, the
// repeated scan fails on the floor and then meets the top again with nothing changed.
// A strategy whose failures repeat is not asked again, but its output is; a box placed
// in between makes every attempt count again until it fails in its turn (the scan
// that follows the placement then skips both levels).
TEST(DynamicGridWhereLoadStrategy, FailureIsNotRepeatedWhileNothingChanges)
{
    struct Row {
        const char* name;
        std::deque<Step> script;
        Levels loadedLevels;
        std::int64_t replayed;
    };
    const Row rows[] = {
        {"nothing placed", {Step{}, Step{}}, {30, 0}, 2},
        {"a box on the floor", {Step{}, place(40, 0), Step{}, Step{}}, {30, 0, 0, 30}, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestWhere where(100, 50, 100);
        RepeatingSurfaceStrategy surfaces;
        DynamicGridWhereLoadStrategy strategy(&where, &surfaces, 0.0, 1.0);
        TestBoxType box(40, 20, 30, 1200);
        WhatA& added = where.addWhat(where.newWhat(&box, nullptr, Position{0, 0, -1}, 0));
        strategy.addPlacedWhat(dynamic_cast<What&>(added));
        RequestCluster cluster;
        cluster.insert(0, std::make_unique<WhatRequest>(&box, 2));
        surfaces.script = row.script;

        strategy.load(cluster, 2);

        EXPECT_EQ(surfaces.loadedLevels, row.loadedLevels);
        EXPECT_EQ(surfaces.replayed, row.replayed);
    }
}

// A vehicle with one box of 40 x 20 x 30 at its corner and a strategy whose failures
// repeat; its cluster: two more such boxes, then one of the second type (none without).
struct RepeatingVehicle {
    RepeatingVehicle() { placeBox(box, Position{0, 0, -1}); }
    explicit RepeatingVehicle(TestBoxType& second) : RepeatingVehicle()
    {
        cluster.insert(0, std::make_unique<WhatRequest>(&box, 2));
        cluster.insert(1, std::make_unique<WhatRequest>(&second, 1));
    }
    void placeBox(TestBoxType& type, Position at)
    {
        WhatA& added = where.addWhat(where.newWhat(&type, nullptr, at, 0));
        strategy.addPlacedWhat(dynamic_cast<What&>(added));
    }
    // The levels loaded by one load call with the setting and the script.
    Levels loadedBy(std::int64_t setting, std::deque<Step> script)
    {
        surfaces.loadedLevels.clear();
        surfaces.openedLevels.clear();
        surfaces.setting = setting;
        surfaces.script = std::move(script);
        strategy.load(cluster, 1);
        return surfaces.loadedLevels;
    }

    TestWhere where{100, 50, 100};
    RepeatingSurfaceStrategy surfaces;
    DynamicGridWhereLoadStrategy strategy{&where, &surfaces, 0.0, 1.0};
    TestBoxType box{40, 20, 30, 1200};
    RequestCluster cluster;
};

// What a failed attempt saw is kept across load calls and placements: the same level,
// member, quantity, fakes and inputs fail again without a call; a placement that leaves
// a level's cells as they were leaves its failures known; a setting that differs, or a
// level whose cells changed, is tried again.
TEST(DynamicGridWhereLoadStrategy, FailureIsKnownAgainWhileWhatItSawIsTheSame)
{
    TestBoxType flat(20, 20, 10, 100);
    RepeatingVehicle v(flat);

    EXPECT_EQ(v.loadedBy(0, {}), (Levels{0, 30, 0, 30}));
    EXPECT_EQ(v.loadedBy(0, {}), Levels{});
    EXPECT_EQ(v.surfaces.replayed, 8);
    // A setting that differs: everything is tried again; the flat box goes on the floor.
    EXPECT_EQ(v.loadedBy(1, {Step{}, Step{}, place(60, 0)}), (Levels{0, 30, 0}));
    // The floor and the new top are seen anew; the top of the first box is as it was.
    EXPECT_EQ(v.loadedBy(1, {}), (Levels{0, 10}));
}

// A box placed beyond where a level's surface ends leaves that level's view as it was,
// even where it rises through the level: the failure there is known without a surface.
TEST(DynamicGridWhereLoadStrategy, PlacementBeyondALevelsSurfaceKeepsItsFailuresKnown)
{
    TestBoxType tall(20, 20, 60, 100);
    RepeatingVehicle v(tall);
    ASSERT_EQ(v.loadedBy(0, {Step{}, Step{}, place(60, 0)}), (Levels{0, 30, 0}));

    EXPECT_EQ(v.loadedBy(0, {}), (Levels{0, 60}));
    EXPECT_EQ(v.surfaces.openedLevels, (Levels{0, 60}));
    EXPECT_EQ(v.surfaces.replayed, 2);
}

// A placement that changes a level's areas only outside the surfaces its members failed
// on leaves their failures known: the level is not opened for them again. A box on the
// floor beside the first one changes the floor and makes a new top; from the top of the
// first box it is lower ground, as the floor was, though the area of lower ground there
// is another. A box on the first box leaves that top's bounds as they were but not its
// areas, so there every member is tried again.
TEST(DynamicGridWhereLoadStrategy, FailuresOutlivePlacementsThatLeaveTheirSurfacesAsTheyWere)
{
    struct Row {
        const char* name;
        Position placed;
        Levels openedPerMember;
    };
    const Row rows[] = {
        {"beside the first box", Position{0, 20, -1}, {0, 10}},
        {"on the first box", Position{10, 5, -1}, {30, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RepeatingVehicle v;
        TestBoxType flat(20, 20, 10, 100);
        for (std::size_t i = 0; i < 8; ++i)
            v.cluster.insert(i, std::make_unique<WhatRequest>(&flat, 1));
        v.strategy.load(v.cluster, 1);
        TestBoxType low(20, 10, 10, 100);
        v.placeBox(low, row.placed);
        v.surfaces.openedLevels.clear();

        v.strategy.load(v.cluster, 1);

        Levels opened;
        for (std::size_t i = 0; i < 8; ++i)
            opened.insert(opened.end(), row.openedPerMember.begin(), row.openedPerMember.end());
        EXPECT_EQ(v.surfaces.openedLevels, opened);
    }
}

// Where the surface strategy says nothing of a member can stand on a surface of that
// size, the surface is not loaded (nor its areas sought), and the failure is known.
TEST(DynamicGridWhereLoadStrategy, SurfaceOnWhichNothingCanStandIsNotLoaded)
{
    TestBoxType flat(20, 20, 10, 100);
    RepeatingVehicle v(flat);
    v.surfaces.nothingAt = 30;

    EXPECT_EQ(v.loadedBy(0, {}), (Levels{0, 0}));
    EXPECT_EQ(v.surfaces.openedLevels, (Levels{0, 30, 0, 30}));
    EXPECT_EQ(v.loadedBy(0, {}), Levels{});
    EXPECT_EQ(v.surfaces.openedLevels, Levels{});
    EXPECT_EQ(v.surfaces.replayed, 4);
}

TEST(DynamicGridWhereLoadStrategy, TurnedOrientationsCountInTheHeightTest)
{
    Vehicle v(100, 50, 100);
    TestBoxType tall(20, 20, 70, 100);
    v.preload(tall, 0, 0);
    // 80 high upright, but 20 high on its side: it may still go above level 70.
    TestBoxType any(10, 20, 80, 100);
    v.addMember(any, 1);

    v.strategy.load(v.cluster, 1);

    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0, 70}));
}

TEST(DynamicGridWhereLoadStrategy, UnevenSurfaceEndsTheLoadOnceItsBoxesAreRecorded)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    WhatRequest& first = v.addMember(box, 3);
    WhatRequest& second = v.addMember(box, 1);
    v.surfaces.script = {Step{{{0, 0}, {40, 0}}, true}, place(0, 0)};

    const bool loaded = v.strategy.load(v.cluster, 1);

    EXPECT_FALSE(loaded);
    EXPECT_EQ(first.remainingQty(), 1);
    EXPECT_EQ(second.remainingQty(), 1);
    EXPECT_EQ(v.where.contents().size(), 2u);
    EXPECT_EQ(v.strategy.grid().levels(), (Levels{0, 30}));
    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0}));
    EXPECT_EQ(v.surfaces.surface(), nullptr);
}

TEST(DynamicGridWhereLoadStrategy, OverhangIsAllowedFromTheStartingHeightUp)
{
    // StartingHeight 40 % of 25000 puts the threshold at 10000.
    Vehicle v(100, 50, 25000, 7.0, 40.0);
    TestBoxType justBelow(20, 20, 9999, 100);
    TestBoxType atThreshold(20, 20, 10000, 100);
    v.preload(justBelow, 0, 0);
    v.preload(atThreshold, 20, 0);
    TestBoxType small(10, 10, 10, 100);
    v.addMember(small, 1);

    v.strategy.load(v.cluster, 1);

    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0, 9999, 10000}));
    EXPECT_EQ(v.surfaces.allowances, (Allowances{0.0, 0.0, 7.0}));
}

TEST(DynamicGridWhereLoadStrategy, MembersWithNothingLeftArePassedOver)
{
    Vehicle v(100, 50, 100);
    TestBoxType box(40, 20, 30, 1200);
    v.addMember(box, 0);
    WhatRequest& second = v.addMember(box, 1);
    v.surfaces.script = {place(0, 0)};

    const bool loaded = v.strategy.load(v.cluster, 1);

    EXPECT_TRUE(loaded);
    EXPECT_EQ(second.remainingQty(), 0);
    EXPECT_EQ(v.surfaces.loadedLevels, (Levels{0}));
}

TEST(DynamicGridWhereLoadStrategy, LoadAnnouncesItselfOnTheTraceStream)
{
    VLoader::LoadCore core;
    std::ostringstream out;
    core.setOut(out);
    Vehicle v(100, 50, 100);

    v.strategy.load(v.cluster, 1);

    EXPECT_EQ(out.str(), "\nLOADING...\n\n");
}

} // namespace
