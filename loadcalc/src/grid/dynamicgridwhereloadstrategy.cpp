#include "dynamicgridwhereloadstrategy.h"

#include "loadcore.h"
#include "orientation.h"
#include "requestcluster.h"
#include "surface.h"
#include "what.h"
#include "whatrequest.h"
#include "whattype.h"
#include "where.h"

#include <algorithm>
#include <ostream>

namespace VLoader {

namespace {

void writeLoadingBanner()
{
    if (currentCore)
        currentCore->log(1) << "\nLOADING...\n\n";
}

} // namespace

DynamicGridWhereLoadStrategy::DynamicGridWhereLoadStrategy(WhereA* where, GridSurfaceStrategy* surfaceStrategy,
                                                           double internalOverhang, double startingHeight)
    : m_where(where), m_surfaceStrategy(surfaceStrategy), m_internalOverhang(internalOverhang),
      m_startingHeight(startingHeight), m_grid(where ? std::make_unique<DynamicGrid>(where->length(), where->width())
                                                     : std::make_unique<DynamicGrid>(1, 1))
{
}

DynamicGridWhereLoadStrategy::~DynamicGridWhereLoadStrategy() = default;

bool DynamicGridWhereLoadStrategy::acceptRequest(RequestCluster&, WhatRequestA&)
{
    return true;
}

DynamicGridWhereLoadStrategy::CompareGridElements& DynamicGridWhereLoadStrategy::areaComparator()
{
    static CompareAllAreas comparator;
    return comparator;
}

bool DynamicGridWhereLoadStrategy::load(RequestCluster& cluster, int mode)
{
    writeLoadingBanner();
    // The settings of the surface strategy may differ from one call to the next.
    m_failures.clear();
    MemberScan scan;
    for (scan.index = 0; scan.index < cluster.size(); ++scan.index) {
        WhatRequestA& member = cluster.member(scan.index);
        if (mode == 2)
            scan.floorAllowed = false;
        if (member.remainingQty() == 0 || !acceptRequest(cluster, member))
            continue;
        scan.again = true;
        while (member.remainingQty() != 0 && scan.again) {
            scan.again = false;
            ScanEnd end = ScanEnd::Restart;
            while (end == ScanEnd::Restart)
                end = scanLevels(cluster, member, scan);
            if (end == ScanEnd::Uneven)
                return false;
        }
    }
    return scan.loaded;
}

// One pass over the levels from the lowest. The level list is read afresh at each step,
// so the top of a box placed during the pass is visited later in the same pass.
DynamicGridWhereLoadStrategy::ScanEnd DynamicGridWhereLoadStrategy::scanLevels(RequestCluster& cluster,
                                                                               WhatRequestA& member, MemberScan& scan)
{
    const WhatRequest* leaf = member.asRequest();
    if (!leaf || !leaf->whatType())
        return ScanEnd::Done;
    const WhatTypeA& type = *leaf->whatType();
    bool restart = false;
    std::int32_t level = m_grid->levels().front();
    do {
        if (member.remainingQty() == 0)
            break;
        m_surfaceStrategy->setOverhangAllowance(allowanceAt(level));
        if (!fitsAbove(type, level))
            break;
        if (level == 0 && !scan.floorAllowed) {
            scan.floorAllowed = true;
            restart = true;
            continue;
        }
        if (!attemptsAt(level, cluster, member, scan))
            return ScanEnd::Uneven;
    } while (nextLevel(level));
    return restart ? ScanEnd::Restart : ScanEnd::Done;
}

// Opens surfaces at the level while the member has boxes left and the last surface took
// some. False when a loaded surface was marked uneven.
bool DynamicGridWhereLoadStrategy::attemptsAt(std::int32_t level, RequestCluster& cluster, WhatRequestA& member,
                                              MemberScan& scan)
{
    while (member.remainingQty() != 0) {
        const FailedAttempt attempt{level, &member, member.remainingQty()};
        if (const std::int64_t* output = knownFailure(attempt)) {
            m_surfaceStrategy->replayOutput(*output);
            return true;
        }
        const std::int64_t outputBefore = m_surfaceStrategy->outputCount();
        std::unique_ptr<Surface> surface = prepareSurface(level, cluster, member, areaComparator());
        if (!surface)
            return true;
        const bool placed = m_surfaceStrategy->loadSurface(cluster, scan.index);
        if (!placed && m_surfaceStrategy->repeatsFailures())
            m_failures[attempt] = m_surfaceStrategy->outputCount() - outputBefore;
        bool uneven = false;
        if (placed) {
            uneven = unevenState(*m_surfaceStrategy, level, cluster, member) == 1;
            scan.again = true;
            scan.loaded = true;
            SurfaceStrategyCollector collector(*m_where, *this);
            m_surfaceStrategy->handOverPlaced(collector);
        }
        // The surface dies with the attempt; leave the surface strategy no pointer to it.
        m_surfaceStrategy->setSurface(nullptr);
        surface.reset();
        if (uneven)
            return false;
        if (!placed)
            return true;
    }
    return true;
}

// Moves to the lowest level above `level`; false when there is none.
bool DynamicGridWhereLoadStrategy::nextLevel(std::int32_t& level) const
{
    const std::vector<std::int32_t>& levels = m_grid->levels();
    const auto next = std::upper_bound(levels.begin(), levels.end(), level);
    if (next == levels.end())
        return false;
    level = *next;
    return true;
}

double DynamicGridWhereLoadStrategy::allowanceAt(std::int32_t level) const
{
    const double threshold = static_cast<double>(m_where->height()) * m_startingHeight / 100.0;
    return static_cast<double>(level) >= threshold ? m_internalOverhang : 0.0;
}

// Whether some allowed orientation of the type leaves it below the vehicle's height
// when it stands at the level.
bool DynamicGridWhereLoadStrategy::fitsAbove(const WhatTypeA& type, std::int32_t level) const
{
    OrientationSet allowed = type.allowedOrientations();
    const std::int32_t free = m_where->height() - level;
    const std::int32_t upright[3] = {type.height(), type.length(), type.width()};
    for (int axis = 0; axis < 3; ++axis) {
        if (free < upright[axis]) {
            allowed.reset(static_cast<std::size_t>(orientationOf(axis, 0)));
            allowed.reset(static_cast<std::size_t>(orientationOf(axis, 1)));
        }
    }
    return allowed.any();
}

std::unique_ptr<Surface> DynamicGridWhereLoadStrategy::prepareSurface(std::int32_t level, RequestCluster& cluster,
                                                                      WhatRequestA& member,
                                                                      CompareGridElements& comparator)
{
    std::unique_ptr<Surface> surface =
        m_surfaceStrategy->newSurface(*m_where, m_where->length(), m_where->width(), m_where->height() - level, level);
    if (!surface)
        return nullptr;
    m_surfaceStrategy->setSurface(surface.get());
    forgetStaleViews();
    if (m_viewsComparator != &comparator) {
        m_views.clear();
        m_viewsComparator = &comparator;
    }
    LevelView& view = m_views[level];
    if (!view.areasKnown) {
        // The walk clears the marks the area search needs cleared.
        walkLevel(level, view);
        if (view.hasCells)
            collectAreas(view.areas, comparator, level);
        view.areasKnown = true;
    }
    // As fitSurface on a copy of the level's areas, but only the areas the surface
    // keeps are copied: at a box top most of the floor lies outside.
    if (view.hasCells && (view.areas.empty() || fitToLevel(level, member))) {
        const GridAreaList& areas = areasOn(*surface, view);
        surfacePrepared(*surface, cluster, member);
        addAreasToSurface(*surface, areas);
        return surface;
    }
    m_surfaceStrategy->setSurface(nullptr);
    return nullptr;
}

// The output of the same attempt that placed nothing before, when nothing it sees has
// changed since; null when it must be made.
const std::int64_t* DynamicGridWhereLoadStrategy::knownFailure(const FailedAttempt& attempt)
{
    if (!m_surfaceStrategy->repeatsFailures())
        return nullptr;
    if (m_failuresAtChange != m_grid->changes() || m_failuresLength != m_where->length() ||
        m_failuresWidth != m_where->width()) {
        m_failures.clear();
        m_failuresAtChange = m_grid->changes();
        m_failuresLength = m_where->length();
        m_failuresWidth = m_where->width();
        return nullptr;
    }
    const auto it = m_failures.find(attempt);
    return it == m_failures.end() ? nullptr : &it->second;
}

void DynamicGridWhereLoadStrategy::forgetStaleViews()
{
    if (m_viewsAtChange == m_grid->changes() && m_viewsLength == m_where->length() && m_viewsWidth == m_where->width())
        return;
    m_views.clear();
    m_viewsAtChange = m_grid->changes();
    m_viewsLength = m_where->length();
    m_viewsWidth = m_where->width();
}

// The view of the level with its bounds worked out; its areas only when a surface
// was prepared at the level since the grid last changed.
DynamicGridWhereLoadStrategy::LevelView& DynamicGridWhereLoadStrategy::viewAt(std::int32_t level)
{
    forgetStaleViews();
    LevelView& view = m_views[level];
    if (!view.boundsKnown)
        walkLevel(level, view);
    return view;
}

// Whether cells are at the level and their bounds, starting from the where's far
// corner and the origin as the bounds of a surface are.
void DynamicGridWhereLoadStrategy::walkLevel(std::int32_t level, LevelView& view)
{
    const DynamicGrid::LevelExtent extent = m_grid->extentAtLevel(level);
    view.hasCells = view.bounded = extent.found;
    view.x0 = std::min(m_where->length(), extent.found ? extent.x0 : m_where->length());
    view.y0 = std::min(m_where->width(), extent.found ? extent.y0 : m_where->width());
    view.x1 = std::max(0, extent.found ? extent.x1 : 0);
    view.y1 = std::max(0, extent.found ? extent.y1 : 0);
    view.boundsKnown = true;
}

int DynamicGridWhereLoadStrategy::unevenState(GridSurfaceStrategy& surfaceStrategy, std::int32_t, RequestCluster&,
                                              WhatRequestA&)
{
    const Surface* surface = surfaceStrategy.surface();
    return surface && surface->isUneven() ? 1 : 0;
}

void DynamicGridWhereLoadStrategy::addPlacedWhat(WhatA& what)
{
    GridPlacement placed;
    placed.x = what.x();
    placed.y = what.y();
    placed.length = what.length();
    placed.width = what.width();
    placed.height = what.height();
    placed.weight = what.weight();
    placed.maxLoadOnTop = what.maxLoadOnTop();
    placed.type = what.whatType();
    Position position = what.position();
    position.z = m_grid->addPlaced(placed);
    // The whats a vehicle makes are plain whats; only they carry a settable position.
    if (auto* box = dynamic_cast<What*>(&what))
        box->setPosition(position);
}

void DynamicGridWhereLoadStrategy::collectAreas(GridAreaList& areas, CompareGridElements& comparator,
                                                std::int32_t level)
{
    collectGridAreas(*m_grid, areas, comparator, level);
}

bool DynamicGridWhereLoadStrategy::fitSurface(Surface& surface, GridAreaList& areas, std::int32_t level,
                                              WhatRequestA& member)
{
    if (areas.empty())
        return true;
    if (!fitToLevel(level, member))
        return false;
    GridAreaList kept;
    clipAreasToSurface(surface.startX(), surface.endX(), surface.startY(), surface.endY(), areas, kept);
    areas.swap(kept);
    return true;
}

const GridAreaList& DynamicGridWhereLoadStrategy::areasOn(const Surface& surface, LevelView& view)
{
    if (view.clippedKnown && view.surfaceX0 == surface.startX() && view.surfaceX1 == surface.endX() &&
        view.surfaceY0 == surface.startY() && view.surfaceY1 == surface.endY())
        return view.clipped;
    view.clipped.clear();
    clipAreasToSurface(surface.startX(), surface.endX(), surface.startY(), surface.endY(), view.areas, view.clipped);
    view.clippedKnown = true;
    view.surfaceX0 = surface.startX();
    view.surfaceX1 = surface.endX();
    view.surfaceY0 = surface.startY();
    view.surfaceY1 = surface.endY();
    return view.clipped;
}

bool DynamicGridWhereLoadStrategy::fitToLevel(std::int32_t level, WhatRequestA& member)
{
    const LevelView& view = viewAt(level);
    if (!view.bounded)
        return false;
    m_surfaceStrategy->fitSurfaceToBounds(view.x0, view.y0, view.x1, view.y1, member);
    return true;
}

void DynamicGridWhereLoadStrategy::surfacePrepared(Surface&, RequestCluster&, WhatRequestA&) {}

void DynamicGridWhereLoadStrategy::addAreasToSurface(Surface& surface, const GridAreaList& areas)
{
    for (const DGWLSFakeRectangle& area : areas) {
        const GridCell& seed = *area.seed().cell;
        surface.addWhat(surface.newNeighbourFake(area.length(), area.width(), area.height(), seed.capacity,
                                                 m_grid->stackTypes(seed), area.x, area.y, "FakeWhat"));
    }
}

} // namespace VLoader
