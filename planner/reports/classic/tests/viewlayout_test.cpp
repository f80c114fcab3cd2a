/*
 * Checks the geometry behind the report's pictures and its page count by calling the layout
 * functions with plain numbers, without a load or a report. One table runs each layout over the
 * same area and compares the context keys, the side-view flags and the rectangles in drawing
 * order. The other tests cover rounding, the size of the view area for an output, the split into
 * side views and the number of pages.
 */
#include "reports/viewlayout.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using reports::ViewPlacement;

struct LayoutCase {
    // Also becomes the name of the test instance, so it has to be unique and may hold only
    // letters, digits and underscores.
    const char* name;
    int16_t layout;
    int pictures;
    std::map<int, int16_t> modes; // picture -> view mode; others normal
    std::vector<ViewPlacement> expected;
};

ViewPlacement normal(int picture, int l, int t, int w, int h)
{
    return {"nqContextP" + std::to_string(picture), false, l, t, w, h};
}
ViewPlacement sides(int picture, int l, int t, int w, int h)
{
    return {"nqContextP" + std::to_string(picture), true, l, t, w, h};
}

// An area of 748 x 400 at (0, 0): L 5, T 5, R 379, B 205, hw 364, hh 190.
const LayoutCase kLayouts[] = {
    {"OneNormal", 1, 3, {}, {normal(1, 5, 5, 738, 390)}},
    {"OneSideViewsFillTheWholeArea", 1, 1, {{1, 9}}, {sides(1, 0, 0, 748, 400)}},
    {"TwoThirdOverSecond",
     2,
     3,
     {},
     {normal(1, 5, 5, 364, 390), normal(2, 379, 5, 364, 390), normal(3, 379, 5, 364, 390)}},
    {"TwoSideViews", 2, 2, {{2, 9}}, {normal(1, 5, 5, 364, 390), sides(2, 379, 5, 364, 390)}},
    {"Three", 3, 2, {}, {normal(1, 5, 5, 738, 190), normal(2, 5, 205, 738, 190)}},
    {"Four",
     4,
     4,
     {},
     {normal(1, 5, 5, 364, 390), normal(2, 379, 205, 364, 190), normal(3, 379, 5, 364, 190),
      normal(4, 379, 5, 364, 190)}},
    {"FiveRightTenFurtherLeft",
     5,
     3,
     {},
     {normal(1, 5, 5, 364, 190), normal(2, 5, 205, 364, 190), normal(3, 369, 5, 364, 390)}},
    {"Six", 6, 3, {}, {normal(1, 5, 5, 364, 190), normal(2, 5, 205, 738, 190), normal(3, 379, 5, 364, 190)}},
    {"SevenNormalSecondTenHigher",
     7,
     3,
     {},
     {normal(1, 5, 5, 738, 190), normal(2, 5, 195, 364, 190), normal(3, 379, 205, 364, 190)}},
    {"SevenSideViewSecond", 7, 2, {{2, 9}}, {normal(1, 5, 5, 738, 190), sides(2, 5, 205, 364, 190)}},
    {"EightFifthOnFourth",
     8,
     5,
     {},
     {normal(1, 5, 5, 364, 190), normal(2, 5, 205, 364, 190), normal(3, 379, 5, 364, 190),
      normal(4, 379, 205, 364, 190), normal(5, 379, 205, 364, 190)}},
    {"NineNeverSideViews",
     9,
     4,
     {{1, 9}, {4, 9}},
     {normal(1, 5, 5, 364, 190), normal(2, 379, 5, 364, 190), normal(3, 5, 205, 364, 190),
      normal(4, 379, 205, 364, 190)}},
    {"TenSecondPictureContext", 10, 4, {{2, 9}}, {{"nqContextP2", true, 0, 0, 748, 400}}},
    {"ElevenPublisherAlwaysNormal", 11, 1, {{2, 9}}, {{"nqContextExportWPP", false, 5, 5, 738, 390}}},
    {"TwelveOrderContext", 12, 1, {}, {{"nqContextOrder3", false, 5, 5, 738, 390}}},
    {"ThirteenDrawsNothing", 13, 2, {}, {}},
    {"NoPictures", 1, 0, {}, {}},
};

// GoogleTest finds this overload by argument lookup, so it stays in the namespace of LayoutCase. A
// failure then prints the case name instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, PlaceEachPictureInItsRectangle)
{
    const LayoutCase& c = GetParam();
    // View mode 9 asks for side views. A picture missing from the map reports mode 1, which keeps
    // the table entries down to the exceptions.
    auto mode = [&](int picture) -> int16_t {
        auto it = c.modes.find(picture);
        return it == c.modes.end() ? int16_t{1} : it->second;
    };

    // The last argument is the full-order index. Layout 12 appends it to its key, which gives
    // nqContextOrder3.
    auto placed = reports::LayoutPlacements(c.layout, 0, 0, {748, 400}, c.pictures, mode, 3);

    // Has to stop the test on a mismatch, because the loop uses the size of one list to index the
    // other.
    ASSERT_EQ(placed.size(), c.expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].contextKey, c.expected[i].contextKey);
        EXPECT_EQ(placed[i].sideViews, c.expected[i].sideViews);
        EXPECT_EQ(placed[i].left, c.expected[i].left);
        EXPECT_EQ(placed[i].top, c.expected[i].top);
        EXPECT_EQ(placed[i].width, c.expected[i].width);
        EXPECT_EQ(placed[i].height, c.expected[i].height);
    }
}

INSTANTIATE_TEST_SUITE_P(ViewLayout, Layouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewLayout, AreaRectanglesRoundHalvesToEvenAndFollowTheCorner)
{
    // 747 x 401 at (10, 20): W/2 = 373.5 and H/2 = 200.5 round to even.
    auto placed = reports::LayoutPlacements(9, 10, 20, {747, 401}, 4, {}, 0);

    ASSERT_EQ(placed.size(), 4u);
    // Halves are kept until the last step and only the result is rounded. The second picture
    // starts at 10 + 373.5 + 5 = 388.5, which becomes 388. Rounding 373.5 to 374 first would give
    // 389.
    EXPECT_EQ(placed[0].width, 364); // 363.5
    EXPECT_EQ(placed[0].height, 190); // 190.5
    EXPECT_EQ(placed[1].left, 388); // 388.5
    EXPECT_EQ(placed[2].top, 226); // 225.5
}

// The logo takes 100 units of height from states 3 and 16, and state 16 is also narrower at 690.
// States 4, 6 and 12 use the whole page height, and 5 and 14 get 300.
TEST(ViewLayout, TheViewAreaDependsOnTheOutputAndTheLogo)
{
    struct Case {
        int16_t state, logo;
        int32_t width, height;
    };
    const Case cases[] = {
        {1, -1, 748, 400},  {3, -1, 748, 400}, {3, 0, 748, 500},   {16, -1, 690, 400}, {16, 0, 690, 500},
        {4, -1, 748, 1200}, {6, 0, 748, 1200}, {12, 0, 748, 1200}, {5, -1, 748, 300},  {14, 0, 748, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto area = reports::ViewAreaFor(c.state, 748, 1200, c.logo);
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.height, c.height);
    }
}

// The columns meet: 364 / 2 = 182, so the right one starts at 5 + 182 = 187. The rows do not. Half
// the height is 95 and each row is 85 tall, so the first ends at 90 and the second runs from 110
// to 195, the lower edge of the area.
TEST(ViewLayout, SideViewsTakeTheFourQuartersWithTenUnitsBetweenRows)
{
    auto q = reports::SideViewQuarters(5, 5, 364, 190);

    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].suffix, "a");
    EXPECT_EQ((std::array{q[0].left, q[0].top, q[0].width, q[0].height}), (std::array{5, 5, 182, 85}));
    EXPECT_EQ((std::array{q[1].left, q[1].top}), (std::array{187, 5}));
    EXPECT_EQ((std::array{q[2].left, q[2].top}), (std::array{5, 110}));
    EXPECT_EQ((std::array{q[3].left, q[3].top, q[3].width, q[3].height}), (std::array{187, 110, 182, 85}));
}

TEST(ViewLayout, PageCountCountsHeaderAxleAndBlocksOfProducts)
{
    // One header, one axle page and three listings of two blocks each: 1 + 1 + 3 x 2 = 8.
    EXPECT_EQ(reports::PageCountFor(46, 45, true, true, true), 8);
    EXPECT_EQ(reports::PageCountFor(46, 45, false, false, false), 3);
    EXPECT_EQ(reports::PageCountFor(45, 45, true, false, false), 3);
    // Zero products make zero blocks, so the optional listings add nothing and only header and
    // axle page are counted.
    EXPECT_EQ(reports::PageCountFor(0, 45, true, true, true), 2);
    EXPECT_EQ(reports::PageCountFor(44, 43, false, true, false), 5);
}

} // namespace
