/*
 * Checks the small model classes by hand-worked numbers: what an orientation code does to a type's
 * extents, what a placed box reports, and what a loaded place adds up. A box type turns an
 * orientation code into extents, a What joins such a type to a position and a code, and a
 * TestWhere holds those boxes and sums them in a LoadedSpace. The expected values are exact, so a
 * changed code order or unit shows up here first.
 */
#include "orientation.h"
#include "standins.h"
#include "throwntext.h"
#include "what.h"
#include "whattype.h"
#include "where.h"

#include <gtest/gtest.h>

namespace {

using namespace VLoader;

TEST(Orientation, EachCodeGivesItsExtentsAlongTheAxes)
{
    const TestBoxType type(10, 20, 30, 0);
    struct Row {
        BoxOrientation o;
        int32_t x, y, z;
    };
    const Row rows[] = {{0, 10, 20, 30}, {1, 20, 10, 30}, {2, 30, 20, 10},
                        {3, 20, 30, 10}, {4, 30, 10, 20}, {5, 10, 30, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.o);
        EXPECT_EQ(type.extentX(row.o), row.x);
        EXPECT_EQ(type.extentY(row.o), row.y);
        EXPECT_EQ(type.extentZ(row.o), row.z);
    }
}

TEST(Orientation, UprightAxesAndTurnsAreReadFromTheSet)
{
    OrientationSet set;
    set.set(1).set(4);

    // The expected sets fit code / 2 as the upright axis and code % 2 as the turn: code 1 is axis
    // 0 with turn 1, code 4 is axis 2 with turn 0. The strings are read with bit 0 at the right.
    EXPECT_EQ(uprightAxesOf(set), UprightAxisSet("101"));
    EXPECT_EQ(turnsOf(set, 2), TurnSet("01"));
    EXPECT_EQ(turnsOf(set, 0), TurnSet("10"));
    EXPECT_EQ(turnsOf(set, 1), TurnSet("00"));
}

TEST(What, WithoutTypeHasNoExtentsWeightOrLoadLimit)
{
    What what(nullptr, nullptr, 3);

    EXPECT_EQ(what.length(), 0);
    EXPECT_EQ(what.height(), 0);
    EXPECT_EQ(what.weight(), 0);
    EXPECT_EQ(what.maxLoadOnTop(), 0.0);
    EXPECT_EQ(what.orientation(), 3);
    EXPECT_TRUE(what.position().equals(Position{-1, -1, -1}));
    EXPECT_EQ(what.name(), "What");
}

TEST(What, OrientationOutsideTheSixIsRefusedAndChangesNothing)
{
    TestBoxType type(10, 20, 30, 0);
    What what(&type, nullptr, Position{1, 2, 3}, 3);

    // A refused code must leave the old state whole, so the extents of code 3 (20 x 30 x 10) are
    // read again afterwards.
    expectThrownText([&] { what.setOrientation(6); }, "orientation value error");
    EXPECT_EQ(what.orientation(), 3);
    EXPECT_EQ(what.length(), 20);
    EXPECT_EQ(what.width(), 30);
    EXPECT_EQ(what.height(), 10);
}

TEST(What, CloneCopiesPlaceExtentsAndOrderValues)
{
    TestBoxType type(10, 20, 30, 7);
    What what(&type, nullptr, Position{1, 2, 3}, 1);
    what.setOrderValue(1, 4);

    auto copy = what.clone();

    auto& c = static_cast<What&>(*copy);
    EXPECT_TRUE(c.position().equals(what.position()));
    EXPECT_EQ(c.length(), 20);
    EXPECT_EQ(c.orderValue(1), 4);
    EXPECT_EQ(c.weight(), 7);
}

TEST(Box, SameBoxNeedsEqualWeightsToo)
{
    const TestBoxType a(10, 20, 30, 1);
    const TestBoxType b(10, 20, 30, 2);

    EXPECT_TRUE(a.sameDimensions(b));
    EXPECT_FALSE(a.sameBox(b));
    EXPECT_TRUE(a.sameBox(a));
}

TEST(LoadedSpace, EmptyPlaceReachesNothing)
{
    TestWhere place(20000, 4000, 2000);

    const LoadedSpace space = place.loadedSpace();

    EXPECT_EQ(space.length(), 0);
    EXPECT_EQ(space.width(), 0);
    EXPECT_EQ(space.height(), 0);
    EXPECT_EQ(space.weight(), 0);
    EXPECT_EQ(place.contentWeight(), 0);
    EXPECT_EQ(space.volume(), 0.0);
    EXPECT_EQ(space.fillRatio(), 0.0);
    EXPECT_EQ(space.typeCount(), 0);
}

TEST(LoadedSpace, ReachIsMeasuredFromTheOriginAndTypesCountOnce)
{
    TestWhere place(20000, 4000, 2000);
    TestBoxType a(4000, 2000, 1000, 5), b(100, 100, 100, 1), c(100, 100, 100, 2);
    // The far box ends at 6000 + 4000 = 10000, which is the reach even though the others start at
    // the origin. Three of the boxes share one corner, as the sums do not ask for boxes that keep
    // apart.
    place.addWhat(place.newWhat(&a, nullptr, Position{6000, 0, 0}, 0));
    place.addWhat(place.newWhat(&b, nullptr, Position{0, 0, 0}, 0));
    place.addWhat(place.newWhat(&a, nullptr, Position{0, 0, 0}, 0));
    place.addWhat(place.newWhat(&c, nullptr, Position{0, 0, 0}, 0));

    const LoadedSpace space = place.loadedSpace();

    EXPECT_EQ(space.length(), 10000);
    EXPECT_EQ(space.width(), 2000);
    EXPECT_EQ(space.height(), 1000);
    EXPECT_EQ(space.weight(), 13);
    EXPECT_EQ(place.contentWeight(), 13);
    // The second and third types have equal sides but are two types, while the first is loaded
    // twice and counts once.
    EXPECT_EQ(space.typeCount(), 3);
    EXPECT_DOUBLE_EQ(space.fillRatio(), (2 * 8e9 + 2e6) / (20000.0 * 4000 * 2000));
}

} // namespace
