// The checker accepts a sound hand-made result and finds each broken rule in
// a copy of it with that one rule broken.
#include "loadcalc/cloader.h"
#include "loadinputs.h"
#include "resultchecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace loadcheck {
namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;
using ::testing::HasSubstr;

// A 12000 x 2400 x 2600 mm vehicle with axles at both ends and three boxes of
// 400 x 300 x 200 mm, 10 kg: a stack of two at the front and one behind it.
LoaderRecord goodInputs()
{
    LoaderRecord in = vehicleRecord(12000, 2400, 2600, 1000);
    in.BuildAllLoads = true;
    in.StartingHeight = 1;
    // With one axle at each end, the rear axle's share of a box is the box's centre divided by
    // 12000.
    in.AxlePos = {0, 12000};
    BoxTypeInput box = boxTypeInput(400, 300, 200, 10);
    box.TypeName = "A";
    box.Qty = 3;
    in.BoxTypes = {box};
    return in;
}

LoadResults goodResults()
{
    // Positions are in tenths of a mm. X and Y mirror the true corner: X = 120000 - TrueX -
    // length, so 116000 for the stack and 112000 for the box behind it, and Y = 24000 - 0 - 3000 =
    // 21000. Seq numbers the stacks from 1, and Stop is 1 on the top box of a stack.
    VehicleResult v;
    v.boxes = {
        // X, Y, Z, TrueX, TrueY, Type, Orientation, Stop, Seq
        {116000, 21000, 0, 0, 0, 1, 1, 0, 1},
        {116000, 21000, 2000, 0, 0, 1, 1, 1, 1},
        {112000, 21000, 0, 4000, 0, 1, 1, 1, 2},
    };
    v.numLoadedBoxes = 3;
    v.ldc = {3};
    // A percentage: three boxes of 400 * 300 * 200 are 7.2e7 mm³ of the vehicle's 7.488e10, which
    // is 0.09615 %.
    v.efficiency = 0.09615384615384616;
    v.productLength = 800;
    v.productWidth = 300;
    v.productHeight = 400;
    v.loadWeight = 30;
    // The mean of the three centres, as the boxes weigh the same. Along the length they are 200,
    // 200 and 600, and in height 100, 300 and 100. These are measured from the true corner, not
    // from the mirrored X.
    const double cg[3] = {1000.0 / 3, 150, 500.0 / 3};
    for (int i = 0; i < 3; ++i) {
        v.cgMm[i] = cg[i];
        v.cgInch[i] = cg[i] * 0.03937;
    }
    // The rear axle takes 10 * 200 / 12000 = 1/6 kg from each box of the stack and 10 * 600 /
    // 12000 = 0.5 kg from the one behind; the front axle takes the rest of the 30 kg.
    v.axleKg[1] = 1.0 / 6 + 1.0 / 6 + 0.5;
    v.axleKg[0] = 30 - v.axleKg[1];
    for (int i = 0; i < 2; ++i)
        v.axleLb[i] = v.axleKg[i] * 2.204623;
    return LoadResults{{v}};
}

// The same boxes with the lower two of the stack made type 2.
void secondTypeForStack(LoaderRecord& in, LoadResults& r)
{
    in.BoxTypes.push_back(in.BoxTypes[0]);
    in.BoxTypes[1].TypeName = "B";
    r.vehicles[0].boxes[0].Type = 2;
    r.vehicles[0].boxes[1].Type = 2;
    // The counts go by type number: one box of type 1 is left and two are now type 2. Without this
    // the changed result would break the rule on counts as well.
    r.vehicles[0].ldc = {1, 2};
}

// The change may touch the inputs or the result, whichever breaks the rule more simply. The
// finding is a part of the expected message, not the whole of it.
struct BrokenCase {
    const char* name;
    std::function<void(LoaderRecord&, LoadResults&)> breakIt;
    const char* finding;
};

// Takes the box number from 1, as the findings print it.
BoxResult& box(LoadResults& r, int n)
{
    return r.vehicles[0].boxes[static_cast<size_t>(n - 1)];
}

const BrokenCase brokenCases[] =
    {
        {"BoxOutsideTheLength",
         [](LoaderRecord&, LoadResults& r) {
    // The box now ends at 117000 + 4000 = 121000, past the 120000 of the vehicle. X is moved along
    // to -1000 so that the mirror rule still holds.
    box(r, 3).TrueX = 117000;
    box(r, 3).X = -1000;
         },
         "outside the load space"},
        {"XNotMirroringTrueX", [](LoaderRecord&, LoadResults& r) { box(r, 1).X = 0; }, "does not mirror"},
        {"BoxesOverlap",
         [](LoaderRecord&, LoadResults& r) {
    // The box now spans 2000 to 6000 and cuts into the stack, which ends at 4000. X follows as
    // 120000 - 2000 - 4000.
    box(r, 3).TrueX = 2000;
    box(r, 3).X = 114000;
         },
         "overlap"},
                 {"BoxHalfInTheAir",
                  [](LoaderRecord&, LoadResults& r) {
    // Shifted by 1000 of its width of 3000, the upper box has two thirds of its base on the lower
    // one.
    box(r, 2).TrueY = 1000;
    box(r, 2).Y = 20000;
                  },
                  "supported on"},
    {"OrientationAgainstTheRule",
     [](LoaderRecord& in, LoadResults& r) {
    in.UseOrientation = true;
    // Rule 3 lets just the height stand upright, while code 9 stands the box on end. Its extent
    // along the vehicle is then 2000, so X becomes 120000 - 4000 - 2000 = 114000.
    in.BoxTypes[0].Lagr[0] = 3;
    box(r, 3).Orientation = 9;
    box(r, 3).X = 114000;
     },
     "breaks the type's rule"},
    {"StackOnABoxThatBearsNothing",
     [](LoaderRecord& in, LoadResults&) {
    in.StackRestrictions = 1;
    in.BoxTypes[0].Lagr[4] = 1;
     },
     "may not stand on"},
    {"ClassPredicateRefused",
     [](LoaderRecord& in, LoadResults& r) {
    in.StackRestrictions = 2;
    secondTypeForStack(in, r);
    // The upper box goes back to type 1, so a box of class 5 stands on one of class 2. The counts
    // set by the helper no longer fit, which does no harm, as the test looks for one finding among
    // possibly several.
    box(r, 2).Type = 1;
    in.BoxTypes[0].Lagr[4] = 5;
    in.BoxTypes[1].Lagr[4] = 2;
     },
     "may not stand on"},
    {"LoadOnTopAboveTheLimit",
     [](LoaderRecord& in, LoadResults& r) {
    in.StackRestrictions = 1;
    secondTypeForStack(in, r);
    box(r, 2).Type = 1;
    in.BoxTypes[0].Weight = 20;
    // The value 2 lets the lower box bear one box of its own weight, 10 kg, and the upper one now
    // weighs 20 kg.
    in.BoxTypes[1].Lagr[4] = 2;
     },
     "above its limit"},
    {"PayloadExceeded", [](LoaderRecord& in, LoadResults&) { in.MaxTrailerWeight = 29.99; }, "above the payload"},
    {"CountsPerTypeWrong", [](LoaderRecord&, LoadResults& r) { r.vehicles[0].ldc = {2}; }, "counts per type"},
    {"BoxCountWrong", [](LoaderRecord&, LoadResults& r) { r.vehicles[0].numLoadedBoxes = 4; }, "box count"},
    {"MoreLoadedThanAskedFor", [](LoaderRecord& in, LoadResults&) { in.BoxTypes[0].Qty = 2; }, "loaded 3 times"},
    {"MoreVehiclesThanTheLimit", [](LoaderRecord& in, LoadResults&) { in.MaxTrucks = 0; }, "more than the limit"},
    {"SecondVehicleWithOneLoadAsked",
     [](LoaderRecord& in, LoadResults& r) {
    in.BuildAllLoads = false;
    // Two vehicles with three boxes each need a quantity of 6, or the result would also load more
    // than was asked for.
    in.BoxTypes[0].Qty = 6;
    r.vehicles.push_back(r.vehicles[0]);
     },
     "only one load"},
    {"EmptyVehicle",
     [](LoaderRecord&, LoadResults& r) {
    r.vehicles.push_back(VehicleResult{{}, 0, {0}});
     },
     "holds no box"},
    {"StackNumberWrong", [](LoaderRecord&, LoadResults& r) { box(r, 3).Seq = 1; }, "expected 2 and 1"},
    {"StopMarkWrong", [](LoaderRecord&, LoadResults& r) { box(r, 1).Stop = 1; }, "expected 1 and 0"},
    {"LaterClusterBeforeTheFront",
     [](LoaderRecord& in, LoadResults& r) {
    in.UseSequence = true;
    secondTypeForStack(in, r);
    // The stack at the front is type 2 with sequence 2, and the box behind it is type 1 with
    // sequence 1, so the later sequence stands before the earlier one.
    in.BoxTypes[0].Lagr[3] = 1;
    in.BoxTypes[1].Lagr[3] = 2;
     },
     "before the sequence front"},
    {"EfficiencyWrong", [](LoaderRecord&, LoadResults& r) { r.vehicles[0].efficiency = 0.1; }, "efficiency"},
    {"LoadHeightWrong", [](LoaderRecord&, LoadResults& r) { r.vehicles[0].productHeight = 200; }, "load height"},
    {"CentreOfGravityWrong", [](LoaderRecord&, LoadResults& r) { r.vehicles[0].cgMm[0] = 333.3; },
     "centre of gravity (mm)"},
    {"AxleWeightWrong", [](LoaderRecord&, LoadResults& r) { r.vehicles[0].axleLb[1] = 5; }, "axle weight (lb)"},
    {"AxleWeightWithEqualAxlesNotZero",
     [](LoaderRecord& in, LoadResults&) {
    // With both axles at one place there is no distance to share the load over, so zero is
    // expected, while the result still carries the old weights.
    in.AxlePos = {5000, 5000};
     },
     "axle weight (kg)"},
    {"UnknownOrientationCode", [](LoaderRecord&, LoadResults& r) { box(r, 2).Orientation = 3; },
     "unknown orientation code"},
    };

TEST(ResultChecker, SoundResultHasNoFinding)
{
    // The last argument also demands that all boxes are loaded, which this result meets with 3 of
    // 3.
    const auto findings = checkResults(goodInputs(), goodResults(), {true});

    EXPECT_THAT(findings, ::testing::IsEmpty());
}

TEST(ResultChecker, EachBrokenRuleIsFound)
{
    for (const BrokenCase& c : brokenCases) {
        SCOPED_TRACE(c.name);
        LoaderRecord in = goodInputs();
        LoadResults r = goodResults();
        // Each case changes its own fresh copies, so no broken rule carries over into the next
        // case.
        c.breakIt(in, r);

        const auto findings = checkResults(in, r);

        EXPECT_THAT(findings, ::testing::Contains(HasSubstr(c.finding)));
    }
}

// A fourth box on top of the stack reaches with half its length over the box
// behind the stack, which nothing may stand on, with room between them.
TEST(ResultChecker, StackingHoldsForTheStacksABoxRestsOnNotForWhatItOverhangs)
{
    LoaderRecord in = goodInputs();
    LoadResults r = goodResults();
    in.StackRestrictions = 1;
    in.InternalOverhang = 50;
    in.StartingHeight = 0;
    // The copy becomes type 2, the type of the box behind the stack. Its Lagr[4] of 1 means that
    // nothing may stand on it.
    in.BoxTypes.push_back(in.BoxTypes[0]);
    in.BoxTypes[0].Qty = 3;
    in.BoxTypes[1].Qty = 1;
    in.BoxTypes[1].Lagr[4] = 1;
    box(r, 3).Type = 2;
    VehicleResult& v = r.vehicles[0];
    // The fourth box spans 2000 to 6000 at height 4000. Half of it lies on the stack, and the
    // other half hangs 2000 above the box behind, whose top is at 2000.
    v.boxes.push_back({114000, 21000, 4000, 2000, 0, 1, 1, 1, 2});
    v.numLoadedBoxes = 4;
    v.ldc = {3, 1};

    const auto overhanging = checkResults(in, r);
    // Lowered to 2000 and moved to 4000, the fourth box lies squarely on box 3, so the same
    // stacking rule must now refuse it.
    box(r, 4).Z = 2000;
    box(r, 4).TrueX = 4000;
    box(r, 4).X = 112000;
    const auto resting = checkResults(in, r);

    EXPECT_THAT(overhanging, ::testing::Not(::testing::Contains(HasSubstr("may not stand on"))));
    EXPECT_THAT(resting, ::testing::Contains(HasSubstr("box 4 may not stand on box 3")));
}

// A type that bears one box of itself on its base, in a column of two laid
// on their sides: the top box presses twice the limit on the smaller top,
// which the component's rounded box counts allow.
TEST(ResultChecker, LoadOnTopIsJudgedOnlyForBoxesOnTheirOwnBase)
{
    LoaderRecord in = goodInputs();
    in.StackRestrictions = 1;
    in.BoxTypes[0].Lagr[4] = 2;
    LoadResults r = goodResults();
    for (int n : {1, 2}) {
        // Code 9 stands the boxes on a base of 200 x 300 mm with a height of 400. So X is 120000 -
        // 2000 = 118000, and the upper box starts at 4000.
        box(r, n).Orientation = 9;
        box(r, n).X = 118000;
        box(r, n).Z = n == 1 ? 0 : 4000;
    }
    const auto turned = checkResults(in, r);
    // A type that bears nothing is refused however it lies; just the limit by weight is waived for
    // boxes not on their own base.
    in.BoxTypes[0].Lagr[4] = 1;
    const auto bearsNothing = checkResults(in, r);

    EXPECT_THAT(turned, ::testing::Not(::testing::Contains(HasSubstr("above its limit"))));
    EXPECT_THAT(bearsNothing, ::testing::Contains(HasSubstr("box 2 may not stand on box 1")));
}

TEST(ResultChecker, BoxesLeftBehindAreFoundOnlyWhenAllMustLoad)
{
    LoaderRecord in = goodInputs();
    in.BoxTypes[0].Qty = 4;

    // One box of four left behind is no finding by default, because a full vehicle may have to
    // leave some.
    EXPECT_THAT(checkResults(in, goodResults()), ::testing::IsEmpty());
    EXPECT_THAT(checkResults(in, goodResults(), {true}), ::testing::Contains(HasSubstr("loaded 3 times of 4")));
}

TEST(ResultChecker, InputsReachTheLoaderWithTheirNamesUnchanged)
{
    LoaderRecord in = goodInputs();
    // The bytes E4 and 80 are not valid UTF-8 here, so any conversion on the way would change
    // them. The escape \xe4 ends before the s, since s is not a hex digit.
    in.BoxTypes[0].TypeName = "K\xe4se \x80";
    loadcalc::CLoader loader;

    applyInputs(loader, in);

    ASSERT_EQ(loader.record().BoxTypes.size(), 1u);
    EXPECT_EQ(loader.record().BoxTypes[0].TypeName, "K\xe4se \x80");
    EXPECT_EQ(loader.record().BoxTypes[0].Qty, 3);
}

TEST(ResultChecker, RotationFlagsMapOntoTheOrientationRule)
{
    struct Row {
        bool l, w, h;
        int32_t rule;
    };
    // With all three flags set the rule is 0, no limit. With none set there is no rule to give,
    // and the answer is -1.
    const Row rows[] = {{1, 1, 1, 0}, {0, 0, 1, 3}, {0, 1, 1, 6}, {1, 0, 1, 8},
                        {1, 0, 0, 4}, {0, 1, 0, 5}, {1, 1, 0, 7}, {0, 0, 0, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);

        EXPECT_EQ(orientationRuleFor(row.l, row.w, row.h), row.rule);
    }
}

// The rule the flags give lets exactly the flagged dimensions stand vertical:
// the box behind the stack, turned each way, breaks the rule only when the
// dimension along its height is not flagged.
TEST(ResultChecker, RuleFromTheFlagsAllowsExactlyTheFlaggedDimensionsUp)
{
    struct Code {
        int32_t code;
        int vertical; // 0 length, 1 width, 2 height
    };
    const Code codes[] = {{1, 2}, {2, 2}, {9, 0}, {10, 0}, {8, 1}, {7, 1}};
    // Starts at 1 because no flags at all give -1 instead of a rule. The bits 4, 2 and 1 stand for
    // length, width and height: flags 5 let length and height stand up, so codes 7 and 8 break the
    // rule.
    for (int flags = 1; flags < 8; ++flags) {
        const bool up[3] = {(flags & 4) != 0, (flags & 2) != 0, (flags & 1) != 0};
        for (const Code& c : codes) {
            SCOPED_TRACE(testing::Message() << "flags " << flags << ", code " << c.code);
            LoaderRecord in = goodInputs();
            in.UseOrientation = true;
            in.BoxTypes[0].Lagr[0] = orientationRuleFor(up[0], up[1], up[2]);
            LoadResults r = goodResults();
            int32_t e[3] = {};
            ASSERT_TRUE(boxExtents(in.BoxTypes[0], c.code, e));
            box(r, 3).Orientation = c.code;
            // The turned box has other extents, so X and Y are worked out again from them to keep
            // the mirror rule whole.
            box(r, 3).X = 120000 - box(r, 3).TrueX - e[0];
            box(r, 3).Y = 24000 - box(r, 3).TrueY - e[1];

            const auto findings = checkResults(in, r);

            const std::string broken = "box 3: orientation " + std::to_string(c.code) + " breaks the type's rule";
            // Counts the exact message, so it must come once when the upright dimension is not
            // flagged and not at all otherwise. Other findings caused by the turn, such as a moved
            // centre of gravity, do not matter here.
            EXPECT_EQ(std::count(findings.begin(), findings.end(), "vehicle 1 " + broken), up[c.vertical] ? 0 : 1);
        }
    }
}

} // namespace
} // namespace loadcheck
