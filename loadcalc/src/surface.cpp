#include "surface.h"

#include "units.h"

#include <algorithm>

namespace VLoader {

SimpleSurfaceA::SimpleSurfaceA(WhereA& owner, int32_t length, int32_t width, int32_t height, int32_t z,
                               std::string name)
    : SurfaceA(std::move(name)), m_owner(owner), m_length(length), m_width(width), m_height(height), m_position{0, 0, z}
{
}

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
    if (m_lentFakes)
        returnBorrowed(m_lentFakes->size());
}

void Surface::lendFakes(std::shared_ptr<const FakeList> fakes)
{
    if (itemCount() != 0 || m_lentFakes)
        throw "fakes lent to a surface that holds something";
    m_lentFakes = std::move(fakes);
    // The candidates placed follow the fakes.
    reserveContents(m_lentFakes->size() + 8);
    for (const std::unique_ptr<FakeWhatA>& fake : *m_lentFakes)
        addBorrowed(*fake);
}

std::unique_ptr<WhatA> Surface::newWhat(WhatTypeA*, WhatRequestA*, const Position&, BoxOrientation)
{
    throw "Surface's newWhat called";
}

std::unique_ptr<FakeWhatA> Surface::newNeighbourFake(int32_t length, int32_t width, int32_t top, double capacity,
                                                     const TypeStack& stack, int32_t x, int32_t y,
                                                     std::string name) const
{
    const int32_t dz = heightOver(top);
    if (dz > 0)
        return std::make_unique<HigherFake>(length, width, dz, x, y, std::move(name));
    if (dz < 0)
        return std::make_unique<LowerFake>(length, width, dz, x, y, capacity, stack, std::move(name));
    return std::make_unique<LevelFake>(length, width, 0, x, y, capacity, stack, std::move(name));
}

int32_t Surface::heightOver(int32_t top) const
{
    const int32_t dz = top - position().z;
    if (dz < 0 && dz > CustomCode::truncated(-1.0 * m_levelTolerance))
        return 0;
    return dz;
}

double Surface::usedAreaOf(int32_t length, int32_t width, int32_t top) const
{
    return heightOver(top) == 0 ? 0.0 : static_cast<double>(length) * width;
}

std::unique_ptr<WhatToLoad> Surface::newWhatToLoad(WhatTypeA* type, WhatRequestA* request, std::string name) const
{
    return std::make_unique<WhatToLoad>(type, request, std::move(name));
}

// Asked at every offer: the lent fakes' part of the sum, taken in the same order, is
// added up once.
double Surface::freeArea() const
{
    size_t from = 0;
    if (m_lentFakes) {
        from = m_lentFakes->size();
        if (!m_lentUsedKnown) {
            for (size_t i = 0; i < from; ++i)
                m_lentUsed += item(i).usedArea();
            m_lentUsedKnown = true;
        }
    }
    double used = m_lentUsed;
    for (size_t i = from; i < itemCount(); ++i)
        used += item(i).usedArea();
    return baseArea() - used;
}

void Surface::bearableLoad(double& minimum, double& maximum, const BoxA& column) const
{
    const double pressure = column.weight() / column.baseArea();
    minimum = kNoLoadLimit;
    maximum = 0.0;
    for (size_t i = 0; i < itemCount(); ++i) {
        const SurfaceWhatA& support = item(i);
        if (support.height() > 0)
            continue;
        const double v = support.maxLoadOnTop();
        if (pressure <= v) {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
    }
}

SurfaceWhatA& Surface::item(size_t index) const
{
    return static_cast<SurfaceWhatA&>(*contents()[index]);
}

void Surface::setAside(std::unique_ptr<WhatToLoad> candidate)
{
    m_setAside.push_back(std::move(candidate));
}

} // namespace VLoader
