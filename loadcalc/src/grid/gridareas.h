#pragma once

#include "dynamicgrid.h"

#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace VLoader {

// Classifies grid elements relative to a level, for the area search: `start` takes the
// seed of a new area, `accepts` tells whether another element belongs to it.
class CompareGridElements {
public:
    virtual ~CompareGridElements() = default;
    virtual bool start(const GridElement& seed, std::int32_t level) = 0;
    virtual bool accepts(const GridElement& element) const = 0;
    virtual GridElement seed() const = 0;
};

// Every seed is accepted; the area then holds cells all lower than the level, all
// higher, or all at the level with exactly the seed's capacity and type stack.
class CompareAllAreas final : public CompareGridElements {
public:
    bool start(const GridElement& seed, std::int32_t level) override;
    bool accepts(const GridElement& element) const override;
    GridElement seed() const override { return m_seed; }

private:
    enum class Test { Lower, Same, Higher };
    bool isLower(const GridCell& c) const { return c.top < m_level; }
    bool isSame(const GridCell& c) const;
    bool isHigher(const GridCell& c) const { return c.top > m_level; }

    GridElement m_seed;
    std::int32_t m_level = 0;
    Test m_test = Test::Same;
};

// One area of the floor as seen from a level: a block of extents along x (length), y
// (width) and z (height) standing at the corner (x, y, z), z being the level. Its height
// is the top of the cell it was found at (its seed), which also gives its capacity and
// type stack. Those are kept with the area, which stays true after later cuts; the seed
// element only until then. A plain value: the searches make, copy and cut them by the
// hundred thousand.
class DGWLSFakeRectangle {
public:
    DGWLSFakeRectangle(std::int32_t length, std::int32_t width, const GridElement& seed, std::int32_t x, std::int32_t y,
                       std::int32_t level)
        : x(x), y(y), z(level), m_length(length), m_width(width), m_height(seed.cell->top), m_seed(seed),
          m_seedCapacity(seed.cell->capacity), m_seedStack(seed.cell->stack)
    {
    }

    std::int32_t length() const { return m_length; }
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    void reshape(std::int32_t x, std::int32_t y, std::int32_t length, std::int32_t width)
    {
        this->x = x;
        this->y = y;
        m_length = length;
        m_width = width;
    }

    const GridElement& seed() const { return m_seed; }
    double seedCapacity() const { return m_seedCapacity; }
    TypeStackPool::StackId seedStack() const { return m_seedStack; }

    std::int32_t x;
    std::int32_t y;
    std::int32_t z;

private:
    std::int32_t m_length;
    std::int32_t m_width;
    std::int32_t m_height;
    GridElement m_seed;
    double m_seedCapacity;
    TypeStackPool::StackId m_seedStack;
};

static_assert(std::is_trivially_copyable_v<DGWLSFakeRectangle>);

using GridAreaList = std::vector<DGWLSFakeRectangle>;

// Partitions the whole grid into areas of one class each, relative to the level: seeds
// column by column and down each column; each area grows down, then right. Every cell
// ends up in exactly one area. With upToX, only the areas that start before it are
// sought, and an area that reaches it ends at the first line from there: cut to a
// rectangle that ends by upToX, they are what the whole search gives. With another
// comparator than CompareAllAreas the search uses the cells' marks and leaves those of
// the cells it searched set; the shared comparator's search leaves them alone.
void collectGridAreas(DynamicGrid& grid, GridAreaList& areas, CompareGridElements& comparator, std::int32_t level,
                      std::int32_t upToX = std::numeric_limits<std::int32_t>::max());

// What collectGridAreas finds with the shared comparator, CompareAllAreas, worked out
// from an earlier search at the same level: `earlier` is what a search up to an x of
// at least keptBefore found on a grid whose cells before keptBefore were what this
// grid's are now (lines added since aside). Its areas seeded before keptBefore are
// kept, grown on where they reach the first column not before it; the rest is sought.
void collectGridAreasAfter(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                           const GridAreaList& earlier, std::int32_t keptBefore);

// An x-interval of the floor, [x0, x1).
struct XSpan {
    std::int32_t x0, x1;
};

// The same where the cells changed since the earlier search lie before keptBefore or
// within the spans, which may come in any order and overlap, and that search went up to
// earlierUpTo. The areas reaching on from a column decide all that follows up to the next
// change: past each change the search leaves off at the first column where they are the
// earlier ones (rows and class alike), the earlier areas standing from there, and takes
// up again at the next change with the earlier areas that reach it.
void collectGridAreasAfterChanges(DynamicGrid& grid, GridAreaList& areas, std::int32_t level, std::int32_t upToX,
                                  const GridAreaList& earlier, std::int32_t keptBefore,
                                  std::span<const XSpan> changed, std::int32_t earlierUpTo);

// Cuts an area to the surface rectangle [x0, x1) × [y0, y1) and moves it into the
// surface's coordinates. Returns true when nothing of the area lies inside, and the
// area is to be dropped.
bool ClipToSurface(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, DGWLSFakeRectangle& area);

// Appends to `kept` a copy of every area that ClipToSurface keeps, clipped as it
// clips them; the others are not copied at all.
void clipAreasToSurface(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1, const GridAreaList& areas,
                        GridAreaList& kept);

} // namespace VLoader
