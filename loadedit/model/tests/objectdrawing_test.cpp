// The pictures of one unit through the recording context: the dispatch by style
// and switches, cylinders along their axis, layered products on their bases,
// boxes with centre lines, trays of units and trays of cans and bottles.
#include "loadedit/objectdrawing.h"

#include "drawingfixture.h"

#include "loadedit/traydrawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace loadedit;
using namespace loadedit::testing;
using Kind = RecordedPrimitive::Kind;

// Style codes: style, counts 1 to 3 (two characters each), second colour,
// wall percentage, base code; from style 300 on characters 7 to 9 are the layers.
std::string trayStyle(const char* style, int c1, int c2, int c3, int wall)
{
    // Three characters of style, six of counts, three zeros, three of wall and a last zero make
    // 16, plus the terminator. A count of three digits would shift the fields behind it and cut
    // the end off.
    char code[17];
    std::snprintf(code, sizeof code, "%s%02d%02d%02d000%03d0", style, c1, c2, c3, wall);
    return code;
}

std::string layeredStyle(const char* style, int layers, int base)
{
    // Again 16 characters and the terminator: the three zeros after the style put the layer count
    // at characters 7 to 9, and the base code must be one digit to stay the last character.
    char code[17];
    std::snprintf(code, sizeof code, "%s000%03d000000%d", style, layers, base);
    return code;
}

// A unit 1000 long, 800 wide and 600 high at the origin, scale 1.
struct Unit : Drawing {
    explicit Unit(int projection = 1, int side = 1) : Drawing(projection, side) {}
    CItemBlock unit(const std::string& style, int orientation = 1)
    {
        return block(0, 1000, 0, 800, 0, 600, product(style), orientation);
    }
    void draw(const CItemBlock& b, bool white = false, bool mark = false) { DrawObject(load, b, dc, {}, white, mark); }
};

TEST(ObjectDrawing, TheStyleAndTheSwitchesChooseThePicture)
{
    struct Row {
        std::string style;
        bool detailed, childContents;
        std::size_t polygons, polylines, stamps;
    };
    const std::string tray = trayStyle("100", 3, 2, 1, 25), cans = trayStyle("101", 1, 1, 1, 25);
    // A plain box shows three faces, so 3 polygons is the fallback picture. A cylinder takes 18,
    // two discs and 16 strips, and a layered product on base 1 takes 36. Styles 391 and 401 look
    // like a plain box until details are switched on, and only 391 changes then.
    const Row rows[] = {
        {"000", false, false, 3, 0, 0},
        {"000", true, false, 3, 0, 0},
        {"001", false, false, 3, 0, 0},
        {"001", true, false, 3, 1, 0},
        {"002", true, false, 3, 1, 0},
        {tray, false, false, 3, 0, 0},
        {tray, true, false, 8, 6, 0},
        {cans, false, false, 3, 0, 0},
        {cans, true, false, 5, 0, 1},
        {"102", true, false, 5, 0, 1},
        {"200", false, false, 18, 0, 0},
        {"200", true, false, 18, 0, 0},
        {layeredStyle("300", 0, 1), false, false, 36, 0, 0},
        {layeredStyle("303", 0, 1), true, false, 36, 0, 0},
        {layeredStyle("390", 1, 1), false, false, 36, 0, 0},
        {layeredStyle("390", 1, 1), true, false, 36, 0, 0},
        {layeredStyle("391", 1, 1), false, false, 3, 0, 0},
        {layeredStyle("391", 1, 1), true, false, 36, 0, 0},
        {layeredStyle("400", 1, 1), false, false, 36, 0, 0},
        {layeredStyle("401", 1, 1), false, false, 3, 0, 0},
        {layeredStyle("401", 1, 1), true, false, 3, 0, 0},
        {"050", false, false, 3, 0, 0},
        {"050", true, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style + (row.detailed ? " detailed" : " plain"));
        // A fresh unit for each row starts with an empty log, so the counts below belong to one
        // drawing.
        Unit d;
        d.load.detailedSwitch = row.detailed;
        d.load.childContentsSwitch = row.childContents;

        d.draw(d.unit(row.style));

        EXPECT_EQ(d.count(Kind::Polygon), row.polygons);
        EXPECT_EQ(d.count(Kind::Polyline), row.polylines);
        EXPECT_EQ(d.count(Kind::Stamp), row.stamps);
    }
    // The rows above draw with the child contents switched off, so the child pictures are checked
    // here on the choice alone, with no child load to draw. Style 400 falls back to the layered
    // picture when the second argument is false.
    EXPECT_EQ(ObjectPictureOf(400, true), ObjectPicture::ChildLoad);
    EXPECT_EQ(ObjectPictureOf(401, true), ObjectPicture::ChildLoadWithContents);
    EXPECT_EQ(ObjectPictureOf(400, false), ObjectPicture::Layered);
}

TEST(ObjectDrawing, ACylinderStandsUprightWhileItsRoundEndsAreTopAndBottom)
{
    // These eight orientations, each seen from all four sides, must give the same upright barrel.
    for (int orientation : {1, 2, 3, 4, 13, 14, 15, 16})
        for (int side = 1; side <= 4; ++side) {
            SCOPED_TRACE(::testing::Message() << orientation << "/" << side);
            Unit d(1, side);
            const CItemBlock b = d.unit("200", orientation);
            RecordingContext disc;
            // The reference disc goes to a context of its own: radius 400, half the 800 width,
            // about the unit's plan centre (500, 400) at height 0.
            DrawCircleAtZ(d.load, disc, {}, 400, 500, 400, 0);

            d.draw(b);

            ASSERT_EQ(d.dc.log.size(), 18u) << "two discs and the 16 strips an upright barrel shows in 3-D";
            EXPECT_EQ(d.dc.log[0].points, disc.log[0].points) << "the far disc at the bottom";
            // Entries 1 to 16 are the strips, drawn without a pen so that no seams show between
            // them; entry 17 is the near disc, which has its outline again.
            EXPECT_EQ(d.dc.log[1].state.pen.style, PenStyle::Null);
            EXPECT_EQ(d.dc.log[17].state.pen.style, PenStyle::Solid);
        }
}

TEST(ObjectDrawing, TheWhiteSwitchMakesACylinderWhiteWithItsShading)
{
    Unit d;
    d.load.whiteSwitch = 1;
    CItemBlock b = d.unit("200000000000");
    // The three channels of this colour differ, so if any of it reached the strips, the test for
    // equal red, green and blue below would fail.
    b.innerType->colour = 0x2050c0;

    d.draw(b);

    ASSERT_EQ(d.dc.log.size(), 18u);
    EXPECT_EQ(d.dc.log.front().state.brush, Brush::solid(kWhite));
    EXPECT_EQ(d.dc.log.back().state.brush, Brush::solid(kWhite));
    // The discs at both ends of the log are pure white; the 16 strips between them carry the
    // shading, which must be a neutral grey.
    for (std::size_t i = 1; i < 17; ++i) {
        const Colour c = d.dc.log[i].state.brush.colour;
        EXPECT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << i;
    }
}

TEST(ObjectDrawing, ABlockPalletWithItsEndsAlongXHasTheDecksOnly)
{
    Unit d;
    // Orientation 6 shows face 1 at the x-min end from side 1.
    ASSERT_EQ(GetVisibleFaces(d.load, 6).xEnd, 1);

    // Three boxes of three faces each give 9 polygons, against the 36 that base 1 takes in
    // orientation 1. The assertion above makes sure that the pallet's end really lies along x
    // before the count is trusted.
    d.draw(d.unit(layeredStyle("300", 1, 1), 6));

    EXPECT_EQ(d.count(Kind::Polygon), 9u) << "bottom deck, top deck and the product box";
}

TEST(ObjectDrawing, LayerLinesDivideTheBodyAboveItsBase)
{
    struct Row {
        const char* name;
        int layers, base;
        std::size_t polygons;
        std::vector<int32_t> lineZ;
    };
    // Lines are counted down from the top in whole units. Over the solid base, 127 high at scale
    // 1, each layer is (600 - 127) / 3 = 157, so the lines lie at 600 - 157 = 443 and 286. The
    // raised base divides the full 600 by 3 and gives 400 and 200. The solid base adds three
    // polygons of its own.
    const Row rows[] = {
        {"one layer", 1, 0, 3, {}},
        {"no layers given", 0, 0, 3, {}},
        {"three layers over a solid base", 3, 2, 6, {443, 286}},
        {"raised: the lines over the full height", 3, 4, 3, {400, 200}},
        {"an unknown base: the lines only", 3, 9, 0, {400, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Unit d(2, 1);
        d.load.lengthScaleInt = 1;

        d.draw(d.unit(layeredStyle("301", row.layers, row.base)));

        EXPECT_EQ(d.count(Kind::Polygon), row.polygons);
        std::vector<int32_t> lineZ;
        // Screen y runs downwards from 2500 in this elevation, so 2500 - y is the height again.
        // The values stay in drawing order, which makes the order from the top down part of the
        // check.
        for (const RecordedPrimitive& p : d.dc.log)
            if (p.kind == Kind::Polyline)
                lineZ.push_back(2500 - p.points[0].y);
        EXPECT_EQ(lineZ, row.lineZ);
    }
}

TEST(ObjectDrawing, ARaisedBaseFloatsTheBox127MillimetresUp)
{
    Unit d(2, 1);
    // Two units a millimetre turn the lift into 254 units, which tells a scaled value from a bare
    // 127.
    d.load.lengthScaleInt = 2;

    d.draw(d.unit(layeredStyle("302", 1, 4)));

    ASSERT_EQ(d.dc.log.size(), 3u);
    EXPECT_EQ(2500 - d.dc.log[0].points[2].y, 254) << "the end face's bottom at z1 + 127 s";
}

TEST(ObjectDrawing, CentreLinesRunOverTheMiddleHalfOfTheirFace)
{
    struct Row {
        const char* name;
        const char* style;
        int projection, orientation;
        int32_t dz;
        std::vector<ScreenPoint> line;
    };
    // Each line runs from a quarter to three quarters of its face. The first covers x 250 to 750
    // at y 400, and the plan shows y as 2400 - y, hence 2000. The second covers heights 300 to 900
    // of 1200, shown as 2500 - 300 = 2200 and 2500 - 900 = 1600.
    const Row rows[] = {
        {"style 1, face 1 on top, longer along x: along x on the top", "001", 3, 1, 600,
         {{250, 2000}, {750, 2000}}},
        {"style 1, faces 1 and 4 at the ends, higher than deep: upright on the x-min end", "001", 2, 6, 1200,
         {{0, 2200}, {0, 1600}}},
        // The line on face 3 or 6 on top runs along y unless faces 1 or 4 are at
        // the sides: with face 2 at the y-min side it runs from face 2 to face 5.
        {"style 2, face 3 on top, face 2 at the y-min side", "002", 3, 9, 600, {{500, 2200}, {500, 1800}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Unit d(row.projection, 1);
        d.load.detailedSwitch = 1;

        d.draw(block(0, 1000, 0, 800, 0, row.dz, d.product(row.style), row.orientation));

        ASSERT_EQ(d.count(Kind::Polyline), 1u);
        EXPECT_EQ(d.dc.log.back().points, row.line);
    }
}

TEST(ObjectDrawing, ATrayOfUnitsHasItsGridAndQuarterHighWalls)
{
    Unit d(2, 1);
    d.load.detailedSwitch = 1;
    const CItemBlock b = d.unit(trayStyle("100", 3, 2, 1, 25));
    // The expected rows and columns hold while face 2 is at the y-min side; another face there can
    // swap which count runs along x.
    ASSERT_EQ(GetVisibleFaces(d.load, 1).ySide, 2);

    d.draw(b);

    std::vector<int32_t> xLines; // the polylines after the two rows' and before the level's
    for (const RecordedPrimitive& p : d.dc.log)
        if (p.kind == Kind::Polyline)
            xLines.push_back(p.points[0].x);
    // This must stop the test when it fails, because the next line takes iterators up to the fifth
    // element.
    ASSERT_EQ(d.count(Kind::Polyline), 6u) << "2 rows, 3 columns, 1 level";
    // The braces build a new vector from the range before the assignment replaces the old one.
    // Columns step back from the far end by 1000 / 3 = 333: 1000, 667, 334.
    xLines = {xLines.begin() + 2, xLines.begin() + 5};
    EXPECT_EQ(xLines, (std::vector<int32_t>{1000, 667, 334}));
    EXPECT_EQ(2500 - d.dc.log[0].points[0].y, 150) << "the far wall a quarter of 600 high";
}

TEST(ObjectDrawing, ATrayOnItsSideIsAPlainBoxAndCountsOfZeroCountAsOne)
{
    Unit d;
    d.load.detailedSwitch = 1;

    d.draw(d.unit(trayStyle("100", 3, 2, 1, 25), 5));
    const std::size_t lying = d.dc.log.size();
    // Both trays are drawn into the same log, so the first one's size is kept and its entries
    // removed before the second is counted.
    d.dc.log.clear();
    d.draw(d.unit(trayStyle("100", 0, 0, 0, 25)));

    EXPECT_EQ(lying, 3u);
    // One row, one column and one level, as each zero count is taken as 1.
    EXPECT_EQ(d.count(Kind::Polyline), 3u);
}

TEST(ObjectDrawing, AWhiteWallColourGivesTheNearWallsTheirFaceColours)
{
    Unit d;
    d.load.detailedSwitch = 1;
    CItemBlock b = d.unit(trayStyle("100", 1, 1, 1, 25));
    b.innerType->secondColour = int32_t(kWhite);

    d.draw(b);

    const std::size_t n = d.dc.log.size();
    // The near walls are drawn last, over the contents, so they are found by counting back from
    // the end of the log.
    EXPECT_EQ(d.dc.log[n - 2].state.brush, Brush::solid(FaceCodeColour(6))) << "the x-min end, face 6";
    EXPECT_EQ(d.dc.log[n - 1].state.brush, Brush::solid(FaceCodeColour(2))) << "the y-min side, face 2";
}

TEST(CanTrays, TheCellGridFollowsTheCountsAndTheSideFaces)
{
    struct Row {
        const char* name;
        int c1, c2, c3, orientation;
        int32_t length, width;
        TrayCells cells;
    };
    // A cell is the unit's side divided by its count in whole numbers, and the radius is half the
    // smaller plan side. With 4 along x and 6 along y, 1200 / 4 = 300 and 800 / 6 = 133, so the
    // radius is 133 / 2 = 66. With face 3 at the side the two counts change places.
    const Row rows[] = {
        {"all counts 0: one cell", 0, 0, 0, 1, 1000, 800, {1, 1, 1, 1000, 800, 600, 400}},
        {"ySide 3: the 6 along x", 4, 6, 1, 4, 1200, 800, {6, 4, 1, 200, 200, 600, 100}},
        {"ySide 2: the 4 along x", 4, 6, 1, 1, 1200, 800, {4, 6, 1, 300, 133, 600, 66}},
        {"a cell that does not divide the unit", 3, 1, 2, 1, 1000, 800, {3, 1, 2, 333, 800, 300, 166}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Unit d;
        const CItemBlock b =
            block(0, row.length, 0, row.width, 0, 600, d.product(trayStyle("101", row.c1, row.c2, row.c3, 25)),
                  row.orientation);

        const TrayCells t = TrayCellsOf(d.load, b);

        EXPECT_EQ((std::vector<int>{t.nx, t.ny, t.nz}), (std::vector<int>{row.cells.nx, row.cells.ny, row.cells.nz}));
        EXPECT_EQ((std::vector<int32_t>{t.cx, t.cy, t.cz, t.r}),
                  (std::vector<int32_t>{row.cells.cx, row.cells.cy, row.cells.cz, row.cells.r}));
    }
}

TEST(CanTrays, ALyingTrayIsAWhiteShadedBoxWithItsMarking)
{
    Unit d;
    d.load.detailedSwitch = 1;

    d.draw(d.unit(trayStyle("101", 4, 6, 1, 25), 5), false, true);

    ASSERT_EQ(d.dc.log.size(), 3u);
    const int control = 1; // no control face in the record: the block's face 1
    const VisibleFaces f = GetVisibleFaces(d.load, 5);
    // The order matches the order of drawing: end, side, top. The same index picks the polygon,
    // its face and its shade, and a control face that is not among the three leaves all of them
    // solid.
    const int faces[3] = {f.xEnd, f.ySide, f.top};
    const Colour shades[3] = {Rgb(191, 191, 191), Rgb(127, 127, 127), kWhite};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.dc.log[std::size_t(i)].state.brush,
                  faces[i] == control ? Brush::hatched(3, kBlack) : Brush::solid(shades[i]))
            << i;
}

TEST(CanTrays, CellsAreStampedBottomLayerFirstAndFarCellsFirst)
{
    Unit d(3, 1);
    d.load.detailedSwitch = 1;

    d.draw(d.unit(trayStyle("101", 3, 1, 2, 25)));

    // A stamp's first point is its corner on the screen. The plan hides height, so the two layers
    // give the same three corners twice, and x falling from 666 to 0 shows the far cells first.
    std::vector<ScreenPoint> corners;
    for (const RecordedPrimitive& p : d.dc.log)
        if (p.kind == Kind::Stamp)
            corners.push_back(p.points[0]);
    // Cells of 333 along x: the last unit at x 999..1000 stays empty.
    EXPECT_EQ(corners, (std::vector<ScreenPoint>{{666, 2400 - 800}, {333, 1600}, {0, 1600}, {666, 1600},
                                                 {333, 1600}, {0, 1600}}));
}

TEST(CanTrays, ABottleHasItsBodyShoulderAndNeckAtHalfThreeQuartersAndTop)
{
    Unit d(2, 1);
    d.load.detailedSwitch = 1;
    d.load.directDrawing = 1;

    // A unit 10 high makes the rounding visible: half is 5 and three quarters, 7.5, is cut to 7.
    // The wall percentage of 0 keeps the tray's walls from adding a height of their own.
    d.draw(block(0, 40, 0, 40, 0, 10, d.product(trayStyle("102", 1, 1, 1, 0))));

    // The set drops repeated heights, so the test fixes which levels occur but not the order of
    // the bottle's parts.
    std::set<int32_t> heights;
    for (const RecordedPrimitive& p : d.dc.log)
        for (const ScreenPoint& q : p.points)
            heights.insert(2500 - q.y);
    EXPECT_EQ(heights, (std::set<int32_t>{0, 5, 7, 10}));
}

} // namespace
