/*
 * Exercises the builder that stacks boxes of one type into columns and offers them, in batches of
 * equal columns, for a free surface. A request and a surface go into selectWhats, the batches
 * arrive at a collector, and the return value, the surface's uneven mark and the request's counter
 * tell the rest. Further tests build a single column directly, expand a placed column into its
 * boxes, and compare the quick answer of cannotOffer with a real offer. Surfaces and box types
 * come from a shared fixture: boxes are given in millimetres, surfaces in tenths of a millimetre.
 */
#include "collectors.h"
#include "columnbuilder.h"
#include "requestcluster.h"
#include "surfacefixture.h"

#include <gtest/gtest.h>

namespace {

using namespace VLoader;

// Records each offered batch as (boxes per column, number of columns).
class BatchCollector : public InputCollectorA {
public:
    // The cast relies on the builder offering column types only, even when a column holds a single
    // box.
    void add(WhatTypeA* columnType, WhatRequestA*, int32_t count) override
    {
        batches.emplace_back(static_cast<ColumnType*>(columnType)->count(), count);
    }
    std::vector<std::pair<int32_t, int32_t>> batches;
};

// In the cases below a result of 2 goes with an offer that covers the whole quantity, 1 with a
// smaller offer and 0 with none. The counter counts the offered columns, not the boxes.
struct Offer {
    int32_t result;
    std::vector<std::pair<int32_t, int32_t>> batches;
    bool uneven;
    int32_t counter;
};

// The type must be a CustomCode::WhatRequestType, as the cast is unchecked. The request lives only
// in here, so its counter is copied into the result, after selectWhats has changed it.
Offer offer(ColumnBuilder& builder, WhatTypeA& type, int32_t qty, Surface& s, int32_t uprightAxis = 0,
            TurnSet turns = TurnSet("11"))
{
    CustomCode::WhatRequest request(static_cast<CustomCode::WhatRequestType*>(&type), qty);
    BatchCollector collector;
    const int32_t result = builder.selectWhats(nullptr, request, s, collector, 1.0, uprightAxis, turns);
    return {result, collector.batches, s.isUneven(), request.counter()};
}

TEST(ColumnBuilder, WorkedExampleOffersTwoBatchesAndMarksTheSurfaceUneven)
{
    SurfaceFixture f;
    auto s = f.surface(24000, 24500, 24000);
    auto type = SurfaceFixture::boxType(400, 300, 250, 10);
    ColumnBuilder builder(0);

    // The free height takes floor(24000 / 2500) = 9 boxes. 100 boxes fill 11 such columns with one
    // box left, which becomes a second batch. The floor would hold 49 columns, so the quantity
    // sets the limit, and the counter ends at 11 + 1 = 12.
    const Offer o = offer(builder, *type, 100, *s);

    EXPECT_EQ(o.result, 2);
    EXPECT_EQ(o.batches, (std::vector<std::pair<int32_t, int32_t>>{{9, 11}, {1, 1}}));
    EXPECT_TRUE(o.uneven);
    EXPECT_EQ(o.counter, 12);
}

TEST(ColumnBuilder, ColumnHeightFollowsWallsStackingAndLoadRules)
{
    struct Row {
        const char* name;
        int32_t maxBoxes;
        int32_t restriction, lagr5;
        double kg;
        int32_t qty;
        int32_t result;
        std::vector<std::pair<int32_t, int32_t>> batches;
    };
    // The surface could take 9 boxes in a column, so a lower count comes from the row's own limit.
    // A maximum of 0 sets no limit. A stack count of 2 allows one more box, hence 3 columns of 2;
    // without weight the pressure limit cannot bind, and the 6 boxes wanted make one column.
    const Row rows[] = {
        {"walls off: one box a column", 1, 0, 0, 10, 6, 2, {{1, 6}}},
        {"may not stand on itself", 0, 1, 1, 10, 6, 2, {{1, 6}}},
        {"carries one more of its kind", 0, 1, 2, 10, 6, 2, {{2, 3}}},
        {"weightless: height and quantity only", 0, 1, 2, 0, 6, 2, {{6, 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture f;
        auto s = f.surface(24000, 24500, 24000);
        auto type = SurfaceFixture::boxType(400, 300, 250, row.kg, row.restriction, row.lagr5);
        ColumnBuilder builder(row.maxBoxes);

        const Offer o = offer(builder, *type, row.qty, *s);

        EXPECT_EQ(o.result, row.result);
        EXPECT_EQ(o.batches, row.batches);
    }
}

TEST(ColumnBuilder, SpareWeightLimitsTheOffer)
{
    // A payload of 50 kg carries five boxes of 10 kg, so the offer stops at 5 of the 12 wanted.
    SurfaceFixture f(50.0);
    auto s = f.surface(24000, 24500, 24000);
    auto type = SurfaceFixture::boxType(400, 300, 250, 10);
    ColumnBuilder builder(1);

    const Offer o = offer(builder, *type, 12, *s);

    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.batches, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}}));
}

TEST(ColumnBuilder, OffersNothingWithoutRoomTurnsOrExtent)
{
    struct Row {
        const char* name;
        double l, w, h;
        int32_t qty;
        TurnSet turns;
    };
    // Each row fails for one reason. The height of 2500 mm is 25000 units against 24000 free, and
    // the length of 3000 mm is 30000 units, more than either side of the surface. A width of 0.04
    // mm rounds to 0, so the base area is 0 and must not be used to count columns.
    const Row rows[] = {
        {"no turn allowed", 400, 300, 250, 5, TurnSet("00")},
        {"higher than the free height", 400, 300, 2500, 5, TurnSet("11")},
        {"longer than the surface", 3000, 300, 250, 5, TurnSet("11")},
        {"nothing remaining", 400, 300, 250, 0, TurnSet("11")},
        {"a side rounds to zero", 400, 0.04, 250, 5, TurnSet("11")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture f;
        auto s = f.surface(24000, 24500, 24000);
        auto type = SurfaceFixture::boxType(row.l, row.w, row.h, 10);
        ColumnBuilder builder(0);

        const Offer o = offer(builder, *type, row.qty, *s, 0, row.turns);

        EXPECT_EQ(o.result, 0);
        EXPECT_TRUE(o.batches.empty());
        // A refused request has to stay untouched, so nothing is counted as offered.
        EXPECT_EQ(o.counter, 0);
    }
}

TEST(ColumnBuilder, HalfOverhangAllowanceGivesAFiniteOffer)
{
    struct Row {
        const char* name;
        bool coveredByLowerRegion;
        int32_t result;
        std::vector<std::pair<int32_t, int32_t>> batches;
    };
    // An area factor of 0 makes the free area infinite, or NaN when nothing is free.
    const Row rows[] = {
        {"free area left", false, 2, {{1, 3}}},
        {"nothing free", true, 0, {}},
    };
    // Turning an infinite or undefined area straight into a column count would give no usable
    // number. With free area the quantity of 3 must set the limit; with the floor fully covered, 0
    // divided by 0 must end as no offer.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture f;
        auto s = f.surface(24000, 24500, 24000);
        const TypeStack noStack;
        if (row.coveredByLowerRegion)
            s->addWhat(std::make_unique<LowerFake>(24000, 24500, -10, 0, 0, kNoLoadLimit, noStack, "FakeWhat"));
        auto type = SurfaceFixture::boxType(400, 300, 250, 10);
        CustomCode::WhatRequest request(type.get(), 3);
        BatchCollector collector;
        ColumnBuilder builder(1);

        const int32_t result = builder.selectWhats(nullptr, request, *s, collector, 0.0, 0, TurnSet("11"));

        EXPECT_EQ(result, row.result);
        EXPECT_EQ(collector.batches, row.batches);
    }
}

TEST(ColumnBuilder, ColumnLeavingRoomAboveIsOfferedInFewerNumbers)
{
    struct Row {
        const char* name;
        int32_t qty;
        int32_t columns;
    };
    // One 300 mm box under 500 mm free height leaves 2 x 100 mm laid on a
    // side: a room of 2/3 box height, so k loses floor(k * 2/3), and a batch
    // still above 20 gets two back.
    const Row rows[] = {
        {"small batch: thinned only", 10, 4},
        {"large batch: thinned, then two more", 100, 36},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture f;
        auto s = f.surface(24000, 24500, 5000);
        auto type = SurfaceFixture::boxType(100, 100, 300, 10);
        ColumnBuilder builder(0);

        const Offer o = offer(builder, *type, row.qty, *s);

        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(o.batches, (std::vector<std::pair<int32_t, int32_t>>{{1, row.columns}}));
        // Room is left above the columns, so the surface is marked uneven although there is only
        // one batch.
        EXPECT_TRUE(o.uneven);
        EXPECT_EQ(o.counter, row.columns);
    }
}

TEST(ColumnBuilder, ClusterWithoutTypeIsAFault)
{
    SurfaceFixture f;
    auto s = f.surface(24000, 24500, 24000);
    // An empty cluster has no box type to build a column from. The builder throws a C string
    // instead of returning 0, which would look like a lack of room.
    RequestCluster cluster;
    BatchCollector collector;
    ColumnBuilder builder(0);

    EXPECT_THROW(builder.selectWhats(nullptr, cluster, *s, collector, 1.0, 0, TurnSet("11")), const char*);
}

// Keeps the boxes in the order they arrive, so a test can check the order as well as the places.
// The type pointers are not owned.
class BoxCollector : public OutputCollectorA {
public:
    void add(WhatTypeA* type, WhatRequestA*, const Position& position, BoxOrientation orientation) override
    {
        boxes.push_back({type, position, orientation});
    }
    struct Box {
        WhatTypeA* type;
        Position position;
        BoxOrientation orientation;
    };
    std::vector<Box> boxes;
};

TEST(ColumnBuilder, PlacedColumnExpandsIntoItsBoxesLowestFirst)
{
    auto type = SurfaceFixture::boxType(400, 300, 250, 10);
    CustomCode::WhatRequest request(type.get(), 4);
    ColumnBuilder builder(0);
    // Axis 2 stands the box on end along its 300 mm width, so each box is 3000 high and four of
    // them reach exactly 12000.
    auto column = builder.newColumnType(*type, request, 12000, kNoLoadLimit, 4, 2, TurnSet("11"));
    BoxCollector collector;

    builder.expandWhat(column.get(), &request, Position{10, 20, 30}, 1, collector);

    ASSERT_EQ(column->count(), 4);
    EXPECT_EQ(column->height(), 12000);
    ASSERT_EQ(collector.boxes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // The upright axis 2 and the turn 1 of the placed column combine to 2 * 2 + 1 = 5.
        EXPECT_EQ(collector.boxes[i].orientation, 5);
        EXPECT_EQ(collector.boxes[i].type, type.get());
        // The column's position is that of its lowest box. The others rise from z 30 in steps of
        // one box height: 3030, 6030 and 9030.
        EXPECT_TRUE(collector.boxes[i].position.equals(Position{10, 20, 30 + 3000 * int32_t(i)}));
    }
    // A plain box type is not a column and is refused with an exception.
    EXPECT_THROW(builder.expandWhat(type.get(), &request, Position{}, 0, collector), const char*);
}

TEST(ColumnBuilder, PressureLimitsTheColumnAndSetsItsSpareLoad)
{
    // 10 kg on 400 x 300 mm: pressure 1000 / 12000000.
    auto type = SurfaceFixture::boxType(400, 300, 250, 10);
    CustomCode::WhatRequest request(type.get(), 10);
    ColumnBuilder builder(0);
    const double p = 1000.0 / 12000000.0;

    // The height would take 9 boxes and the request has 10, so the pressure decides. Half of p
    // does not even bear one box and gives an empty column, while 3.5 * p bears three.
    auto tooHeavy = builder.newColumnType(*type, request, 24000, p / 2, 10, 0, TurnSet("11"));
    auto limited = builder.newColumnType(*type, request, 24000, 3.5 * p, 10, 0, TurnSet("11"));

    EXPECT_TRUE(tooHeavy->isEmpty());
    EXPECT_EQ(tooHeavy->maxLoadOnTop(0), 0.0);
    EXPECT_EQ(limited->count(), 3);
    // The lowest box already carries the two above it, so 2 * p is taken off what the type can
    // bear.
    EXPECT_EQ(limited->maxLoadOnTop(0), kNoLoadLimit - 2 * p);
    EXPECT_EQ(limited->elementType(), type.get());
}

// The builder's word that nothing can be offered holds: whenever it says so for a
// surface and its free area, selectWhats offers nothing there; and it says so for each
// reason selectWhats has to offer nothing before it looks at the fakes.
TEST(ColumnBuilder, CannotOfferOnlyWhereNothingIsOffered)
{
    struct Row {
        const char* name;
        int32_t length, width, height; // of the surface
        bool lowerRegionOver; // a lower region over most of it: little free area
        TurnSet turns;
        int32_t uprightAxis;
        bool cannot;
    };
    // The box measures 4000 x 3000 x 2500 units. Under a height of 3500 it cannot stand on its
    // length of 4000 but can stand on its width of 3000. A surface side of 2800 is below both base
    // sides, 4000 and 3000.
    const Row rows[] = {
        {"room for it", 20000, 15000, 10000, false, TurnSet("11"), 0, false},
        {"no turn", 20000, 15000, 10000, false, TurnSet("00"), 0, true},
        {"too tall for the free height", 20000, 15000, 2000, false, TurnSet("11"), 0, true},
        {"too tall stood on its length", 20000, 15000, 3500, false, TurnSet("11"), 1, true},
        {"stood on its width", 20000, 15000, 3500, false, TurnSet("11"), 2, false},
        {"too wide for the surface", 2800, 15000, 10000, false, TurnSet("11"), 0, true},
        {"free area too small", 20000, 15000, 10000, true, TurnSet("11"), 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture f;
        auto s = f.surface(row.length, row.width, row.height);
        const TypeStack noStack;
        // The lower region leaves a strip 100 wide, at most 20000 * 100 = 2000000 of free area,
        // far less than the 12000000 of one box base.
        if (row.lowerRegionOver)
            s->addWhat(
                std::make_unique<LowerFake>(row.length, row.width - 100, -10, 0, 0, kNoLoadLimit, noStack, "FakeWhat"));
        auto type = SurfaceFixture::boxType(400, 300, 250, 10);
        CustomCode::WhatRequest request(type.get(), 3);
        ColumnBuilder builder(0);

        // Asked before the offer is made, because selectWhats may mark the surface uneven. The
        // free area is handed in, so the caller has to pass the one that belongs to this surface.
        const bool cannot = builder.cannotOffer(request, *s, s->freeArea(), row.uprightAxis, row.turns);
        const Offer o = offer(builder, *type, 3, *s, row.uprightAxis, row.turns);

        EXPECT_EQ(cannot, row.cannot);
        if (cannot)
            EXPECT_EQ(o.result, 0);
        else
            EXPECT_NE(o.result, 0);
    }
}

} // namespace
