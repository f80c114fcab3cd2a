#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VLoader {

// The rectangles a region of the floor holds, as the sides (shorter, longer) of its
// largest ones: a foot lies inside the region in some turn only where one of them takes
// both its sides. Past a few, two neighbours make way for one that takes all either
// takes, so a front may take more than its region holds, never less. Unbounded until
// it is made from rectangles: then it takes any foot.
class RectangleFront {
public:
    static constexpr std::size_t kCapacity = 8;
    struct Sides {
        std::int32_t shortSide = 0;
        std::int32_t longSide = 0;
    };

    // Gathers the largest of rectangles given in any order and turn; none makes a front
    // that takes nothing.
    class Collector {
    public:
        void add(std::int32_t length, std::int32_t width);
        void clear() { m_largest.clear(); }
        RectangleFront front() const;

    private:
        std::vector<Sides> m_largest; // as in a front, without its bound on the count
    };

    bool bounded() const { return m_bounded; }
    std::size_t size() const { return m_count; }
    // Shorter sides ascending, so longer sides descending.
    const Sides& operator[](std::size_t i) const { return m_sides[i]; }
    // Whether a rectangle of the front takes a foot of those sides in some turn.
    bool holds(std::int32_t shortSide, std::int32_t longSide) const;
    // Whether every foot this front takes, the other takes too.
    bool within(const RectangleFront& other) const;

private:
    std::array<Sides, kCapacity> m_sides{};
    std::size_t m_count = 0;
    bool m_bounded = false;
};

} // namespace VLoader
