#include "loadingorder.h"

#include "what.h"
#include "where.h"

#include <algorithm>
#include <array>
#include <memory>
#include <typeinfo>

namespace CustomCode {
namespace {

using VLoader::What;

// The order of two boxes: one above the other (their footprints overlap) by
// height, otherwise by the place of their floor boxes, then by their own.
// That mixes two orders, so it is no strict weak ordering, and the result is
// defined by two fixed insertion passes over the boxes in the order they were
// added: an insertion sort, then a pass that puts each box in front of the
// first box placed so far that it loads before. Both passes are worked out
// here without comparing every pair: the boxes a box overlaps are found once,
// and all others compare by a plain key, so a search through blocks that know
// their smallest and largest key finds the place at once.

using Key = std::array<int32_t, 4>; // floor box x, y, then the box's own x, y

bool rangesOverlap(int32_t a, int32_t aLength, int32_t b, int32_t bLength)
{
    return (a <= b && a + aLength > b) || (b <= a && b + bLength > a);
}

bool footprintsOverlap(const What& a, const What& b)
{
    return rangesOverlap(a.x(), a.length(), b.x(), b.length()) && rangesOverlap(a.y(), a.width(), b.y(), b.width());
}

// For every box, the others whose footprint overlaps its own, in list order.
std::vector<std::vector<int>> overlapLists(const std::vector<What*>& items)
{
    const int n = static_cast<int>(items.size());
    std::vector<int> byX(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        byX[static_cast<size_t>(i)] = i;
    std::stable_sort(byX.begin(), byX.end(), [&](int a, int b) { return items[a]->x() < items[b]->x(); });
    std::vector<std::vector<int>> lists(static_cast<size_t>(n));
    for (size_t s = 0; s < byX.size(); ++s) {
        const What& a = *items[static_cast<size_t>(byX[s])];
        // Sorted by x, a later box can overlap only while it starts before this one ends
        // (or where both start at the same x).
        for (size_t t = s + 1; t < byX.size(); ++t) {
            const What& b = *items[static_cast<size_t>(byX[t])];
            if (b.x() >= a.x() + a.length() && b.x() != a.x())
                break;
            if (!footprintsOverlap(a, b))
                continue;
            lists[static_cast<size_t>(byX[s])].push_back(byX[t]);
            lists[static_cast<size_t>(byX[t])].push_back(byX[s]);
        }
    }
    for (auto& list : lists)
        std::sort(list.begin(), list.end());
    return lists;
}

// The floor box under the item that lies farthest along x, then y; the first
// in the list among equals. The item itself when none stands under it.
int baseOf(int item, const std::vector<What*>& items, const std::vector<int>& overlaps)
{
    int base = -1;
    auto consider = [&](int floor) {
        const What& f = *items[static_cast<size_t>(floor)];
        if (f.z() != 0)
            return;
        if (base < 0) {
            base = floor;
            return;
        }
        const What& b = *items[static_cast<size_t>(base)];
        if (f.x() > b.x() || (f.x() == b.x() && f.y() > b.y()))
            base = floor;
    };
    // The item itself is a candidate at its place in the list.
    const What& self = *items[static_cast<size_t>(item)];
    bool selfSeen = !footprintsOverlap(self, self);
    for (int other : overlaps) {
        if (!selfSeen && other > item) {
            consider(item);
            selfSeen = true;
        }
        consider(other);
    }
    if (!selfSeen)
        consider(item);
    return base < 0 ? item : base;
}

// A sequence of box indices cut into blocks; each block knows the smallest and
// largest key in it, and each box the block it is in.
class BlockedSequence {
public:
    BlockedSequence(const std::vector<Key>& keys)
        : m_keys(keys), m_blockOf(keys.size(), nullptr), m_blockSize(blockSizeFor(keys.size()))
    {
    }

    size_t size() const { return m_size; }

    // Inserts the box before position `at` (at the end when at == size()).
    void insert(size_t at, int box)
    {
        if (m_blocks.empty())
            m_blocks.push_back(std::make_unique<Block>());
        size_t b = 0;
        while (b + 1 < m_blocks.size() && at > m_blocks[b]->items.size()) {
            at -= m_blocks[b]->items.size();
            ++b;
        }
        Block& block = *m_blocks[b];
        block.items.insert(block.items.begin() + static_cast<std::ptrdiff_t>(at), box);
        m_blockOf[static_cast<size_t>(box)] = &block;
        widen(block, key(box));
        ++m_size;
        if (block.items.size() > 2 * m_blockSize)
            split(b);
    }

    size_t positionOf(int box) const
    {
        const Block* block = m_blockOf[static_cast<size_t>(box)];
        size_t position = 0;
        for (const auto& b : m_blocks) {
            if (b.get() == block)
                break;
            position += b->items.size();
        }
        const auto it = std::find(block->items.begin(), block->items.end(), box);
        return position + static_cast<size_t>(it - block->items.begin());
    }

    // The first position from the front whose box passes `test`, looking only into
    // blocks that `mayHold` admits; size() when there is none.
    template <class BlockTest, class BoxTest>
    size_t firstWhere(BlockTest mayHold, BoxTest test) const
    {
        size_t position = 0;
        for (const auto& b : m_blocks) {
            if (mayHold(b->low, b->high)) {
                for (size_t i = 0; i < b->items.size(); ++i) {
                    if (test(b->items[i]))
                        return position + i;
                }
            }
            position += b->items.size();
        }
        return m_size;
    }

    // The last position whose box passes `test`, the same way from the back; -1 when
    // there is none.
    template <class BlockTest, class BoxTest>
    long lastWhere(BlockTest mayHold, BoxTest test) const
    {
        long end = static_cast<long>(m_size);
        for (auto b = m_blocks.rbegin(); b != m_blocks.rend(); ++b) {
            const auto& items = (*b)->items;
            end -= static_cast<long>(items.size());
            if (!mayHold((*b)->low, (*b)->high))
                continue;
            for (size_t i = items.size(); i-- > 0;) {
                if (test(items[i]))
                    return end + static_cast<long>(i);
            }
        }
        return -1;
    }

    std::vector<int> boxes() const
    {
        std::vector<int> all;
        all.reserve(m_size);
        for (const auto& b : m_blocks)
            all.insert(all.end(), b->items.begin(), b->items.end());
        return all;
    }

private:
    // About the square root of the count, so that the walks over the blocks and
    // within one cost alike; it changes how fast, never where a box goes.
    static size_t blockSizeFor(size_t count)
    {
        size_t size = 8;
        while (size < 64 && size * size < count)
            size *= 2;
        return size;
    }

    struct Block {
        std::vector<int> items;
        Key low{}, high{};
    };

    const Key& key(int box) const { return m_keys[static_cast<size_t>(box)]; }

    void widen(Block& block, const Key& k) const
    {
        if (block.items.size() == 1) {
            block.low = block.high = k;
            return;
        }
        block.low = std::min(block.low, k);
        block.high = std::max(block.high, k);
    }

    void split(size_t b)
    {
        Block& full = *m_blocks[b];
        auto second = std::make_unique<Block>();
        const auto middle = full.items.begin() + static_cast<std::ptrdiff_t>(full.items.size() / 2);
        second->items.assign(middle, full.items.end());
        full.items.erase(middle, full.items.end());
        for (Block* part : {&full, second.get()}) {
            part->low = part->high = key(part->items.front());
            for (int box : part->items) {
                part->low = std::min(part->low, key(box));
                part->high = std::max(part->high, key(box));
                m_blockOf[static_cast<size_t>(box)] = part;
            }
        }
        m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(second));
    }

    const std::vector<Key>& m_keys;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<Block*> m_blockOf;
    size_t m_blockSize;
    size_t m_size = 0;
};

struct Ordering {
    std::vector<What*> items;
    std::vector<std::vector<int>> overlaps;
    std::vector<Key> keys;

    // Whether box a loads before box b.
    bool loadsBefore(int a, int b) const
    {
        if (overlapping(a, b))
            return items[static_cast<size_t>(a)]->z() < items[static_cast<size_t>(b)]->z();
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    }
    bool overlapping(int a, int b) const
    {
        const auto& list = overlaps[static_cast<size_t>(a)];
        return std::binary_search(list.begin(), list.end(), b);
    }
};

// The insertion sort: each box moves left past the boxes it loads before, so it
// stops right after the last one it does not load before.
std::vector<int> insertionSort(const Ordering& o)
{
    BlockedSequence sorted(o.keys);
    std::vector<bool> inPrefix(o.items.size(), false);
    for (int i = 0; i < static_cast<int>(o.items.size()); ++i) {
        const Key& k = o.keys[static_cast<size_t>(i)];
        long stop =
            sorted.lastWhere([&](const Key& low, const Key&) { return !(k < low); },
                             [&](int q) { return !o.overlapping(i, q) && !(k < o.keys[static_cast<size_t>(q)]); });
        for (int q : o.overlaps[static_cast<size_t>(i)]) {
            if (inPrefix[static_cast<size_t>(q)] && !o.loadsBefore(i, q))
                stop = std::max(stop, static_cast<long>(sorted.positionOf(q)));
        }
        sorted.insert(static_cast<size_t>(stop + 1), i);
        inPrefix[static_cast<size_t>(i)] = true;
    }
    return sorted.boxes();
}

// Each box goes in front of the first box placed so far that it loads before.
std::vector<int> insertionPass(const Ordering& o, const std::vector<int>& sorted)
{
    BlockedSequence final(o.keys);
    std::vector<bool> placed(o.items.size(), false);
    for (int p : sorted) {
        const Key& k = o.keys[static_cast<size_t>(p)];
        size_t at = final.firstWhere([&](const Key&, const Key& high) { return k < high; },
                                     [&](int q) { return !o.overlapping(p, q) && k < o.keys[static_cast<size_t>(q)]; });
        for (int q : o.overlaps[static_cast<size_t>(p)]) {
            if (placed[static_cast<size_t>(q)] && o.loadsBefore(p, q))
                at = std::min(at, final.positionOf(q));
        }
        final.insert(at, p);
        placed[static_cast<size_t>(p)] = true;
    }
    return final.boxes();
}

void numberItems(const std::vector<What*>& order)
{
    int32_t stack = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        What& item = *order[n];
        item.setOrderValue(0, static_cast<int32_t>(n + 1));
        item.setOrderValue(2, 0);
        if (item.z() == 0) {
            ++stack;
            if (n > 0)
                order[n - 1]->setOrderValue(2, 1);
        }
        item.setOrderValue(1, stack);
    }
    if (!order.empty())
        order.back()->setOrderValue(2, 1);
}

} // namespace

std::vector<What*> orderContents(const VLoader::WhereA& where)
{
    Ordering o;
    o.items.reserve(where.contents().size());
    for (const auto& what : where.contents()) {
        auto* item = dynamic_cast<What*>(what.get());
        if (!item)
            throw std::bad_cast();
        o.items.push_back(item);
    }
    o.overlaps = overlapLists(o.items);
    o.keys.reserve(o.items.size());
    for (int i = 0; i < static_cast<int>(o.items.size()); ++i) {
        const What& base = *o.items[static_cast<size_t>(baseOf(i, o.items, o.overlaps[static_cast<size_t>(i)]))];
        const What& item = *o.items[static_cast<size_t>(i)];
        o.keys.push_back({base.x(), base.y(), item.x(), item.y()});
    }
    std::vector<What*> order;
    order.reserve(o.items.size());
    for (int box : insertionPass(o, insertionSort(o)))
        order.push_back(o.items[static_cast<size_t>(box)]);
    numberItems(order);
    return order;
}

} // namespace CustomCode
