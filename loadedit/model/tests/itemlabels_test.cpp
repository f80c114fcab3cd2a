// The label texts and control-face arrows on a unit through the recording
// context: which faces carry the text, its heights and angles, the embossing,
// and the arrow's tip and base by control face.
#include "loadedit/itemlabels.h"

#include "drawingfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace loadedit;
using namespace loadedit::testing;
using Kind = RecordedPrimitive::Kind;

constexpr double kDegree = 3.141593 / 180;

// Places one cube in front of the label code and picks the label texts back out of the recorded
// drawing.
struct Labelled : Drawing {
    explicit Labelled(int projection, int side = 1) : Drawing(projection, side) {}
    // The cube starts at the origin and is size units along each axis. The label is written to the
    // product's type, not to the block.
    CItemBlock unit(int32_t size = 200, const char* label = "AB")
    {
        CItemBlock b = block(0, size, 0, size, 0, size, product("000"));
        b.innerType->label = label;
        return b;
    }
    // Copies the Text primitives in the order they were drawn. Each face logs its shadow and then
    // its text, so indexes 0, 2 and 4 are the shadows of the first, second and third face.
    std::vector<RecordedPrimitive> texts() const
    {
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : dc.log)
            if (p.kind == Kind::Text)
                out.push_back(p);
        return out;
    }
};

TEST(ItemLabels, AnEmptyLabelDrawsNothingAndLeavesTheBackground)
{
    Labelled d(1);

    DrawItemLabelText(d.load, d.unit(200, ""), d.dc, {});

    EXPECT_TRUE(d.dc.log.empty());
    // The label code changes the background mode while it draws, so the early way out for an empty
    // label must leave it opaque too.
    EXPECT_TRUE(d.dc.state().opaqueBackground);
}

TEST(ItemLabels, TheProjectionChoosesTheFacesThatCarryTheText)
{
    struct Row {
        int projection;
        std::size_t texts; // two a face: the shadow and the text
    };
    // At two texts a face the rows stand for three, two, one and two faces.
    for (const Row& row : {Row{1, 6}, Row{2, 4}, Row{3, 2}, Row{4, 4}}) {
        SCOPED_TRACE(row.projection);
        Labelled d(row.projection);

        DrawItemLabelText(d.load, d.unit(), d.dc, {});

        EXPECT_EQ(d.texts().size(), row.texts);
        EXPECT_TRUE(d.dc.state().opaqueBackground) << "the background mode is put back";
    }
}

TEST(ItemLabels, EndAndSideTextsTurnWithTheViewAngles)
{
    struct Row {
        double degrees;
        int end, side;
    };
    // Both rows come to 9.2 escapement units a degree: 30 * 9.2 = 276 and 10 * 9.2 = 92. The end
    // text turns the negative way and the side text the positive way.
    for (const Row& row : {Row{30, -276, 276}, Row{10, -92, 92}}) {
        Labelled d(1);
        // Both angles get the same value, so the end and side results may differ in sign only.
        d.load.angle1 = d.load.angle2 = row.degrees * kDegree;
        d.view(1, 1);

        DrawItemLabelText(d.load, d.unit(), d.dc, {});

        const std::vector<RecordedPrimitive> t = d.texts();
        // An ASSERT, because the lines below index up to t[4] and must not run on a shorter list.
        ASSERT_EQ(t.size(), 6u);
        EXPECT_EQ(t[0].state.font.escapement, row.end);
        EXPECT_EQ(t[2].state.font.escapement, row.side);
        EXPECT_EQ(t[4].state.font.escapement, 0) << "the top";
        EXPECT_EQ(t[0].state.font.weight, 100);
    }
}

TEST(ItemLabels, HeightsAreClampedOnScreenAndWhenDrawnDirectly)
{
    struct Row {
        const char* name;
        int32_t size;
        bool direct;
        int faceHeight, topHeight;
    };
    // The tiny unit meets the lower bound, which is 3 for side faces and top alike. The large one
    // meets the upper bounds, which differ between faces and top and rise from 10 and 13 to 30 and
    // 45 when drawing directly.
    const Row rows[] = {
        {"a tiny unit on screen", 5, false, 3, 3},
        {"a large unit on screen", 2000, false, 10, 13},
        {"a large unit printed", 2000, true, 30, 45},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Labelled d(1);
        d.load.directDrawing = row.direct;

        DrawItemLabelText(d.load, d.unit(row.size), d.dc, {});

        const std::vector<RecordedPrimitive> t = d.texts();
        ASSERT_EQ(t.size(), 6u);
        EXPECT_EQ(t[0].state.font.cellHeight, row.faceHeight);
        EXPECT_EQ(t[2].state.font.cellHeight, row.faceHeight);
        EXPECT_EQ(t[4].state.font.cellHeight, row.topHeight);
    }
}

TEST(ItemLabels, TheTextIsEmbossedOrBlackWithTheWhiteSwitch)
{
    Labelled d(3);
    const ScreenRect r{10, 20, 110, 40};

    // The log is not cleared between the two calls. The embossed call adds a shadow and a text,
    // the call with the white switch a single black text, hence three entries.
    DrawEmbossedText(d.load, "AB", d.dc, r);
    d.load.whiteSwitch = 1;
    DrawEmbossedText(d.load, "AB", d.dc, r);

    ASSERT_EQ(d.dc.log.size(), 3u);
    // The shadow is the same rectangle moved one pixel up and left, (10, 20) to (9, 19). It is
    // drawn first so that the lighter text lies over it.
    EXPECT_EQ(d.dc.log[0].points, (std::vector<ScreenPoint>{{9, 19}, {109, 39}}));
    EXPECT_EQ(d.dc.log[0].state.textColour, Rgb(64, 64, 64));
    EXPECT_EQ(d.dc.log[1].points, (std::vector<ScreenPoint>{{10, 20}, {110, 40}}));
    EXPECT_EQ(d.dc.log[1].state.textColour, Rgb(192, 192, 192));
    EXPECT_EQ(d.dc.log[2].state.textColour, kBlack);
    EXPECT_EQ(d.dc.log[2].flags, unsigned(text::Centre | text::VCentre | text::SingleLine | text::NoClip));
}

// A 400 x 200 unit at (100, 100) in the plan: its top corners are P1 (100, 2300),
// P2 (500, 2300), P3 (500, 2100), P4 (100, 2100); s = min(400, 200) / 4 = 50.
struct Arrow : Drawing {
    Arrow() : Drawing(3, 1) {}
    // Returns the points of the first primitive drawn, or an empty list when nothing is drawn. The
    // style is only a flag: any value but 0 selects product "401".
    std::vector<ScreenPoint> arrowFor(int controlFace, float length = 100, int style = 0)
    {
        // Without this, log[0] would still be the arrow of an earlier call.
        dc.log.clear();
        CItemBlock b = block(100, 500, 100, 300, 0, 100, product(style ? "401" : "000", int16_t(controlFace), length));
        DrawControlFaceArrow(load, b, dc, {});
        return dc.log.empty() ? std::vector<ScreenPoint>{} : dc.log[0].points;
    }
};

TEST(ControlFaceArrows, TheTipPointsToTheSideOfTheControlFace)
{
    Arrow a;
    // Orientation 1 from side 1: face 6 at the x-min end, face 2 at the y-min side.
    struct Row {
        const char* name;
        int face;
        std::vector<ScreenPoint> arrow;
    };
    // The tip lies one unit inside the edge and the base is s = 50 behind it, reaching 50 to each
    // side. For face 3 the edge is x = 500, so the tip is at 499, the base at 499 - 50 = 449, and
    // y runs 2200 - 50 to 2200 + 50. The first point is repeated to close the outline.
    const Row rows[] = {
        {"face 3 at the x2 end", 3, {{499, 2200}, {449, 2250}, {449, 2150}, {499, 2200}}},
        {"face 2 at the y1 side", 2, {{300, 2299}, {250, 2249}, {350, 2249}, {300, 2299}}},
        {"face 6 at the x1 end", 6, {{101, 2200}, {151, 2150}, {151, 2250}, {101, 2200}}},
        {"face 5 at the y2 side", 5, {{300, 2101}, {350, 2151}, {250, 2151}, {300, 2101}}},
        {"no control face", 0, {}},
        {"the top", 1, {}},
        {"the bottom", 4, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(a.arrowFor(row.face), row.arrow);
    }
    // The last row drew nothing and left the log empty, so an arrow is drawn again before its
    // brush and pen are checked.
    a.arrowFor(2);
    ASSERT_EQ(a.dc.log.size(), 1u);
    EXPECT_EQ(a.dc.log[0].state.brush, Brush::solid(kWhite));
    EXPECT_EQ(a.dc.log[0].state.pen, (Pen{PenStyle::Solid, 1, kBlack}));
}

TEST(ControlFaceArrows, ALongProductGetsAHalfSizeArrowAndPalletLoadsMayGetNone)
{
    Arrow a;
    a.load.lengthScale = a.load.lengthScaleInt = 1;

    // Length 12000 halves s from 50 to 25: the base moves to 499 - 25 = 474 and reaches 25 to each
    // side of 2200.
    const std::vector<ScreenPoint> longOne = a.arrowFor(3, 12000);
    const std::vector<ScreenPoint> palletLoad = a.arrowFor(3, 100, 401);
    a.load.detailedSwitch = 1;
    const std::vector<ScreenPoint> detailed = a.arrowFor(3, 100, 401);
    // Put back to 0 so that only the unread flag can suppress the next arrow.
    a.load.detailedSwitch = 0;
    a.load.unread = 0;
    const std::vector<ScreenPoint> readChild = a.arrowFor(3, 100, 401);
    // The same block with face 3 gives an arrow in the plan, so the empty log here comes from
    // projection 2 alone.
    Drawing side(2, 1);
    CItemBlock b = block(100, 500, 100, 300, 0, 100, side.product("000", 3));
    DrawControlFaceArrow(side.load, b, side.dc, {});

    EXPECT_EQ(longOne, (std::vector<ScreenPoint>{{499, 2200}, {474, 2225}, {474, 2175}, {499, 2200}}));
    EXPECT_EQ(palletLoad.size(), 4u);
    EXPECT_TRUE(detailed.empty());
    EXPECT_TRUE(readChild.empty());
    EXPECT_TRUE(side.dc.log.empty()) << "the plan only";
}

} // namespace
