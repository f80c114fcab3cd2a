/*
 * Plays a scripted surface strategy and records what the level scan asks of it. A surface must be
 * set before it can be fitted or loaded, since both work on the bare m_surface pointer. Each load
 * takes one step from the script into m_placed and remembers the member, and the hand-over then
 * turns those positions into collector entries for that member. The stream operators make failed
 * comparisons readable.
 */
#include "gridstrategyfakes.h"

#include <ostream>

namespace gridtest {

std::ostream& operator<<(std::ostream& os, const FakeSeen& f)
{
    return os << f.kind << " (" << f.x << ", " << f.y << ") " << f.length << " x " << f.width << " h " << f.height
              << " limit " << f.maxLoadOnTop << " stack " << f.stackSize;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b)
{
    return os << "(" << b.x0 << ", " << b.y0 << ") to (" << b.x1 << ", " << b.y1 << ")";
}

std::vector<FakeSeen> fakesOn(const Surface& surface)
{
    std::vector<FakeSeen> fakes;
    for (std::size_t i = 0; i < surface.itemCount(); ++i) {
        const SurfaceWhatA& item = surface.item(i);
        if (!item.isFake())
            continue;
        const auto* supporting = dynamic_cast<const SupportingFake*>(&item);
        // The higher test comes first, and any fake that is neither higher nor level counts as
        // lower.
        const char kind = item.isHigherRegion() ? 'H' : item.isLevelRegion() ? 'L' : 'l';
        fakes.push_back({kind, item.x(), item.y(), item.length(), item.width(), item.height(), item.maxLoadOnTop(),
                         supporting ? supporting->supportTypes().size() : 0});
    }
    return fakes;
}

std::unique_ptr<Surface> ScriptedSurfaceStrategy::newSurface(WhereA& where, std::int32_t length, std::int32_t width,
                                                             std::int32_t freeHeight, std::int32_t level)
{
    openedLevels.push_back(level);
    return std::make_unique<Surface>(where, length, width, freeHeight, level, 0.0, "Surface");
}

void ScriptedSurfaceStrategy::fitSurfaceToBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                                 const WhatRequestA&)
{
    fittedBounds.push_back({x0, y0, x1, y1});
    // The surface takes extents, not far corners: bounds (4000, 0) to (8000, 3000) give 4000 x
    // 3000 at (4000, 0).
    m_surface->reshape(x0, y0, x1 - x0, y1 - y0);
}

bool ScriptedSurfaceStrategy::loadSurface(RequestCluster& cluster, std::size_t member)
{
    loadedLevels.push_back(m_surface->position().z);
    lastFakes = fakesOn(*m_surface);
    m_member = &cluster.member(member);
    m_placed.clear();
    // An exhausted script places nothing, but the level and fakes of the call are already
    // recorded.
    if (script.empty())
        return false;
    const Step step = script.front();
    script.pop_front();
    for (const auto& [x, y] : step.boxes)
        m_placed.push_back({m_surface->startX() + x, m_surface->startY() + y, m_surface->position().z});
    if (step.uneven)
        m_surface->markUneven();
    return !m_placed.empty();
}

void ScriptedSurfaceStrategy::handOverPlaced(CollectorA& collector)
{
    for (const Position& at : m_placed)
        collector.add(m_member->asRequest()->whatType(), m_member, at, 0);
    // Cleared so that a second hand-over adds nothing.
    m_placed.clear();
}

} // namespace gridtest
