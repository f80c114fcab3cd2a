/*
 * Checks MemberIndex against a plain walk over the members in order. Random members are indexed
 * once per count, then 400 queries with random rooms and uprights ask both for the first member
 * that may stand. Found members are taken out at random, from the index and from the removed flags
 * together, so later queries run against a thinned index.
 */
#include "grid/memberindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace VLoader;

namespace {

bool standsOnAny(const MemberIndex::Feet& m, const std::vector<SurfaceRoom>& rooms, std::bitset<3> uprights)
{
    for (std::size_t u = 0; u < 3; ++u) {
        // An upright counts only if the query allows it and the member offers it.
        if (!uprights[u] || !m.offered[u])
            continue;
        for (const SurfaceRoom& room : rooms) {
            if (room.takes(m.feet[u]))
                return true;
        }
    }
    return false;
}

// The index finds what a walk over the members in order finds, before and after members
// are taken out, for rooms of every size and any uprights, in any order or tallest first.
TEST(MemberIndex, FindsTheFirstMemberThatMayStandAsAWalkInOrderDoes)
{
    std::mt19937 rng(5);
    auto pick = [&rng](std::int32_t a, std::int32_t b) {
        return std::uniform_int_distribution<std::int32_t>(a, b)(rng);
    };
    // Covers an empty index, a single member, a handful and a few hundred.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
        SCOPED_TRACE(count);
        std::vector<MemberIndex::Feet> members(count);
        for (MemberIndex::Feet& m : members) {
            for (std::size_t u = 0; u < 3; ++u) {
                const std::int32_t a = pick(1, 100), b = pick(1, 100);
                // The two random sides are stored with the shorter one first.
                m.feet[u] = {std::min(a, b), std::max(a, b), pick(1, 100)};
                m.offered[u] = pick(0, 3) != 0;
            }
        }
        MemberIndex index(members);
        std::vector<bool> removed(count, false);
        for (int query = 0; query < 400; ++query) {
            std::vector<SurfaceRoom> rooms(static_cast<std::size_t>(pick(0, 5)));
            for (SurfaceRoom& r : rooms) {
                r = {pick(0, 60), pick(0, 100), pick(0, 100), static_cast<double>(pick(0, 5000)), {}};
                RectangleFront::Collector rectangles;
                for (int n = pick(0, 3); n > 0; --n)
                    rectangles.add(pick(1, 100), pick(1, 100));
                // About half the rooms keep an empty atLevel front, so both forms are tried.
                if (pick(0, 1))
                    r.atLevel = rectangles.front();
            }
            const std::bitset<3> uprights(static_cast<unsigned long>(pick(0, 7)));
            // A start equal to count is allowed, and the expected answer is then count itself, the
            // value for nothing found.
            const auto from = static_cast<std::size_t>(pick(0, static_cast<std::int32_t>(count)));
            std::size_t expected = from;
            while (expected < count && (removed[expected] || !standsOnAny(members[expected], rooms, uprights)))
                ++expected;

            std::vector<SurfaceRoom> tallestFirst = rooms;
            // Sorting the rooms may not change the answer, since a member needs only one room that
            // takes it.
            std::stable_sort(tallestFirst.begin(), tallestFirst.end(),
                             [](const SurfaceRoom& a, const SurfaceRoom& b) { return a.freeHeight > b.freeHeight; });

            const std::size_t found = index.firstThatMayStand(from, rooms, uprights);

            ASSERT_EQ(found, expected) << "query " << query;
            ASSERT_EQ(index.firstThatMayStand(from, tallestFirst, uprights), expected) << "query " << query;
            if (found < count) {
                // Without rooms there is no front room to ask about, so the first test must come
                // before rooms.front().
                EXPECT_TRUE(rooms.empty() ||
                            index.mayStandOn(found, rooms.front(), uprights) ==
                                standsOnAny(members[found], {rooms.front()}, uprights));
                if (pick(0, 1)) {
                    index.remove(found);
                    removed[found] = true;
                }
            }
        }
    }
}

} // namespace
