// Choosing the turn of a column: which turn a gap asks for, the mix of two
// box types across a band, and turns that may not or cannot be taken.
#include "loadsurfacestrategy.h"
#include "strategyfixture.h"

#include <gtest/gtest.h>

namespace {

using namespace VLoader;
using namespace VLoader::strategytest;

TEST(TurnChoice, SingleAllowedTurnIsTakenWhenTheChoiceAsksForTheOther)
{
    // A gap of 1800 asks for the 600 side across (600 + 3 x 400); only turn 0
    // is allowed, so the column stands with its 400 side across.
    OfferingSelector selector;
    selector.count = 1;
    selector.turnsOffered = TurnSet("01");
    SelectorFixture s(selector, 10000, 1800, 1000, uprightOnly);

    EXPECT_TRUE(s.load(60, 40, 50, 1));

    EXPECT_EQ(placedOn(*s.surface), (std::vector<Placement>{{0, 0, 600, 400}}));
}

// A 600 x 400 column (600 along x in turn 0) alone on a wide surface.
struct TurnCase {
    const char* name;
    int32_t gap;
    bool longSideRule;
    int32_t cursorX;
    bool fits;
    int32_t a, b;
};

TEST(TurnChoice, GapDecidesTheTurnOfAColumn)
{
    const TurnCase cases[] = {
        {"gap 1200: three across on their small side", 1200, false, 0, true, 1, 0},
        {"gap 1800: one big and three small", 1800, false, 0, true, 0, 1},
        {"gap 1000: one big and one small", 1000, false, 0, true, 0, 1},
        {"gap 900: two small leave less", 900, false, 0, true, 1, 0},
        {"long side rule: big side across", 700, true, 0, true, 0, 1},
        {"long side rule: as many big across as the gap takes", 1400, true, 0, true, 0, 2},
        {"long side rule: band too narrow", 500, true, 0, false, 1, 0},
        {"only turn 0 fits across", 500, false, 0, true, 1, 0},
        {"only turn 1 fits along x", 1300, false, 9500, true, 0, 2},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        StrategyFixture s(10000, 10000, 500);
        CustomCode::WhatRequestType type = boxTypeWithRule(60, 40, 50, c.longSideRule);
        s.requests.add(type, 3);
        auto column =
            s.builder.newColumnType(type, s.requests.cluster.member(0), 500, kNoLoadLimit, 1, 0, TurnSet("11"));
        WhatToLoad candidate(column.get(), &s.requests.cluster.member(0), "WhatObject");
        candidate.setCursorX(c.cursorX);
        int32_t a = -1, b = -1;

        const bool fits = s.strategy.chooseTurn(s.requests.cluster, 0, candidate, 3, c.gap, 10000, a, b);

        EXPECT_EQ(fits, c.fits);
        if (c.fits) {
            EXPECT_EQ(a, c.a);
            EXPECT_EQ(b, c.b);
        }
    }
}

TEST(TurnChoice, LongSideRuleOfAColumnHoldsEvenOnANarrowSurface)
{
    struct Row {
        const char* name;
        int32_t surfaceWidth;
        std::vector<Placement> placed;
    };
    // A plain box type would drop the rule on a surface narrower than its
    // long side; a column keeps it, so on 500 it is never placed.
    const Row rows[] = {
        {"500 wide: neither turn can stand", 500, {}},
        {"700 wide: the long side goes across", 700, {{0, 0, 400, 600}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StrategyFixture s(10000, row.surfaceWidth, 500);
        CustomCode::WhatRequestType type = boxTypeWithRule(60, 40, 50, true);
        s.requests.add(type, 1);

        EXPECT_EQ(s.load(), !row.placed.empty());

        EXPECT_EQ(placedOn(*s.surface), row.placed);
    }
}

TEST(TurnChoice, NextMemberThatCannotFitBesideLeavesTheOwnMix)
{
    int32_t limit = 1000;

    const bool bigAcross = LoadSurfaceStrategy::bestTwoTypeMix(400, 600, limit, 300, 500, 10, 2000);

    EXPECT_FALSE(bigAcross);
    EXPECT_EQ(limit, 5);
}

TEST(TurnChoice, WidthMixWithoutAnyFitLeavesItsOutputs)
{
    int32_t limit = 7;
    int32_t leftover = -500;

    EXPECT_FALSE(LoadSurfaceStrategy::bestWidthMix(400, 600, limit, -100, leftover));
    EXPECT_FALSE(LoadSurfaceStrategy::bestWidthMix(0, 600, limit, 1000, leftover));

    EXPECT_EQ(limit, 7);
    EXPECT_EQ(leftover, -500);
}

} // namespace
