// The centre-of-gravity test with its marker and zone, and the corner posts, top
// cap and pads derived from the items.
#include "loadedit/cornerposts.h"
#include "loadedit/gravity.h"

#include "loadedit/loadmodel.h"
#include "loadedit/recalculate.h"
#include "loadedit/recordingcontext.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using Kind = RecordedPrimitive::Kind;

// A 2 x 2 m space (scale 10) with a zone of radius 500 mm, 1000 mm high.
struct Zone {
    explicit Zone(int projection = 3)
    {
        load.lengthScale = 10;
        load.lengthScaleInt = 10;
        load.space.length = load.space.width = 20000;
        load.space.height = 20000;
        // The values at 167 and 171 are the zone's radius and height in millimetres. At scale 10
        // they become 5000 and 10000 units around the middle of the space, (10000, 10000).
        load.vehicle.setSingle(167, 500);
        load.vehicle.setSingle(171, 1000);
        load.chosenProjection = projection;
        load.rectMode0 = {0, 0, 400, 400};
        Recalculate(load, 0, 1);
    }
    // Writes the centre straight into the totals, so no blocks are needed to bring it about.
    void centreAt(double x, double y, double z)
    {
        load.totals.cgX = x, load.totals.cgY = y, load.totals.cgZ = z;
    }
    CLoadModel load;
};

TEST(Gravity, TheCentreIsTestedAgainstTheZone)
{
    struct Row {
        const char* name;
        int kind;
        double x, y, z;
        float radius, scale;
        bool inside;
    };
    // The radius is 5000 units: x 15100 is 5100 from the middle and outside, 15000 is exactly on
    // the edge and inside. The height is exclusive, so z 10000 is already outside. For kind 4 the
    // distance along x does not count, but y 2600 off the middle is too far, although a cylinder
    // would hold it. A radius of 0 accepts any centre, a scale of 0 none.
    const Row rows[] = {
        {"TenMillimetresOutsideTheCylinder", 1, 15100, 10000, 100, 500, 10, false},
        {"OnTheCylinder", 1, 15000, 10000, 100, 500, 10, true},
        {"AtTheZonesTopHeight", 1, 10000, 10000, 10000, 500, 10, false},
        {"AVehicleLoadFarToTheRearOnTheCentreLine", 4, 100, 10000, 100, 500, 10, true},
        {"AVehicleLoadOffTheBand", 4, 10000, 12600, 100, 500, 10, false},
        {"NoScale", 1, 10000, 10000, 100, 500, 0, false},
        {"NoZoneFromTheResultsWindow", 1, 19000, 19000, 19000, 0, 10, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Zone z;
        z.load.loadKind = row.kind;
        z.load.lengthScale = row.scale;
        z.load.vehicle.setSingle(167, row.radius);
        z.centreAt(row.x, row.y, row.z);
        RecordingContext dc;

        EXPECT_EQ(IsGravityInLimit(z.load), row.inside);
        // Both drawings share one log and the marker goes first, so entry 0 is the marker's fill:
        // white inside the limit, red outside. The marker makes up three entries, which is why a
        // log of exactly three means no zone.
        DrawCentreOfGravity(z.load, dc);
        DrawGravityLimit(z.load, dc);

        ASSERT_GE(dc.log.size(), 3u);
        EXPECT_EQ(dc.log[0].state.brush.colour, row.inside ? kWhite : Rgb(255, 0, 0));
        EXPECT_EQ(ShowsGravityLimit(z.load), !row.inside);
        if (row.radius == 0) {
            EXPECT_EQ(dc.log.size(), 3u) << "no zone drawn";
        }
    }
}

TEST(Gravity, TheMarkerIsASixteenthOfAnInchAndNothingIsShownIn3D)
{
    // The radius is the resolution divided by 16 in whole pixels: 96 / 16 = 6, and 600 / 16 = 37.5
    // is cut to 37.
    for (const auto& [dpi, radius] : {std::pair{96, 6}, std::pair{600, 37}}) {
        Zone z;
        z.centreAt(10000, 10000, 0);
        RecordingContext dc(dpi);

        DrawCentreOfGravity(z.load, dc);

        ASSERT_EQ(dc.log[0].kind, Kind::Ellipse);
        EXPECT_EQ(dc.log[0].points[1].x - dc.log[0].points[0].x, 2 * radius) << dpi;
    }
    Zone threeD(1);
    threeD.centreAt(15100, 10000, 0);
    EXPECT_FALSE(ShowsCentreOfGravity(threeD.load));
    EXPECT_FALSE(ShowsGravityLimit(threeD.load));
}

TEST(Gravity, TheZoneOutlineIsAWhiteUnderlayThenDashDotDot)
{
    Zone side(2);
    side.centreAt(15100, 10000, 0);
    RecordingContext dc;

    DrawGravityLimit(side.load, dc);

    ASSERT_EQ(dc.log.size(), 6u);
    // The outline's three lines are drawn in two complete passes. The wide solid pass must come
    // first, or it would cover the thin dashes.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(dc.log[i].state.pen.style, i < 3 ? PenStyle::Solid : PenStyle::DashDotDot) << i;
        EXPECT_EQ(dc.log[i].state.pen.width, i < 3 ? 3 : 1) << i;
    }
    // The black uprights stand at x = cx -/+ R, from the zone's top down to its floor.
    EXPECT_EQ(dc.log[3].points, (std::vector<ScreenPoint>{ProjectToScreen(side.load, 5000, 10000, 10000),
                                                          ProjectToScreen(side.load, 5000, 10000, 0)}));
}

// A pallet load on a 150 mm base (scale 10) in a scene view of the projection.
struct Pallet {
    explicit Pallet(int projection = 1, int32_t embedded = 0)
    {
        load.lengthScale = 10;
        load.lengthScaleInt = 10;
        load.loadKind = 1;
        load.vehicle.setSingle(131, 150);
        load.space.length = 12000;
        load.space.width = 8000;
        load.space.height = 20000;
        load.cornerPostTolerance = 50;
        // Both this overlap and the post thickness are in internal units, not millimetres: the cap
        // reaches 500 units and a post's flange is 500 units long.
        load.topCapDimension = 500;
        load.cornerPostThickness = 500;
        load.cornerPostsShown = load.topCapShown = 1;
        load.rectMode0 = {0, 0, 600, 400};
        load.chosenProjection = projection;
        load.embedded = embedded;
        Recalculate(load, 0, 1);
    }
    void add(CItemBlock b, std::size_t layer = 1)
    {
        // Layers are added up to the index asked for, so a block can go into layer 2 directly. The
        // block is copied, and the caller may add the same one again.
        while (load.layers.size() <= layer)
            load.layers.push_back(std::make_unique<CLayer>());
        load.layers[layer]->blocks.push_back(std::make_unique<CItemBlock>(b));
    }
    // The layers' heights and bases and the load's rectangle as a recalculation
    // leaves them (the blocks' extents are given), then the posts and the cap.
    void locate()
    {
        int32_t base = 0;
        // The first block replaces whatever rectangle the totals held, so calling this again after
        // adding blocks starts afresh. With no blocks above layer 0 the old rectangle stays.
        bool first = true;
        LoadTotals& t = load.totals;
        for (std::size_t l = 0; l < load.layers.size(); ++l) {
            CLayer& layer = *load.layers[l];
            layer.LayerBaseHeight = base;
            layer.LayerHeight = 0;
            for (auto& b : layer.blocks) {
                // A block's height is measured from its own layer's floor, so the highest top is
                // the layer's height and the sum of those below is its base.
                layer.LayerHeight = std::max(layer.LayerHeight, b->zMax);
                // Layer 0 counts towards the bases of the layers above it but not towards the
                // load's rectangle.
                if (l == 0)
                    continue;
                t.minX = first ? b->xMin : std::min(t.minX, b->xMin);
                t.maxX = first ? b->xMax : std::max(t.maxX, b->xMax);
                t.minY = first ? b->yMin : std::min(t.minY, b->yMin);
                t.maxY = first ? b->yMax : std::max(t.maxY, b->yMax);
                first = false;
            }
            base += layer.LayerHeight;
        }
        // Posts and cap are worked out from the heights, bases and rectangle set above, so these
        // calls have to come last.
        LocateCornerPosts(load);
        SizeTopCap(load);
    }
    CLoadModel load;
};

TEST(CornerPosts, OneBlockHasAPostAtEachCornerWithItsTop)
{
    Pallet p;
    p.add(block(0, 12000, 0, 8000, 0, 9000));

    p.locate();

    // The posts are numbered with y changing first: 0 at (0, 0), 1 at far y, 2 at far x, 3 at
    // both. The flange test counts on this numbering.
    EXPECT_EQ(p.load.cornerPosts, (std::array<Point3D, 4>{Point3D{0, 0, 9000}, Point3D{0, 8000, 9000},
                                                          Point3D{12000, 0, 9000}, Point3D{12000, 8000, 9000}}));
}

TEST(CornerPosts, ANearCornerWithinTheToleranceTakesThePostWhicheverComesFirst)
{
    // Both orders are tried because a corner found later may only take the post if it is really
    // nearer.
    for (bool nearerFirst : {true, false}) {
        SCOPED_TRACE(nearerFirst ? "nearer first" : "nearer later");
        Pallet p;
        const CItemBlock nearer = block(0, 1000, 0, 1000, 0, 5000);
        // This corner is about 42 units from the load's corner, within the tolerance of 50. The
        // post still stands at (0, 0), where the nearer block is, but takes its height of 8000
        // from this one.
        const CItemBlock farther = block(30, 12000, 30, 8000, 0, 8000);
        p.add(nearerFirst ? nearer : farther);
        p.add(nearerFirst ? farther : nearer);

        p.locate();

        EXPECT_EQ(p.load.cornerPosts[0], (Point3D{0, 0, 8000})) << "every post as high as the highest";
        EXPECT_EQ(p.load.cornerPosts[3], (Point3D{12000, 8000, 8000}));
    }
}

TEST(CornerPosts, DistancesBeyondThirtyTwoBitSquaresStillFindTheNearestCorner)
{
    Pallet p;
    // 44721 units from the load's corner (d^2 below 2^31) and 46904 (above).
    p.add(block(0, 1000, 44721, 45721, 0, 1000));
    // 46904 squared is 2199985216. Held in a signed 32-bit number it would wrap to a negative
    // value and pass for the smaller distance, putting the post at this block.
    p.add(block(46904, 47904, 0, 1000, 0, 1000));

    p.locate();

    EXPECT_EQ(p.load.cornerPosts[0].x, 0);
    EXPECT_EQ(p.load.cornerPosts[0].y, 44721);
}

TEST(TopCap, ALowTopLayerGetsACapFromItsBaseToTheOverlapAboveIt)
{
    Pallet p;
    p.add(block(0, 12000, 0, 8000, 0, 6000), 1);
    p.add(block(0, 12000, 0, 8000, 0, 300), 2);

    p.locate();

    // The top layer is 300 high, less than the overlap of 500, so the cap starts at the layer's
    // base, 6000, and ends 500 above it.
    EXPECT_EQ(p.load.topCap, (TopCapBox{0, 0, 12000, 8000, 6000, 6500}));
    p.load.padThickness = 10;
    p.add(block(0, 6000, 0, 4000, 0, 1000), 2);
    p.locate();
    // The top layer is now 1000 high and ends at 7000. The cap starts 500 below that and ends 10
    // mm, or 100 units, above it.
    EXPECT_EQ(p.load.topCap, (TopCapBox{0, 0, 12000, 8000, 6500, 7100})) << "the cap 10 mm thick over 1000 units";
}

TEST(TopCap, NeitherPostsNorCapInThePlanOrOnAVehicle)
{
    Pallet plan(3), vehicle;
    vehicle.load.loadKind = 4;
    // Both loads keep the posts and the cap switched on from the constructor, so it is the plan
    // view or the load kind alone that rules them out.
    for (Pallet* p : {&plan, &vehicle}) {
        p->add(block(0, 12000, 0, 8000, 0, 9000));
        p->locate();
        EXPECT_FALSE(HasTopCap(p->load));
        EXPECT_FALSE(HasCornerPosts(p->load));
        EXPECT_EQ(p->load.cornerPosts[0], (Point3D{})) << "not recomputed";
    }
}

TEST(LayerPads, APadWithoutThicknessIsTenUnitsLargerOnEverySide)
{
    for (double thickness : {0.0, 5.0}) {
        Pallet p(3, 1);
        p.load.cornerPostsShown = 0;
        p.load.padThickness = thickness;
        p.add(block(100, 12000, 200, 8000, 0, 9000));
        p.locate();
        // The view is 600 wide for 12000 units, where ten units come to half a pixel and could be
        // lost in rounding. A zoom of 1 makes the growth show.
        p.load.zoom = {1, 1, 1};
        RecordingContext dc;

        DrawLayerPad(p.load, *p.load.layers[1], dc);

        ASSERT_EQ(dc.log.size(), 1u);
        const int32_t grow = thickness == 0 ? 10 : 0;
        // Points 0 and 2 are opposite corners, the far one and the near one, so together they
        // check the growth on all four sides.
        EXPECT_EQ(dc.log[0].points[0], ProjectToScreen(p.load, 12000 + grow, 8000 + grow, 0)) << thickness;
        EXPECT_EQ(dc.log[0].points[2], ProjectToScreen(p.load, 100 - grow, 200 - grow, 0)) << thickness;
        EXPECT_EQ(dc.log[0].state.brush, Brush::solid(Rgb(255, 255, 0)));
    }
    Pallet empty;
    RecordingContext dc;
    empty.load.cornerPostsShown = 0;
    DrawLayerPad(empty.load, *empty.load.layers[1], dc);
    EXPECT_TRUE(dc.log.empty()) << "nothing to measure, nothing drawn";
}

TEST(CornerPosts, TheFlangesBehindAndInFrontAreDrawnAsListed)
{
    Pallet p;
    p.add(block(0, 12000, 0, 8000, 0, 9000));
    p.locate();
    RecordingContext back, front;

    DrawCornerPostsBack(p.load, back);
    DrawCornerPostsFront(p.load, front);

    ASSERT_EQ(back.log.size(), 4u);
    ASSERT_EQ(front.log.size(), 4u);
    const int32_t T = 500, top = 9000;
    // Differing x values mean a flange along x at ya, equal ones a flange along y at xa. The
    // corners go along the bottom and back along the top, and the points are compared in order, so
    // swapping the two ends changes the result.
    auto face = [&](int32_t xa, int32_t xb, int32_t ya, int32_t yb) {
        if (xa != xb)
            return std::vector<ScreenPoint>{ProjectToScreen(p.load, xa, ya, 0), ProjectToScreen(p.load, xb, ya, 0),
                                            ProjectToScreen(p.load, xb, ya, top), ProjectToScreen(p.load, xa, ya, top)};
        return std::vector<ScreenPoint>{ProjectToScreen(p.load, xa, ya, 0), ProjectToScreen(p.load, xa, yb, 0),
                                        ProjectToScreen(p.load, xa, yb, top), ProjectToScreen(p.load, xa, ya, top)};
    };
    // Post 3, the farthest from the viewer, has both its flanges behind the load, while posts 1
    // and 2 have one each there.
    EXPECT_EQ(back.log[0].points, face(12000 - T, 12000, 8000, 8000)) << "post 3 along x";
    EXPECT_EQ(back.log[1].points, face(12000, 12000, 8000 - T, 8000)) << "post 3 along y";
    EXPECT_EQ(back.log[2].points, face(12000, 12000, 0 + T, 0)) << "post 2 along y";
    EXPECT_EQ(back.log[3].points, face(0 + T, 0, 8000, 8000)) << "post 1 along x";
    // Of the four front flanges, the positions of the first and the last are compared.
    EXPECT_EQ(front.log[0].points, face(T, 0, 0, 0)) << "post 0 along x";
    EXPECT_EQ(front.log[3].points, face(12000 - T, 12000, 0, 0)) << "post 2 along x";
    EXPECT_EQ(front.log[0].state.brush, Brush::solid(Rgb(255, 255, 0)));
}

} // namespace
