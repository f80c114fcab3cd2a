#pragma once

#include "columnfoot.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VLoader {

class RequestCluster;

// The members of a cluster in their order with the feet of the columns each may offer,
// to find the first member at or after a place that may stand on any of a list of
// rooms, past long runs of members that cannot, without looking at each of them. Every
// part of the member order holds the least of each measure of its members' feet, upright
// by upright: no member of a part whose least feet no room takes can stand anywhere.
class MemberIndex {
public:
    struct Feet {
        std::array<ColumnFoot, 3> feet{};
        std::bitset<3> offered; // the uprights with a foot
    };

    // Members that cannot tell their feet get feet that every room takes.
    explicit MemberIndex(const std::vector<Feet>& members);

    std::size_t size() const { return m_size; }
    // The first listed member at or after `from` with a foot in one of the uprights that
    // one of the rooms takes; size() when there is none. Quickest with the rooms tallest
    // first.
    std::size_t firstThatMayStand(std::size_t from, const std::vector<SurfaceRoom>& rooms,
                                  std::bitset<3> uprights) const;
    // Whether the member has a foot in one of the uprights that the room takes.
    bool mayStandOn(std::size_t member, const SurfaceRoom& room, std::bitset<3> uprights) const;
    // The member is never found again.
    void remove(std::size_t member);

private:
    // The least of each measure over the listed members, by upright.
    struct Least {
        std::array<ColumnFoot, 3> feet;
        std::array<double, 3> area;
    };
    static Least none();
    static Least of(const Feet& member);
    static Least lesser(const Least& a, const Least& b);
    static bool takes(const SurfaceRoom& room, const Least& least, std::size_t upright);
    struct Query {
        const std::vector<SurfaceRoom>& rooms;
        std::bitset<3> uprights;
        bool byHeight; // the rooms come tallest first
    };
    bool mayStand(const Least& least, const Query& query) const;
    std::size_t first(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, const Query& query) const;

    std::size_t m_size = 0;
    std::size_t m_leaves = 1; // a power of two
    std::vector<Least> m_nodes; // heap order, root at 1
};

// The indexes of the clusters a run loads, kept from vehicle to vehicle: the feet of a
// member never change, and a member once used up stays so. Clusters must outlive them.
class MemberIndexes {
public:
    MemberIndex* find(const RequestCluster& cluster);
    MemberIndex& add(const RequestCluster& cluster, std::unique_ptr<MemberIndex> index);

private:
    std::unordered_map<const RequestCluster*, std::unique_ptr<MemberIndex>> m_indexes;
};

} // namespace VLoader
