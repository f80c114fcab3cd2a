#include "fakeslabs.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace VLoader {
namespace {

struct Span {
    std::int32_t y0, y1;
};

constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();

} // namespace

FakeSlabs::FakeSlabs(const std::vector<Block>& blocks)
{
    std::vector<Block> kept;
    kept.reserve(blocks.size());
    m_starts.reserve(2 * blocks.size());
    for (const Block& b : blocks) {
        if (b.length <= 0 || b.width <= 0)
            continue;
        kept.push_back(b);
        m_starts.push_back(b.x);
        m_starts.push_back(b.x + b.length);
    }
    // Laid out across in this order, the spans each slab gets come sorted.
    std::sort(kept.begin(), kept.end(), [](const Block& a, const Block& b) { return a.y < b.y; });
    std::sort(m_starts.begin(), m_starts.end());
    m_starts.erase(std::unique(m_starts.begin(), m_starts.end()), m_starts.end());
    const std::size_t count = m_starts.empty() ? 0 : m_starts.size() - 1;
    const auto slabOf = [&](std::int32_t x) {
        return static_cast<std::size_t>(std::lower_bound(m_starts.begin(), m_starts.end(), x) - m_starts.begin());
    };
    // Each block's span across goes to every slab under it, in the order across: a slab
    // is clear from openFrom up to the next block, where a footprint fits when the gap
    // is wide enough.
    m_slabs.assign(count, Slab{0, 0});
    for (const Block& b : kept) {
        const Span span{b.y, b.y + b.width};
        const std::size_t last = slabOf(b.x + b.length);
        for (std::size_t s = slabOf(b.x); s < last; ++s) {
            Slab& slab = m_slabs[s];
            if (span.y1 <= slab.openFrom)
                continue;
            if (span.y0 > slab.openFrom)
                slab.widestGap = std::max(slab.widestGap, span.y0 - slab.openFrom);
            slab.openFrom = span.y1;
        }
    }
    while (m_leaves < m_slabs.size())
        m_leaves *= 2;
    m_tree.assign(2 * m_leaves, Slab{-1, kNever});
    std::copy(m_slabs.begin(), m_slabs.end(), m_tree.begin() + static_cast<std::ptrdiff_t>(m_leaves));
    for (std::size_t n = m_leaves - 1; n > 0; --n) {
        m_tree[n] = {std::max(m_tree[2 * n].widestGap, m_tree[2 * n + 1].widestGap),
                     std::min(m_tree[2 * n].openFrom, m_tree[2 * n + 1].openFrom)};
    }
}

bool FakeSlabs::mayStand(std::int32_t x, std::int32_t length, std::int32_t width, std::int32_t maxY) const
{
    const std::int64_t end = std::int64_t{x} + length;
    auto at = std::upper_bound(m_starts.begin(), m_starts.end(), x);
    std::size_t s = at == m_starts.begin() ? 0 : static_cast<std::size_t>(at - m_starts.begin()) - 1;
    for (; s < m_slabs.size() && m_starts[s] < end; ++s) {
        if (!hasRoom(m_slabs[s], width, maxY))
            return false;
    }
    return true;
}

std::size_t FakeSlabs::firstWithRoom(std::size_t from, std::int32_t width, std::int32_t maxY) const
{
    if (from >= m_slabs.size())
        return m_slabs.size();
    // Up from the leaf until a right sibling has room, then down to its first leaf that has.
    std::size_t n = m_leaves + from;
    if (hasRoom(m_tree[n], width, maxY))
        return from;
    while (true) {
        while (n % 2 == 1) {
            n /= 2;
            if (n == 0)
                return m_slabs.size();
        }
        ++n;
        if (hasRoom(m_tree[n], width, maxY))
            break;
    }
    while (n < m_leaves)
        n = hasRoom(m_tree[2 * n], width, maxY) ? 2 * n : 2 * n + 1;
    return std::min(n - m_leaves, m_slabs.size());
}

std::int32_t FakeSlabs::firstRoomFrom(std::int32_t from, std::int32_t width, std::int32_t maxY) const
{
    if (m_slabs.empty() || from < m_starts.front() || from >= m_starts.back())
        return from;
    const auto s = static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), from) - m_starts.begin()) - 1;
    const std::size_t found = firstWithRoom(s, width, maxY);
    if (found == s)
        return from;
    return m_starts[found];
}

} // namespace VLoader
