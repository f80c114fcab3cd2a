// The space behind the items through the recording context: what each load kind
// and vehicle type draws, the section slices and brushes by projection and view
// side, the grid lines, the axle tabs and the sheet and height line.
#include "loadedit/spacedrawing.h"

#include "drawingfixture.h"

#include "loadedit/axlemarkers.h"
#include "loadedit/colortable.h"
#include "testsupport/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using namespace loadedit::testing;
using Kind = RecordedPrimitive::Kind;

constexpr Colour kYellow = Rgb(255, 255, 0);
const Brush kYellowBrush = Brush::solid(kYellow);

// Colour codes above 20 are RGB values themselves.
constexpr int32_t kRed = 0x0000c8, kGreen = 0x00c800, kBlue = 0xc80000;

// Three sections in a space 8000 long. Boundaries 3000 and 6000 are measured from the rear, so
// section 1 at the front is 2000 long and the other two 3000 each. The first three values are the
// colours of sections 1 to 3, the last three their hatches, with -1 for a solid brush.
void threeSections(CLoadModel& load)
{
    load.loadKind = 4;
    load.vehicleType = 3;
    load.sectionSwitch = 1;
    load.sectionCount = 3;
    load.sectionBoundaries = {3000, 6000};
    load.sectionValues = {kRed, kGreen, kBlue, -1, -1, -1};
}

// Compares points and brushes in drawing order, so a changed order fails too. The expected faces
// are projected with the same load, which must still be in the view it was drawn in. A wrong count
// ends only this helper, not the calling test.
void expectFaces(Drawing& d, const std::vector<Face>& faces)
{
    const std::vector<RecordedPrimitive> expected = facesDrawn(d.load, faces);
    ASSERT_EQ(d.dc.log.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.dc.log[i].points, expected[i].points);
        EXPECT_EQ(d.dc.log[i].state.brush, expected[i].state.brush);
    }
}

TEST(SpaceDrawing, TheLoadKindAndVehicleTypeChooseWhatIsDrawn)
{
    struct Row {
        const char* name;
        int loadKind, vehicleType;
        std::vector<Kind> drawn;
    };
    const std::vector<Kind> openBox = {Kind::Polygon, Kind::Polygon, Kind::Polygon};
    // In 3-D an axle gives its tab, one arrow and its number.
    const std::vector<Kind> axle = {Kind::Polygon, Kind::Polygon, Kind::Text};
    // Only load kind 4 draws axles, even though the axle switch is on in every row. With it,
    // vehicle type 2 adds one floor polygon, type 3 the three faces of the space, and type 1
    // nothing.
    const Row rows[] = {
        {"vehicle floor and axle", 4, 2, {Kind::Polygon, Kind::Polygon, Kind::Polygon, Kind::Text}},
        {"vehicle space and axle", 4, 3, {Kind::Polygon, Kind::Polygon, Kind::Polygon, Kind::Polygon, Kind::Polygon,
                                          Kind::Text}},
        {"vehicle axle only", 4, 1, axle},
        {"open box of a load without vehicle", 1, 2, openBox},
        {"nothing", 2, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawing d(1, 1);
        d.load.loadKind = row.loadKind;
        d.load.vehicleType = row.vehicleType;
        d.load.axleSwitch = 1;
        d.load.axleCount = 1;
        d.load.axlePositions = {3000};

        DrawRavoZerer(d.load, d.dc);

        EXPECT_EQ(d.kinds(), row.drawn);
        // The flag must be 0 afterwards, since points projected while it is on ignore the origin
        // of the drawing.
        EXPECT_EQ(d.load.absoluteProjection, 0);
    }
}

TEST(SpaceDrawing, OneSectionFillsTheFarWallsAndTheFloorWhole)
{
    Drawing d(1, 1);
    threeSections(d.load);
    d.load.sectionCount = 1;
    // With a single section no boundary is needed; the faces below run the whole length from 0 to
    // 8000.
    d.load.sectionBoundaries = {0, 0};

    DrawSpaceSections(d.load, d.dc);

    const Brush red = Brush::solid(kRed);
    expectFaces(d, {{'x', 8000, 0, 2400, 0, 2500, red}, {'z', 0, 0, 8000, 0, 2400, red},
                    {'y', 2400, 0, 8000, 0, 2500, red}});
}

TEST(SpaceDrawing, SectionsAreSlicedFromTheFrontEndByProjectionAndViewSide)
{
    const Brush s1 = Brush::solid(kRed), s2 = Brush::solid(kGreen), s3 = Brush::solid(kBlue);
    // The faces of the 3-D view from side 1: the front at x = 8000.
    const std::vector<Face> fromSide1 = {
        {'x', 8000, 0, 2400, 0, 2500, s1},
        {'z', 0, 6000, 8000, 0, 2400, s1}, {'y', 2400, 6000, 8000, 0, 2500, s1},
        {'z', 0, 3000, 6000, 0, 2400, s2}, {'y', 2400, 3000, 6000, 0, 2500, s2},
        {'z', 0, 0, 3000, 0, 2400, s3},    {'y', 2400, 0, 3000, 0, 2500, s3}};
    // The side view and the plan draw the same faces and then a plane across the space at each
    // boundary, in the brush of the section behind it: section 2 at 6000 and section 3 at 3000.
    std::vector<Face> withPlanes = fromSide1;
    withPlanes.push_back({'x', 6000, 0, 2400, 0, 2500, s2});
    withPlanes.push_back({'x', 3000, 0, 2400, 0, 2500, s3});
    struct Row {
        const char* name;
        int projection, side;
        std::vector<Face> faces;
    };
    // From side 3 the front lies at x = 0, so the boundaries are mirrored: 8000 - 6000 = 2000 and
    // 8000 - 3000 = 5000, and the wall at x = 8000 belongs to the last section. From side 2 the
    // length runs along y with the boundaries unchanged. The end view draws just the far wall, in
    // section 1's brush from side 1 and section 3's from side 3.
    const Row rows[] = {
        {"3-D from side 1", 1, 1, fromSide1},
        {"3-D from side 3: the front at x = 0",
         1,
         3,
         {{'x', 8000, 0, 2400, 0, 2500, s3},
          {'z', 0, 0, 2000, 0, 2400, s1}, {'y', 2400, 0, 2000, 0, 2500, s1},
          {'z', 0, 2000, 5000, 0, 2400, s2}, {'y', 2400, 2000, 5000, 0, 2500, s2},
          {'z', 0, 5000, 8000, 0, 2400, s3}, {'y', 2400, 5000, 8000, 0, 2500, s3}}},
        {"3-D from side 2: the length along y",
         1,
         2,
         {{'y', 8000, 0, 2400, 0, 2500, s1},
          {'z', 0, 0, 2400, 6000, 8000, s1}, {'x', 2400, 6000, 8000, 0, 2500, s1},
          {'z', 0, 0, 2400, 3000, 6000, s2}, {'x', 2400, 3000, 6000, 0, 2500, s2},
          {'z', 0, 0, 2400, 0, 3000, s3},    {'x', 2400, 0, 3000, 0, 2500, s3}}},
        {"side view from side 1 with the boundary planes", 2, 1, withPlanes},
        {"side view from side 3: the far wall's slices",
         2,
         3,
         {{'y', 2400, 0, 2000, 0, 2500, s1}, {'y', 2400, 2000, 5000, 0, 2500, s2},
          {'y', 2400, 5000, 8000, 0, 2500, s3}}},
        {"plan", 3, 1, withPlanes},
        {"end view from side 1", 4, 1, {{'x', 8000, 0, 2400, 0, 2500, s1}}},
        {"end view from side 3", 4, 3, {{'x', 8000, 0, 2400, 0, 2500, s3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Drawing d(row.projection, row.side);
        threeSections(d.load);

        DrawSpaceSections(d.load, d.dc);

        expectFaces(d, row.faces);
    }
}

TEST(SpaceDrawing, SectionBrushesComeFromThePaletteWithTheirHatches)
{
    testsupport::ScratchFolder folder;
    std::string ini = "[Colors]\r\nNumColors=20\r\n";
    // Colour i gets a red of 10 x i, so the red in a brush tells which palette entry it came from:
    // 20 is entry 2.
    for (int i = 1; i <= 20; ++i)
        ini += "Color" + std::to_string(i) + "=" + std::to_string(10 * i) + " 0 0\r\n";
    ini += "PalletDeckIndex=16\r\nPalletBoardIndex=6\r\n";
    folder.write("zqsetup.ini", ini);
    // The colour table is shared by the whole test program, so the palette read here has to be
    // taken out again before the test ends.
    colorTable().ReadColors(folder / "zqsetup.ini");
    Drawing d(4, 1);
    threeSections(d.load);
    d.load.sectionValues = {2, 1, 3, 3, 5, 2}; // as the main program's results window writes them
    // Returns the brush of one section, using the end view, where a single wall is drawn. The log
    // is cleared first, so that at(0) is the face just drawn.
    auto brushOf = [&](int section) {
        d.dc.log.clear();
        // Side 1 shows the first section and side 3 the last. Setting the count to the wanted
        // section makes it the last one, so sections 2 and 3 can be read from side 3.
        d.load.viewSide = section == 1 ? 1 : 3;
        d.load.sectionCount = section;
        DrawSpaceSections(d.load, d.dc);
        return d.dc.log.at(0).state.brush;
    };

    const Brush first = brushOf(1), second = brushOf(2), third = brushOf(3);
    // Without its hatch the third section keeps its colour and turns solid.
    d.load.sectionValues[5] = -1;
    const Brush solidThird = brushOf(3);
    // Put back before the results are compared, which works on copies of the brushes.
    resetColorTableForTests();

    // Section 1 has colour code 2 and hatch 3, the first and fourth of the six values; sections 2
    // and 3 pair up their values in the same way.
    EXPECT_EQ(first, Brush::hatched(3, Rgb(20, 0, 0)));
    EXPECT_EQ(second, Brush::hatched(5, Rgb(10, 0, 0)));
    EXPECT_EQ(third, Brush::hatched(2, Rgb(30, 0, 0)));
    EXPECT_EQ(solidThird, Brush::solid(Rgb(30, 0, 0)));
}

TEST(SpaceDrawing, SectionsOffDrawThePlainYellowSpace)
{
    Drawing d(1, 1);
    threeSections(d.load);
    // The section data stay filled in, so the switch alone must bring the plain space. Its faces
    // come in another order than those of a single section: the wall along the length before the
    // floor.
    d.load.sectionSwitch = 0;

    DrawSpaceSections(d.load, d.dc);

    expectFaces(d, {{'x', 8000, 0, 2400, 0, 2500, kYellowBrush}, {'y', 2400, 0, 8000, 0, 2500, kYellowBrush},
                    {'z', 0, 0, 8000, 0, 2400, kYellowBrush}});
}

TEST(SpaceDrawing, GridLinesStandAtWholeStepsFromTheFrontEnd)
{
    Drawing d(3, 1, 20000, 10000, 10000);
    d.load.lengthScaleInt = 10;
    // Times the length scale of 10 this is a step of 9140.
    d.load.gridIncrement = 914;

    DrawSpaceGrid(d.load, d.dc);
    // A copy, because the log is cleared before the second drawing.
    const std::vector<RecordedPrimitive> lines = d.dc.log;
    d.dc.log.clear();
    d.load.gridIncrement = 0;
    DrawSpaceGrid(d.load, d.dc);

    // Two lines along the length of 20000, and one each across the width and up the height of
    // 10000, where a second step of 9140 no longer fits.
    ASSERT_EQ(lines.size(), 4u);
    // Counted from the front at 20000: 20000 - 2 x 9140 = 1720, and the next line is at 10860.
    // Each line runs down the wall and over the floor, and in the plan the wall part shrinks to a
    // point, so the first two points agree.
    EXPECT_EQ(lines[0].points, (std::vector<ScreenPoint>{{1720, 0}, {1720, 0}, {1720, 10000}}));
    EXPECT_EQ(lines[1].points[0].x, 10860);
    EXPECT_EQ(lines[2].points, (std::vector<ScreenPoint>{{20000, 9140}, {20000, 9140}, {0, 9140}})) << "y = 860";
    EXPECT_EQ(lines[3].points, (std::vector<ScreenPoint>{{20000, 10000}, {20000, 0}, {0, 0}})) << "z = 9140";
    EXPECT_EQ(lines[0].state.pen.style, PenStyle::Dot);
    // With a clear background the gaps between the dots let the space show through.
    EXPECT_FALSE(lines[0].state.opaqueBackground);
    EXPECT_TRUE(d.dc.log.empty()) << "a grid step of 0 draws nothing";
}

TEST(SpaceDrawing, AxleTabsInThePlanHaveTheirVerticesArrowsAndNumbers)
{
    Drawing d(3, 1);
    d.load.axleSwitch = 1;
    d.load.axleCount = 2;
    d.load.axlePositions = {3000, 7000};

    DrawAxleMarkers(d.load, d.dc);

    // Four primitives for each axle: the tab, an arrow at either edge of the plan, and the number.
    ASSERT_EQ(d.dc.log.size(), 8u);
    // The tab is 12 wide, centred on the axle at 3000, and begins just outside the plan's edge at
    // 2400.
    EXPECT_EQ(d.dc.log[0].points, (std::vector<ScreenPoint>{{2994, 2401}, {3006, 2401}, {3006, 2428}, {2994, 2428}}));
    EXPECT_EQ(d.dc.log[0].state.brush, Brush::solid(Rgb(192, 192, 192)));
    // This arrow lies beyond the opposite edge, at y = 0, with its tip towards the space; the next
    // one has its tip at 2403, over the tab.
    EXPECT_EQ(d.dc.log[1].points, (std::vector<ScreenPoint>{{3000, -1}, {3004, -8}, {3002, -8}, {3002, -14},
                                                            {2998, -14}, {2998, -8}, {2996, -8}}));
    EXPECT_EQ(d.dc.log[2].points, (std::vector<ScreenPoint>{{3000, 2403}, {3004, 2408}, {3002, 2408}, {3002, 2414},
                                                            {2998, 2414}, {2998, 2408}, {2996, 2408}}));
    EXPECT_EQ(d.dc.log[2].state.brush, Brush::solid(kBlack));
    EXPECT_EQ(d.dc.log[3].text, "1");
    EXPECT_EQ(d.dc.log[3].points, (std::vector<ScreenPoint>{{2994, 2415}, {3006, 2428}}));
    EXPECT_EQ(d.dc.log[3].state.font.cellHeight, 12) << "an eighth of an inch at 96 dpi";
    // Index 7 is the last of the second axle's four primitives, its number.
    EXPECT_EQ(d.dc.log[7].text, "2");
}

TEST(SpaceDrawing, AxleTabsLeanInThreeDimensionsAndAreLeftOutAlongTheAxles)
{
    struct Row {
        int projection, side;
        std::vector<int> tabYs; // the tab's four y offsets from the anchor, none when not drawn
    };
    // The tab leans one way from sides 1 and 3 and the other way from sides 2 and 4, and is level
    // in the side view. The views that look along the length of the space, the side view from
    // sides 2 and 4 and the end view, have no tabs.
    const Row rows[] = {
        {1, 1, {2, -1, 26, 29}}, {1, 3, {2, -1, 26, 29}}, {1, 2, {0, 3, 30, 27}}, {1, 4, {0, 3, 30, 27}},
        {2, 1, {1, 1, 28, 28}},  {2, 2, {}},              {2, 4, {}},              {4, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.projection << "/" << row.side);
        Drawing d(row.projection, row.side);
        d.load.axleSwitch = 1;
        d.load.axleCount = 2;
        d.load.axlePositions = {3000, 7000};

        DrawAxleMarkers(d.load, d.dc);

        if (row.tabYs.empty()) {
            EXPECT_TRUE(d.dc.log.empty());
            // Nothing was drawn, so there is no arrow to take the anchor from.
            continue;
        }
        ASSERT_FALSE(d.dc.log.empty());
        // The tip lies 3 below the anchor, so the offsets can be checked without knowing where
        // each view puts the axle. In the plan above, a tip at 2403 means an anchor at 2400.
        const ScreenPoint arrowTip = d.dc.log[1].points[0]; // (Ax, Ay + 3)
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(d.dc.log[0].points[i].y - (arrowTip.y - 3), row.tabYs[i]) << i;
    }
}

TEST(SpaceDrawing, AxleTabsOfASmallPrintedDrawingKeepAUnitOfOne)
{
    Drawing d(3, 1);
    d.load.axleSwitch = 1;
    d.load.axleCount = 1;
    d.load.axlePositions = {3000};
    // At a thousandth of the size a unit scaled with the drawing would round down to 0 and the tab
    // would shrink to a line. Set after the fixture has built its view, so that this zoom is the
    // one used.
    d.load.zoom = {1, 1, 1000};
    d.load.directDrawing = 1;

    DrawAxleMarkers(d.load, d.dc);

    ASSERT_FALSE(d.dc.log.empty());
    const std::vector<ScreenPoint>& tab = d.dc.log[0].points;
    // Half the 12 of the plan at full size, where the unit is 2.
    EXPECT_EQ(tab[1].x - tab[0].x, 6) << "6 u wide with u = 1";
}

TEST(SpaceDrawing, TheBaseSheetIsCheckeredInThreeDimensionsAndPlanAndWiderOnEverySide)
{
    struct Row {
        int projection;
        BrushStyle style;
    };
    for (const Row& row : {Row{1, BrushStyle::Checker}, Row{3, BrushStyle::Checker}, Row{2, BrushStyle::Solid},
                           Row{4, BrushStyle::Solid}}) {
        SCOPED_TRACE(row.projection);
        Drawing d(row.projection, 1);

        DrawBaseSheet(d.load, d.dc, 0);

        ASSERT_EQ(d.dc.log.size(), 1u);
        EXPECT_EQ(d.dc.log[0].state.brush.style, row.style);
        // The points are compared only in the plan, where they can be read straight off the space:
        // 8000 x 2400 widened by 10 on each side gives -10 to 8010 and -10 to 2410.
        if (row.projection == 3) {
            EXPECT_EQ(d.dc.log[0].points,
                      (std::vector<ScreenPoint>{{8010, -10}, {-10, -10}, {-10, 2410}, {8010, 2410}}));
        }
    }
}

TEST(SpaceDrawing, TheHeightLimitIsADashedLineAlongTheFarWallsExceptInPlan)
{
    // The two loads differ only in their projection.
    Drawing side(2, 1), plan(3, 1);

    DrawHeightLimitLine(side.load, side.dc);
    DrawHeightLimitLine(plan.load, plan.dc);

    ASSERT_EQ(side.dc.log.size(), 1u);
    EXPECT_EQ(side.dc.log[0].state.pen.style, PenStyle::Dash);
    // The line follows the end wall and then the long wall. Seen from the side the end wall is
    // only an edge, so its two points coincide and the visible part runs from x = 8000 to 0.
    EXPECT_EQ(side.dc.log[0].points, (std::vector<ScreenPoint>{{8000, 100}, {8000, 100}, {0, 100}}));
    EXPECT_TRUE(plan.dc.log.empty());
}

} // namespace
