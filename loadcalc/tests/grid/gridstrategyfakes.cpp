#include "gridstrategyfakes.h"

#include <ostream>

namespace gridtest {

std::ostream& operator<<(std::ostream& os, const FakeSeen& f)
{
    return os << "(" << f.x << ", " << f.y << ") " << f.length << " x " << f.width << " top "
              << f.top << " capacity " << f.capacity << " stack " << f.stackSize;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b)
{
    return os << "(" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1 << ")";
}

std::unique_ptr<WhatA> TestSurface::newNeighbourFake(std::int32_t length, std::int32_t width,
                                                     std::int32_t top, double capacity,
                                                     const TypeStackPool::TypeList& stack,
                                                     std::int32_t x, std::int32_t y,
                                                     const std::string& name)
{
    fakes.push_back({x, y, length, width, top, capacity, stack.size()});
    fakeNames.push_back(name);
    return std::make_unique<What>(nullptr, nullptr, Position{x, y, -1}, 0, name);
}

WhatA& TestSurface::addWhat(std::unique_ptr<WhatA> what)
{
    contents.push_back(std::move(what));
    return *contents.back();
}

std::unique_ptr<GridSurface> ScriptedSurfaceStrategy::newSurface(WhereA& where,
                                                                 std::int32_t length,
                                                                 std::int32_t width,
                                                                 std::int32_t,
                                                                 std::int32_t level)
{
    m_where = &where;
    openedLevels.push_back(level);
    return std::make_unique<TestSurface>(length, width, level);
}

void ScriptedSurfaceStrategy::fitSurfaceToBounds(std::int32_t x0, std::int32_t y0,
                                                 std::int32_t x1, std::int32_t y1,
                                                 WhatRequestA&)
{
    fittedBounds.push_back({x0, y0, x1, y1});
    m_surface->reshape({x0, y0, x1, y1});
}

bool ScriptedSurfaceStrategy::loadSurface(RequestCluster&, WhatRequestA& member)
{
    loadedLevels.push_back(m_surface->level());
    lastFakes = m_surface->fakes;
    m_member = &member;
    m_placed.clear();
    if (script.empty())
        return false;
    const Step step = script.front();
    script.pop_front();
    for (const auto& [x, y] : step.boxes)
        m_placed.push_back({m_surface->startX() + x, m_surface->startY() + y, m_surface->level()});
    if (step.uneven)
        m_surface->markUneven();
    return !m_placed.empty();
}

void ScriptedSurfaceStrategy::handOverPlaced(DynamicGridWhereLoadStrategy& strategy)
{
    for (const Position& at : m_placed) {
        WhatA& added = m_where->addWhat(
            m_where->newWhat(m_member->asRequest()->whatType(), m_member, at, 0));
        strategy.addPlacedWhat(dynamic_cast<What&>(added));
        m_member->decreaseRemainingQty(1);
    }
    m_placed.clear();
}

} // namespace gridtest
