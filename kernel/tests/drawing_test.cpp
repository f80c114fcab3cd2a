// Scene drawing through the flat API, seen by a recording painter: which faces
// each view shows, the contents rules, sequence stops and the drawn count,
// labels, captions, colours and styles, films and truck marks.

#include "fixtures.h"
#include "recordingpainter.h"
#include "scenefixtures.h"

#include "scenecore/gk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

using gk::test::OpKind;
using gk::test::PaintOp;
using gk::test::RecordingPainter;

// Face numbers as the face tags carry them. Adding 6 names the same face seen from inside, so D +
// 6 is 9.
constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5;

// The rectangle the points of the primitives cover.
gk::RectF extentOf(const std::vector<PaintOp>& ops)
{
    // The bounds start inverted so that the first point sets all four. Without a point the width
    // and height stay at -2e9, so the ops passed in need at least one point.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const PaintOp& op : ops)
        for (const auto& p : op.points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Gives each test a file, a load and a recording painter attached as a device. Tests build outers
// with box(), paint them through the flat API with draw(), and read the result back by the tags of
// the recorded ops, which tell the outer, the face and the part a polygon belongs to.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = GkNewFile();
        load = GkFileNewLoad(file);
        device = gk::attachDevice(painter);
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the registry gives up its pointer
        // while the painter still exists.
        GkDeviceDetach(device);
        GkDeleteFile(file);
    }

    GkHandle box(double l, double w, double h)
    {
        // The sizes are plain properties: 1001 is the length along X, 1002 the width along Y and
        // 1003 the height along Z.
        GkHandle b = GkLoadNewBoxOuter(load);
        GkSetDouble(b, 1001, l);
        GkSetDouble(b, 1002, w);
        GkSetDouble(b, 1003, h);
        return b;
    }

    GkStatus draw(GkHandle context)
    {
        // The painter adds up ops until it is cleared, so this keeps one picture from mixing with
        // the one before. A test that draws twice copies what it needs before the second call.
        painter.clear();
        return GkLoadDraw(load, context, device, 0);
    }

    // The faces of the outer drawn from outside (0-5) and from inside (6-11).
    std::set<int> facesOf(GkHandle outer) const
    {
        // A set counts a face once even when it is painted twice, as with a fill and a hatch over
        // it. faceOps keeps the repeats.
        std::set<int> faces;
        for (const PaintOp& op : painter.opsOf(OpKind::Polygon))
            if (op.tag.part == gk::PaintPart::Face && op.tag.outer == outer)
                faces.insert(op.tag.face);
        return faces;
    }

    std::vector<PaintOp> faceOps(GkHandle outer) const
    {
        std::vector<PaintOp> out;
        for (const PaintOp& op : painter.opsOf(OpKind::Polygon))
            if (op.tag.part == gk::PaintPart::Face && op.tag.outer == outer)
                out.push_back(op);
        return out;
    }

    GkHandle file = 0, load = 0;
    RecordingPainter painter;
    GkDevice device = 0;
};

// The faces are the full set expected, so an extra face fails a case just as a missing one does.
struct ViewCase {
    const char* name;
    int projection, view;
    std::set<int> faces;
};

// Drawing already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ViewTable : public Drawing, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewTable, ShowsTheFacesSeenFromThatSide)
{
    const ViewCase& c = GetParam();
    GkHandle b = box(400, 300, 200);

    ASSERT_EQ(draw(gk::test::contextFor(load, b, c.projection, c.view, 400, 300)), GK_OK);

    EXPECT_EQ(facesOf(b), c.faces);
}

// The shape wizard's buttons: the pictorial views see the top and the two
// faces named in front; the side views the first of them alone.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, ViewTable,
    ::testing::Values(ViewCase{"Pictorial0", 1, 0, {A, B, C}}, ViewCase{"Pictorial1", 1, 1, {A, C, D}},
                      ViewCase{"Pictorial2", 1, 2, {A, D, E}}, ViewCase{"Pictorial3", 1, 3, {A, E, B}},
                      ViewCase{"Side0", 2, 0, {B}}, ViewCase{"Side3", 2, 3, {E}}, ViewCase{"Side2", 2, 2, {D}},
                      ViewCase{"Side1", 2, 1, {C}}, ViewCase{"Plan0", 0, 0, {A}}, ViewCase{"Plan4", 0, 4, {F}},
                      ViewCase{"Pictorial4", 1, 4, {F, D, C}}, ViewCase{"FromBelow", 3, 0, {F}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, LabelsOfThePlanSitBelowAndLeftOfThePicture)
{
    GkHandle b = box(400, 300, 200);
    GkHandle context = gk::test::contextFor(load, b, 0, 4, 400, 300);
    // 1101 and 1104 are the switch and the text of the first label, 1102 and 1105 those of the
    // second.
    GkSetWord(context, 1101, 1);
    GkSetWord(context, 1102, 1);
    GkSetString(context, 1104, "D");
    GkSetString(context, 1105, "C");

    draw(context);

    auto top = faceOps(b);
    ASSERT_EQ(top.size(), 1u);
    gk::RectF picture = extentOf(top);
    auto labels = painter.opsTagged(gk::PaintPart::Label);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "D");
    // y grows downwards, so a label below the picture starts at a greater y than the picture's
    // lower edge.
    EXPECT_GT(labels[0].rect.y, picture.y + picture.height);
    EXPECT_EQ(labels[1].text, "C");
    EXPECT_LT(labels[1].rect.x + labels[1].rect.width, picture.x);
}

// A caller labels the three edges by the orientation (0, 2, 4, 6: X Y Z; 1,
// 3, 5, 7: Y X Z; 8 ...: X Z Y; 9 ...: Z X Y; 16 ...: Z Y X; 17 ...: Y Z X):
// seen from above, label 1 runs along the picture's width and label 2 along
// its height, so their values must match the drawn proportions.
TEST_F(Drawing, LabelOrderOfEveryOrientationMatchesTheEdgesDrawn)
{
    // Three different lengths give six different ratios, so a swapped pair of edges cannot pass:
    // 600/400 is 1.5, 400/250 is 1.6 and 600/250 is 2.4, and their inverses differ too.
    const double X = 600, Y = 400, Z = 250;
    const std::map<int, std::array<double, 2>> firstTwo{{0, {X, Y}}, {1, {Y, X}},  {8, {X, Z}},
                                                        {9, {Z, X}}, {16, {Z, Y}}, {17, {Y, Z}}};
    GkHandle b = box(X, Y, Z);
    for (int code = 0; code < 24; ++code) {
        SCOPED_TRACE(code);
        // Each block of eight codes falls into two groups by parity. Code 13 gives 8 + 1 = 9,
        // which is Z then X, so the picture must be 250 wide for every 600 of height.
        int group = code < 8 ? code % 2 : code < 16 ? 8 + code % 2 : 16 + code % 2;
        auto [first, second] = firstTwo.at(group);
        GkHandle context = gk::test::contextFor(load, b, 0, code, 800, 800);

        draw(context);

        auto faces = faceOps(b);
        ASSERT_EQ(faces.size(), 1u);
        gk::RectF picture = extentOf(faces);
        // The scale that fits the box into the 800 by 800 area is the same both ways and cancels
        // out, so the ratio can be checked without knowing it.
        EXPECT_NEAR(picture.width / picture.height, first / second, 1e-6);
        GkLoadDeleteContext(context);
    }
}

// A vehicle open at A, B and C holding a product with contents of its own.
class VehicleRules : public Drawing {
protected:
    void SetUp() override
    {
        // The base goes first because it creates the load that the vehicle, the products and the
        // context are made in.
        Drawing::SetUp();
        vehicle = GkLoadNewTruckOuter(load);
        GkSetDouble(vehicle, 1001, 6000);
        GkSetDouble(vehicle, 1002, 2400);
        GkSetDouble(vehicle, 1003, 2400);
        // One id for each opened face: 0 in 1063, 1064 and 1065 takes away A, B and C, the three
        // faces that pictorial view 0 looks at.
        for (uint16_t id : {1063, 1064, 1065})
            GkSetShort(vehicle, id, 0);
        product = box(1200, 800, 1000);
        content = box(600, 400, 500);
        GkOuterNewInner(product, 0, 0, 0, 0, content);
        GkOuterNewInner(vehicle, 0, 0, 0, 0, product);
        // The same product is placed a second time, 1200 further along X, which is its own length,
        // so the two touch. Both placements carry the same outer in their tags, so
        // facesOf(product) merges them.
        GkOuterNewInner(vehicle, 1200, 0, 0, 0, product);
        context = gk::test::contextFor(load, vehicle, 1, 0, 640, 480);
    }

    GkHandle vehicle = 0, product = 0, content = 0, context = 0;
};

TEST_F(VehicleRules, OpenVehicleShowsItsFarWallsFromInsideAndClosedProducts)
{
    draw(context);

    // The near faces A, B and C are open and leave no polygon. The other three are seen through
    // the opening, so they come as their inside twins 9, 10 and 11.
    EXPECT_EQ(facesOf(vehicle), (std::set<int>{D + 6, E + 6, F + 6}));
    EXPECT_EQ(facesOf(product), (std::set<int>{A, B, C}));
    EXPECT_TRUE(facesOf(content).empty());
    // The count is of placements, not of different outers: one product placed twice gives 2.
    EXPECT_EQ(GkOuterGetNumInnersDrawn(vehicle), 2);
}

struct ContentsCase {
    const char* name;
    std::vector<std::pair<bool, uint16_t>> props; // (on the vehicle?, id) set to 1 or 0 below
    int value;
    bool contentDrawn;
    bool productOutlined;
    bool productFaces;
};

// Each case changes a few properties of the scene VehicleRules builds, then looks at the content
// and at the product around it.
class ContentsRules : public VehicleRules, public ::testing::WithParamInterface<ContentsCase> {};

TEST_P(ContentsRules, DecideWhatShows)
{
    const ContentsCase& c = GetParam();
    // 1063 and 1069 take something away when set to 0, while 217 and 3239 act when set to 1. A new
    // id in the table gets 1 unless it is added to this condition.
    for (auto [onVehicle, id] : c.props)
        GkSetShort(onVehicle ? vehicle : product, id, int16_t(id == 1063 || id == 1069 ? 0 : 1));

    draw(context);

    EXPECT_EQ(!facesOf(content).empty(), c.contentDrawn);
    auto ops = faceOps(product);
    EXPECT_EQ(!ops.empty(), c.productFaces);
    // all_of holds for an empty range, so without the first check a product that paints no face at
    // all, as in NoOwnFaces, would count as outlined.
    bool outlined = !ops.empty() &&
        std::all_of(ops.begin(), ops.end(), [](const PaintOp& op) { return op.brushStyle == gk::BrushStyle::None; });
    EXPECT_EQ(outlined, c.productOutlined);
}

// 217 shows the contents and reduces the product to outlines. 3239 cancels that, whether it is set
// on the product itself or on the vehicle above it. Contents seen because a face is missing,
// through 1069 or 1063, stay visible even with 3239 on the vehicle.
INSTANTIATE_TEST_SUITE_P(
    ShowHideAndOwnFaces, ContentsRules,
    ::testing::Values(ContentsCase{"Closed", {}, 0, false, false, true},
                      ContentsCase{"ShowContents", {{false, 217}}, 0, true, true, true},
                      ContentsCase{"ShownButHiddenAbove", {{false, 217}, {true, 3239}}, 0, false, false, true},
                      ContentsCase{"ShownButHiddenOnItself", {{false, 217}, {false, 3239}}, 0, false, false, true},
                      ContentsCase{"NoOwnFaces", {{false, 1069}}, 0, true, false, false},
                      ContentsCase{"NoOwnFacesHiddenAbove", {{false, 1069}, {true, 3239}}, 0, true, false, false},
                      ContentsCase{"OpenTopHiddenAbove", {{false, 1063}, {true, 3239}}, 0, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, SequenceStopKeepsTheInnersBelowItAndCountsThemEvenIntoNoArea)
{
    GkHandle vehicle = box(5000, 1000, 1000);
    GkHandle item = box(400, 400, 400);
    GkHandle post = box(50, 50, 1000);
    GkSetShort(post, 450, 601);
    // Items of 400 every 450 leave gaps of 50. The last one ends at 9 * 450 + 400 = 4450, clear of
    // the post at 4900.
    for (int k = 0; k < 10; ++k)
        GkOuterNewInner(vehicle, k * 450, 0, 0, 0, item);
    GkOuterNewInner(vehicle, 4900, 0, 0, 0, post);
    GkHandle context = gk::test::contextFor(load, vehicle, 1, 0, 400, 300);

    draw(context);
    // The vehicle holds eleven inners, but the post stays out of the count, so 10 is expected. The
    // value is read at once because the next draw replaces it.
    int16_t all = GkOuterGetNumInnersDrawn(vehicle);
    // 3234 is the stop: with 4, only the first four inners are drawn and counted.
    GkSetLong(vehicle, 3234, 4);
    draw(context);
    // Each item paints several faces, so the placements are gathered in a set by their inner
    // handle; otherwise one item would count once for every face.
    std::set<GkHandle> inners;
    for (const PaintOp& op : painter.opsTagged(gk::PaintPart::Face))
        if (op.tag.outer == item)
            inners.insert(op.tag.inner);
    int16_t belowStop = GkOuterGetNumInnersDrawn(vehicle);
    // 212 and 213 are the width and height of the area. At 0 nothing can be painted, yet the count
    // must still follow the new stop of 7, so callers can ask for it without a picture.
    GkSetShort(context, 212, 0);
    GkSetShort(context, 213, 0);
    GkSetLong(vehicle, 3234, 7);
    draw(context);

    EXPECT_EQ(all, 10);
    EXPECT_EQ(belowStop, 4);
    EXPECT_EQ(inners.size(), 4u);
    EXPECT_EQ(GkOuterGetNumInnersDrawn(vehicle), 7);
    EXPECT_TRUE(painter.ops().empty());
}

TEST_F(Drawing, ACaptionWithoutPictureNumberMayUseTheWholeWidth)
{
    GkHandle b = box(400, 300, 200);
    GkHandle context = gk::test::contextFor(load, b, 1, 0, 160, 120);
    GkSetString(context, 1136, " 50% ( 20/ 40 )");
    GkSetShort(context, 1137, 1);

    draw(context);

    auto caption = painter.opsTagged(gk::PaintPart::Caption);
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_TRUE(caption[0].flags & gk::textflag::Right);
    // The caption's rectangle runs from within 10 of the left edge to beyond 150 of the 160 wide
    // area. The text is still aligned right inside it.
    EXPECT_LT(caption[0].rect.x, 10);
    EXPECT_GT(caption[0].rect.x + caption[0].rect.width, 150);
}

TEST_F(Drawing, CaptionAndPictureNumberGoToTheTopCornersAndHiddenLabelsStayOut)
{
    GkHandle b = box(400, 300, 200);
    GkHandle context = gk::test::contextFor(load, b, 1, 0, 400, 300);
    GkSetString(context, 1136, " 50% ( 20/ 40 )");
    GkSetShort(context, 1137, 1);
    GkSetString(context, 3225, " 2");
    GkSetShort(context, 1101, 1);
    GkSetString(context, 1104, "400");
    // The second label has a text but its switch is 0, so "300" must not turn up among the labels.
    // The third one is driven by 1133 and 1135.
    GkSetShort(context, 1102, 0);
    GkSetString(context, 1105, "300");
    GkSetShort(context, 1133, 1);
    GkSetString(context, 1135, "200");
    // 1107 sets the height of the label font in place of the usual 14.
    GkSetShort(context, 1107, 10);

    draw(context);

    auto caption = painter.opsTagged(gk::PaintPart::Caption);
    auto number = painter.opsTagged(gk::PaintPart::PictureNumber);
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(caption[0].text, " 50% ( 20/ 40 )");
    EXPECT_TRUE(caption[0].flags & gk::textflag::Right);
    // With a picture number in the left corner the caption keeps to the right half, from 200 on in
    // an area 400 wide. Without a number it may use the whole width.
    EXPECT_GE(caption[0].rect.x, 200);
    EXPECT_EQ(number[0].text, " 2");
    EXPECT_LT(number[0].rect.x, 10);
    EXPECT_EQ(caption[0].rect.y, 0);
    std::vector<std::string> labels;
    for (const auto& op : painter.opsTagged(gk::PaintPart::Label)) {
        labels.push_back(op.text);
        EXPECT_EQ(op.font.height, 10);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"400", "200"}));
}

TEST_F(Drawing, PrinterDotsGetLabelsAsLargeAsOnScreen)
{
    // A second painter with a finer resolution than the fixture's. It needs a device of its own,
    // so the test calls GkLoadDraw directly instead of draw().
    RecordingPainter printer({2400, 1800}, 288);
    GkDevice dots = gk::attachDevice(printer);
    GkHandle b = box(400, 300, 200);
    GkHandle context = gk::test::contextFor(load, b, 1, 0, 2400, 1800);
    GkSetShort(context, 1101, 1);
    GkSetString(context, 1104, "400");

    GkLoadDraw(load, context, dots, 0);
    // Detached before the checks, because ASSERT_EQ returns at once on failure and would leave the
    // registry pointing at a local painter that is gone.
    GkDeviceDetach(dots);

    auto labels = printer.opsTagged(gk::PaintPart::Label);
    ASSERT_EQ(labels.size(), 1u);
    // The usual label height of 14 is multiplied by 3 here and gives 42 dots, so the text does not
    // shrink on the finer device.
    EXPECT_DOUBLE_EQ(labels[0].font.height, 14 * 3);
}

TEST_F(Drawing, FaceColoursStylesAndTheDraftManner)
{
    GkHandle b = box(400, 300, 200);
    // 2400 colours the whole box, while 2101 colours face B alone and wins there. The style ids
    // also go by face: 2000 is for A and 2002 for C.
    GkSetDWord(b, 2400, 0x00ff00);
    GkSetDWord(b, 2101, 0x0000ff);
    GkSetDWord(b, 2000, 262144 + 65536);
    GkSetDWord(b, 2002, 769);
    GkHandle context = gk::test::contextFor(load, b, 1, 0, 400, 300);

    draw(context);
    // Grouped by face with the paint order kept, so front() is the fill and back() is whatever was
    // painted last over it.
    std::map<int, std::vector<PaintOp>> byFace;
    for (const auto& op : faceOps(b))
        byFace[op.tag.face].push_back(op);
    auto letters = painter.texts();
    // A value in 3242 switches the context to the draft manner. The polygons and texts of the full
    // picture are copied before this draw clears them.
    GkSetDouble(context, 3242, 10);
    draw(context);
    auto draft = faceOps(b);

    EXPECT_EQ(byFace[B].front().brush, 0x0000ffu);
    // The top is painted halfway to white: the empty channels go from 0 to 127 and the full green
    // stays at 255. Face B shows its colour unchanged.
    EXPECT_EQ(byFace[A].front().brush, gk::rgb(127, 255, 127));
    EXPECT_EQ(byFace[C].back().brushStyle, gk::BrushStyle::Hatch);
    EXPECT_EQ(byFace[A].front().penStyle, gk::PenStyle::Solid);
    EXPECT_EQ(letters, (std::vector<std::string>{"A"}));
    EXPECT_EQ(draft.size(), 3u); // no hatch over face C
    for (const auto& op : draft)
        EXPECT_EQ(op.penStyle, gk::PenStyle::Solid); // outlined, so a white face stays visible
}

TEST_F(Drawing, ImageWrapCoversTheFacesItNamesWhenTheStyleAsksAndLeavesOnDetach)
{
    gktest::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before GkOuterSetImageWrap asks for it.
    std::ofstream(dir.file("crate.dsh")) << "[DSH]\nVersion=1\nFaceB=front.png\n";
    IwSetDSHDir(dir.path().string().c_str());
    // No image file is written. The painter is only told that this path stands for an image of 64
    // by 32, so the path must match the one the drawing asks for.
    painter.addImage(dir.file("front.png"), {64, 32});
    GkHandle b = box(400, 300, 200);
    ASSERT_EQ(GkOuterSetImageWrap(b, "crate.dsh", 2), GK_OK);
    // The side view 0 shows face B alone, the one face the wrap file names.
    GkHandle context = gk::test::contextFor(load, b, 2, 0, 400, 300);

    draw(context);
    auto plain = painter.opsOf(OpKind::Image);
    // Attaching the wrap is not enough; nothing is painted until this style asks for it. That is
    // why the first draw expects no image.
    GkSetDWord(b, 2382, 4);
    draw(context);
    auto wrapped = painter.opsOf(OpKind::Image);
    // The wrap is held in the properties 3236 and 3237. With both removed the style is still set,
    // but there is no image left to paint.
    GkRemoveProp(b, 3236);
    GkRemoveProp(b, 3237);
    draw(context);
    auto detached = painter.opsOf(OpKind::Image);
    // The directory is set without a file or load handle, so it would outlast this test; it is set
    // back before the checks, which can return early.
    IwSetDSHDir("");

    EXPECT_TRUE(plain.empty());
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_EQ(wrapped[0].text, dir.file("front.png"));
    // The painter now holds the third draw. Box and view have not changed, so its face B has the
    // same corners as the one the image was painted on.
    auto face = faceOps(b);
    ASSERT_EQ(face.size(), 1u);
    // Upright on the front face: the image's top-left is the face's upper left.
    EXPECT_NEAR(wrapped[0].points[0].x, face[0].points[3].x, 1e-9);
    EXPECT_NEAR(wrapped[0].points[0].y, face[0].points[3].y, 1e-9);
    EXPECT_LT(wrapped[0].points[0].y, wrapped[0].points[2].y);
    EXPECT_TRUE(detached.empty());
}

TEST_F(Drawing, FlapShowsItsBoardFilledAndItsThinSidesAsEdges)
{
    // At 25 high the box is a board: A is the broad face of 600 by 200 and the sides are thin
    // strips.
    GkHandle flap = box(600, 200, 25);
    GkSetShort(flap, 3232, 1);

    draw(gk::test::contextFor(load, flap, 1, 0, 400, 300));

    // One comparison covers both halves of the rule: face A must have a brush, and every other
    // face must have none.
    for (const auto& op : faceOps(flap))
        EXPECT_EQ(op.brushStyle == gk::BrushStyle::None, op.tag.face != A) << op.tag.face;
}

// Cups stacked with GkOuterStack stand on one another; drawn nested, each
// sinks into the one below by the recess.
TEST_F(Drawing, NestedItemsSinkIntoTheOneBelowByTheRecess)
{
    GkHandle stack = box(100, 100, 300);
    // The stack hides its own faces so that the cups inside it are drawn.
    GkSetShort(stack, 1069, 0);
    GkHandle cup = GkLoadNewConeOuter(load);
    GkSetDouble(cup, 1001, 100);
    GkSetDouble(cup, 1002, 100);
    GkSetDouble(cup, 1003, 100);
    // 3233 asks for nested drawing and 1040 gives the recess, 80 of the cup's height of 100.
    GkSetShort(cup, 3233, 1);
    GkSetDouble(cup, 1040, 80);
    for (int k = 0; k < 3; ++k)
        GkOuterNewInner(stack, 0, 0, 0, 0, cup);
    // All three cups are placed at the same spot, so without this call they would not stand on one
    // another.
    GkOuterStack(stack);

    draw(gk::test::contextFor(load, stack, 2, 0, 300, 900));

    // Three cups of 100 sinking 80 each stand 140 high: 1.4 widths.
    gk::RectF picture = extentOf(faceOps(cup));
    EXPECT_NEAR(picture.height / picture.width, 1.4, 1e-6);
}

TEST_F(Drawing, WrapFilmIsATranslucentLayerEvenInDraftUnlessTheContextLeavesItOut)
{
    GkHandle b = box(400, 300, 200);
    GkSetShort(b, 3230, 1);
    GkHandle context = gk::test::contextFor(load, b, 1, 0, 400, 300);
    GkSetDouble(context, 3242, 10);

    draw(context);
    auto film = painter.opsOf(OpKind::BeginLayer);
    auto filmFaces = painter.opsTagged(gk::PaintPart::Film);
    // 3230 on the box wraps it in film; the same id at 0 on the context leaves the film out of
    // this picture while the box keeps its setting.
    GkSetShort(context, 3230, 0);
    draw(context);

    ASSERT_EQ(film.size(), 1u);
    EXPECT_LT(film[0].opacity, 1);
    // Only polygons are counted, one for each of the three faces in view, as other kinds of op can
    // carry the film tag too.
    EXPECT_EQ(
        std::count_if(filmFaces.begin(), filmFaces.end(), [](const PaintOp& op) { return op.kind == OpKind::Polygon; }),
        3);
    EXPECT_TRUE(painter.opsOf(OpKind::BeginLayer).empty());
    EXPECT_TRUE(painter.opsTagged(gk::PaintPart::Film).empty());
}

TEST_F(Drawing, TruckShowsAxlesSectionsAndGridOnlyWhenAsked)
{
    GkHandle truck = GkLoadNewTruckOuter(load);
    GkSetDouble(truck, 1001, 12000);
    GkSetDouble(truck, 1002, 2400);
    GkSetDouble(truck, 1003, 2500);
    GkSetShort(truck, 1063, 0);
    // The values for axles, sections and grid are all in place before the first draw, which must
    // still show no axle because the switch 3266 is not set yet.
    GkSetLong(truck, 3260, 1500);
    GkSetLong(truck, 3261, 9000);
    GkSetLong(truck, 3262, 4000);
    GkSetLong(truck, 3263, 4000);
    GkSetLong(truck, 3265, 1000);
    GkHandle context = gk::test::contextFor(load, truck, 1, 0, 640, 480);

    draw(context);
    size_t before = painter.opsTagged(gk::PaintPart::Axle).size();
    GkSetShort(truck, 3266, 1);
    draw(context);

    EXPECT_EQ(before, 0u);
    EXPECT_EQ(painter.opsTagged(gk::PaintPart::Axle).size(), 2u);
    EXPECT_EQ(painter.opsTagged(gk::PaintPart::Section).size(), 2u);
    // The grid step is 1000 and lines on the walls themselves are not counted: a length of 12000
    // gives 11 lines between the ends, and a width of 2400 gives 2, at 1000 and 2000.
    EXPECT_EQ(painter.opsTagged(gk::PaintPart::Grid).size(), 11u + 2u);
}

TEST_F(Drawing, OutersWithoutSizesDrawNothingAndDeepNestingStopsAtItsBound)
{
    GkHandle empty = GkLoadNewConeOuter(load);
    std::vector<GkHandle> chain{box(1000, 1000, 1000)};
    for (int level = 1; level <= 70; ++level) {
        // Each box is 10 smaller than the one around it and sits 5 in from each side, so it is
        // centred. The innermost, at level 70, still measures 300, so size cannot be what stops
        // the drawing.
        GkHandle inner = box(1000 - 10 * level, 1000 - 10 * level, 1000 - 10 * level);
        // The outer box is opened at A; closed, it would hide everything inside it.
        GkSetShort(chain.back(), 1063, 0);
        GkOuterNewInner(chain.back(), 5, 5, 5, 0, inner);
        chain.push_back(inner);
    }

    EXPECT_EQ(draw(gk::test::contextFor(load, empty, 1, 0, 400, 300)), GK_OK);
    EXPECT_TRUE(painter.opsOf(OpKind::Polygon).empty());
    EXPECT_EQ(draw(gk::test::contextFor(load, chain.front(), 1, 0, 400, 300)), GK_OK);

    // The bound lies between these two: the outermost box and 64 levels inside it are drawn, and
    // the 65th level is not.
    EXPECT_FALSE(facesOf(chain[64]).empty());
    EXPECT_TRUE(facesOf(chain[65]).empty());
}

TEST_F(Drawing, DrawStatusesForBadLoadsContextsAndDevices)
{
    GkHandle b = box(400, 300, 200);
    GkHandle context = gk::test::contextFor(load, b, 1, 0, 400, 300);
    // A second load in the same file. The context is valid but belongs to the first load, so the
    // pair is refused as a bad context.
    GkHandle otherLoad = GkFileNewLoad(file);
    GkHandle noFocus = GkLoadNewContext(load);

    EXPECT_EQ(GkLoadDraw(0, context, device, 0), GK_BAD_LOAD);
    // A live handle of the wrong kind is refused just as 0 is.
    EXPECT_EQ(GkLoadDraw(context, context, device, 0), GK_BAD_LOAD);
    EXPECT_EQ(GkLoadDraw(load, 0, device, 0), GK_BAD_CONTEXT);
    EXPECT_EQ(GkLoadDraw(otherLoad, context, device, 0), GK_BAD_CONTEXT);
    // An unknown device has no status of its own and reports GK_BAD_CONTEXT. The offset keeps the
    // id away from the one in use.
    EXPECT_EQ(GkLoadDraw(load, context, device + 1000, 0), GK_BAD_CONTEXT);
    // A context without a focus outer is not an error: the draw succeeds and paints nothing.
    EXPECT_EQ(draw(noFocus), GK_OK);
    EXPECT_TRUE(painter.ops().empty());
}

TEST_F(Drawing, PackedContainerDrawsEveryBoxInsideItsArea)
{
    auto packed = gk::test::packContainer(load, 300, 8, 7);
    GkHandle context = gk::test::contextFor(load, packed.container, 1, 0, 800, 600);
    // The area is moved off the origin so that a forgotten offset shows. It runs from 20 to 20 +
    // 700 = 720 across and from 10 to 10 + 500 = 510 down; the checks below allow 0.1 for
    // rounding.
    GkSetShort(context, 210, 20);
    GkSetShort(context, 211, 10);
    GkSetShort(context, 212, 700);
    GkSetShort(context, 213, 500);

    draw(context);

    EXPECT_EQ(GkOuterGetNumInnersDrawn(packed.container), packed.placed);
    for (const auto& op : painter.opsOf(OpKind::Polygon))
        for (const auto& p : op.points) {
            EXPECT_GE(p.x, 19.9);
            EXPECT_LE(p.x, 720.1);
            EXPECT_GE(p.y, 9.9);
            EXPECT_LE(p.y, 510.1);
        }
}

} // namespace
