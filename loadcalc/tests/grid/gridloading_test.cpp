// The grid strategy over the real surface strategy and column builder: one cluster
// loaded into an empty vehicle.
#include "grid/dynamicgridwhereloadstrategy.h"
#include "grid/surfacestrategyforgrid.h"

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
        return os << "(" << b.x << ", " << b.y << ", " << b.z << ") " << b.length << " x "
                  << b.width << " x " << b.height;
    }
};

loadcalc::LoaderRecord trailerRecord(double l, double w, double h)
{
    loadcalc::LoaderRecord r;
    r.TrailerLength = l;
    r.TrailerWidth = w;
    r.TrailerHeight = h;
    r.MaxTrailerHeight = h;
    r.MaxTrailerWeight = 100000.0;
    return r;
}

// One vehicle as the engine sets it up, with walls on (mode 2, columns without a box
// limit) or off (mode 1, one box per column), loading upright orientations only.
struct Loading {
    Loading(bool walls, double l, double w, double h)
        : trailer(trailerRecord(l, w, h))
        , where(trailer.newWhere())
        , builder(walls ? 0 : 1)
        , stowLine("StowLineStrategy", builder)
        , surfaces(stowLine)
        , grid(where.get(), &surfaces, 0.0, 1.0)
        , mode(walls ? 2 : 1)
    {
        stowLine.setOrientationMask(OrientationSet("000011"));
    }

    void add(double l, double w, double h, std::int32_t qty)
    {
        loadcalc::BoxTypeInput in;
        in.Length = l;
        in.Width = w;
        in.Height = h;
        in.Weight = 10.0;
        types.push_back(std::make_unique<CustomCode::WhatRequestType>(
            in, static_cast<std::int32_t>(types.size()) + 1, "Box", false, 0));
        cluster.insert(cluster.size(), std::make_unique<WhatRequest>(types.back().get(), qty));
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
        {"walls: one column of two, on an uneven surface", true, false,
         {{0, 0, 0, 4000, 3000, 2000}, {0, 0, 2000, 4000, 3000, 2000}}, {0, 2000, 4000}},
        {"no walls: two columns of one side by side", false, true,
         {{0, 0, 0, 4000, 3000, 2000}, {0, 3000, 0, 4000, 3000, 2000}}, {0, 2000}},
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
    EXPECT_EQ(v.boxes(), (std::vector<Box>{{0, 0, 0, 4000, 3000, 2000},
                                           {4000, 0, 0, 4000, 3000, 2000},
                                           {0, 0, 2000, 4000, 3000, 2000},
                                           {4000, 0, 2000, 4000, 3000, 2000}}));
    EXPECT_EQ(v.grid.grid().levels(), (std::vector<std::int32_t>{0, 2000, 4000}));
}

} // namespace
