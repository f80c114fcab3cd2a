/*
 * Finds the first member that may stand in a list of rooms by searching a binary tree of minima.
 * The constructor puts one member in each leaf and merges upwards, so a node bounds its whole part
 * from below. A search goes down from the root, left part first, and drops a part as soon as no
 * room takes its least feet. Removing a member blanks its leaf and renews the nodes above it.
 */
#include "memberindex.h"

#include <algorithm>
#include <limits>

namespace VLoader {

namespace {

// Marks an upright without a foot. As the largest value it also leaves the other side of a minimum
// unchanged.
constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();

} // namespace

MemberIndex::Least MemberIndex::none()
{
    Least least;
    least.feet.fill(ColumnFoot{kNone, kNone, kNone});
    least.area.fill(std::numeric_limits<double>::infinity());
    return least;
}

MemberIndex::Least MemberIndex::of(const Feet& member)
{
    Least least = none();
    for (std::size_t u = 0; u < 3; ++u) {
        if (!member.offered[u])
            continue;
        least.feet[u] = member.feet[u];
        least.area[u] = member.feet[u].area();
    }
    return least;
}

// Each measure is taken on its own, so the result may be no real member's foot: 800 x 1200 and 600
// x 1500 give 600 x 1200. It can therefore only rule a part out, not prove that a member fits.
MemberIndex::Least MemberIndex::lesser(const Least& a, const Least& b)
{
    Least least;
    for (std::size_t u = 0; u < 3; ++u) {
        least.feet[u] = {std::min(a.feet[u].shortSide, b.feet[u].shortSide),
                         std::min(a.feet[u].longSide, b.feet[u].longSide),
                         std::min(a.feet[u].height, b.feet[u].height)};
        least.area[u] = std::min(a.area[u], b.area[u]);
    }
    return least;
}

MemberIndex::MemberIndex(const std::vector<Feet>& members) : m_size(members.size())
{
    // Five members give 8 leaves and 16 nodes, with member i at node 8 + i. Spare leaves stay at
    // none().
    while (m_leaves < m_size)
        m_leaves *= 2;
    m_nodes.assign(2 * m_leaves, none());
    for (std::size_t i = 0; i < m_size; ++i)
        m_nodes[m_leaves + i] = of(members[i]);
    // Runs downwards so that both children are ready before their parent.
    for (std::size_t n = m_leaves - 1; n >= 1; --n)
        m_nodes[n] = lesser(m_nodes[2 * n], m_nodes[2 * n + 1]);
}

bool MemberIndex::takes(const SurfaceRoom& room, const Least& least, std::size_t u)
{
    const ColumnFoot& foot = least.feet[u];
    return foot.shortSide <= room.clearSquare && foot.longSide <= room.longSide && foot.height <= room.freeHeight &&
        least.area[u] <= room.freeArea && room.atLevel.holds(foot.shortSide, foot.longSide);
}

// With the rooms tallest first, those after one too low for the least height are too.
bool MemberIndex::mayStand(const Least& least, const Query& query) const
{
    for (std::size_t u = 0; u < 3; ++u) {
        if (!query.uprights[u] || least.feet[u].shortSide == kNone)
            continue;
        for (const SurfaceRoom& room : query.rooms) {
            // Breaking is right only for sorted rooms; otherwise a taller one may follow.
            if (query.byHeight && room.freeHeight < least.feet[u].height)
                break;
            if (takes(room, least, u))
                return true;
        }
    }
    return false;
}

bool MemberIndex::mayStandOn(std::size_t member, const SurfaceRoom& room, std::bitset<3> uprights) const
{
    if (member >= m_size)
        return true;
    const Least& least = m_nodes[m_leaves + member];
    for (std::size_t u = 0; u < 3; ++u) {
        if (uprights[u] && least.feet[u].shortSide != kNone && takes(room, least, u))
            return true;
    }
    return false;
}

std::size_t MemberIndex::first(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from,
                               const Query& query) const
{
    // Parts wholly before `from` or past the last member are skipped.
    if (hi <= from || lo >= m_size || !mayStand(m_nodes[node], query))
        return m_size;
    if (hi - lo == 1)
        return lo;
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::size_t left = first(2 * node, lo, mid, from, query);
    // The left part may pass on mixed minima and still hold no member, so the right one is tried
    // then.
    return left != m_size ? left : first(2 * node + 1, mid, hi, from, query);
}

std::size_t MemberIndex::firstThatMayStand(std::size_t from, const std::vector<SurfaceRoom>& rooms,
                                           std::bitset<3> uprights) const
{
    if (from >= m_size)
        return m_size;
    const bool byHeight = std::is_sorted(rooms.begin(), rooms.end(), [](const SurfaceRoom& a, const SurfaceRoom& b) {
        return a.freeHeight > b.freeHeight;
    });
    return first(1, 0, m_leaves, from, Query{rooms, uprights, byHeight});
}

void MemberIndex::remove(std::size_t member)
{
    if (member >= m_size)
        return;
    std::size_t n = m_leaves + member;
    m_nodes[n] = none();
    for (n /= 2; n >= 1; n /= 2)
        m_nodes[n] = lesser(m_nodes[2 * n], m_nodes[2 * n + 1]);
}

MemberIndex* MemberIndexes::find(const RequestCluster& cluster)
{
    const auto it = m_indexes.find(&cluster);
    return it == m_indexes.end() ? nullptr : it->second.get();
}

MemberIndex& MemberIndexes::add(const RequestCluster& cluster, std::unique_ptr<MemberIndex> index)
{
    // An index already kept for this cluster is destroyed here, which ends references to it.
    return *(m_indexes[&cluster] = std::move(index));
}

} // namespace VLoader
