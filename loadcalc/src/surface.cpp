/*
 * Keeps a surface's contents as lent fakes first, then the items placed on it. addNeighbourFake
 * fills a FakeList, choosing the kind of fake from heightOver, and lendFakes puts the list under a
 * surface that is still empty. freeArea and bearableLoad take the lent part from results the
 * shared list works out once, and go item by item only through what follows.
 */
#include "surface.h"

#include "units.h"

#include <algorithm>
#include <cmath>

namespace VLoader {

SimpleSurfaceA::SimpleSurfaceA(WhereA& owner, int32_t length, int32_t width, int32_t height, int32_t z,
                               std::string name)
    : SurfaceA(std::move(name)), m_owner(owner), m_length(length), m_width(width), m_height(height), m_position{0, 0, z}
{
}

// Height and z stay as constructed.
void SimpleSurfaceA::reshape(int32_t x, int32_t y, int32_t length, int32_t width)
{
    m_position.x = x;
    m_position.y = y;
    m_length = length;
    m_width = width;
}

Surface::Surface(WhereA& owner, int32_t length, int32_t width, int32_t height, int32_t z, double levelTolerance,
                 std::string name)
    : SimpleSurfaceA(owner, length, width, height, z, std::move(name)), m_levelTolerance(levelTolerance)
{
}

Surface::~Surface()
{
    // The fakes belong to the shared list, so as many as were lent are handed back before this
    // surface goes.
    if (m_lentFakes)
        returnBorrowed(m_lentFakes->size());
}

void Surface::lendFakes(std::shared_ptr<const FakeList> fakes)
{
    // The fakes must take the first places, because freeArea and bearableLoad begin their own
    // loops at the index equal to the list's size.
    if (itemCount() != 0 || m_lentFakes)
        throw "fakes lent to a surface that holds something";
    m_lentFakes = std::move(fakes);
    // The candidates placed follow the fakes, which weigh nothing.
    reserveContents(m_lentFakes->size() + 8);
    addBorrowedWeightless(*m_lentFakes);
}

std::unique_ptr<WhatA> Surface::newWhat(WhatTypeA*, WhatRequestA*, const Position&, BoxOrientation)
{
    throw "Surface's newWhat called";
}

void Surface::addNeighbourFake(FakeList& list, int32_t length, int32_t width, int32_t top, double capacity,
                               const TypeStack& stack, int32_t x, int32_t y, std::string name) const
{
    const int32_t dz = heightOver(top);
    // Recorded only while every fake before it was: made() tells the others apart by count.
    if (list.m_made.size() == list.size())
        list.m_made.push_back({x, y, length, width, dz});
    if (dz > 0)
        list.make<HigherFake>(length, width, dz, x, y, std::move(name));
    else if (dz < 0)
        list.make<LowerFake>(length, width, dz, x, y, capacity, stack, std::move(name));
    else
        list.make<LevelFake>(length, width, 0, x, y, capacity, stack, std::move(name));
}

void Surface::FakeOwner::operator()(FakeWhatA* fake) const
{
    // A fake in the list was built inside a block, so only its destructor may run; delete would
    // try to free part of that block.
    if (inList)
        fake->~FakeWhatA();
    else
        delete fake;
}

Surface::FakeList::~FakeList()
{
    // The fakes are destroyed while the blocks they lie in still exist.
    clear();
}

void Surface::FakeList::reserveMade(size_t count)
{
    if (m_made.size() == size())
        m_made.reserve(size() + count);
    // When the last block is too short, a new one is started and its remaining slots stay unused.
    // Older blocks are kept, so fakes already built do not move.
    if (m_blockSize - m_blockUsed >= count)
        return;
    m_blocks.push_back(std::make_unique_for_overwrite<Slot[]>(count));
    m_blockSize = count;
    m_blockUsed = 0;
}

void* Surface::FakeList::nextSlot()
{
    // Blocks grow by doubling, 16, 32, 64 and so on, unless reserveMade was given a size.
    if (m_blockUsed == m_blockSize)
        reserveMade(std::max<size_t>(16, 2 * m_blockSize));
    return &m_blocks.back()[m_blockUsed++];
}

int32_t Surface::heightOver(int32_t top) const
{
    const int32_t dz = top - position().z;
    // Only a drop smaller than the tolerance counts as level. With the surface at 1000 and a
    // tolerance of 20, a top at 985 gives 0, one at 980 gives -20 and one at 1005 gives 5.
    if (dz < 0 && dz > CustomCode::truncated(-1.0 * m_levelTolerance))
        return 0;
    return dz;
}

double Surface::usedAreaOf(int32_t length, int32_t width, int32_t top) const
{
    // A level neighbour leaves its area free to stand on; a higher or lower one takes its whole
    // base.
    return heightOver(top) == 0 ? 0.0 : static_cast<double>(length) * width;
}

std::unique_ptr<WhatToLoad> Surface::newWhatToLoad(WhatTypeA* type, WhatRequestA* request, std::string name) const
{
    return std::make_unique<WhatToLoad>(type, request, std::move(name));
}

double Surface::FakeList::usedArea() const
{
    if (!m_usedKnown) {
        for (const auto& fake : *this)
            m_used += fake->usedArea();
        m_usedKnown = true;
    }
    return m_used;
}

const std::vector<double>& Surface::FakeList::supportPressures() const
{
    if (!m_pressuresKnown) {
        for (const auto& fake : *this) {
            const double v = fake->maxLoadOnTop();
            // Fakes that rise above the surface support nothing. NaN is left out because std::sort
            // needs a consistent order.
            if (fake->height() <= 0 && !std::isnan(v))
                m_pressures.push_back(v);
        }
        std::sort(m_pressures.begin(), m_pressures.end());
        m_pressuresKnown = true;
    }
    return m_pressures;
}

// Asked at every offer: the lent fakes' part of the sum, taken in the same order, is
// added up once for every surface they are lent to.
double Surface::freeArea() const
{
    size_t from = 0;
    double used = 0.0;
    if (m_lentFakes) {
        from = m_lentFakes->size();
        used = m_lentFakes->usedArea();
    }
    for (size_t i = from; i < itemCount(); ++i)
        used += item(i).usedArea();
    return baseArea() - used;
}

// The lent supports that carry the pressure are those from the first whose pressure is
// at least it, in their ascending list; a pressure that is not a number is carried by none.
void Surface::bearableLoad(double& minimum, double& maximum, const BoxA& column) const
{
    const double pressure = column.weight() / column.baseArea();
    // These values remain when no support carries the column.
    minimum = kNoLoadLimit;
    maximum = 0.0;
    size_t from = 0;
    if (m_lentFakes) {
        from = m_lentFakes->size();
        const std::vector<double>& lent = m_lentFakes->supportPressures();
        const auto carrying = std::lower_bound(lent.begin(), lent.end(), pressure);
        if (!std::isnan(pressure) && carrying != lent.end()) {
            // In the ascending list the first carrying pressure is the least and the last the
            // greatest: 2, 5 and 9 with a column at 4 give 5 and 9.
            minimum = std::min(minimum, *carrying);
            maximum = std::max(maximum, lent.back());
        }
    }
    for (size_t i = from; i < itemCount(); ++i) {
        const SurfaceWhatA& support = item(i);
        if (support.height() > 0)
            continue;
        const double v = support.maxLoadOnTop();
        // False when either side is NaN, so such a support is passed over, as in the lent list.
        if (pressure <= v) {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
    }
}

SurfaceWhatA& Surface::item(size_t index) const
{
    // The cast is unchecked: whatever enters the contents must be a SurfaceWhatA.
    return static_cast<SurfaceWhatA&>(*contents()[index]);
}

void Surface::setAside(std::unique_ptr<WhatToLoad> candidate)
{
    m_setAside.push_back(std::move(candidate));
}

} // namespace VLoader
