/*
 * Exercises a loading surface from the regions it stands on to the boxes that leave it. Fakes
 * describe higher, level and lower ground and are either added to one surface, which takes
 * ownership, or lent as a shared list to several. From them the surface answers its free area and
 * the load its supports can bear. Candidates then carry cursor ranges that linked neighbours
 * narrow, and collectors turn chosen columns into candidates and placed boxes into vehicle
 * coordinates. Surface extents are in tenths of a mm, while the box type helper takes mm and kg,
 * so 60 becomes 600.
 */
#include "collectors.h"
#include "surfacefixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace VLoader;

// An empty stack puts no stacking rule on a fake, for tests where only geometry or pressure
// matters.
const TypeStack noStack;

// The whole surface is 24000 x 24500 = 588,000,000. Level ground leaves that figure and the empty
// state alone, while the 1000 x 1000 lower region takes 1,000,000 off and ends the empty state.
TEST(Surface, FreeAreaIgnoresLevelGroundButNotLowerRegions)
{
    SurfaceFixture f;
    auto s = f.surface(24000, 24500, 10000);
    EXPECT_EQ(s->freeArea(), 588000000.0);
    EXPECT_TRUE(s->isEmpty());

    s->addWhat(std::make_unique<LevelFake>(5000, 5000, 0, 0, 0, 1.0, noStack, "FakeWhat"));
    EXPECT_EQ(s->freeArea(), 588000000.0);
    EXPECT_TRUE(s->isEmpty());

    s->addWhat(std::make_unique<LowerFake>(1000, 1000, -10, 0, 0, 1.0, noStack, "FakeWhat"));
    EXPECT_EQ(s->freeArea(), 587000000.0);
    EXPECT_FALSE(s->isEmpty());
}

// The surface lies at level 1000. With tolerance 5.7 a top at 996 still counts as level and its
// height is flattened to 0, but 995 is already lower and keeps its real height of -5. The cut
// therefore falls between 4 and 5 below, not at 5.7.
TEST(Surface, NeighbourFakeKindFollowsTheTopAgainstTheLevelAndTolerance)
{
    struct Row {
        const char* name;
        double tolerance;
        int32_t top;
        bool higher, level, lower;
        int32_t height;
    };
    const Row rows[] = {
        {"same level", 0.0, 1000, false, true, false, 0},
        {"one below, no tolerance", 0.0, 999, false, false, true, -1},
        {"one above", 0.0, 1001, true, false, false, 1},
        {"one below, tolerance 5.7", 5.7, 999, false, true, false, 0},
        {"four below, tolerance 5.7", 5.7, 996, false, true, false, 0},
        {"five below, tolerance 5.7", 5.7, 995, false, false, true, -5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SurfaceFixture f;
        auto s = f.surface(10000, 10000, 2000, 1000, row.tolerance);

        Surface::FakeList list;
        s->addNeighbourFake(list, 300, 400, row.top, 2.5, noStack, 100, 200, "FakeWhat");
        ASSERT_EQ(list.size(), 1u);
        const auto& fake = list.front();

        EXPECT_EQ(fake->isHigherRegion(), row.higher);
        EXPECT_EQ(fake->isLevelRegion(), row.level);
        EXPECT_EQ(fake->isLowerRegion(), row.lower);
        EXPECT_EQ(fake->height(), row.height);
        // The pressure of 2.5 passed in survives only for level and lower ground; a higher region
        // reports no limit instead.
        EXPECT_EQ(fake->maxLoadOnTop(), row.higher ? kNoLoadLimit : 2.5);
        // The z of a neighbour fake is -1 whatever its kind; its offset from the surface level is
        // read from height().
        EXPECT_TRUE(fake->position().equals(Position{100, 200, -1}));
    }
}

// What a list keeps of the fakes addNeighbourFake made in it is what they answer, higher,
// level (within the tolerance) and lower alike; a list that also holds a fake made
// otherwise keeps nothing.
TEST(Surface, AListOfNeighbourFakesKnowsWhatEachAnswers)
{
    SurfaceFixture f;
    auto s = f.surface(10000, 10000, 2000, 1000, 5.7);
    const int32_t tops[] = {1200, 1000, 996, 995, 1, 1001};
    Surface::FakeList list;
    // Room is reserved for two entries although six follow, so the kept list also has to stay
    // right when it outgrows its reservation.
    list.reserveMade(2);
    for (size_t i = 0; i < std::size(tops); ++i) {
        // Length and x differ for each fake, so an entry kept in the wrong order or for the wrong
        // fake cannot match by accident.
        s->addNeighbourFake(list, 300 + static_cast<int32_t>(i), 400, tops[i], 2.5, noStack,
                            100 * static_cast<int32_t>(i), 7, "FakeWhat");
    }

    const std::vector<Surface::FakeList::Made>* made = list.made();

    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const Surface::FakeList::Made& m = (*made)[i];
        const FakeWhatA& fake = *list[i];
        const std::array<int32_t, 5> kept{m.x, m.y, m.length, m.width, m.height};
        const std::array<int32_t, 5> answered{fake.x(), fake.y(), fake.length(), fake.width(), fake.height()};
        EXPECT_EQ(kept, answered);
        EXPECT_GE(fake.orientation(), 0);
        EXPECT_EQ(m.height > 0, fake.isHigherRegion());
        EXPECT_EQ(m.height == 0, fake.isLevelRegion());
        EXPECT_EQ(m.height < 0, fake.isLowerRegion());
    }
    // One fake pushed in directly makes made() null, and the neighbour fake added after it does
    // not bring the list back. Callers must therefore be ready for null and read the fakes
    // themselves.
    list.push_back(std::make_unique<HigherFake>(10, 10, 5, 0, 0, "FakeWhat"));
    s->addNeighbourFake(list, 300, 400, 1200, 2.5, noStack, 0, 0, "FakeWhat");
    EXPECT_EQ(list.made(), nullptr);
}

// Fakes lent to surfaces stand on each first, as added ones would, and outlive every
// surface that held them; a surface that holds something takes no lent fakes.
TEST(Surface, LentFakesStandOnEverySurfaceThatGetsThemAndOutliveIt)
{
    SurfaceFixture f;
    auto fakes = std::make_shared<Surface::FakeList>();
    fakes->push_back(std::make_unique<HigherFake>(1000, 1000, 10, 0, 0, "FakeWhat"));
    fakes->push_back(std::make_unique<LowerFake>(2000, 1000, -10, 1000, 0, 1.0, noStack, "FakeWhat"));
    // The address is kept to show that a surface holds the lent object itself and not a copy.
    const FakeWhatA* first = (*fakes)[0].get();
    auto busy = f.surface(24000, 24500, 10000);
    busy->addWhat(std::make_unique<LevelFake>(5000, 5000, 0, 0, 0, 1.0, noStack, "FakeWhat"));

    double freeAreas[2] = {};
    // Each surface dies at the end of its pass, so the second one borrows the same list after the
    // first has gone.
    for (double& freeArea : freeAreas) {
        auto s = f.surface(24000, 24500, 10000);
        s->lendFakes(fakes);
        ASSERT_EQ(s->itemCount(), 2u);
        EXPECT_EQ(&s->item(0), first);
        freeArea = s->freeArea();
    }

    // Higher and lower regions both take area: 1000 x 1000 plus 2000 x 1000 makes 3,000,000.
    EXPECT_EQ(freeAreas[0], 588000000.0 - 3000000.0);
    EXPECT_EQ(freeAreas[1], freeAreas[0]);
    // A count of one shows that the destroyed surfaces gave up their share of the list.
    EXPECT_EQ(fakes.use_count(), 1);
    EXPECT_EQ((*fakes)[1]->length(), 2000);
    // The level fake on this surface is enough for a refusal, although level ground alone still
    // leaves isEmpty() true. Lending has to come before anything is added.
    EXPECT_THROW(busy->lendFakes(fakes), const char*);
}

// Only supports that can take the column's pressure count. At pressure 4 the support of 3 drops
// out, leaving 8 to 8; at pressure 2 both count, giving 3 to 8. At pressure 9 none is left, and
// the result is the inverted range from kNoLoadLimit down to 0, which a caller can recognise. The
// higher region never counts, or the maximum at pressure 2 would be kNoLoadLimit.
TEST(Surface, BearableLoadSpansTheSupportsThatCarryTheColumn)
{
    struct Row {
        const char* name;
        int32_t weight;
        double minimum, maximum;
    };
    // A 100 x 10 column, so its pressure is weight / 1000.
    const Row rows[] = {
        {"pressure 4", 4000, 8.0, 8.0},
        {"pressure 2", 2000, 3.0, 8.0},
        {"pressure 9", 9000, kNoLoadLimit, 0.0},
    };
    // Builds a fresh set on each call, because a fake has a single owner and is moved into the
    // list or surface that takes it.
    auto fakes = [] {
        std::vector<std::unique_ptr<FakeWhatA>> made;
        made.push_back(std::make_unique<LevelFake>(100, 100, 0, 100, 0, 8.0, noStack, "FakeWhat"));
        made.push_back(std::make_unique<HigherFake>(100, 100, 50, 200, 0, "FakeWhat"));
        made.push_back(std::make_unique<LevelFake>(100, 100, 0, 0, 0, 3.0, noStack, "FakeWhat"));
        return made;
    };
    // The supports added, lent, or some lent and the others added: lent ones are weighed
    // from a list made once for all the surfaces they are lent to.
    for (size_t lent = 0; lent <= 3; ++lent) {
        SurfaceFixture f;
        auto list = std::make_shared<Surface::FakeList>();
        std::vector<std::unique_ptr<FakeWhatA>> made = fakes();
        for (size_t i = 0; i < lent; ++i)
            list->push_back(std::move(made[i]));
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", lent " + std::to_string(lent));
            auto s = f.surface(10000, 10000, 2000);
            // Lending comes first because a surface that already holds something refuses it; the
            // remaining supports are added afterwards.
            if (lent > 0)
                s->lendFakes(list);
            std::vector<std::unique_ptr<FakeWhatA>> added = fakes();
            for (size_t i = lent; i < added.size(); ++i)
                s->addWhat(std::move(added[i]));
            auto type = SurfaceFixture::boxType(10, 1, 1, row.weight / 100.0);
            // Starting from -1, which no row expects, shows up an output that was never written.
            double minimum = -1, maximum = -1;

            s->bearableLoad(minimum, maximum, *type);

            EXPECT_EQ(minimum, row.minimum);
            EXPECT_EQ(maximum, row.maximum);
        }
    }
}

// Fakes lent to a surface answer the free area and the bearable load from a list made
// once for every surface they are lent to: the same answers as the fakes added one by one.
TEST(Surface, LentFakesWeighAndTakeAreaAsAddedOnes)
{
    // The fixed seed repeats the same draws on every run with one standard library; another
    // library's uniform_int_distribution may map them differently.
    std::mt19937 rng(54);
    auto pick = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    // 2.5 stands twice so that equal pressures turn up often. Zero, kNoLoadLimit and NaN are the
    // edge values, and NaN fails every ordered comparison.
    const double pressures[] = {0.0, 1.0, 2.5, 2.5, 8.0, kNoLoadLimit, std::nan("")};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::array<double, 4>> drawn; // kind, pressure, length, x
        for (int n = pick(0, 12); n > 0; --n)
            drawn.push_back({double(pick(0, 2)), pressures[pick(0, 6)], double(pick(1, 9) * 100), double(pick(0, 90) * 100)});
        // Rebuilds any range of the drawn fakes, so the lent part, the added part and the
        // reference surface get equal but separate objects. Kind 0 is higher and ignores its
        // pressure, 1 is lower and 2 is level.
        auto make = [&](size_t from, size_t to) {
            std::vector<std::unique_ptr<FakeWhatA>> made;
            for (size_t i = from; i < to; ++i) {
                const auto [kind, pressure, length, x] = drawn[i];
                const auto l = static_cast<int32_t>(length), at = static_cast<int32_t>(x);
                if (kind == 0)
                    made.push_back(std::make_unique<HigherFake>(l, 100, 50, at, 0, "FakeWhat"));
                else if (kind == 1)
                    made.push_back(std::make_unique<LowerFake>(l, 100, -10, at, 0, pressure, noStack, "FakeWhat"));
                else
                    made.push_back(std::make_unique<LevelFake>(l, 100, 0, at, 0, pressure, noStack, "FakeWhat"));
            }
            return made;
        };
        // The split runs from nothing lent to everything lent, so an empty list is lent in some
        // rounds too.
        const size_t lent = static_cast<size_t>(pick(0, static_cast<int>(drawn.size())));
        auto list = std::make_shared<Surface::FakeList>();
        for (auto& fake : make(0, lent))
            list->push_back(std::move(fake));
        SurfaceFixture f;
        // The reference surface gets every fake by addWhat, in the drawn order, and its answers
        // are the expected ones below.
        auto added = f.surface(10000, 10000, 2000);
        for (auto& fake : make(0, drawn.size()))
            added->addWhat(std::move(fake));
        // The second pass lends the same list to a new surface, so whatever the list keeps from
        // the first use must still give right answers.
        for (int twice = 0; twice < 2; ++twice) {
            auto s = f.surface(10000, 10000, 2000);
            s->lendFakes(list);
            for (auto& fake : make(lent, drawn.size()))
                s->addWhat(std::move(fake));
            EXPECT_EQ(s->freeArea(), added->freeArea());
            // Pressures of kg / 10: under, at and between the drawn ones.
            for (const double kg : {0.0, 5.0, 10.0, 24.0, 25.0, 80.0, 90.0}) {
                auto type = SurfaceFixture::boxType(10, 1, 1, kg);
                double minimum = -1, maximum = -1, expectedMinimum = -1, expectedMaximum = -1;
                s->bearableLoad(minimum, maximum, *type);
                added->bearableLoad(expectedMinimum, expectedMaximum, *type);
                EXPECT_EQ(minimum, expectedMinimum) << kg;
                EXPECT_EQ(maximum, expectedMaximum) << kg;
            }
        }
    }
}

// The corner moves to 100, 50 and the new extents are counted from there: 100 + 2000 = 2100 and 50
// + 1200 = 1250.
TEST(Surface, ReshapeMovesTheCornerAndKeepsLevelAndHeight)
{
    SurfaceFixture f;
    auto s = f.surface(10000, 10000, 2000, 300);

    s->reshape(100, 50, 2000, 1200);

    EXPECT_EQ(s->endX(), 2100);
    EXPECT_EQ(s->endY(), 1250);
    EXPECT_EQ(s->position().z, 300);
    EXPECT_EQ(s->height(), 2000);
    // A surface refuses the general newWhat; its candidates come from newWhatToLoad.
    EXPECT_THROW(s->newWhat(nullptr, nullptr, Position{}, 0), const char*);
}

// The value -1 means unset for cursors, plans and turn alike. Orientation already reads 0, so only
// turn() tells whether a candidate has been turned.
TEST(WhatToLoad, StartsWithEveryRangeUnsetAndUnturned)
{
    SurfaceFixture f;
    auto s = f.surface(10000, 10000, 2000);
    auto type = SurfaceFixture::boxType(60, 40, 30, 1);

    auto c = s->newWhatToLoad(type.get(), nullptr, "WhatObject");

    for (int32_t v : {c->cursorX(), c->maxX(), c->leftY(), c->rightY(), c->leftStart(), c->rightStart(), c->plannedX(),
                      c->plannedY(), c->turn()})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(c->orientation(), 0);
    EXPECT_FALSE(c->isFake());
    EXPECT_EQ(c->length(), 600);
    EXPECT_TRUE(c->position().equals(Position{-1, -1, -1}));
    // With the right bound still unset, setting the right start also gives rightY the same value.
    EXPECT_TRUE(c->setRightStart(900));
    EXPECT_EQ(c->rightStart(), 900);
    EXPECT_EQ(c->rightY(), 900);
    EXPECT_THROW(c->clone(), const char*);
}

// Orientation 1 swaps the two floor sides: 600 x 400 becomes 400 x 600.
TEST(WhatToLoad, TurningSetsExtentsAndTurn)
{
    auto type = SurfaceFixture::boxType(60, 40, 30, 1);
    WhatToLoad c(type.get(), nullptr, "WhatObject");

    c.setOrientation(1);

    EXPECT_EQ(c.turn(), 1);
    EXPECT_EQ(c.length(), 400);
    EXPECT_EQ(c.width(), 600);
    EXPECT_EQ(c.footprintWidth(), 600);
}

// Both boxes are 400 wide. With the left one starting at 0 or later, the right one could start at
// 400 at the earliest, but its range ends at 300. The call returns false and leaves both ranges as
// they were.
TEST(WhatToLoad, NeighboursThatCannotBothHoldRefuseAndChangeNothing)
{
    auto type = SurfaceFixture::boxType(60, 40, 30, 1);
    WhatToLoad left(type.get(), nullptr, "WhatObject");
    WhatToLoad right(type.get(), nullptr, "WhatObject");
    left.restoreCursors(0, 1000);
    right.restoreCursors(0, 300);

    EXPECT_FALSE(right.applyNeighbour(left, WhatToLoad::LeftSide));

    EXPECT_EQ(right.leftY(), 0);
    EXPECT_EQ(left.rightY(), 1000);
}

// The bounds are start positions, so neighbours stay one width of 400 apart. The right box cannot
// start before 0 + 400 = 400, and once its last start is 1000 the left box's last start falls to
// 1000 - 400 = 600. Each box is linked to the other, so a change on one side reaches both.
TEST(WhatToLoad, LinkedNeighboursKeepApartAcrossTheWidth)
{
    auto type = SurfaceFixture::boxType(60, 40, 30, 1);
    WhatToLoad left(type.get(), nullptr, "WhatObject");
    WhatToLoad right(type.get(), nullptr, "WhatObject");
    left.restoreCursors(0, 2000);
    right.restoreCursors(0, 2000);

    right.linkNeighbour(left, WhatToLoad::LeftSide);
    left.linkNeighbour(right, WhatToLoad::RightSide);
    right.setRightY(1000);

    EXPECT_EQ(right.leftY(), 400);
    EXPECT_EQ(left.rightY(), 600);
}

// Lower ground uses its full 1000 x 500 area and level ground none. The constructors take the
// extents first and x and y last, as the dumped text shows. Even orientation 0 is refused with a
// throw.
TEST(FakeWhat, AnswersAsARegionAndIsNeverTurned)
{
    const LowerFake lower(1000, 500, -10, 0, 0, 1.0, noStack, "FakeWhat");
    const LevelFake level(1000, 500, 0, 0, 0, 1.0, noStack, "FakeWhat");
    HigherFake higher(300, 400, 20, 100, 200, "FakeWhat");
    std::ostringstream dump;

    higher.dump(dump);

    EXPECT_EQ(lower.usedArea(), 500000.0);
    EXPECT_EQ(level.usedArea(), 0.0);
    EXPECT_EQ(higher.maxLoadOnTop(), kNoLoadLimit);
    EXPECT_EQ(higher.weight(), 0);
    EXPECT_TRUE(higher.isFake());
    EXPECT_EQ(dump.str(), "FakeWhat: x= 100, y= 200, l = 300, w= 400");
    EXPECT_THROW(higher.setOrientation(0), const char*);
    auto copy = lower.clone();
    EXPECT_EQ(copy->maxLoadOnTop(), 1.0);
    EXPECT_EQ(copy->x(), 0);
}

// The limit is inclusive: a pressure equal to 0.01 is carried, while a limit of 0.0099 refuses it.
// One refusing type is enough to reject the column even when another type in the stack accepts it,
// and an empty stack adds no restriction.
TEST(FakeWhat, LevelGroundCarriesWithinItsPressureAndStackingRules)
{
    // 5000 hundredths on 1000 x 500 tenths: exactly 0.01.
    auto column = SurfaceFixture::boxType(100, 50, 10, 50, 1, 3);
    auto refusing = SurfaceFixture::boxType(100, 50, 10, 50, 1, 1);
    auto accepting = SurfaceFixture::boxType(100, 50, 10, 50, 1, 5);
    const TypeStack refused{accepting.get(), refusing.get()};
    const TypeStack allowed{accepting.get()};

    EXPECT_TRUE(LevelFake(1000, 500, 0, 0, 0, 0.01, allowed, "FakeWhat").mayCarry(*column));
    EXPECT_TRUE(LevelFake(1000, 500, 0, 0, 0, 0.01, noStack, "FakeWhat").mayCarry(*column));
    EXPECT_FALSE(LevelFake(1000, 500, 0, 0, 0, 0.01, refused, "FakeWhat").mayCarry(*column));
    EXPECT_FALSE(LevelFake(1000, 500, 0, 0, 0, 0.0099, allowed, "FakeWhat").mayCarry(*column));
}

// A count of 0 adds nothing, and a count of 3 makes three separate candidates that share one type.
TEST(Collectors, InputCollectorMakesCandidatesOfOneColumnType)
{
    SurfaceFixture f;
    auto s = f.surface(10000, 10000, 2000);
    auto type = SurfaceFixture::boxType(60, 40, 30, 1);
    CandidateList list;
    SimpleInputCollector collector(*s, list);

    collector.add(type.get(), nullptr, 0);
    EXPECT_TRUE(list.empty());
    collector.add(type.get(), nullptr, 3);

    ASSERT_EQ(list.size(), 3u);
    for (const auto& c : list) {
        EXPECT_EQ(c->name(), "WhatObject");
        EXPECT_EQ(c->whatType(), type.get());
    }
}

// Plays both receiving roles, the target of converted boxes and the recorder of placed ones. The
// recorded pointers are not owned and stay valid only as long as the placed objects do.
class RecordingCollector : public CollectorA, public PlacedWhatRecorder {
public:
    void add(WhatTypeA*, WhatRequestA*, const Position& position, BoxOrientation orientation) override
    {
        positions.push_back(position);
        orientations.push_back(orientation);
    }
    void addPlacedWhat(WhatA& what) override { recorded.push_back(&what); }
    std::vector<Position> positions;
    std::vector<BoxOrientation> orientations;
    std::vector<WhatA*> recorded;
};

// The surface corner and level are added to the box position: 0, 0, 0 becomes 2000, 0, 11500. The
// orientation passes through unchanged.
TEST(Collectors, OutputCollectorMovesBoxesIntoVehicleCoordinates)
{
    SurfaceFixture f;
    auto s = f.surface(10000, 10000, 2000, 11500);
    s->reshape(2000, 0, 5000, 5000);
    RecordingCollector target;
    SimpleOutputCollector collector(target, *s);

    collector.add(nullptr, nullptr, Position{0, 0, 0}, 3);

    ASSERT_EQ(target.positions.size(), 1u);
    EXPECT_TRUE(target.positions[0].equals(Position{2000, 0, 11500}));
    EXPECT_EQ(target.orientations[0], 3);
}

// One add has three effects: the request drops from 5 to 4, the vehicle gains a box, and the
// recorder is given that same object and not a copy. Orientation 1 turns the 600 x 400 box, so its
// length reads 400.
TEST(Collectors, StrategyCollectorPutsEachBoxIntoTheVehicleAndCountsItOff)
{
    SurfaceFixture f;
    auto type = SurfaceFixture::boxType(60, 40, 30, 1);
    CustomCode::WhatRequest request(type.get(), 5);
    RecordingCollector grid;
    SurfaceStrategyCollector collector(*f.where, grid);

    collector.add(type.get(), &request, Position{10, 20, 30}, 1);

    EXPECT_EQ(request.remainingQty(), 4);
    ASSERT_EQ(f.where->contents().size(), 1u);
    const WhatA& what = *f.where->contents()[0];
    EXPECT_EQ(what.name(), "What");
    EXPECT_EQ(what.length(), 400);
    EXPECT_EQ(what.z(), 30);
    ASSERT_EQ(grid.recorded.size(), 1u);
    EXPECT_EQ(grid.recorded[0], &what);
}

} // namespace
