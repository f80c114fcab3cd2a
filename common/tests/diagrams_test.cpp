/*
 * Checks the helpers that diagrams and reports lean on: making a kernel context for an outer,
 * turning picture numbers into diagram ids, picture margins, placing text in fixed widths, and the
 * viewer's label settings. Only the context test needs a kernel load. The settings tests write to
 * a file whose path is held in the global path table, so that path has to be set before any read
 * or save.
 */
#include "common/diagrams.h"

#include "common/globalsreset.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"
#include "common/textalign.h"
#include "common/viewersettings.h"
#include "kernelfixture.h"

#include <gtest/gtest.h>

namespace {

using Diagrams = KernelTest;

TEST_F(Diagrams, NewContextShowsTheOuterInItsAreaWithItsKey)
{
    const GkHandle truck = newOuter("nqCargoVane1");

    // The numbers are passed as width, height, left and top, in that order.
    const GkHandle context = common::NewDiagramContext(truck, "Pic1", 300, 200, 20, 3);

    EXPECT_EQ(GkContextGetFocusOuter(context), truck);
    EXPECT_EQ(common::GetStringProp(context, common::PropKey), "Pic1");
    EXPECT_EQ(common::GetWordProp(context, common::PropProjection), 1);
    EXPECT_EQ(common::GetWordProp(context, common::PropViewOrientation), 0);
    EXPECT_EQ(common::GetWordProp(context, common::PropViewLeft), 20);
    EXPECT_EQ(common::GetWordProp(context, common::PropViewTop), 3);
    EXPECT_EQ(common::GetWordProp(context, common::PropViewWidth), 300);
    EXPECT_EQ(common::GetWordProp(context, common::PropViewHeight), 200);
    // Finding the context by its key through the load shows that it belongs to the load and that
    // the key can be used to look it up.
    EXPECT_EQ(GkLoadFindContextByString(load(), "Pic1", common::PropKey), context);
}

TEST(DiagramIds, ContainersAndProductsPastOneHundredMoveUp)
{
    // Numbers up to 100 stay, and 101 to 300 move up by 204, so 101 becomes 305 and 300 becomes
    // 504. Past 300 a number is left as it is.
    const std::pair<int, int> containers[] = {{100, 100}, {101, 305}, {300, 504}, {301, 301}, {0, 0}};
    for (auto [in, want] : containers)
        EXPECT_EQ(common::ContainerDiagramId(in), want) << in;
    // Products 1 to 100 move up by 100, and 101 to 200 by 104, so 101 becomes 205. The gap from
    // 201 to 204 is what cQueryObject takes for open flaps. Zero and numbers past 200 stay
    // unchanged.
    const std::pair<int, int> products[] = {{1, 101}, {100, 200}, {101, 205}, {200, 304}, {201, 201}, {0, 0}};
    for (auto [in, want] : products)
        EXPECT_EQ(common::ProductDiagramId(in), want) << in;

    // The margin is taken off on both sides: with the flag at 1 the width is 400 - 2 * 20 = 360,
    // with 0 it is 400 - 2 * 3 = 394. The height is 300 - 2 * 3 = 294.
    const common::PictureArea wide = common::PictureMargins(400, 300, 1);
    const common::PictureArea narrow = common::PictureMargins(400, 300, 0);
    EXPECT_EQ((std::array{wide.left, wide.top, wide.width, wide.height}), (std::array<int16_t, 4>{20, 3, 360, 294}));
    EXPECT_EQ((std::array{narrow.left, narrow.width}), (std::array<int16_t, 2>{3, 394}));
}

TEST(TextAlign, FixedWidthsPlaceTrimmedTextsAndNeverCut)
{
    // Alignment 1 is right, 2 left and 3 centre; another number counts as left. For centring, the
    // blanks in front are half the spare room, with a half rounded to the even number: 1.5 gives
    // 2, 2.5 gives 2 and 0.5 gives 0.
    struct Case {
        const char* name;
        std::string text;
        int width, alignment;
        std::string want, left;
    } cases[] = {
        {"WidthZero", " ab ", 0, 1, " ab ", " ab "},
        {"EmptyGivesBlanks", "", 4, 1, "    ", ""},
        {"Right", " ab", 5, 1, "   ab", "ab"},
        {"Left", "ab ", 5, 2, "ab   ", "ab"},
        {"UnknownIsLeft", "ab", 4, 9, "ab  ", "ab"},
        {"CentreFiveHalfGoesUp", "ab", 5, 3, "  ab ", "  ab "},
        {"CentreSevenHalfGoesDown", "ab", 7, 3, "  ab   ", "  ab   "},
        {"CentreThreeHalfGoesToZero", "ab", 3, 3, "ab ", "ab "},
        {"TooLongStaysWhole", "0123456789", 8, 1, "0123456789", "0123456789"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);

        EXPECT_EQ(common::AlignText(c.text, c.width, c.alignment), c.want);

        // AlignText also changes its argument. Left and right leave the trimmed text in it,
        // centring leaves the padded one, and width 0 leaves it untouched.
        EXPECT_EQ(c.text, c.left);
    }
    EXPECT_EQ(common::AlignRight8("12.5"), "    12.5");
    EXPECT_EQ(common::AlignLeft15("Box"), "Box            ");
}

TEST(TextAlign, CentreInFieldKeepsTheFieldLength)
{
    std::string field(10, ' ');
    // Here the half is rounded down, unlike in AlignText: seven spare places give three blanks in
    // front and four behind.
    common::CentreInField(field, "abc");
    EXPECT_EQ(field, "   abc    ");

    std::string narrow(10, ' ');
    // A text longer than the field is cut to its length, where AlignText would leave it whole.
    common::CentreInField(narrow, "abcdefghijkl");
    EXPECT_EQ(narrow, "abcdefghij");
}

TEST(TextAlign, TextWithoutTheDecimalSignBecomesZero)
{
    // The regional symbols are global, so they are reset before the comma is set, and earlier
    // tests can't influence the result.
    common::resetGlobalsForTests();
    common::regionalSymbols().DecimalSign = ",";
    // The check is only for the sign itself: "12" has none and "1.5" has the wrong one, so both
    // become "0".
    const std::pair<std::string, std::string> cases[] = {{"", "0"}, {"12", "0"}, {"1.5", "0"}, {"1,5", "1,5"}};
    for (auto [in, want] : cases) {
        std::string text = in;
        EXPECT_EQ(common::ZeroIfNoDecimal(text), want) << in;
        // The result is returned and also stored in the argument.
        EXPECT_EQ(text, want);
    }
}

using ViewerSettings = SiteTest;

TEST_F(ViewerSettings, LabelPlacesFollowTheUnitsAndTheSettingsFile)
{
    common::pathTable().UserSettingsPath = site() + "nzqabc.ini";
    // An empty file shows the defaults, where the units pick the format: "0" for 0 and "0.000" for
    // 1. A stored LabelZQ sets the number of places instead. A missing Load/Product gives choice
    // 1, but an odd value such as 7 gives 0.
    struct Case {
        const char* name;
        int16_t units;
        std::string file;
        std::string format;
        bool show;
        int16_t choice;
    } cases[] = {
        {"MetricDefaults", 0, "", "0", true, 1},
        {"EnglishDefaults", 1, "", "0.000", true, 1},
        {"TwoPlaces", 0, "[Main-Viewer]\r\nLabelZQ=2\r\nShowDimLabel=0\r\nLoad/Product=2\r\n", "0.00", false, 2},
        {"OddChoice", 0, "[Main-Viewer]\r\nLabelZQ=1\r\nLoad/Product=7\r\n", "0.0", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written anew for each case, so no key of the case before is left in it.
        writeFile(common::pathTable().UserSettingsPath, c.file);
        common::pathTable().Units = c.units;

        common::ReadViewerLabelSettings();

        EXPECT_EQ(common::viewerSettings().LabelFormat, c.format);
        EXPECT_EQ(common::viewerSettings().ShowDimLabels, c.show);
        EXPECT_EQ(common::viewerSettings().LoadProductChoice, c.choice);
    }
}

TEST_F(ViewerSettings, DescriptionColumnIsOneUnlessTwoIsStored)
{
    common::pathTable().UserSettingsPath = site() + "nzqabc.ini";
    EXPECT_EQ(common::ReadDescColumn(), 1);
    common::SaveDescColumn(2);
    EXPECT_EQ(common::ReadDescColumn(), 2);
    // The 2 stored before makes this a real check: reading 1 afterwards means that the 5 was
    // refused, not that nothing had been stored.
    common::SaveDescColumn(5);
    EXPECT_EQ(common::ReadDescColumn(), 1);
}

} // namespace
