/*
 * Orders a layer's blocks so that those drawn later may cover those drawn earlier.
 * SortBlocksForDrawing repeats SortPass until a pass changes nothing. Each pass compares every
 * pair: blocks that are apart are ordered by their bounds, while overlapping ones go by their
 * centres or tops, with a test chosen from the projection, the view side and the round kinds of
 * both.
 */
#include "loadedit/drawingorder.h"

#include <array>
#include <utility>

namespace loadedit {
namespace {

struct Centres {
    int32_t ax, ay, az, bx, by, bz;
    int32_t aTop, bTop;
};

// One test of the centres; true means the two blocks exchange places.
enum class Test { Exchange, Keep, FromKb, XLess, YLess, ZMore, ZLessB, TopAbove };

// The centre tests include equality, so two blocks with equal centres are exchanged whichever
// comes first.
bool decide(Test t, const Centres& c)
{
    switch (t) {
    case Test::Exchange: return true;
    case Test::Keep: return false;
    case Test::XLess: return c.ax <= c.bx;
    case Test::YLess: return c.ay <= c.by;
    case Test::ZMore: return c.az >= c.bz;
    case Test::ZLessB: return c.bz <= c.az;
    case Test::TopAbove: return c.aTop > c.bTop;
    case Test::FromKb: break;
    }
    return true;
}

// By projection and side: the test for A's round kind 0 to 3, then for B's kind
// 1 to 3 when A's kind sends there (B's kind 0 there means exchange).
struct OrderRow {
    std::array<Test, 4> byKa;
    std::array<Test, 3> byKb;
};

using T = Test;
constexpr OrderRow kThreeDSides13{{T::FromKb, T::XLess, T::XLess, T::YLess}, {T::XLess, T::XLess, T::YLess}};
constexpr OrderRow kThreeDSides24{{T::FromKb, T::XLess, T::YLess, T::XLess}, {T::XLess, T::YLess, T::XLess}};
constexpr OrderRow kThreeDOther{{T::Exchange, T::Exchange, T::Exchange, T::Exchange},
                                {T::Exchange, T::Exchange, T::Exchange}};
constexpr OrderRow kSide{{T::FromKb, T::YLess, T::ZMore, T::YLess}, {T::YLess, T::ZMore, T::YLess}};
constexpr OrderRow kPlan{{T::FromKb, T::TopAbove, T::ZLessB, T::ZLessB}, {T::Keep, T::ZLessB, T::ZLessB}};
constexpr OrderRow kEnd{{T::FromKb, T::XLess, T::XLess, T::ZMore}, {T::XLess, T::XLess, T::ZMore}};

const OrderRow& rowFor(int32_t projection, int32_t side)
{
    switch (projection) {
    case 1:
        if (side == 1 || side == 3)
            return kThreeDSides13;
        if (side == 2 || side == 4)
            return kThreeDSides24;
        return kThreeDOther;
    case 2: return kSide;
    case 3: return kPlan;
    default: return kEnd;
    }
}

int32_t centre(int32_t low, int32_t high)
{
    return int32_t((int64_t(low) + high) / 2);
}

bool exchangeByCentres(const CLoadModel& load, const CItemBlock& a, const CItemBlock& b)
{
    const int ka = RoundAxisKind(&a), kb = RoundAxisKind(&b);
    if (ka > 3 || kb > 3)
        return true;
    const Centres c{centre(a.xMin, a.xMax), centre(a.yMin, a.yMax), centre(a.zMin, a.zMax),
                    centre(b.xMin, b.xMax), centre(b.yMin, b.yMax), centre(b.zMin, b.zMax),
                    a.zMax, b.zMax};
    // A's kind decides first; FromKb, found only at kind 0, passes the choice on to B's kind.
    const OrderRow& row = rowFor(load.projection, load.viewSide);
    const Test t = row.byKa[std::size_t(ka)];
    if (t != Test::FromKb)
        return decide(t, c);
    // byKb has no entry for kind 0, so that case must be settled before kb - 1 is used as an
    // index.
    return kb == 0 ? true : decide(row.byKb[std::size_t(kb - 1)], c);
}

bool mayExchange(const CLoadModel& load, const CItemBlock& a, const CItemBlock& b)
{
    // These pairs already stand correctly: A is beyond B in x or y, or below it. With A at x 0 to
    // 10 and B at 10 to 20, otherwise alike, none of this holds and they are exchanged; afterwards
    // the x test keeps them.
    if (b.xMax <= a.xMin || b.yMax <= a.yMin || a.zMax <= b.zMin)
        return false;
    if (!BlocksOverlap(a, b))
        return true;
    return exchangeByCentres(load, a, b);
}

} // namespace

bool BlocksOverlap(const CItemBlock& a, const CItemBlock& b)
{
    return a.zMin < b.zMax && a.zMax > b.zMin && a.xMin < b.xMax && a.xMax > b.xMin && a.yMin < b.yMax &&
           a.yMax > b.yMin;
}

int SortPass(const CLoadModel& load, CLayer::BlockList& blocks)
{
    int exchanges = 0;
    for (std::size_t p = 0; p + 1 < blocks.size(); ++p) {
        for (std::size_t q = p + 1; q < blocks.size(); ++q) {
            if (!mayExchange(load, *blocks[p], *blocks[q]))
                continue;
            // The inner loop goes on with the block just moved to p, so later comparisons in this
            // pass see the new order.
            std::swap(blocks[p], blocks[q]);
            ++exchanges;
        }
    }
    return exchanges;
}

int SortBlocksForDrawing(const CLoadModel& load, CLayer::BlockList& blocks)
{
    // The limit is needed because some pairs, such as overlapping ones with equal centres, can
    // exchange in every pass. The result is then 0 and the list keeps the order of the last pass.
    for (int pass = 0; pass < 12; ++pass) {
        if (SortPass(load, blocks) == 0)
            return 1;
    }
    return 0;
}

} // namespace loadedit
