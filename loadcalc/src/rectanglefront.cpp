#include "rectanglefront.h"

#include <algorithm>

namespace VLoader {

void RectangleFront::Collector::add(std::int32_t length, std::int32_t width)
{
    const Sides r{std::min(length, width), std::max(length, width)};
    // The first with a shorter side as long has the longest longer side of those.
    auto at = std::lower_bound(m_largest.begin(), m_largest.end(), r.shortSide,
                               [](const Sides& s, std::int32_t side) { return s.shortSide < side; });
    if (at != m_largest.end() && at->longSide >= r.longSide)
        return;
    // What the new one takes all of: the one of its shorter side and those before it
    // with no longer a longer side, which stand together right before it.
    auto last = at != m_largest.end() && at->shortSide == r.shortSide ? at + 1 : at;
    auto first = at;
    while (first != m_largest.begin() && (first - 1)->longSide <= r.longSide)
        --first;
    at = m_largest.erase(first, last);
    m_largest.insert(at, r);
}

// Two neighbours make way for the shorter side of the second and the longer of the
// first, which takes both; the pair that adds the least area goes first.
RectangleFront RectangleFront::Collector::front() const
{
    std::vector<Sides> largest = m_largest;
    while (largest.size() > kCapacity) {
        std::size_t best = 0;
        double bestAdded = 0.0;
        for (std::size_t i = 0; i + 1 < largest.size(); ++i) {
            const Sides& a = largest[i];
            const Sides& b = largest[i + 1];
            const double merged = double(b.shortSide) * a.longSide;
            const double added = merged - std::max(double(a.shortSide) * a.longSide, double(b.shortSide) * b.longSide);
            if (i == 0 || added < bestAdded) {
                best = i;
                bestAdded = added;
            }
        }
        largest[best].shortSide = largest[best + 1].shortSide;
        largest.erase(largest.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    RectangleFront front;
    front.m_bounded = true;
    front.m_count = largest.size();
    std::copy(largest.begin(), largest.end(), front.m_sides.begin());
    return front;
}

bool RectangleFront::holds(std::int32_t shortSide, std::int32_t longSide) const
{
    if (!m_bounded)
        return true;
    // The first with a shorter side long enough has the longest longer side of those.
    const auto end = m_sides.begin() + static_cast<std::ptrdiff_t>(m_count);
    const auto at = std::lower_bound(m_sides.begin(), end, shortSide,
                                     [](const Sides& s, std::int32_t side) { return s.shortSide < side; });
    return at != end && at->longSide >= longSide;
}

bool RectangleFront::within(const RectangleFront& other) const
{
    if (!m_bounded)
        return !other.m_bounded;
    for (std::size_t i = 0; i < m_count; ++i) {
        if (!other.holds(m_sides[i].shortSide, m_sides[i].longSide))
            return false;
    }
    return true;
}

} // namespace VLoader
