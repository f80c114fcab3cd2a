// The write-back of a finished vehicle: loading order, stack numbers and stop
// marks, the PlacedBox fields, counts, efficiency, extents, weight, axle
// weights and centre of gravity.
#include "axleweights.h"
#include "containertype.h"
#include "loadinputs.h"
#include "what.h"
#include "whatrequesttype.h"
#include "where.h"
#include "writeback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace CustomCode {
namespace {

using loadcalc::LoaderRecord;
using VLoader::Position;

// A vehicle with box types, into which a test puts boxes by hand (tenths of a mm).
class HandLoad {
public:
    HandLoad(double lengthMm, double widthMm, double heightMm) : m_record(vehicleRecord(lengthMm, widthMm, heightMm)) {}
    // Returns the type's number counted from 1, as put expects it. The types are held by pointer,
    // so the addresses given to placed boxes stay good when the vector grows.
    int addType(double l, double w, double h, double kg)
    {
        const loadcalc::BoxTypeInput in = boxTypeInput(l, w, h, kg);
        m_record.BoxTypes.push_back(in);
        const auto number = static_cast<int32_t>(m_record.BoxTypes.size());
        m_types.push_back(std::make_unique<WhatRequestType>(in, number, "T", false, 0));
        return number;
    }
    // Positions are in tenths of a millimetre while addType takes millimetres: a 400 mm box placed
    // at x 4000 starts just where one at 0 ends. The type must be a number that addType returned.
    void put(int type, int32_t x, int32_t y, int32_t z, VLoader::BoxOrientation orientation = 0)
    {
        where().addWhat(std::make_unique<VLoader::What>(m_types[static_cast<size_t>(type - 1)].get(), nullptr,
                                                        Position{x, y, z}, orientation));
    }
    // The trailer is made from the record on the first call, which the first put triggers. Tests
    // therefore fill in axle positions and pre-weights before they put a box.
    VLoader::WhereA& where()
    {
        if (!m_where) {
            m_trailer = std::make_unique<TrailerType>(m_record);
            m_where = m_trailer->newWhere();
        }
        return *m_where;
    }
    // Each call appends one more vehicle to the record from the same contents, so calling it twice
    // stands for two vehicles.
    LoaderRecord& writeBack()
    {
        CustomCode::writeBack(m_record, where());
        return m_record;
    }
    LoaderRecord& record() { return m_record; }

private:
    LoaderRecord m_record;
    std::vector<std::unique_ptr<WhatRequestType>> m_types;
    std::unique_ptr<TrailerType> m_trailer;
    // Declared last so that it is destroyed first, before the trailer that made it and the box
    // types its contents point to.
    std::unique_ptr<VLoader::WhereA> m_where;
};

// The upper box is put first, so the expected order cannot come from the order of adding.
TEST(WriteBack, StackOfTwoSharesItsStackNumberAndMarksTheTop)
{
    HandLoad load(12000, 2400, 2600);
    const int a = load.addType(400, 300, 200, 10);
    load.put(a, 0, 0, 2000);
    load.put(a, 0, 0, 0);

    const LoaderRecord& r = load.writeBack();

    ASSERT_EQ(r.Loads.size(), 1u);
    const auto& boxes = r.Loads[0];
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Z, 0);
    EXPECT_EQ(boxes[1].Z, 2000);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.Seq, 1);
        // X and Y count from the opposite end and side to the far edge of the box: 120000 - 0 -
        // 4000 = 116000 and 24000 - 0 - 3000 = 21000. TrueX keeps the position as put.
        EXPECT_EQ(box.X, 116000);
        EXPECT_EQ(box.Y, 21000);
        EXPECT_EQ(box.TrueX, 0);
        EXPECT_EQ(box.Type, 1);
        EXPECT_EQ(box.Orientation, 1);
    }
    EXPECT_EQ(boxes[0].Stop, 0);
    EXPECT_EQ(boxes[1].Stop, 1);
    EXPECT_EQ(r.ProductLength[0], 400);
    EXPECT_EQ(r.ProductWidth[0], 300);
    EXPECT_EQ(r.ProductHeight[0], 400);
    EXPECT_EQ(r.LoadWeight[0], 20);
}

TEST(WriteBack, StacksComeByTheirFloorBoxEachFromTheFloorUp)
{
    HandLoad load(12000, 2400, 2600);
    const int a = load.addType(400, 300, 200, 10);
    load.put(a, 8000, 0, 0);
    load.put(a, 4000, 0, 0);
    load.put(a, 0, 3000, 0);
    load.put(a, 0, 0, 0);
    load.put(a, 0, 0, 2000);
    load.put(a, 4000, 0, 2000);

    const auto& boxes = load.writeBack().Loads[0];

    struct Expected {
        double trueX, trueY, z;
        int32_t seq, stop;
    };
    // Stacks go by x, then y, of their floor box. The box at y 3000 only touches the 300 mm wide
    // stack at y 0, so it is a stack of its own, and as a single box it is also its own top,
    // marked 1.
    const Expected expected[] = {{0, 0, 0, 1, 0},    {0, 0, 2000, 1, 1},    {0, 3000, 0, 2, 1},
                                 {4000, 0, 0, 3, 0}, {4000, 0, 2000, 3, 1}, {8000, 0, 0, 4, 1}};
    ASSERT_EQ(boxes.size(), 6u);
    for (size_t k = 0; k < boxes.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(boxes[k].TrueX, expected[k].trueX);
        EXPECT_EQ(boxes[k].TrueY, expected[k].trueY);
        EXPECT_EQ(boxes[k].Z, expected[k].z);
        EXPECT_EQ(boxes[k].Seq, expected[k].seq);
        EXPECT_EQ(boxes[k].Stop, expected[k].stop);
    }
}

// The loading order as the two insertion passes define it, pair by pair: the
// reference the fast ordering must match box for box.
std::vector<const VLoader::What*> referenceOrder(const VLoader::WhereA& where)
{
    using VLoader::What;
    struct Pair {
        const What* item;
        const What* base;
    };
    // Strict comparison, so spans that only touch do not overlap: 0 to 4000 against 4000 to 8000
    // gives false.
    auto overlap = [](int32_t a, int32_t al, int32_t b, int32_t bl) {
        return (a <= b && a + al > b) || (b <= a && b + bl > a);
    };
    auto footprints = [&](const What& a, const What& b) {
        return overlap(a.x(), a.length(), b.x(), b.length()) && overlap(a.y(), a.width(), b.y(), b.width());
    };
    std::vector<const What*> items;
    for (const auto& what : where.contents())
        items.push_back(dynamic_cast<const What*>(what.get()));
    std::vector<Pair> pairs;
    for (const What* item : items) {
        // Of the floor boxes under an item, the base is the one with the greatest x, then the
        // greatest y. A floor box is compared with itself too, but may get an overlapping
        // neighbour as base. An item with no floor box under it is its own base.
        const What* base = nullptr;
        for (const What* floor : items) {
            if (floor->z() == 0 && footprints(*floor, *item) &&
                (!base || floor->x() > base->x() || (floor->x() == base->x() && floor->y() > base->y())))
                base = floor;
        }
        pairs.push_back({item, base ? base : item});
    }
    // Not a consistent ordering, so std::sort must not replace the passes below. Take A at (0, 0)
    // high up, B at (100, 0) lower and overlapping A, and C at (0, 500) clear of both, with no
    // floor box beneath: A comes before C and C before B by position, yet B before A by height.
    // The result thus depends on the steps taken and on the order of adding.
    auto before = [&](const Pair& p, const Pair& q) {
        if (footprints(*p.item, *q.item))
            return p.item->z() < q.item->z();
        const std::array<int32_t, 4> kp{p.base->x(), p.base->y(), p.item->x(), p.item->y()};
        const std::array<int32_t, 4> kq{q.base->x(), q.base->y(), q.item->x(), q.item->y()};
        return kp < kq;
    };
    // First pass: each pair moves towards the head only while it precedes its direct neighbour,
    // and stops at the first one it does not, so ties keep their order.
    for (size_t i = 1; i < pairs.size(); ++i) {
        const Pair moving = pairs[i];
        size_t j = i;
        for (; j > 0 && before(moving, pairs[j - 1]); --j)
            pairs[j] = pairs[j - 1];
        pairs[j] = moving;
    }
    // Second pass: each pair goes in front of the first one it precedes, searched from the head,
    // or to the tail. Since the comparison can run in a circle, this may change what the first
    // pass left.
    std::vector<Pair> final;
    for (const Pair& pair : pairs)
        final.insert(std::find_if(final.begin(), final.end(), [&](const Pair& q) { return before(pair, q); }), pair);
    std::vector<const What*> order;
    for (const Pair& pair : final)
        order.push_back(pair.item);
    return order;
}

// Boxes dropped on a coarse lattice, so that stacks, footprints that overlap
// only in part, equal positions and floor boxes shared by several stacks all
// occur, in a random order of adding; sizes from a few boxes to a full vehicle.
TEST(WriteBack, LoadingOrderIsThatOfTheTwoInsertionPasses)
{
    // A fixed seed, so a failing round can be run again.
    std::mt19937 random(5);
    const int large[] = {300, 700, 1500};
    for (int round = 0; round < 103; ++round) {
        // Rounds 0 to 99 take 1 to 40 boxes, and the last three take 300, 700 and 1500.
        const int boxes = round < 100 ? 1 + round % 40 : large[round - 100];
        SCOPED_TRACE(round);
        HandLoad load(12000, 2400, 2600);
        const int types[] = {load.addType(40, 30, 20, 1), load.addType(60, 30, 30, 1), load.addType(20, 20, 10, 1)};
        // The range of x grows with the number of boxes, which keeps the crowding about even. In
        // the large rounds it runs past the 12 m vehicle, which does not matter as only the order
        // is checked.
        const int32_t spread = 40 + boxes * 8;
        for (int b = 0; b < boxes; ++b) {
            const int32_t x = static_cast<int32_t>(random() % static_cast<unsigned>(spread)) * 100;
            const int32_t y = static_cast<int32_t>(random() % 8) * 100;
            // About half the boxes stand on the floor: a third directly, and a quarter of the rest
            // by drawing 0.
            const int32_t z = random() % 3 == 0 ? 0 : static_cast<int32_t>(random() % 4) * 100;
            load.put(types[random() % 3], x, y, z, static_cast<VLoader::BoxOrientation>(random() % 2));
        }

        const std::vector<const VLoader::What*> expected = referenceOrder(load.where());
        const std::vector<VLoader::What*> order = orderContents(load.where());

        // The copy only adds const, as vectors of different element types do not compare. Pointers
        // are compared, so equal boxes at one position must also come in the same order.
        ASSERT_EQ(std::vector<const VLoader::What*>(order.begin(), order.end()), expected);
    }
}

// Types with no box loaded keep a zero, so an entry's index is the type number less one.
TEST(WriteBack, CountsHaveOneEntryPerBoxType)
{
    HandLoad load(12000, 2400, 2600);
    load.addType(400, 300, 200, 10);
    const int b = load.addType(500, 300, 200, 10);
    load.addType(600, 300, 200, 10);
    load.put(b, 0, 0, 0);
    load.put(b, 5000, 0, 0);

    const LoaderRecord& r = load.writeBack();

    EXPECT_EQ(r.Ldc[0], (std::vector<int32_t>{0, 2, 0}));
}

TEST(WriteBack, EfficiencyTakesTheTruncatedVolumeTerms)
{
    struct Row {
        const char* name;
        double l, w, h; // box, mm
        double vl, vw, vh; // vehicle, mm
        double efficiency;
    };
    // Eight cubic metres in forty is 20 percent. In the second row the fraction is dropped at each
    // step: 123 x 56.7 = 6974.1 gives 6974, and 6974 x 8.9 = 62068.6 gives 62068, where the full
    // product would be about 62271.
    const Row rows[] = {
        {"EightCubicMetresInForty", 2000, 2000, 2000, 10000, 2000, 2000, 20.0},
        {"TermsDropTheirFractions", 123.4, 56.7, 8.9, 1000, 1000, 1000, 62068.0 / 1e9 * 100.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HandLoad load(row.vl, row.vw, row.vh);
        load.put(load.addType(row.l, row.w, row.h, 1), 0, 0, 0);

        const LoaderRecord& r = load.writeBack();

        EXPECT_DOUBLE_EQ(r.LoadEfficiency[0], row.efficiency);
    }
}

TEST(WriteBack, SecondVehicleAppendsToEveryList)
{
    HandLoad load(12000, 2400, 2600);
    load.put(load.addType(400, 300, 200, 10), 0, 0, 0);
    load.writeBack();

    const LoaderRecord& r = load.writeBack();

    EXPECT_EQ(r.Loads.size(), 2u);
    EXPECT_EQ(r.Ldc.size(), 2u);
    EXPECT_EQ(r.LoadEfficiency.size(), 2u);
    EXPECT_EQ(r.LoadWeight.size(), 2u);
    EXPECT_EQ(r.AxleWgtKg[1].size(), 2u);
    EXPECT_EQ(r.CgInch[2].size(), 2u);
}

TEST(AxleWeights, LoadSharesOutOverTwoSupports)
{
    struct Row {
        const char* name;
        int32_t x; // tenths of a mm; the box is 2000 mm long
        double pre1, pre2;
        double axle1, axle2;
    };
    // The box's centre lies 1000 mm past its x. At x 100000 it is at 11000 mm, 10000 past the
    // first axle on a span of 8000, so the second carries 1000 x 10000 / 8000 = 1250 kg and the
    // first is lifted by 250. Pre-weights are added on top.
    const Row rows[] = {
        {"CentredBetween", 40000, 0, 0, 500, 500},
        {"OverTheFirstAxle", 0, 0, 0, 1000, 0},
        {"BeyondTheSecondAxle", 100000, 0, 0, -250, 1250},
        {"WithPreWeights", 40000, 2000, 3000, 2500, 3500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HandLoad load(14000, 2400, 2600);
        load.record().AxlePos = {1000, 9000};
        load.record().AxlePreWgt = {row.pre1, row.pre2};
        load.put(load.addType(2000, 1000, 1000, 1000), row.x, 0, 0);

        const LoaderRecord& r = load.writeBack();

        EXPECT_DOUBLE_EQ(r.AxleWgtKg[0][0], row.axle1);
        EXPECT_DOUBLE_EQ(r.AxleWgtKg[1][0], row.axle2);
        EXPECT_DOUBLE_EQ(r.AxleWgtLb[0][0], row.axle1 * 2.204623);
    }
}

TEST(AxleWeights, HalfATonneIsElevenHundredPounds)
{
    HandLoad load(14000, 2400, 2600);
    load.record().AxlePos = {1000, 9000};
    load.put(load.addType(2000, 1000, 1000, 1000), 40000, 0, 0);

    const LoaderRecord& r = load.writeBack();

    // Half of the 1000 kg box rests on each axle: 500 x 2.204623 = 1102.3115.
    EXPECT_NEAR(r.AxleWgtLb[1][0], 1102.3115, 1e-9);
}

// With no distance between the axles the load cannot be shared out, and the pre-weights are not
// reported either. The zero entries keep each list at one entry per vehicle, and the centre of
// gravity is still written.
TEST(AxleWeights, AxlesAtOnePlaceGiveZeroEntriesForEveryVehicle)
{
    HandLoad load(12000, 2400, 2600);
    load.record().AxlePos = {5000, 5000};
    load.record().AxlePreWgt = {2000, 3000};
    load.put(load.addType(400, 200, 100, 10), 0, 0, 0);

    const LoaderRecord& r = load.writeBack();

    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(r.AxleWgtKg[i].size(), 1u);
        EXPECT_EQ(r.AxleWgtKg[i][0], 0.0);
        EXPECT_EQ(r.AxleWgtLb[i][0], 0.0);
    }
    EXPECT_EQ(r.CgMm[0].size(), 1u);
}

TEST(CentreOfGravity, IsTheLoadsOwnInMillimetresAndInches)
{
    HandLoad load(12000, 2400, 2600);
    load.put(load.addType(400, 200, 100, 10), 0, 0, 0);

    const LoaderRecord& r = load.writeBack();

    const double mm[3] = {200, 100, 50};
    // The inches come from a factor of 0.03937 (200 x 0.03937 = 7.874). Dividing by 25.4 would
    // give 7.87402 and fail the tolerance.
    const double in[3] = {7.874, 3.937, 1.9685};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(r.CgMm[i][0], mm[i]);
        EXPECT_NEAR(r.CgInch[i][0], in[i], 1e-12);
    }
}

// A mean weighted by 0 kg would be 0 / 0, so zero is expected in place of a NaN.
TEST(CentreOfGravity, WeightlessLoadHasItsCentreAtZero)
{
    HandLoad load(12000, 2400, 2600);
    load.put(load.addType(400, 200, 100, 0), 0, 0, 0);

    const LoaderRecord& r = load.writeBack();

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.CgMm[i][0], 0.0);
}

} // namespace
} // namespace CustomCode
