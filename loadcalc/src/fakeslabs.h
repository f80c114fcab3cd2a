#pragma once
// A quick proof that a candidate's footprint cannot stand at a step of its walk along a
// surface. The surface is cut along its length into slabs at every edge of the regions
// that block every column; each slab keeps, from the blocking regions that span it, the
// widest gap across between them and where the open side beyond the last one starts.
// A footprint that lies over a slab can only stand where that slab leaves room for it.
//
// Units are those of the surface (tenths of a mm, relative to its corner). Built once
// for a list of fakes and only read afterwards; the slabs of a list that differs from
// an earlier one only over part of the length are made from those of the earlier one.

#include <cstdint>
#include <vector>

namespace VLoader {

class FakeSlabs {
public:
    struct Block {
        std::int32_t x, y, length, width;
        bool operator==(const Block&) const = default;
    };
    // Blocks of no length or no width are left out: they block no slab.
    explicit FakeSlabs(const std::vector<Block>& blocks);
    // Equal to FakeSlabs(blocks): the slabs beyond the stretch along the length over
    // which the blocks differ from those `before` was made of (in their order, past
    // the blocks both lists begin and end with) are taken from it.
    FakeSlabs(const std::vector<Block>& blocks, const FakeSlabs& before);
    bool operator==(const FakeSlabs&) const = default;

    // False only when a footprint of the length and width with its near edge at x has no
    // place across, with its near side at a y from 0 to maxY, clear of every block: some
    // slab under it lacks the room.
    bool mayStand(std::int32_t x, std::int32_t length, std::int32_t width, std::int32_t maxY) const;
    // The start of the first slab from `from` on (a slab start, or the end of the last
    // slab) over which a footprint of the width may have room at a y up to maxY, judged
    // by that slab alone; INT32_MAX when no slab from there on has any.
    std::int32_t firstRoomFrom(std::int32_t from, std::int32_t width, std::int32_t maxY) const;

private:
    struct Slab {
        std::int32_t widestGap; // between blocks, or from 0 to the first
        std::int32_t openFrom; // clear from here across to any width
        bool operator==(const Slab&) const = default;
    };
    static bool hasRoom(const Slab& slab, std::int32_t width, std::int32_t maxY)
    {
        return slab.widestGap >= width || slab.openFrom <= maxY;
    }
    // The first slab at or after index `from` that has room; m_slabs.size() when none.
    std::size_t firstWithRoom(std::size_t from, std::int32_t width, std::int32_t maxY) const;
    void keep(const std::vector<Block>& blocks);
    void buildAll();
    // Lays the spans of the blocks, sorted across, over the slabs from index `from` to `to`.
    void fill(const std::vector<Block>& across, std::size_t from, std::size_t to);
    void buildTree();
    // The slab over x, which all blocks over x span; none (no gap, open from 0) outside them all.
    Slab slabAt(std::int32_t x, std::size_t& hint) const;

    std::vector<Block> m_blocks; // those kept, in their order
    std::vector<std::int32_t> m_starts; // slab i is [m_starts[i], m_starts[i + 1])
    std::vector<Slab> m_slabs; // one fewer than the starts
    // A tree over the slabs for firstWithRoom: per node the widest gap and the lowest
    // open start below it, leaves from m_leaves on.
    std::size_t m_leaves = 1;
    std::vector<Slab> m_tree;
};

} // namespace VLoader
