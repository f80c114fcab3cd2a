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
    std::vector<const Block*> kept;
    for (const Block& b : blocks) {
        if (b.length <= 0 || b.width <= 0)
            continue;
        kept.push_back(&b);
        m_starts.push_back(b.x);
        m_starts.push_back(b.x + b.length);
    }
    // Laid out across in this order, each slab's spans come sorted.
    std::sort(kept.begin(), kept.end(), [](const Block* a, const Block* b) { return a->y < b->y; });
    std::sort(m_starts.begin(), m_starts.end());
    m_starts.erase(std::unique(m_starts.begin(), m_starts.end()), m_starts.end());
    const std::size_t count = m_starts.empty() ? 0 : m_starts.size() - 1;
    const auto slabOf = [&](std::int32_t x) {
        return static_cast<std::size_t>(std::lower_bound(m_starts.begin(), m_starts.end(), x) - m_starts.begin());
    };
    // The spans across of the blocks over each slab, laid out slab after slab.
    std::vector<std::size_t> firstSpan(count + 1, 0);
    std::vector<std::pair<std::size_t, std::size_t>> slabsOf(kept.size()); // [first, end) of each block
    for (std::size_t k = 0; k < kept.size(); ++k) {
        slabsOf[k] = {slabOf(kept[k]->x), slabOf(kept[k]->x + kept[k]->length)};
        for (std::size_t s = slabsOf[k].first; s < slabsOf[k].second; ++s)
            ++firstSpan[s + 1];
    }
    for (std::size_t s = 0; s < count; ++s)
        firstSpan[s + 1] += firstSpan[s];
    std::vector<Span> spans(firstSpan[count]);
    std::vector<std::size_t> filled(firstSpan.begin(), firstSpan.end() - 1);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const Span span{kept[k]->y, kept[k]->y + kept[k]->width};
        for (std::size_t s = slabsOf[k].first; s < slabsOf[k].second; ++s)
            spans[filled[s]++] = span;
    }
    m_slabs.reserve(count);
    for (std::size_t s = 0; s < count; ++s) {
        const auto from = spans.begin() + static_cast<std::ptrdiff_t>(firstSpan[s]);
        const auto to = spans.begin() + static_cast<std::ptrdiff_t>(firstSpan[s + 1]);
        // Clear from `open` up to the next block: a footprint fits there when the gap is wide enough.
        Slab slab{0, 0};
        for (auto it = from; it != to; ++it) {
            if (it->y1 <= slab.openFrom)
                continue;
            if (it->y0 > slab.openFrom)
                slab.widestGap = std::max(slab.widestGap, it->y0 - slab.openFrom);
            slab.openFrom = std::max(slab.openFrom, it->y1);
        }
        m_slabs.push_back(slab);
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
