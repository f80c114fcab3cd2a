#include "fakeslabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace VLoader;

namespace {

using Block = FakeSlabs::Block;

bool overlaps(const Block& a, const Block& b)
{
    return a.x < b.x + b.length && b.x < a.x + a.length && a.y < b.y + b.width && b.y < a.y + a.width;
}

// Whether the footprint stands clear of every block somewhere across from 0 to maxY,
// trying every whole y.
bool clearSomewhere(const std::vector<Block>& blocks, std::int32_t x, std::int32_t length, std::int32_t width,
                    std::int32_t maxY)
{
    for (std::int32_t y = 0; y <= maxY; ++y) {
        const Block foot{x, y, length, width};
        bool clear = true;
        for (const Block& b : blocks)
            clear = clear && (b.length <= 0 || b.width <= 0 || !overlaps(foot, b));
        if (clear)
            return true;
    }
    return false;
}

// Two blocks leave a gap of 30 across over x 0..100; beyond x 100 the floor is clear up
// to a block at y 50..60 over x 100..150.
const std::vector<Block> kTwoBlocksAndOneBeyond = {
    {0, 0, 100, 40}, {0, 70, 100, 30}, {100, 50, 50, 10}, {20, 40, 0, 30}};

TEST(FakeSlabs, RefusesOnlyWhereASlabUnderTheFootprintLacksRoom)
{
    const FakeSlabs slabs(kTwoBlocksAndOneBeyond);
    struct Row {
        const char* name;
        std::int32_t x, length, width, maxY;
        bool mayStand;
    };
    const Row rows[] = {
        {"the gap is wide enough", 10, 50, 30, 100, true},
        {"the gap is too narrow and the far side beyond reach", 10, 50, 31, 99, false},
        {"the far side within reach", 10, 50, 31, 100, true},
        {"over the last slab of the blocks and past it", 90, 50, 31, 99, false},
        {"past the blocks beside the last one", 100, 50, 40, 10, true},
        {"past every block", 150, 50, 500, 0, true},
        {"before every block", -60, 50, 500, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const bool verdict = slabs.mayStand(row.x, row.length, row.width, row.maxY);

        EXPECT_EQ(verdict, row.mayStand);
    }
    EXPECT_EQ(slabs.firstRoomFrom(0, 31, 99), 100);
    EXPECT_EQ(slabs.firstRoomFrom(0, 30, 99), 0);
    EXPECT_EQ(slabs.firstRoomFrom(120, 60, 40), 150);
}

// On random floors: a footprint refused has no clear place, and every x skipped on the
// way to the first room is one where no footprint of that width stands.
TEST(FakeSlabs, NeverRefusesAPlaceThatIsClear)
{
    std::mt19937 random(11);
    const auto draw = [&](int low, int high) { return low + static_cast<std::int32_t>(random() % (high - low + 1)); };
    for (int floor = 0; floor < 200; ++floor) {
        std::vector<Block> blocks(static_cast<std::size_t>(draw(0, 12)));
        for (Block& b : blocks)
            b = {draw(-5, 60), draw(-5, 40), draw(0, 25), draw(0, 20)};
        const FakeSlabs slabs(blocks);
        for (int ask = 0; ask < 40; ++ask) {
            const std::int32_t x = draw(-10, 70), length = draw(1, 20), width = draw(1, 25), maxY = draw(-2, 40);

            const bool verdict = slabs.mayStand(x, length, width, maxY);
            const std::int32_t room = slabs.firstRoomFrom(x, width, maxY);

            if (!verdict) {
                ASSERT_FALSE(clearSomewhere(blocks, x, length, width, maxY)) << floor << " " << ask;
            }
            ASSERT_GE(room, x);
            for (std::int32_t skipped = x; skipped < room; ++skipped)
                ASSERT_FALSE(clearSomewhere(blocks, skipped, 1, width, maxY)) << floor << " " << ask;
        }
    }
}

// Slabs made from those of an earlier floor equal slabs made afresh, whatever the floor
// changed: blocks taken out, put in or moved over part of the length (among them blocks of
// no extent and blocks alone at an edge of that part), nothing, or everything.
TEST(FakeSlabs, MadeFromEarlierSlabsEqualsMadeAfresh)
{
    std::mt19937 random(5);
    const auto draw = [&](int low, int high) { return low + static_cast<std::int32_t>(random() % (high - low + 1)); };
    const auto block = [&](std::int32_t x0, std::int32_t x1) {
        return Block{draw(x0, x1), draw(-5, 40), draw(0, 25), draw(0, 20)};
    };
    for (int floor = 0; floor < 400; ++floor) {
        std::vector<Block> before(static_cast<std::size_t>(draw(0, 16)));
        for (Block& b : before)
            b = block(-5, 80);
        std::sort(before.begin(), before.end(), [](const Block& a, const Block& b) { return a.x < b.x; });
        std::vector<Block> after = before;
        const int kind = floor % 4;
        if (kind == 1 || kind == 2) {
            // Around one x: some blocks there go, others come in their place.
            const std::int32_t x0 = draw(-5, 80), x1 = x0 + draw(0, 30);
            std::erase_if(after, [&](const Block& b) { return b.x >= x0 && b.x <= x1 && draw(0, 1) == 0; });
            for (int added = draw(0, 3); added > 0; --added) {
                const Block b = block(x0, x1);
                const auto at = std::find_if(after.begin(), after.end(), [&](const Block& o) { return o.x > b.x; });
                after.insert(at, b);
            }
            if (kind == 2 && !after.empty())
                after[static_cast<std::size_t>(draw(0, static_cast<int>(after.size()) - 1))].width = 0;
        } else if (kind == 3) {
            for (Block& b : after)
                b = block(-5, 80);
        }
        const FakeSlabs earlier(before);

        const FakeSlabs made(after, earlier);

        ASSERT_TRUE(made == FakeSlabs(after)) << floor;
    }
}

} // namespace
