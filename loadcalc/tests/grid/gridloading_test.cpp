// The grid strategy over the real surface strategy and column builder: one cluster
// loaded into an empty vehicle.
#include "grid/dynamicgridwhereloadstrategy.h"
#include "grid/surfacestrategyforgrid.h"
#include "gridstrategyfakes.h"

#include "loadinputs.h"

#include "columnbuilder.h"
#include "containertype.h"
#include "requestcluster.h"
#include "stowlinestrategy.h"
#include "whatrequesttype.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace VLoader;

struct Box {
    std::int32_t x, y, z, length, width, height;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Box& b)
    {
        return os << "(" << b.x << ", " << b.y << ", " << b.z << ") " << b.length << " x " << b.width << " x "
                  << b.height;
    }
};

// One vehicle as the engine sets it up, with walls on (mode 2, columns without a box
// limit) or off (mode 1, one box per column), loading upright orientations only.
struct Loading {
    Loading(bool walls, double l, double w, double h)
        : trailer(vehicleRecord(l, w, h)), where(trailer.newWhere()), builder(walls ? 0 : 1),
          stowLine("StowLineStrategy", builder), surfaces(stowLine), grid(where.get(), &surfaces, 0.0, 1.0),
          mode(walls ? 2 : 1)
    {
        stowLine.setOrientationMask(OrientationSet("000011"));
    }

    void add(double l, double w, double h, std::int32_t qty)
    {
        types.push_back(std::make_unique<CustomCode::WhatRequestType>(
            boxTypeInput(l, w, h, 10.0), static_cast<std::int32_t>(types.size()) + 1, "Box", false, 0));
        cluster.insert(cluster.size(), std::make_unique<WhatRequest>(types.back().get(), qty));
    }

    // Records a box of the first type as if an earlier load had placed it.
    void placeFirstTypeAt(std::int32_t x, std::int32_t y)
    {
        grid.addPlacedWhat(where->addWhat(where->newWhat(types[0].get(), nullptr, Position{x, y, 0}, 0)));
    }

    std::vector<Box> boxes() const
    {
        std::vector<Box> out;
        for (const auto& w : where->contents())
            out.push_back({w->x(), w->y(), w->z(), w->length(), w->width(), w->height()});
        return out;
    }

    CustomCode::TrailerType trailer;
    std::unique_ptr<WhereA> where;
    ColumnBuilder builder;
    CustomCode::StowLineStrategy stowLine;
    SurfaceStrategyForGrid surfaces;
    DynamicGridWhereLoadStrategy grid;
    std::vector<std::unique_ptr<CustomCode::WhatRequestType>> types;
    RequestCluster cluster;
    int mode;
};

TEST(GridLoading, TwoBoxesStackWithWallsAndStandSideBySideWithout)
{
    struct Row {
        const char* name;
        bool walls;
        bool result;
        std::vector<Box> boxes;
        std::vector<std::int32_t> levels;
    };
    const Row rows[] = {
        {"walls: one column of two, on an uneven surface",
         true,
         false,
         {{0, 0, 0, 4000, 3000, 2000}, {0, 0, 2000, 4000, 3000, 2000}},
         {0, 2000, 4000}},
        {"no walls: two columns of one side by side",
         false,
         true,
         {{0, 0, 0, 4000, 3000, 2000}, {0, 3000, 0, 4000, 3000, 2000}},
         {0, 2000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Loading v(row.walls, 12000, 2400, 2600);
        v.add(400, 300, 200, 2);

        const bool result = v.grid.load(v.cluster, v.mode);

        EXPECT_EQ(result, row.result);
        EXPECT_EQ(v.cluster.remainingQty(), 0);
        EXPECT_EQ(v.boxes(), row.boxes);
        EXPECT_EQ(v.grid.grid().levels(), row.levels);
    }
}

TEST(GridLoading, FullFloorGoesOnToTheTopsOfTheBoxesJustPlaced)
{
    Loading v(false, 800, 300, 400);
    v.add(400, 300, 200, 4);

    const bool result = v.grid.load(v.cluster, v.mode);

    EXPECT_TRUE(result);
    EXPECT_EQ(v.cluster.remainingQty(), 0);
    EXPECT_EQ(v.boxes(),
              (std::vector<Box>{{0, 0, 0, 4000, 3000, 2000},
                                {4000, 0, 0, 4000, 3000, 2000},
                                {0, 0, 2000, 4000, 3000, 2000},
                                {4000, 0, 2000, 4000, 3000, 2000}}));
    EXPECT_EQ(v.grid.grid().levels(), (std::vector<std::int32_t>{0, 2000, 4000}));
}

// A surface prepared at a level under an overhang allowance: its rectangle and its fakes.
struct SurfaceRow {
    const char* name;
    double allowance;
    gridtest::Bounds bounds;
    std::vector<gridtest::FakeSeen> fakes;
};

void expectSurfaceAt(Loading& v, std::int32_t level, const SurfaceRow& row)
{
    v.surfaces.setOverhangAllowance(row.allowance);

    const auto surface = v.grid.prepareSurface(level, v.cluster, v.cluster.member(0), v.grid.areaComparator());

    ASSERT_TRUE(surface);
    EXPECT_EQ((gridtest::Bounds{surface->startX(), surface->startY(), surface->endX(), surface->endY()}), row.bounds);
    EXPECT_EQ(gridtest::fakesOn(*surface), row.fakes);
}

TEST(GridLoading, OverhangMarginWidensTheSurfaceOverTheLowerAreasItReaches)
{
    // A 100 x 50 floor with one box of 40 x 20 x 30 at the corner, seen from its top.
    // 10 % of the box's largest side widens the far sides by 4.
    const SurfaceRow rows[] = {
        {"no allowance: the box top only", 0.0, {0, 0, 40, 20}, {{'L', 0, 0, 40, 20, 0, 9999997.75, 1}}},
        {"allowance: the lower floor at the far sides is cut to the margin",
         10.0,
         {0, 0, 44, 24},
         {{'L', 0, 0, 40, 20, 0, 9999997.75, 1},
          {'l', 0, 20, 44, 4, -30, 9999999.0, 0},
          {'l', 40, 0, 4, 20, -30, 9999999.0, 0}}},
    };
    for (const SurfaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        Loading v(false, 10, 5, 10);
        v.add(4, 2, 3, 1);
        v.placeFirstTypeAt(0, 0);

        expectSurfaceAt(v, 30, row);
    }
}

TEST(GridLoading, NarrowedVehicleLengthCapsTheFloorSurfaceOnlyUnderAnAllowance)
{
    // An 8000 long floor with one box on its first 4000, the vehicle's length narrowed to
    // those 4000: the floor cells beyond still bound the surface, unless the margin of an
    // allowance is capped at the narrowed length.
    const SurfaceRow rows[] = {
        {"no allowance: the free floor beyond the narrowed length",
         0.0,
         {4000, 0, 8000, 3000},
         {{'L', 0, 0, 4000, 3000, 0, 9999999.0, 0}}},
        {"allowance: nothing beyond the narrowed length", 10.0, {4000, 0, 4000, 3000}, {}},
    };
    for (const SurfaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        Loading v(false, 800, 300, 400);
        v.add(400, 300, 200, 1);
        v.placeFirstTypeAt(0, 0);
        v.trailer.setLength(4000);

        expectSurfaceAt(v, 0, row);
    }
}

} // namespace
