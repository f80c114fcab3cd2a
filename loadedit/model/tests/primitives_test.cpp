// The drawing primitives through the recording context: which faces are seen,
// the points and order of faces, circles and strips, and the colours of the
// shaded box and the barrels.
#include "loadedit/primitives.h"

#include "loadedit/loadmodel.h"
#include "loadedit/recalculate.h"
#include "loadedit/recordingcontext.h"

#include <gtest/gtest.h>


namespace {

using namespace loadedit;
using Kind = RecordedPrimitive::Kind;

// A 1000 x 500 x 800 space drawn at zoom 1/1 without centring: the plan maps
// (x, y, z) to (x, 500 - y).
struct Picture {
    explicit Picture(int projection = 3, int side = 1)
    {
        load.space.length = 1000;
        load.space.width = 500;
        load.space.height = 800;
        load.embedded = 1;
        // The chosen projection and side have to be set before Recalculate, which takes the view
        // to draw from them.
        load.chosenProjection = projection;
        load.chosenViewSide = side;
        Recalculate(load, 0, 1);
        // Set after Recalculate, so that the plain 1/1 zoom holds whatever the recalculation
        // worked out; the expected points rely on it.
        load.zoom = {1, 1, 1};
    }
    // One brush colour for each logged primitive in drawing order, so that an index into the
    // result counts strips from the first one drawn.
    std::vector<Colour> fills() const
    {
        std::vector<Colour> out;
        for (const RecordedPrimitive& p : dc.log)
            out.push_back(p.state.brush.colour);
        return out;
    }
    CLoadModel load;
    RecordingContext dc;
    ScreenRect origin{};
};

TEST(Primitives, TheVisibleFacesFollowOrientationAndViewSide)
{
    struct Row {
        int orientation, side;
        VisibleFaces faces;
    };
    // Orientation 1 is taken from two sides: its first face stays 1 while the other two change
    // from 6 and 2 to 5 and 6.
    const Row rows[] = {{1, 1, {1, 6, 2}}, {1, 2, {1, 5, 6}}, {24, 4, {6, 1, 5}}, {7, 3, {2, 6, 4}}};
    for (const Row& row : rows) {
        Picture p(3, row.side);
        EXPECT_EQ(GetVisibleFaces(p.load, row.orientation), row.faces) << row.orientation << "/" << row.side;
    }
}

TEST(Primitives, FacesAndCirclesAreTheirPointsInTheGivenOrder)
{
    Picture p;

    // The plan turns y = 30 and 40 into 470 and 460. The corners come as far x and far y, near x
    // and far y, near both, then far x and near y.
    DrawFaceAtZ(p.load, p.dc, p.origin, 100, 10, 20, 30, 40);
    // Seen from above an upright face is only a line: its heights 0 and 100 fall on the same
    // points, which leaves two pairs.
    DrawFaceAtX(p.load, p.dc, p.origin, 10, 30, 40, 0, 100);
    // With radius 0 a circle still has its 32 points, all at the centre, (300, 500 - 200).
    DrawCircleAtZ(p.load, p.dc, p.origin, 0, 300, 200, 0);
    DrawCircleAtZ(p.load, p.dc, p.origin, 160, 300, 200, 0);

    ASSERT_EQ(p.dc.log.size(), 4u);
    EXPECT_EQ(p.dc.log[0].points, (std::vector<ScreenPoint>{{20, 460}, {10, 460}, {10, 470}, {20, 470}}));
    EXPECT_EQ(p.dc.log[1].points, (std::vector<ScreenPoint>{{10, 460}, {10, 470}, {10, 470}, {10, 460}}));
    EXPECT_EQ(p.dc.log[2].points, std::vector<ScreenPoint>(32, ScreenPoint{300, 300}));
    // Entry 16 of 32 is the half turn, where the cosine is -1; the table holds it as a scaled
    // integer.
    EXPECT_EQ(p.load.circleCos[16], -16383);
    // Point 8 is a quarter turn: (cx + cos 90 r, cy + sin 90 r) = (300, 200 + 159).
    EXPECT_EQ(p.dc.log[3].points[0], (ScreenPoint{460, 300}));
    // y = 359 in the space is 500 - 359 = 141 on the screen.
    EXPECT_EQ(p.dc.log[3].points[8], (ScreenPoint{300, 141}));
}

TEST(Primitives, ThePointFromAnOriginIgnoresItWhilePointsAreAbsolute)
{
    Picture p;
    const ScreenRect origin{100, 50, 0, 0};

    // The plan gives (300, 400), and taking off the origin (100, 50) leaves (200, 350).
    EXPECT_EQ(ProjectFromOrigin(p.load, origin, 300, 100, 0), (ScreenPoint{200, 350}));
    p.load.absoluteProjection = 1;
    EXPECT_EQ(ProjectFromOrigin(p.load, origin, 300, 100, 0), (ScreenPoint{300, 400}));
    // Cleared first, so that the next result comes from directDrawing alone.
    p.load.absoluteProjection = 0;
    p.load.directDrawing = 1;
    EXPECT_EQ(ProjectFromOrigin(p.load, origin, 300, 100, 0), (ScreenPoint{300, 400}));
}

TEST(Primitives, TheShadedBoxDrawsEndSideAndTopInTheirShades)
{
    struct Row {
        const char* name;
        Colour colour;
        bool white, mark, child;
        Brush end, side, top;
    };
    // The end has three quarters of the colour, the side half and the top all of it: 200 gives
    // 150, 100 and 200. Rgb(1, 1, 1) counts as no colour and gets three fixed ones, and white
    // overrides the colour. A marked top is hatched, but plain grey in a child load.
    const Row rows[] = {
        {"Coloured", Rgb(200, 100, 40), false, false, false, Brush::solid(Rgb(150, 75, 30)),
         Brush::solid(Rgb(100, 50, 20)), Brush::solid(Rgb(200, 100, 40))},
        {"Uncoloured", Rgb(1, 1, 1), false, false, false, Brush::solid(Rgb(0, 0, 255)), Brush::solid(Rgb(255, 0, 0)),
         Brush::solid(Rgb(253, 253, 253))},
        {"White", Rgb(200, 100, 40), true, false, false, Brush::solid(kWhite), Brush::solid(kWhite),
         Brush::solid(kWhite)},
        {"MarkedTop", Rgb(200, 100, 40), false, true, false, Brush::solid(Rgb(150, 75, 30)),
         Brush::solid(Rgb(100, 50, 20)), Brush::hatched(3, kBlack)},
        {"MarkedTopOfAChild", Rgb(200, 100, 40), false, true, true, Brush::solid(Rgb(150, 75, 30)),
         Brush::solid(Rgb(100, 50, 20)), Brush::solid(Rgb(196, 196, 196))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // In 3-D three faces of the box are drawn, in the order end, side, top, which the log
        // indexes below rely on.
        Picture p(1);
        p.load.childFlag = row.child ? 1 : 0;

        DrawShadedBox(p.load, p.dc, p.origin, row.colour, 0, 100, 0, 50, 0, 80, row.white, row.mark, 1, 1);

        ASSERT_EQ(p.dc.log.size(), 3u);
        EXPECT_EQ(p.dc.log[0].state.brush, row.end);
        EXPECT_EQ(p.dc.log[1].state.brush, row.side);
        EXPECT_EQ(p.dc.log[2].state.brush, row.top);
        EXPECT_TRUE(p.dc.log[2].state.opaqueBackground);
        EXPECT_EQ(p.dc.state().brush, Brush{}) << "the context's brush is put back";
    }
}

TEST(Primitives, BarrelsAreLitFromTheirTopLineOrFromTheSide)
{
    Picture p;
    // The three values fit a fifth of the colour plus four fifths times the cosine of the
    // segment's angle, 32 segments to the turn. Segment 0 gives 255, segment 24 at 270 degrees
    // gives 255 x 0.2 = 51, and segment 28 at 315 degrees gives 100 x 0.766, cut to 76.
    EXPECT_EQ(BarrelShade(p.load, 24, 255), 51);
    EXPECT_EQ(BarrelShade(p.load, 0, 255), 255);
    EXPECT_EQ(BarrelShade(p.load, 28, 100), 76);

    struct Row {
        const char* name;
        int projection;
        void (*draw)(Picture&);
        std::size_t strips;
    };
    // These lambdas must capture nothing, as Row stores them as plain function pointers.
    auto alongX = [](Picture& q) { DrawBarrelAlongX(q.load, q.dc, q.origin, Rgb(160, 160, 160), 50, 250, 50, 100, 600); };
    auto alongZ = [](Picture& q) { DrawBarrelAlongZ(q.load, q.dc, q.origin, Rgb(160, 160, 160), 50, 300, 250, 0, 400); };
    auto cone = [](Picture& q) { DrawConeBand(q.load, q.dc, q.origin, Rgb(160, 160, 160), 50, 20, 300, 250, 0, 100); };
    // A barrel seen along its axis shows none of its curved side, so no strips are drawn: lying
    // along x in the end view, upright in the plan. A cone band in the plan shows its slope all
    // the way round, which takes all 32 strips.
    const Row rows[] = {
        {"LyingIn3D", 1, alongX, 20},  {"LyingInTheSideView", 2, alongX, 16}, {"LyingInTheEndView", 4, alongX, 0},
        {"UprightIn3D", 1, alongZ, 16}, {"UprightInThePlan", 3, alongZ, 0},    {"ConeInThePlan", 3, cone, 32},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Picture q(row.projection);

        row.draw(q);

        EXPECT_EQ(q.dc.log.size(), row.strips);
    }

    Picture lying(1);
    alongX(lying);
    // Strips 16 .. 35: black at the bottom line (16), full at the top line (32).
    EXPECT_EQ(lying.fills().front(), Rgb(0, 0, 0));
    // Index 16 is strip 16 + 16 = 32, a full turn and so the same as segment 0, where the cosine
    // is 1.
    EXPECT_EQ(lying.fills()[16], Rgb(160, 160, 160));
    Picture upright(1);
    alongZ(upright);
    // Strips 12 .. 27 take the shades of segments 24 .. 39.
    EXPECT_EQ(upright.fills().front(), Rgb(32, 32, 32));
    // Index 8 is strip 12 + 8 = 20, which takes the shade of segment 20 + 12 = 32, the brightest.
    // The first strip has segment 24, a fifth of 160 = 32.
    EXPECT_EQ(upright.fills()[8], Rgb(160, 160, 160));
    Picture plan(3);
    cone(plan);
    // The barrel colour is grey, so looking at red is enough for all three channels.
    for (Colour c : plan.fills())
        EXPECT_LE(RedOf(c), 160) << "no channel below 0 or above the colour";
}

} // namespace
