/*
 * Checks how input in millimetres and kilograms becomes trailer and box types that count in tenths
 * of a millimetre and hundredths of a kilogram. Small builders fill a record or a box input, a
 * constructor converts it, and the tests read the result back through getters. Later tests follow
 * the orientation rule from the input through the stored dimensions to the code handed to the
 * caller, and the stacking restriction through to the load limit and the stacking permission.
 * Tables of cases trace the row's name, so a failure shows which case broke.
 */
#include "containertype.h"
#include "loadinputs.h"
#include "whatrequesttype.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using CustomCode::ContainerType;
using CustomCode::TrailerType;
using CustomCode::WhatRequestType;
using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;

// The last argument is the total allowed weight, not the payload: the trailer type subtracts the
// empty weight from it.
LoaderRecord vehicle(double length, double width, double height, double empty, double max)
{
    LoaderRecord r;
    r.TrailerLength = length;
    r.TrailerWidth = width;
    r.TrailerHeight = height;
    // Kept above the loading height so that the shell and the inner shape get different heights
    // and a test can tell them apart.
    r.MaxTrailerHeight = height + 100;
    r.TrailerWeight = empty;
    r.MaxTrailerWeight = max;
    return r;
}

BoxTypeInput box(double l, double w, double h, double kg = 10.0)
{
    return boxTypeInput(l, w, h, kg);
}

TEST(TrailerType, ConvertsMillimetresAndKilogramsToInternalUnits)
{
    // The values sit around the rounding edge: 0.15 mm is 1.5 tenths and goes down to 1, 0.16 mm
    // is 1.6 and goes up to 2. The shell height comes from 100.16 mm, so 1002. The payload is 5.5
    // - 0.25 = 5.25 kg, so 525, while the shell keeps the empty 25.
    const TrailerType narrow(vehicle(0.15, 2438.4, 0.16, 0.25, 5.5));

    EXPECT_EQ(narrow.length(), 1);
    EXPECT_EQ(narrow.width(), 24384);
    EXPECT_EQ(narrow.height(), 2);
    EXPECT_EQ(narrow.weight(), 525);
    EXPECT_EQ(narrow.shell()->weight(), 25);
    EXPECT_EQ(narrow.shell()->height(), 1002);
    EXPECT_EQ(narrow.innerShape()->height(), 2);
    EXPECT_EQ(narrow.name(), "T");
    std::ostringstream dump;
    narrow.dump(dump);
    EXPECT_EQ(dump.str(), "T\n length=1 width=24384 max height=2 max weight=525");
}

TEST(TrailerType, VehicleWeightsUseTwoStepsOfTenUnlikeBoxWeights)
{
    struct Row {
        double kg;
        int32_t vehicle, box;
    };
    // In binary floating point 0.29 * 100 falls just below 29 and is cut to 28, while 0.29 * 10 *
    // 10 reaches 29. The same happens with 4.35, giving 434 against 435. Merging the two steps
    // into one would therefore change vehicle weights by one unit.
    for (const Row& row : {Row{0.29, 29, 28}, Row{4.35, 435, 434}}) {
        SCOPED_TRACE(row.kg);
        const TrailerType t(vehicle(1000, 1000, 1000, 0.0, row.kg));
        const WhatRequestType b(box(1, 1, 1, row.kg), 1, "b", false, 0);

        EXPECT_EQ(t.weight(), row.vehicle);
        EXPECT_EQ(b.weight(), row.box);
    }
}

TEST(TrailerType, VehicleWithoutSizeOrPayloadIsNotLoadable)
{
    struct Row {
        const char* name;
        LoaderRecord record;
    };
    // Each row makes one converted value zero. A length of 0.04 mm is 0.4 tenths and rounds to 0;
    // a payload of 0.009 kg is 0.9 hundredths and is cut to 0, as is -0.005 kg from the other
    // side.
    const Row rows[] = {
        {"length 0.04 mm", vehicle(0.04, 2000, 2000, 0, 100)},
        {"width 0", vehicle(1000, 0, 2000, 0, 100)},
        {"height 0", vehicle(1000, 2000, 0, 0, 100)},
        {"maximum equals empty weight", vehicle(1000, 2000, 2000, 50, 50)},
        {"maximum within 0.01 kg above empty", vehicle(1000, 2000, 2000, 50, 50.009)},
        {"maximum within 0.01 kg below empty", vehicle(1000, 2000, 2000, 50, 49.995)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(TrailerType{row.record}.isLoadable());
    }
    EXPECT_TRUE(TrailerType{vehicle(1000, 2000, 2000, 0, 100)}.isLoadable());
}

TEST(TrailerType, NegativePayloadIsAccepted)
{
    // The payload is 50 - 100 = -50 kg. The constructor does not throw, and the sign survives the
    // conversion.
    const TrailerType t(vehicle(1000, 2000, 2000, 100, 50));

    EXPECT_EQ(t.weight(), -5000);
}

TEST(TrailerType, LengthCanBeNarrowedAndRestored)
{
    TrailerType t(vehicle(12000, 2400, 2600, 0, 1000));

    t.setLength(50000);
    EXPECT_EQ(t.length(), 50000);
    // The space is created while the trailer is narrowed, yet it reports the full length after the
    // restore. It follows the trailer's current length instead of keeping the one it was created
    // with.
    auto where = t.newWhere();
    EXPECT_EQ(where->length(), 50000);
    EXPECT_EQ(where->name(), "Where");

    EXPECT_EQ(t.restoreLength(), 120000);
    EXPECT_EQ(where->length(), 120000);
}

TEST(WhatRequestType, LengthsRoundToTenthsWithHalvesGoingDown)
{
    // Box sides round like vehicle sides: 0.04 mm vanishes to 0, and 0.15 mm, exactly half way at
    // 1.5 tenths, goes down to 1.
    const WhatRequestType t(box(1219.2, 0.04, 0.15), 2, "B", false, 0);

    EXPECT_EQ(t.length(), 12192);
    EXPECT_EQ(t.width(), 0);
    EXPECT_EQ(t.height(), 1);
    EXPECT_EQ(t.typeNumber(), 2);
    EXPECT_EQ(t.name(), "B");
}

// The expected dimensions are those after the rule has reordered the sides of a box given as 400 x
// 300 x 200 mm. In the bit string the rightmost character is orientation 0, so "000011" permits
// orientations 0 and 1 only.
struct OrientationRuleRow {
    const char* name;
    int32_t lagr1;
    int32_t latype;
    int32_t l, w, h;
    const char* allowed; // bits 5..0
};

TEST(WhatRequestType, OrientationRuleSetsDimensionsAndAllowedOrientations)
{
    // Rules 4 and 7 exchange length and height, and rule 5 exchanges width and height. A Latype of
    // 300 or 400 is looked at first: it keeps the sides as given and permits upright only,
    // whatever the rule in Lagr says.
    const OrientationRuleRow rows[] = {
        {"3: upright only", 3, 0, 4000, 3000, 2000, "000011"},
        {"Latype 300", 0, 300, 4000, 3000, 2000, "000011"},
        {"Latype 400 before rule 6", 6, 400, 4000, 3000, 2000, "000011"},
        {"Latype 300 before rule 4", 4, 300, 4000, 3000, 2000, "000011"},
        {"6: length never up", 6, 0, 4000, 3000, 2000, "110011"},
        {"8: width never up", 8, 0, 4000, 3000, 2000, "001111"},
        {"4: length stands up", 4, 0, 2000, 3000, 4000, "000011"},
        {"5: width stands up", 5, 0, 4000, 2000, 3000, "000011"},
        {"7: height never up", 7, 0, 2000, 3000, 4000, "110011"},
        {"other: all six", 9, 0, 4000, 3000, 2000, "111111"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BoxTypeInput in = box(400, 300, 200);
        in.Lagr[0] = row.lagr1;
        in.Latype = row.latype;

        const WhatRequestType on(in, 1, "t", true, 0);
        // The same input with the rules switched off must ignore both fields: the sides stay as
        // given and six orientations are open.
        const WhatRequestType off(in, 1, "t", false, 0);

        EXPECT_EQ(on.length(), row.l);
        EXPECT_EQ(on.width(), row.w);
        EXPECT_EQ(on.height(), row.h);
        EXPECT_EQ(on.allowedOrientations(), VLoader::OrientationSet(row.allowed));
        EXPECT_EQ(off.length(), 4000);
        EXPECT_EQ(off.height(), 2000);
        EXPECT_TRUE(off.allowedOrientations().all());
    }
}

// Restriction 1 reads the fifth Lagr value as a count of boxes in a stack, 2 reads it as a class,
// and 0 ignores it.
WhatRequestType stackingType(int32_t lagr5, int32_t restriction, double kg = 10.0)
{
    BoxTypeInput in = box(400, 300, 200, kg);
    in.Lagr[4] = lagr5;
    return WhatRequestType(in, 1, "s", false, restriction);
}

TEST(WhatRequestType, CountRestrictionLimitsLoadOnTop)
{
    struct Row {
        const char* name;
        int32_t lagr5;
        double kg;
        double limit;
    };
    // The count includes the bottom box, so 3 leaves two above it. Each weighs 2000 units on a
    // base of 4000 x 3000, which gives a limit of 4000 / 12000000 as pressure, not as weight.
    const Row rows[] = {
        {"0: no limit", 0, 20, VLoader::kNoLoadLimit},
        {"9999: no limit", 9999, 20, VLoader::kNoLoadLimit},
        {"1: nothing on top", 1, 20, 0.0},
        {"-1: nothing on top", -1, 20, 0.0},
        {"3: two boxes on top", 3, 20, 2 * 2000.0 / (4000.0 * 3000.0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(stackingType(row.lagr5, 1, row.kg).maxLoadOnTop(0), row.limit);
        EXPECT_EQ(stackingType(row.lagr5, 0, row.kg).maxLoadOnTop(0), VLoader::kNoLoadLimit);
    }
}

TEST(WhatRequestType, CountRestrictionDecidesByTheTypeBelow)
{
    // The four types share number and name, so a match of those is not enough to count as the same
    // type. A lower type with 0 carries only itself, with 1 it carries nothing, and with -4 it
    // accepts another type.
    const WhatRequestType top = stackingType(5, 1);
    const WhatRequestType onlyItself = stackingType(0, 1);
    const WhatRequestType nothingOnTop = stackingType(1, 1);
    const WhatRequestType any = stackingType(-4, 1);

    EXPECT_FALSE(top.mayStackOn(onlyItself));
    EXPECT_TRUE(onlyItself.mayStackOn(onlyItself));
    EXPECT_FALSE(top.mayStackOn(nothingOnTop));
    EXPECT_FALSE(nothingOnTop.mayStackOn(nothingOnTop));
    EXPECT_TRUE(top.mayStackOn(any));
}

TEST(WhatRequestType, ClassRestrictionLetsSmallerClassesStandOnLarger)
{
    struct Row {
        const char* name;
        int32_t top, below;
        bool sameType;
        bool allowed;
    };
    // Classes compare by magnitude, so -2 may stand on 5. A negative class is also barred from an
    // equal one, while 3 may stand on 3. Class 0 takes part in no comparison and stacks only on
    // the very same type.
    const Row rows[] = {
        {"2 on 5", 2, 5, false, true},
        {"5 on 2", 5, 2, false, false},
        {"-3 on -3", -3, -3, false, false},
        {"3 on 3", 3, 3, false, true},
        {"-2 on 5", -2, 5, false, true},
        {"4 on 0 of another type", 4, 0, false, false},
        {"0 on 0 of another type", 0, 0, false, false},
        {"0 on itself", 0, 0, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WhatRequestType top = stackingType(row.top, 2);
        const WhatRequestType below = stackingType(row.below, 2);

        EXPECT_EQ(top.mayStackOn(row.sameType ? top : below), row.allowed);
        EXPECT_EQ(top.maxLoadOnTop(0), VLoader::kNoLoadLimit);
    }
}

TEST(WhatRequestType, LongSideRuleCanBeClearedAndRestored)
{
    BoxTypeInput in = box(400, 300, 200);
    in.Larule = 1;
    WhatRequestType t(in, 1, "t", false, 0);

    EXPECT_TRUE(t.longSideRule());
    // The second argument decides whether the new value also becomes the one to restore. With
    // false the original true comes back; with true the cleared value replaces it and the restore
    // returns false.
    t.setLongSideRule(false, false);
    EXPECT_FALSE(t.longSideRule());
    EXPECT_TRUE(t.restoreLongSideRule());
    t.setLongSideRule(false, true);
    EXPECT_FALSE(t.restoreLongSideRule());
}

TEST(OutputOrientationCode, MapsInternalOrientationsToTheCallersCodes)
{
    struct Row {
        const char* name;
        int32_t lagr1;
        int32_t latype;
        bool rules;
        std::array<int32_t, 6> codes;
    };
    // The codes are listed by internal orientation 0 to 5. Where a rule has exchanged sides, the
    // code has to undo that: under rule 4 internal orientation 0 is reported as 9 instead of 1,
    // because its upright side was the caller's length.
    const Row rows[] = {
        {"rules off", 4, 0, false, {1, 2, 9, 10, 8, 7}},
        {"rules on, 1", 1, 0, true, {1, 2, 9, 10, 8, 7}},
        {"rules on, 4", 4, 0, true, {9, 10, 1, 2, 7, 8}},
        {"rules on, 7", 7, 0, true, {9, 10, 1, 2, 7, 8}},
        {"rules on, 5", 5, 0, true, {7, 8, 10, 9, 2, 1}},
        // The style kept the dimensions as given, so nothing is turned back.
        {"rules on, 4 under Latype 300", 4, 300, true, {1, 2, 9, 10, 8, 7}},
        {"rules on, 5 under Latype 400", 5, 400, true, {1, 2, 9, 10, 8, 7}},
        {"rules on, 7 under Latype 300", 7, 300, true, {1, 2, 9, 10, 8, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoxTypeInput in = box(400, 300, 200);
        in.Lagr[0] = row.lagr1;
        in.Latype = row.latype;
        const WhatRequestType type(in, 1, "t", row.rules, 0);

        for (int o = 0; o < 6; ++o) {
            EXPECT_EQ(CustomCode::outputOrientationCode(o, type), row.codes[size_t(o)]);
        }
    }
    // The valid range is 0 to 5. Both neighbours are tried, one with the rules on and one with
    // them off, and the thrown value is a plain C string.
    EXPECT_THROW(CustomCode::outputOrientationCode(-1, WhatRequestType(box(1, 1, 1), 1, "t", true, 0)), const char*);
    EXPECT_THROW(CustomCode::outputOrientationCode(6, WhatRequestType(box(1, 1, 1), 1, "t", false, 0)), const char*);
}

} // namespace
