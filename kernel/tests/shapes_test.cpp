// The shape geometry drawing reads: each class's sections from its
// properties, the fallbacks when sizes are absent, V-tray walls and cut-away
// windows in millimetres.

#include "core/shapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using gk::OuterClassType;
using gk::SectionKind;
using gk::ShapeForm;
using gk::ShapeSection;

// One row of the table: props are set on top of the common size, and form, bottom and top are what
// must come out. A section lists its kind, its two sizes and, where needed, the x and y offset.
// For forms other than Tapered and OpenBin the sections are not compared and stay empty.
struct GeometryCase {
    std::string name;
    OuterClassType type;
    std::vector<std::pair<uint16_t, double>> props;
    ShapeForm form;
    ShapeSection bottom, top;
};

constexpr auto Rect = SectionKind::Rectangle;
constexpr auto Oval = SectionKind::Ellipse;

// Every case is 400 x 300 x 200.
const GeometryCase kCases[] = {
    {"cone with diameters",
     OuterClassType::Cone,
     {{1021, 120}, {1022, 200}},
     ShapeForm::Tapered,
     {Oval, 200, 200},
     {Oval, 120, 120}},
    {"cone with one diameter is a cylinder",
     OuterClassType::Cone,
     {{1021, 150}},
     ShapeForm::Tapered,
     {Oval, 150, 150},
     {Oval, 150, 150}},
    {"cone with tapered sizes draws ellipses",
     OuterClassType::Cone,
     {{1038, 100}, {1039, 80}, {1034, 300}, {1035, 250}},
     ShapeForm::Tapered,
     {Oval, 300, 250},
     {Oval, 100, 80}},
    {"bare cone fills the footprint", OuterClassType::Cone, {}, ShapeForm::Tapered, {Oval, 400, 300}, {Oval, 400, 300}},
    {"bottle reads diameters",
     OuterClassType::Bottle,
     {{1021, 300}, {1022, 300}},
     ShapeForm::Tapered,
     {Oval, 300, 300},
     {Oval, 300, 300}},
    {"trapezoid with shoulder offset",
     OuterClassType::Trap,
     {{1038, 200}, {1039, 100}, {1034, 400}, {1035, 300}, {3226, 50}, {3227, -20}},
     ShapeForm::Tapered,
     {Rect, 400, 300},
     {Rect, 200, 100, 50, -20}},
    {"trapezoid top size missing on one axis takes the footprint's",
     OuterClassType::Trap,
     {{1038, 200}},
     ShapeForm::Tapered,
     {Rect, 200, 300},
     {Rect, 200, 300}},
    {"offset trapezoid",
     OuterClassType::OffTrap,
     {{1034, 380}, {1035, 280}, {3226, 10}},
     ShapeForm::Tapered,
     {Rect, 380, 280},
     {Rect, 380, 280, 10, 0}},
    {"elliptic cone with top offset",
     OuterClassType::EllipticCone,
     {{1025, 100}, {1027, 60}, {1026, 300}, {1028, 200}, {1014, 30}, {1015, 15}},
     ShapeForm::Tapered,
     {Oval, 300, 200},
     {Oval, 100, 60, 30, 15}},
    {"offset elliptic bottle",
     OuterClassType::OffEllipticBottle,
     {{1026, 300}, {1028, 200}},
     ShapeForm::Tapered,
     {Oval, 300, 200},
     {Oval, 300, 200}},
    {"inverted container bottom defaults to 80 percent",
     OuterClassType::InvertTrapContainer,
     {},
     ShapeForm::OpenBin,
     {Rect, 320, 240},
     {Rect, 400, 300}},
    {"inverted container with its bottom",
     OuterClassType::InvertTrapContainer,
     {{1034, 350}, {1035, 250}},
     ShapeForm::OpenBin,
     {Rect, 350, 250},
     {Rect, 400, 300}},
    {"bag is a block", OuterClassType::Bag, {}, ShapeForm::Block, {}, {}},
    {"v-tray", OuterClassType::VTray, {}, ShapeForm::VTray, {}, {}},
    {"cut-away", OuterClassType::CutAwy, {}, ShapeForm::CutAway, {}, {}},
};

// The test framework builds a new fixture for each test, so outers and properties never carry over
// from one test to another.
class Shapes : public ::testing::Test {
protected:
    // Makes a further outer in the shared load at each call. Tests keep earlier references while
    // making more outers, so they rely on newOuter leaving those valid.
    gk::COuter& outer(OuterClassType type)
    {
        gk::COuter& o = m_load.newOuter(type);
        o.props().set(1001, 400.0);
        o.props().set(1002, 300.0);
        o.props().set(1003, 200.0);
        return o;
    }

    gk::CLoad m_load{nullptr};
};

// A fresh outer for each row keeps one row's properties from hiding a missing fallback in the
// next.
TEST_F(Shapes, EachClassResolvesItsSections)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        gk::COuter& o = outer(c.type);
        for (auto [id, v] : c.props)
            o.props().set(id, v);

        // The rows pin down the fallbacks: a trapezoid with only 1038 = 200 takes 300 from the
        // footprint for the other axis, and its bottom copies its top. A bare inverted container
        // gets a bottom of 320 x 240, which is 0.8 of 400 x 300.
        gk::ShapeGeometry g = gk::shapeGeometry(o);

        EXPECT_EQ(g.form, c.form);
        // The size stays that of the whole outer, even where both sections are smaller. The outer
        // parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(g.size, (std::array<double, 3>{400, 300, 200}));
        if (c.form == ShapeForm::Tapered || c.form == ShapeForm::OpenBin) {
            EXPECT_EQ(g.bottom, c.bottom);
            EXPECT_EQ(g.top, c.top);
        }
    }
}

// The values are read back unchanged, so exact comparison of doubles is fine here. The tray, which
// has no 3233, also checks that nesting is off by default.
TEST_F(Shapes, TrayWallNestingAndRecessAreRead)
{
    gk::COuter& tray = outer(OuterClassType::Box);
    tray.props().set(1041, 45.0);
    gk::COuter& cone = outer(OuterClassType::Cone);
    cone.props().set(3233, int16_t(1));
    cone.props().set(1040, 12.5);

    EXPECT_EQ(gk::shapeGeometry(tray).trayWall, 45.0);
    EXPECT_FALSE(gk::shapeGeometry(tray).nested);
    EXPECT_TRUE(gk::shapeGeometry(cone).nested);
    EXPECT_EQ(gk::shapeGeometry(cone).recess, 12.5);
}

// Bag and bottle turn true once they hold a section. The section stays false although it holds an
// inner too, so having inners is not enough by itself. The box has no inners and is true with 1069
// set to 0.
TEST_F(Shapes, MainOutersWithSectionsAreDrawnByThem)
{
    gk::COuter& bag = outer(OuterClassType::Bag);
    gk::COuter& bottle = outer(OuterClassType::Bottle);
    gk::COuter& section = outer(OuterClassType::Cone);
    gk::COuter& hidden = outer(OuterClassType::Box);
    hidden.props().set(1069, int16_t(0));
    EXPECT_FALSE(gk::drawnByItsInners(bag));

    bag.appendInner(section, {}, 0, 0);
    bottle.appendInner(section, {}, 0, 0);
    section.appendInner(hidden, {}, 0, 0);

    EXPECT_TRUE(gk::drawnByItsInners(bag));
    EXPECT_TRUE(gk::drawnByItsInners(bottle));
    EXPECT_FALSE(gk::drawnByItsInners(section));
    EXPECT_TRUE(gk::drawnByItsInners(hidden));
}

TEST_F(Shapes, VTrayWallFollowsHeightsOverRunningWidths)
{
    gk::COuter& tray = outer(OuterClassType::VTray);
    // Taken by reference, so that the setters below change the tray itself and not a copy.
    // std::get throws if the outer's class carries another kind of faces.
    auto& faces = std::get<gk::VTrayFaces>(tray.faces());
    // Six heights and five widths, all in percent. Each height after the first applies where the
    // running sum of the widths ends: 10, 30, 50, 70 and 80 percent of 400 give 40, 120, 200, 280
    // and 320. The widths add up to only 80, so the last height is carried on to 400, which makes
    // seven points.
    ASSERT_EQ(faces.setHeights(1, {100, 50, 50, 25, 25, 100}), gk::FaceResult::Ok);
    ASSERT_EQ(faces.setWidths(1, {10, 20, 20, 20, 10}), gk::FaceResult::Ok);

    std::vector<gk::FacePoint> wall = gk::vTrayWall(tray, 1); // face B: 400 along, 200 up

    EXPECT_EQ(
        wall,
        (std::vector<gk::FacePoint>{{0, 200}, {40, 100}, {120, 100}, {200, 50}, {280, 50}, {320, 200}, {400, 200}}));
    EXPECT_EQ(gk::vTrayWall(tray, 2).back(), (gk::FacePoint{300, 200})); // face C runs along the width
    // A face number without a wall, or an outer of another class, gives an empty list.
    EXPECT_TRUE(gk::vTrayWall(tray, 12).empty());
    EXPECT_TRUE(gk::vTrayWall(outer(OuterClassType::Box), 1).empty());
}

TEST_F(Shapes, CutAwayWindowSpansWhatTheCutsLeave)
{
    gk::COuter& box = outer(OuterClassType::CutAwy);
    auto& faces = std::get<gk::CutAwayFaces>(box.faces());
    // Each pair is the percentage cut from the two opposite edges. Of 400, 25 and 25 leave 100 to
    // 300; of 200, 10 from below and 40 from above leave 20 to 120. The window lists both lower
    // bounds first, then both upper ones.
    ASSERT_EQ(faces.setWidths(3, 25, 25), gk::FaceResult::Ok);
    ASSERT_EQ(faces.setHeights(3, 10, 40), gk::FaceResult::Ok);

    EXPECT_TRUE(gk::cutAwayWindow(box, 1).empty()); // a new case has no windows
    EXPECT_EQ(gk::cutAwayWindow(box, 3), (gk::FaceWindow{100, 20, 300, 120}));
    EXPECT_EQ(gk::cutAwayWindow(box, 9), gk::cutAwayWindow(box, 3)); // the inside twin
    // No cuts were set on this face. Both u edges meet at 200, half the length, so the window has
    // no width although v still runs from 90 to 210.
    EXPECT_EQ(gk::cutAwayWindow(box, 0), (gk::FaceWindow{200, 90, 200, 210})); // top: u along x, v along y
    EXPECT_TRUE(gk::cutAwayWindow(box, -1).empty());
}

} // namespace
