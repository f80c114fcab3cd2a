#include "rectanglefront.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace VLoader;

namespace {

struct Rect {
    std::int32_t length, width;
};

bool anyTakes(const std::vector<Rect>& rectangles, std::int32_t a, std::int32_t b)
{
    return std::any_of(rectangles.begin(), rectangles.end(), [&](const Rect& r) {
        return (a <= r.length && b <= r.width) || (b <= r.length && a <= r.width);
    });
}

// How many of the rectangles no other one holds in some turn, repeats counted once.
size_t largestCount(const std::vector<Rect>& rectangles)
{
    std::vector<Rect> sorted;
    for (const Rect& r : rectangles)
        sorted.push_back({std::min(r.length, r.width), std::max(r.length, r.width)});
    std::sort(sorted.begin(), sorted.end(),
              [](const Rect& a, const Rect& b) { return a.length != b.length ? a.length < b.length : a.width < b.width; });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const Rect& a, const Rect& b) { return a.length == b.length && a.width == b.width; }),
                 sorted.end());
    size_t count = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        bool held = false;
        for (size_t j = 0; j < sorted.size() && !held; ++j)
            held = j != i && sorted[i].length <= sorted[j].length && sorted[i].width <= sorted[j].width;
        count += held ? 0 : 1;
    }
    return count;
}

// A front takes a foot in some turn where one of its rectangles does; past its capacity it
// may take more, never less. One front is within another where the other takes all it takes.
TEST(RectangleFront, TakesWhatOneOfItsRectanglesTakesInSomeTurn)
{
    std::mt19937 rng(77);
    auto pick = [&rng](std::int32_t a, std::int32_t b) {
        return std::uniform_int_distribution<std::int32_t>(a, b)(rng);
    };
    int merged = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<Rect> rectangles;
        RectangleFront::Collector collector;
        // Half the rounds trade one side for the other, so that few hold others.
        const bool staircase = round % 2 == 1;
        for (int n = pick(0, 25); n > 0; --n) {
            const std::int32_t length = pick(1, 60);
            rectangles.push_back({length, staircase ? std::clamp(61 - length + pick(-3, 3), 1, 60) : pick(1, 60)});
            collector.add(rectangles.back().length, rectangles.back().width);
        }
        const RectangleFront front = collector.front();
        RectangleFront::Collector more = collector;
        more.add(pick(1, 60), pick(1, 60));
        const RectangleFront larger = more.front();
        ASSERT_TRUE(front.bounded());
        ASSERT_LE(front.size(), RectangleFront::kCapacity);
        bool exact = true, inLarger = true;
        for (std::int32_t a = 1; a <= 62; ++a) {
            for (std::int32_t b = 1; b <= 62; ++b) {
                const bool expected = anyTakes(rectangles, a, b);
                const bool held = front.holds(std::min(a, b), std::max(a, b));
                EXPECT_TRUE(held || !expected) << a << " x " << b;
                exact = exact && held == expected;
                inLarger = inLarger && (!held || larger.holds(std::min(a, b), std::max(a, b)));
            }
        }
        EXPECT_EQ(front.within(larger), inLarger);
        // Up to its capacity it takes exactly what the rectangles take.
        if (largestCount(rectangles) <= RectangleFront::kCapacity) {
            EXPECT_TRUE(exact);
        }
        merged += exact ? 0 : 1;
        EXPECT_TRUE(front.within(front));
        EXPECT_TRUE(front.within(RectangleFront()));
        EXPECT_EQ(RectangleFront().within(front), false);
        for (size_t i = 1; i < front.size(); ++i) {
            EXPECT_LT(front[i - 1].shortSide, front[i].shortSide);
            EXPECT_GT(front[i - 1].longSide, front[i].longSide);
        }
    }
    EXPECT_GT(merged, 10);
    EXPECT_TRUE(RectangleFront().holds(1000, 1000));
    EXPECT_FALSE(RectangleFront::Collector().front().holds(0, 0));
}

} // namespace
