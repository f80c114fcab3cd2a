// V-tray and cut-away face values through the flat API: defaults, the range
// rules and the inside twin faces.

#include "scenecore/gk.h"

#include "core/model.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holds one v-tray, one cut-away and one plain box in a fresh file. Tests set values through the
// flat API and read them back either the same way or straight from the model. The model is needed
// for the inside twins, faces 6 to 11, because the API takes only faces 0 to 5.
class Faces : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = GkNewFile();
        GkHandle load = GkFileNewLoad(m_file);
        m_tray = GkLoadNewVTrayOuter(load);
        m_case = GkLoadNewCutAwyOuter(load);
        m_box = GkLoadNewBoxOuter(load);
    }
    void TearDown() override { GkDeleteFile(m_file); }

    std::array<double, 5> widths(int16_t face)
    {
        // Starts at zero, so a refused call fails the status check and then compares zeros instead
        // of leftover values.
        std::array<double, 5> w{};
        EXPECT_EQ(GkVTrayOuterGetFaceWidth(m_tray, face, &w[0], &w[1], &w[2], &w[3], &w[4]), GK_OK);
        return w;
    }

    // std::get throws when the outer holds faces of another kind, so a handle of the wrong type
    // ends the test instead of reading the wrong fields.
    const gk::VTrayFaces& trayFaces() { return std::get<gk::VTrayFaces>(gk::lookup<gk::COuter>(m_tray)->faces()); }
    const gk::CutAwayFaces& caseFaces() { return std::get<gk::CutAwayFaces>(gk::lookup<gk::COuter>(m_case)->faces()); }

    GkHandle m_file = 0, m_tray = 0, m_case = 0, m_box = 0;
};

TEST_F(Faces, NewOutersStartWithTheDefaults)
{
    for (int16_t face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        // The outputs start at 0, which is none of the defaults, so a getter that leaves one
        // untouched is noticed.
        std::array<double, 6> h{};
        GkVTrayOuterGetFaceHeight(m_tray, face, &h[0], &h[1], &h[2], &h[3], &h[4], &h[5]);
        EXPECT_EQ(h, (std::array<double, 6>{100, 100, 100, 100, 100, 100}));
        EXPECT_EQ(widths(face), (std::array<double, 5>{20, 20, 20, 20, 20}));
        double a = 0, b = 0, l = 0, r = 0;
        GkCutAwyOuterGetFaceHeight(m_case, face, &a, &b);
        GkCutAwyOuterGetFaceWidth(m_case, face, &l, &r);
        EXPECT_EQ((std::array<double, 4>{a, b, l, r}), (std::array<double, 4>{30, 30, 50, 50}));
    }
}

// Each call gets all three handles and uses the one it needs, so wrong outer types sit in the same
// table as wrong values.
struct SetterCase {
    std::string name;
    std::function<GkStatus(GkHandle tray, GkHandle cutAway, GkHandle box)> call;
    GkStatus expected;
};

TEST_F(Faces, SettersFollowTheRangeRules)
{
    // NaN has its own row because every comparison with it is false: a check written as below 0 or
    // above 100 would let it through. The row with four widths of 50 around a middle of 0 is
    // refused because the others reach 200, and shrinking the middle cannot make up for that.
    const std::vector<SetterCase> cases =
        {
            {"height of 100.0001",
             [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceHeight(t, 0, 100.0001, 1, 1, 1, 1, 1); },
             GK_OUT_OF_RANGE},
            {"height of 100 and 0",
             [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceHeight(t, 0, 100, 0, 1, 1, 1, 1); }, GK_OK},
            {"negative height",
             [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceHeight(t, 0, -0.1, 1, 1, 1, 1, 1); },
             GK_OUT_OF_RANGE},
            {"NaN height",
             [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceHeight(t, 0, 0.0 / 0.0, 1, 1, 1, 1, 1); },
             GK_OUT_OF_RANGE},
            {"width over 100",
             [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceWidth(t, 0, 101, 0, 0, 0, 0); },
             GK_OUT_OF_RANGE},
            {"widths whose others exceed 100",
             [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceWidth(t, 0, 50, 50, 0, 50, 50); },
             GK_OUT_OF_RANGE},
            {"face 6", [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceHeight(t, 6, 1, 1, 1, 1, 1, 1); },
             GK_OUT_OF_RANGE},
            {"face -1", [](GkHandle t, GkHandle, GkHandle) { return GkVTrayOuterSetFaceWidth(t, -1, 1, 1, 1, 1, 1); },
             GK_OUT_OF_RANGE},
            {"tray setter on a box",
             [](GkHandle, GkHandle, GkHandle b) { return GkVTrayOuterSetFaceHeight(b, 0, 1, 1, 1, 1, 1, 1); },
             GK_BAD_OUTER},
            {"tray getter on a box",
             [](GkHandle, GkHandle, GkHandle b) {
        // One variable serves all outputs because only the status is checked.
        double v;
        return GkVTrayOuterGetFaceWidth(b, 0, &v, &v, &v, &v, &v);
             },
             GK_BAD_OUTER},
            {"cut setter on a tray",
             [](GkHandle t, GkHandle, GkHandle) { return GkCutAwyOuterSetFaceHeight(t, 0, 1, 1); }, GK_BAD_OUTER},
            {"cut getter face -1",
             [](GkHandle, GkHandle c, GkHandle) {
        double a, b;
        return GkCutAwyOuterGetFaceHeight(c, -1, &a, &b);
             },
             GK_OUT_OF_RANGE},
                                  {"cut width getter face 6",
                                   [](GkHandle, GkHandle c, GkHandle) {
        double a, b;
        return GkCutAwyOuterGetFaceWidth(c, 6, &a, &b);
                                   },
                                   GK_OUT_OF_RANGE},
        {"tray getter face 6",
         [](GkHandle t, GkHandle, GkHandle) {
        double v;
        return GkVTrayOuterGetFaceHeight(t, 6, &v, &v, &v, &v, &v, &v);
         },
         GK_OUT_OF_RANGE},
        };
    for (const SetterCase& c : cases) {
        // Names the row in a failure message, since all rows share one check.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(m_tray, m_case, m_box), c.expected);
    }
}

TEST_F(Faces, CutAwayLimitsDifferForHeightsAndWidths)
{
    struct Case {
        const char* name;
        bool heights;
        int16_t face;
        double a, b;
        GkStatus expected;
    };
    // Heights have no slack: 60 + 40.0005 is refused. Widths have a little, but only in their sum:
    // 50 + 50.0005 passes, 50 + 50.002 does not, and a single width of 100.0005 is refused.
    const Case cases[] = {
        {"heights summing to 100.0005", true, 0, 60, 40.0005, GK_OUT_OF_RANGE},
        {"heights summing to 100", true, 0, 60, 40, GK_OK},
        {"top height of 100.001 alone", true, 0, 0, 100.001, GK_OUT_OF_RANGE},
        {"bottom height over 100", true, 0, 100.0005, 0, GK_OUT_OF_RANGE},
        {"widths summing to 100.0005", false, 0, 50, 50.0005, GK_OK},
        {"widths summing to 100.002", false, 0, 50, 50.002, GK_OUT_OF_RANGE},
        {"width over 100", false, 0, 100.0005, 0, GK_OUT_OF_RANGE},
        {"face 6", false, 6, 1, 1, GK_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkStatus s = c.heights ? GkCutAwyOuterSetFaceHeight(m_case, c.face, c.a, c.b)
                               : GkCutAwyOuterSetFaceWidth(m_case, c.face, c.a, c.b);
        EXPECT_EQ(s, c.expected);
    }
}

TEST_F(Faces, OverfullWidthsShrinkTheMiddleSegmentOnBothTwins)
{
    // The five widths add up to 120. The four outer ones take 30 + 30 + 20 + 10 = 90, so the
    // middle one is cut from 30 to the 10 that is left. The call still reports GK_OK.
    ASSERT_EQ(GkVTrayOuterSetFaceWidth(m_tray, 2, 30, 30, 30, 20, 10), GK_OK);

    EXPECT_EQ(widths(2), (std::array<double, 5>{30, 30, 10, 20, 10}));
    // The inside twin of face 2 is 2 + 6 = 8 and must get the shortened middle too, not the value
    // passed in.
    EXPECT_EQ(trayFaces().faces[8].widths, (std::array<double, 5>{30, 30, 10, 20, 10}));
    EXPECT_EQ(trayFaces().faces[3].widths, (std::array<double, 5>{20, 20, 20, 20, 20}));
}

TEST_F(Faces, SettersWriteTheFaceAndItsInsideTwinOnly)
{
    // Six different values, so that a swapped pair would show up in the twin, face 5 + 6 = 11.
    GkVTrayOuterSetFaceHeight(m_tray, 5, 1, 2, 3, 4, 5, 6);
    GkCutAwyOuterSetFaceHeight(m_case, 1, 10, 20);
    GkCutAwyOuterSetFaceWidth(m_case, 1, 5, 6);

    EXPECT_EQ(trayFaces().faces[11].heights, (std::array<double, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(trayFaces().faces[4].heights[0], 100);
    // Face 1 and its twin 7 hold the result of both setters: heights 10 and 20, then widths 5 and
    // 6. Neither call may reset what the other wrote.
    for (int f : {1, 7}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(caseFaces().faces[f], (gk::CutAwayFaces::Face{10, 20, 5, 6}));
    }
    EXPECT_EQ(caseFaces().faces[0], gk::CutAwayFaces::Face{});
}

TEST_F(Faces, RefusedValuesChangeNothing)
{
    GkCutAwyOuterSetFaceHeight(m_case, 0, 60, 40.0005);
    // Only the last height is out of range, so the five good ones before it must not be stored
    // either: all values are checked before the first is written.
    GkVTrayOuterSetFaceHeight(m_tray, 0, 50, 50, 50, 50, 50, 100.0001);

    // A default Face holds the same values as a new outer, so equality means nothing was written.
    EXPECT_EQ(caseFaces().faces[0], gk::CutAwayFaces::Face{});
    EXPECT_EQ(trayFaces().faces[0], gk::VTrayFaces::Face{});
}

} // namespace
