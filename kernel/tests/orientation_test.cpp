// The 24-orientation model against the tables the callers carry.

#include "core/orientation.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

namespace o = gk::orientation;

// Which item axis lies along the container's x, y and z, named by `names`
// (the letters of the item's L, W and H in turn).
std::string axisOrder(int code, const char* names = "XYZ")
{
    // The sizes 1, 2 and 3 act as labels for the item's axes, so each returned extent minus one is
    // an index into names. Code 1 gives the extents 2, 1, 3 and so "YXZ".
    std::string s;
    for (double v : o::extents(code, {1, 2, 3}))
        s += names[int(v) - 1];
    return s;
}

TEST(Orientation, LabelOrderFollowsTheCodeGroups)
{
    struct Row {
        std::array<int, 4> codes;
        const char* order;
    };
    // Each group of eight codes shares its vertical axis; within it, even and odd codes differ in
    // which of the other two axes lies along x.
    const Row rows[] = {
        {{0, 2, 4, 6}, "XYZ"},    {{1, 3, 5, 7}, "YXZ"},     {{8, 10, 12, 14}, "XZY"},
        {{9, 11, 13, 15}, "ZXY"}, {{16, 18, 20, 22}, "ZYX"}, {{17, 19, 21, 23}, "YZX"},
    };
    for (const Row& row : rows)
        for (int code : row.codes) {
            SCOPED_TRACE(code);
            EXPECT_EQ(axisOrder(code), row.order);
        }
}

// The load records number the orientations 1-24; their first twelve codes
// have fixed extents, and each maps to one kernel code.
TEST(Orientation, LoadRecordCodesKeepTheirExtentsInTheKernel)
{
    struct Row {
        int fileCode;
        int kernelCode;
        const char* alongXYZ;
    };
    // The mapping is no single offset: 1 to 4 become 0 to 3, but 5 to 12 become 12 to 19, so the
    // kernel codes 4 to 11 are passed over.
    const Row rows[] = {
        {1, 0, "LWH"},  {2, 1, "WLH"},  {3, 2, "LWH"},  {4, 3, "WLH"},   {5, 12, "LHW"},  {6, 13, "HLW"},
        {7, 14, "LHW"}, {8, 15, "HLW"}, {9, 16, "HWL"}, {10, 17, "WHL"}, {11, 18, "HWL"}, {12, 19, "WHL"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fileCode);
        EXPECT_EQ(axisOrder(row.kernelCode, "LWH"), row.alongXYZ);
    }
}

TEST(Orientation, TheVerticalSizeIsHeightWidthOrLengthByGroup)
{
    for (int code = 0; code < o::kCount; ++code) {
        SCOPED_TRACE(code);
        double vertical = o::extents(code, {600, 400, 300})[2];
        EXPECT_EQ(vertical, code < 8 ? 300 : code < 16 ? 400 : 600);
    }
}

TEST(Orientation, XorFourTurnsUpsideDown)
{
    const int halfTurnAboutX = 4;
    for (int code = 0; code < o::kCount; ++code) {
        SCOPED_TRACE(code);
        // Flipping the bit worth 4 stays within the group of eight: 1 becomes 5 and 13 becomes 9.
        EXPECT_EQ(o::compose(halfTurnAboutX, code), code ^ 4);
    }
}

TEST(Orientation, QuarterTurnsRunThroughTheViewSequences)
{
    const std::array<int, 4> fromZero = {0, 1, 2, 3};
    const std::array<int, 4> fromTwelve = {12, 13, 14, 15};
    // Here the turns run backwards through the codes, so a quarter turn cannot be had by adding
    // one to the code; it has to go through compose.
    const std::array<int, 4> fromSixteen = {16, 19, 18, 17};
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(o::compose(q, 0), fromZero[q]);
        EXPECT_EQ(o::compose(q, 12), fromTwelve[q]);
        EXPECT_EQ(o::compose(q, 16), fromSixteen[q]);
    }
}

TEST(Orientation, CompositionAndInverseMatchTheTables)
{
    const std::array<int, 24> rowOne = {1,  2,  3,  0,  7,  4,  5,  6,  11, 8,  9,  10,
                                        13, 14, 15, 12, 19, 16, 17, 18, 21, 22, 23, 20};
    // Codes pair up, as 8 with 12 and 9 with 19, or are their own inverse, as 10. Composing a code
    // with its inverse must lead back to 0, the code that changes nothing.
    const std::array<int, 24> inverse = {0, 3,  2,  1,  4,  5,  6,  7, 12, 19, 10, 21,
                                         8, 17, 14, 23, 22, 13, 18, 9, 20, 11, 16, 15};
    for (int b = 0; b < o::kCount; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(o::compose(1, b), rowOne[b]);
        EXPECT_EQ(o::inverse(b), inverse[b]);
        EXPECT_EQ(o::compose(b, o::inverse(b)), 0);
        EXPECT_EQ(o::compose(0, b), b);
    }
}

TEST(Orientation, OddCodesSwapTheHorizontalExtents)
{
    // Steps by two, so code + 1 is the odd partner and stays at 23 or below.
    for (int code = 0; code < o::kCount; code += 2) {
        SCOPED_TRACE(code);
        std::array<double, 3> even = o::extents(code, {600, 400, 300});
        std::array<double, 3> odd = o::extents(code + 1, {600, 400, 300});
        EXPECT_EQ(odd[0], even[1]);
        EXPECT_EQ(odd[1], even[0]);
        EXPECT_EQ(odd[2], even[2]);
    }
}

} // namespace
