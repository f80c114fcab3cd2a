/*
 * Reduces the blocking regions to a sorted list of edges along the length and, between
 * neighbouring edges, a pair of numbers: the widest gap across and the start of the open side.
 * Both constructors first filter the blocks, then set the edges, sweep the blocks across over the
 * slabs, and build a search tree last, since each stage reads the one before. The second
 * constructor redoes the sweep only where the two lists differ. Queries change nothing: one tests
 * each slab under a footprint, the other uses the tree to skip slabs without room.
 */
#include "fakeslabs.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace VLoader {
namespace {

struct Span {
    std::int32_t y0, y1;
};

// Serves as the start value when seeking a minimum, and as an open start that no smaller maxY
// reaches.
constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();

} // namespace

FakeSlabs::FakeSlabs(const std::vector<Block>& blocks)
{
    keep(blocks);
    buildAll();
}

// A slab's spans are those of the blocks over any x in it. Past the blocks both lists
// begin and end with, the others lie within [a, b) along the length: below a and from b
// on the same blocks lie over every x in both, and the slab edges there are the same.
FakeSlabs::FakeSlabs(const std::vector<Block>& blocks, const FakeSlabs& before)
{
    keep(blocks);
    const std::vector<Block>& old = before.m_blocks;
    const std::size_t shorter = std::min(old.size(), m_blocks.size());
    std::size_t head = 0;
    while (head < shorter && old[head] == m_blocks[head])
        ++head;
    // Stopping at shorter - head keeps a block from being counted at both ends. With old {A, A}
    // and new {A}, head is 1 and tail stays 0, so changed is 2 + 1 - 2 = 1.
    std::size_t tail = 0;
    while (tail < shorter - head && old[old.size() - 1 - tail] == m_blocks[m_blocks.size() - 1 - tail])
        ++tail;
    const std::size_t changed = old.size() + m_blocks.size() - 2 * (head + tail);
    if (changed == 0) {
        m_starts = before.m_starts;
        m_slabs = before.m_slabs;
        m_leaves = before.m_leaves;
        m_tree = before.m_tree;
        return;
    }
    // Where most blocks differ, taking slabs over saves nothing.
    if (2 * changed > old.size() + m_blocks.size()) {
        buildAll();
        return;
    }
    std::int32_t a = kNever;
    std::int32_t b = std::numeric_limits<std::int32_t>::min();
    const auto widen = [&](const std::vector<Block>& list) {
        for (std::size_t k = head; k + tail < list.size(); ++k) {
            a = std::min(a, list[k].x);
            b = std::max(b, list[k].x + list[k].length);
        }
    };
    // Both lists count: a block that went away alters the slabs under it just as a new one does.
    widen(old);
    widen(m_blocks);
    std::vector<std::int32_t> inside;
    // Edges from a to b, both included, are gathered afresh, because an old edge there may have
    // belonged only to a block that is gone.
    for (const Block& k : m_blocks) {
        if (k.x >= a && k.x <= b)
            inside.push_back(k.x);
        if (k.x + k.length >= a && k.x + k.length <= b)
            inside.push_back(k.x + k.length);
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    const auto belowA = std::lower_bound(before.m_starts.begin(), before.m_starts.end(), a);
    const auto pastB = std::upper_bound(before.m_starts.begin(), before.m_starts.end(), b);
    m_starts.reserve(static_cast<std::size_t>((belowA - before.m_starts.begin()) + (before.m_starts.end() - pastB)) +
                     inside.size());
    m_starts.assign(before.m_starts.begin(), belowA);
    m_starts.insert(m_starts.end(), inside.begin(), inside.end());
    m_starts.insert(m_starts.end(), pastB, before.m_starts.end());
    const std::size_t count = m_starts.empty() ? 0 : m_starts.size() - 1;
    m_slabs.assign(count, Slab{0, 0});
    // This starts as an empty range, so fill touches nothing if no slab overlaps [a, b).
    std::size_t from = count, to = 0; // the slabs over [a, b), laid afresh
    std::size_t hint = 0;
    for (std::size_t s = 0; s < count; ++s) {
        // A partial overlap is enough. If a block over 100 to 300 goes and one over 0 to 500
        // stays, the only slab left is [0, 500), which has no counterpart in the old list.
        if (m_starts[s + 1] > a && m_starts[s] < b) {
            from = std::min(from, s);
            to = s + 1;
            continue;
        }
        m_slabs[s] = before.slabAt(m_starts[s], hint);
    }
    std::vector<Block> across;
    for (const Block& k : m_blocks) {
        if (k.x < b && k.x + k.length > a)
            across.push_back(k);
    }
    std::sort(across.begin(), across.end(), [](const Block& l, const Block& r) { return l.y < r.y; });
    fill(across, from, to);
    buildTree();
}

void FakeSlabs::keep(const std::vector<Block>& blocks)
{
    m_blocks.reserve(blocks.size());
    for (const Block& b : blocks) {
        if (b.length > 0 && b.width > 0)
            m_blocks.push_back(b);
    }
}

void FakeSlabs::buildAll()
{
    m_starts.reserve(2 * m_blocks.size());
    for (const Block& b : m_blocks) {
        m_starts.push_back(b.x);
        m_starts.push_back(b.x + b.length);
    }
    std::sort(m_starts.begin(), m_starts.end());
    // Blocks that touch share an edge: 0 to 100 and 100 to 250 give 0, 100, 250, and a duplicate
    // would make a slab of no length.
    m_starts.erase(std::unique(m_starts.begin(), m_starts.end()), m_starts.end());
    const std::size_t count = m_starts.empty() ? 0 : m_starts.size() - 1;
    m_slabs.assign(count, Slab{0, 0});
    std::vector<Block> across = m_blocks;
    std::sort(across.begin(), across.end(), [](const Block& l, const Block& r) { return l.y < r.y; });
    fill(across, 0, count);
    buildTree();
}

// Each block's span across goes to every slab under it, in the order across: a slab is
// clear from openFrom up to the next block, where a footprint fits when the gap is wide
// enough.
void FakeSlabs::fill(const std::vector<Block>& across, std::size_t from, std::size_t to)
{
    // Gives an exact index, since both edges of every kept block are among the starts.
    const auto slabOf = [&](std::int32_t x) {
        return static_cast<std::size_t>(std::lower_bound(m_starts.begin(), m_starts.end(), x) - m_starts.begin());
    };
    for (const Block& b : across) {
        const Span span{b.y, b.y + b.width};
        const std::size_t last = std::min(to, slabOf(b.x + b.length));
        for (std::size_t s = std::max(from, slabOf(b.x)); s < last; ++s) {
            // Spans 0 to 300 and 500 to 800 leave openFrom at 800 and widestGap at 200. Skipping a
            // span that ends at or before openFrom keeps a short block from pulling the open side
            // back over a longer one.
            Slab& slab = m_slabs[s];
            if (span.y1 <= slab.openFrom)
                continue;
            if (span.y0 > slab.openFrom)
                slab.widestGap = std::max(slab.widestGap, span.y0 - slab.openFrom);
            slab.openFrom = span.y1;
        }
    }
}

void FakeSlabs::buildTree()
{
    m_leaves = 1;
    while (m_leaves < m_slabs.size())
        m_leaves *= 2;
    // Unused leaves get values that fail hasRoom for any width from 0 and any maxY below kNever.
    m_tree.assign(2 * m_leaves, Slab{-1, kNever});
    std::copy(m_slabs.begin(), m_slabs.end(), m_tree.begin() + static_cast<std::ptrdiff_t>(m_leaves));
    for (std::size_t n = m_leaves - 1; n > 0; --n) {
        // The two values may come from different slabs, yet the test stays exact: hasRoom needs
        // only one of them, so a node passes exactly when some leaf below it does.
        m_tree[n] = {std::max(m_tree[2 * n].widestGap, m_tree[2 * n + 1].widestGap),
                     std::min(m_tree[2 * n].openFrom, m_tree[2 * n + 1].openFrom)};
    }
}

// The hint only moves forward, so calls that share one must come with ascending x.
FakeSlabs::Slab FakeSlabs::slabAt(std::int32_t x, std::size_t& hint) const
{
    while (hint + 1 < m_starts.size() && m_starts[hint + 1] <= x)
        ++hint;
    if (hint < m_slabs.size() && m_starts[hint] <= x)
        return m_slabs[hint];
    return Slab{0, 0};
}

bool FakeSlabs::mayStand(std::int32_t x, std::int32_t length, std::int32_t width, std::int32_t maxY) const
{
    // Summed in 64 bits so that a large x plus length cannot overflow.
    const std::int64_t end = std::int64_t{x} + length;
    auto at = std::upper_bound(m_starts.begin(), m_starts.end(), x);
    // An x before the first edge starts at slab 0; one at or past the last edge gives an index
    // beyond the slabs, and the loop does not run.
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
        // An odd node is a right child, with nothing further right under its parent. With 3 slabs
        // and 4 leaves, a search from slab 0 tries nodes 4, 5 and 3, then goes down to 6, which is
        // slab 2.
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
    // If no slab has room, found is the slab count and this gives the last edge, beyond which no
    // block lies.
    return m_starts[found];
}

} // namespace VLoader
