#include "dynamicgridwhereloadstrategy.h"

#include "levelcells.h"
#include "loadcore.h"
#include "orientation.h"
#include "requestcluster.h"
#include "surface.h"
#include "what.h"
#include "whatrequest.h"
#include "whattype.h"
#include "where.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>

namespace VLoader {

namespace {

// Past this many known failures they are forgotten, which only costs time.
constexpr std::size_t kMaxKnownFailures = std::size_t{1} << 18;
// A view that changed keeps its failures only where it knows this many members' and
// its areas are the same where they failed: seeking the areas again costs more than
// trying a few members again.
constexpr std::size_t kFailuresWorthKeeping = 8;

// Whether the two lists make the same fakes.
bool sameAreas(const GridAreaList& a, const GridAreaList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DGWLSFakeRectangle& p, const DGWLSFakeRectangle& q) {
        return p.x == q.x && p.y == q.y && p.length() == q.length() && p.width() == q.width() &&
            p.height() == q.height() && p.seedCapacity() == q.seedCapacity() && p.seedStack() == q.seedStack();
    });
}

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
    m_inputsAsked.valid = false;
    // The vehicle's length is only narrowed and restored between load calls: while one
    // runs, the views need look at the where's floor only once.
    m_loading = true;
    m_floorSteady = false;
    struct LoadEnds {
        DynamicGridWhereLoadStrategy& strategy;
        ~LoadEnds() { strategy.m_loading = strategy.m_floorSteady = false; }
    } loadEnds{*this};
    MemberScan scan;
    for (scan.index = 0; scan.index < cluster.size(); ++scan.index) {
        scan.index = nextThatMayStand(cluster, scan.index);
        if (scan.index >= cluster.size())
            break;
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
    const std::int64_t highest = highestLevelFor(*leaf->whatType());
    const double allowanceFrom = this->allowanceFrom();
    bool restart = false;
    std::size_t at = 0;
    std::int32_t level = m_grid->levels().front();
    do {
        if (member.remainingQty() == 0)
            break;
        m_allowance = allowanceAt(level, allowanceFrom);
        m_surfaceStrategy->setOverhangAllowance(m_allowance);
        if (level > highest)
            break;
        if (level == 0 && !scan.floorAllowed) {
            scan.floorAllowed = true;
            restart = true;
            continue;
        }
        scan.levelAt = at;
        if (passesOver(level, cluster, scan.index))
            continue;
        if (!attemptsAt(level, cluster, member, scan))
            return ScanEnd::Uneven;
    } while (nextLevelFor(level, at, cluster, scan.index, highest));
    return restart ? ScanEnd::Restart : ScanEnd::Done;
}

// As nextLevel, past the levels the member is passed over at (see passesOver), to the
// first above the highest level or, without one, leaving the allowance as the last level
// would: stepping through them would do nothing else.
bool DynamicGridWhereLoadStrategy::nextLevelFor(std::int32_t& level, std::size_t& at, const RequestCluster& cluster,
                                                std::size_t index, std::int64_t highest)
{
    const std::vector<std::int32_t>* mayTake = levelsThatMayTake(cluster, index);
    if (!mayTake)
        return nextLevel(level, at);
    const std::vector<std::int32_t>& levels = m_grid->levels();
    const auto next = std::upper_bound(mayTake->begin(), mayTake->end(), level);
    const auto above = std::upper_bound(levels.begin(), levels.end(), std::max<std::int64_t>(highest, level),
                                        [](std::int64_t l, std::int32_t e) { return l < e; });
    std::int32_t to = 0;
    if (next != mayTake->end() && (above == levels.end() || *next < *above)) {
        to = *next;
    } else if (above != levels.end()) {
        to = *above;
    } else {
        if (levels.back() > level) {
            m_allowance = allowanceAt(levels.back());
            m_surfaceStrategy->setOverhangAllowance(m_allowance);
        }
        return false;
    }
    level = to;
    at = static_cast<std::size_t>(std::lower_bound(levels.begin(), levels.end(), to) - levels.begin());
    return true;
}

// Opens surfaces at the level while the member has boxes left and the last surface took
// some. False when a loaded surface was marked uneven.
bool DynamicGridWhereLoadStrategy::attemptsAt(std::int32_t level, RequestCluster& cluster, WhatRequestA& member,
                                              MemberScan& scan)
{
    if (nothingStandsAt(level, scan.levelAt, cluster, scan.index))
        return true;
    while (member.remainingQty() != 0) {
        if (const std::int64_t* output = failedHereBefore(level, cluster, scan.index)) {
            m_surfaceStrategy->replayOutput(*output);
            return true;
        }
        OpenedSurface opened = openSurface(level, member, areaComparator(), &cluster, scan.index);
        if (!opened.surface)
            return true;
        // Nothing of the member stands on a surface of that size, whatever its fakes.
        if (!opened.areas) {
            m_surfaceStrategy->setSurface(nullptr);
            rememberFailure(level, cluster, scan.index, 0, nullptr);
            return true;
        }
        AttemptKey key;
        const bool keyed = attemptKey(level, cluster, scan.index, opened, key);
        if (const auto known = keyed ? m_failures.find(key) : m_failures.end(); known != m_failures.end()) {
            m_surfaceStrategy->setSurface(nullptr);
            rememberFailure(level, cluster, scan.index, known->second, opened.surface.get());
            m_surfaceStrategy->replayOutput(known->second);
            return true;
        }
        // Nothing of the member stands on the surface: it fails as it would with its fakes,
        // writing nothing.
        if (keyed && opened.need.offersNothing(freeAreaOf(opened))) {
            m_surfaceStrategy->setSurface(nullptr);
            m_failures.emplace(key, 0);
            rememberFailure(level, cluster, scan.index, 0, opened.surface.get());
            return true;
        }
        fillSurface(opened, cluster, member);
        std::unique_ptr<Surface> surface = std::move(opened.surface);
        const std::int64_t outputBefore = m_surfaceStrategy->outputCount();
        const bool placed = m_surfaceStrategy->loadSurface(cluster, scan.index);
        if (!placed && keyed) {
            if (m_failures.size() >= kMaxKnownFailures)
                m_failures.clear();
            const std::int64_t output = m_surfaceStrategy->outputCount() - outputBefore;
            m_failures.emplace(key, output);
            rememberFailure(level, cluster, scan.index, output, surface.get());
        }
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

// Like every other skip of an attempt, only while the surface strategy's output is the
// progress dots alone.
bool DynamicGridWhereLoadStrategy::nothingStandsAt(std::int32_t level, std::size_t at, RequestCluster& cluster,
                                                   std::size_t index)
{
    if (!m_surfaceStrategy->repeatsFailures())
        return false;
    // A level without cells opens no surface.
    const LevelRoom& levelRoom = this->levelRoom(level, at);
    if (!levelRoom.bounded)
        return true;
    const SurfaceRoom& room = levelRoom.room;
    if (m_index && m_indexOf == &cluster && !m_index->mayStandOn(index, room, m_surfaceStrategy->uprightAxes()))
        return true;
    return m_surfaceStrategy->offersNothingIn(cluster, index, room);
}

// Every member is asked about every level: while no placement changed the grid and the
// views were not forgotten, a level's view and room are what they were when last asked.
const DynamicGridWhereLoadStrategy::LevelRoom& DynamicGridWhereLoadStrategy::levelRoom(std::int32_t level,
                                                                                       std::size_t at)
{
    forgetStaleViews();
    const std::vector<std::int32_t>& levels = m_grid->levels();
    if (m_levelRoomsAtChange != m_grid->changes() || m_levelRoomsForgotten != m_viewsForgotten ||
        m_levelRooms.size() != levels.size()) {
        m_levelRooms.assign(levels.size(), LevelRoom{});
        m_levelRoomsAtChange = m_grid->changes();
        m_levelRoomsForgotten = m_viewsForgotten;
    }
    const bool kept = at < levels.size() && levels[at] == level;
    LevelRoom& known = kept ? m_levelRooms[at] : m_otherLevelRoom;
    if (!kept || !known.known) {
        LevelView& view = viewAt(level);
        known.known = true;
        known.bounded = view.bounded;
        if (view.bounded)
            known.room = roomFor(level, view);
    }
    return known;
}

// A level without cells, or one whose room takes no foot of the member's by the index,
// is one where nothingStandsAt finds nothing. The levels whose rooms may take the member
// are listed once for all the scans of the member while the grid stays as it is.
bool DynamicGridWhereLoadStrategy::passesOver(std::int32_t level, const RequestCluster& cluster, std::size_t index)
{
    const std::vector<std::int32_t>* mayTake = levelsThatMayTake(cluster, index);
    return mayTake && !std::binary_search(mayTake->begin(), mayTake->end(), level);
}

const std::vector<std::int32_t>* DynamicGridWhereLoadStrategy::levelsThatMayTake(const RequestCluster& cluster,
                                                                                 std::size_t index)
{
    if (!m_surfaceStrategy->repeatsFailures() || !m_index || m_indexOf != &cluster)
        return nullptr;
    const std::bitset<3> uprights = m_surfaceStrategy->uprightAxes();
    MayStand& may = m_mayStand;
    if (!may.valid || may.index != index || may.uprights != uprights || may.gridChanges != m_grid->changes() ||
        may.length != m_where->length() || may.width != m_where->width()) {
        roomsNow();
        may = {true, index, uprights, m_grid->changes(), m_where->length(), m_where->width(), {}};
        for (const auto& [at, room] : m_boundedRooms) {
            if (m_index->mayStandOn(index, room, uprights))
                may.levels.push_back(at);
        }
    }
    return &may.levels;
}

// Under an allowance a surface may take any foot of the free height.
const SurfaceRoom& DynamicGridWhereLoadStrategy::roomFor(std::int32_t level, LevelView& view)
{
    if (allowanceAt(level) == 0.0)
        return roomAt(level, view);
    m_anyRoom = SurfaceRoom{};
    m_anyRoom.freeHeight = m_where->height() - level;
    return m_anyRoom;
}

// Without an allowance the surface is the bounds, and a column stands on it soundly only
// where its whole foot lies on the level's cells: its free area and rectangles are theirs,
// every cell inside lying under the fake of its area. An attempt the room rules out may
// still have put a candidate down over lower ground and taken it back: of what it would
// write, only those progress dots are left out.
const SurfaceRoom& DynamicGridWhereLoadStrategy::roomAt(std::int32_t level, LevelView& view)
{
    if (view.roomKnown)
        return view.room;
    // Views are forgotten at every narrowing and restoring of the floor, their rooms need
    // not be: a room is what the cells' sides of the level make inside the bounds.
    const std::int32_t longSide = std::max(view.x1 - view.x0, view.y1 - view.y0);
    if (const auto kept = m_keptRooms.find(level); kept != m_keptRooms.end() && kept->second.holdsFor(*m_grid, view)) {
        view.room = kept->second.room;
        view.room.longSide = longSide;
        view.roomKnown = true;
        return view.room;
    }
    KeptRoom& kept = m_keptRooms[level];
    const LevelCells cells = levelCellsWithin(*m_grid, level, view.x0, view.y0, view.x1, view.y1,
                                              &m_levelCellsScratch, view.whole ? &kept.cells.rects : nullptr);
    view.room = {cells.largestSquare, longSide, m_where->height() - level, cells.area, cells.atLevel};
    view.roomKnown = true;
    kept.atChange = m_grid->changes();
    kept.x0 = view.x0;
    kept.y0 = view.y0;
    kept.x1 = view.x1;
    kept.y1 = view.y1;
    kept.room = view.room;
    kept.onLines = onGridLines(*m_grid, view.x0, view.y0, view.x1, view.y1);
    kept.whole = view.whole;
    kept.cells.area = cells.area;
    if (!view.whole)
        kept.cells.rects.clear();
    kept.cells.walked = kept.cells.rects.size();
    return view.room;
}

// A level whose cells are all covered opens no surface, and a room that takes no more
// than another is left out.
const std::vector<SurfaceRoom>& DynamicGridWhereLoadStrategy::roomsNow()
{
    forgetStaleViews();
    if (m_roomsKnown && m_roomsAtChange == m_grid->changes() && m_roomsLength == m_where->length() &&
        m_roomsWidth == m_where->width())
        return m_rooms;
    m_rooms.clear();
    m_boundedRooms.clear();
    for (const std::int32_t level : m_grid->levels()) {
        LevelView& view = viewAt(level);
        if (view.bounded)
            m_boundedRooms.emplace_back(level, roomFor(level, view));
    }
    const auto within = [](const SurfaceRoom& a, const SurfaceRoom& b) {
        return a.clearSquare <= b.clearSquare && a.longSide <= b.longSide && a.freeHeight <= b.freeHeight &&
            a.freeArea <= b.freeArea && a.atLevel.within(b.atLevel);
    };
    const auto roomOf = [&](std::size_t i) -> const SurfaceRoom& { return m_boundedRooms[i].second; };
    const std::size_t count = m_boundedRooms.size();
    // By level each room has less free height than those before it, so only one before
    // it may take all it takes; and one left out takes no more than one kept before it
    // (taking all another takes is transitive): a room is left out when a kept one
    // before it takes all it takes.
    bool heightFalls = true;
    for (std::size_t i = 1; i < count && heightFalls; ++i)
        heightFalls = roomOf(i).freeHeight < roomOf(i - 1).freeHeight;
    for (std::size_t i = 0; i < count; ++i) {
        bool covered = false;
        if (heightFalls) {
            covered = std::any_of(m_rooms.begin(), m_rooms.end(),
                                  [&](const SurfaceRoom& before) { return within(roomOf(i), before); });
        } else {
            for (std::size_t j = 0; j < count && !covered; ++j)
                covered = j != i && within(roomOf(i), roomOf(j)) && (!within(roomOf(j), roomOf(i)) || j < i);
        }
        if (!covered)
            m_rooms.push_back(roomOf(i));
    }
    m_roomsKnown = true;
    m_roomsAtChange = m_grid->changes();
    m_roomsLength = m_where->length();
    m_roomsWidth = m_where->width();
    return m_rooms;
}

void DynamicGridWhereLoadStrategy::indexMembers(RequestCluster& cluster)
{
    if (m_indexOf == &cluster && m_index)
        return;
    m_mayStand.valid = false;
    m_indexOf = &cluster;
    m_index = m_indexes->find(cluster);
    if (m_index && m_index->size() == cluster.size())
        return;
    std::vector<MemberIndex::Feet> feet(cluster.size());
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        if (!m_surfaceStrategy->columnFeet(cluster, i, feet[i].feet, feet[i].offered))
            feet[i] = {{}, std::bitset<3>{0b111}};
    }
    m_index = &m_indexes->add(cluster, std::make_unique<MemberIndex>(feet));
}

std::size_t DynamicGridWhereLoadStrategy::nextThatMayStand(RequestCluster& cluster, std::size_t from)
{
    if (!m_surfaceStrategy->repeatsFailures())
        return from;
    indexMembers(cluster);
    for (;;) {
        const std::size_t next = m_index->firstThatMayStand(from, roomsNow(), m_surfaceStrategy->uprightAxes());
        if (next >= cluster.size() || cluster.member(next).remainingQty() > 0)
            return std::min(next, cluster.size());
        // Quantities only ever go down.
        m_index->remove(next);
        from = next + 1;
    }
}

// Moves to the lowest level above `level`, which stood at `at` in the levels; false when
// there is none. Levels are only ever added, so while `level` is still at `at` the next
// one follows it.
bool DynamicGridWhereLoadStrategy::nextLevel(std::int32_t& level, std::size_t& at) const
{
    const std::vector<std::int32_t>& levels = m_grid->levels();
    if (at < levels.size() && levels[at] == level)
        ++at;
    else
        at = static_cast<std::size_t>(std::upper_bound(levels.begin(), levels.end(), level) - levels.begin());
    if (at >= levels.size())
        return false;
    level = levels[at];
    return true;
}

double DynamicGridWhereLoadStrategy::allowanceAt(std::int32_t level) const
{
    return allowanceAt(level, allowanceFrom());
}

double DynamicGridWhereLoadStrategy::allowanceAt(std::int32_t level, double from) const
{
    return static_cast<double>(level) >= from ? m_internalOverhang : 0.0;
}

double DynamicGridWhereLoadStrategy::allowanceFrom() const
{
    return static_cast<double>(m_where->height()) * m_startingHeight / 100.0;
}

// The highest level at which some allowed orientation of the type stays below the
// vehicle's height; below every level when none is allowed.
std::int64_t DynamicGridWhereLoadStrategy::highestLevelFor(const WhatTypeA& type) const
{
    const OrientationSet allowed = type.allowedOrientations();
    const std::int32_t upright[3] = {type.height(), type.length(), type.width()};
    const std::int64_t height = m_where->height();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (int axis = 0; axis < 3; ++axis) {
        if (allowed[static_cast<std::size_t>(orientationOf(axis, 0))] ||
            allowed[static_cast<std::size_t>(orientationOf(axis, 1))])
            highest = std::max(highest, height - upright[axis]);
    }
    return highest;
}

std::unique_ptr<Surface> DynamicGridWhereLoadStrategy::prepareSurface(std::int32_t level, RequestCluster& cluster,
                                                                      WhatRequestA& member,
                                                                      CompareGridElements& comparator)
{
    OpenedSurface opened = openSurface(level, member, comparator);
    if (!opened.surface)
        return nullptr;
    fillSurface(opened, cluster, member);
    return std::move(opened.surface);
}

// The fakes of a level's clipped areas are made once for every surface that gets them.
void DynamicGridWhereLoadStrategy::fillSurface(OpenedSurface& opened, RequestCluster& cluster, WhatRequestA& member)
{
    Surface& surface = *opened.surface;
    surfacePrepared(surface, cluster, member);
    LevelView* view = opened.view;
    if (!view) {
        addAreasToSurface(surface, *opened.areas);
        return;
    }
    if (!view->fakes || view->fakesTolerance != surface.levelTolerance()) {
        view->fakes = fakesFor(surface, *opened.areas);
        view->fakesTolerance = surface.levelTolerance();
    }
    surface.lendFakes(view->fakes);
}

// As prepareSurface, without the fakes: the surface is the surface strategy's current one.
DynamicGridWhereLoadStrategy::OpenedSurface
DynamicGridWhereLoadStrategy::openSurface(std::int32_t level, WhatRequestA& member, CompareGridElements& comparator,
                                          RequestCluster* cluster, std::size_t index)
{
    OpenedSurface opened;
    forgetStaleViews();
    if (m_viewsComparator != &comparator) {
        m_views.clear();
        ++m_viewsForgotten;
        m_viewsComparator = &comparator;
    }
    // No surface is made at a level without cells.
    LevelView& view = viewAt(level);
    if (!view.hasCells) {
        m_surfaceStrategy->setSurface(nullptr);
        return opened;
    }
    std::unique_ptr<Surface> surface =
        m_surfaceStrategy->newSurface(*m_where, m_where->length(), m_where->width(), m_where->height() - level, level);
    if (!surface)
        return opened;
    m_surfaceStrategy->setSurface(surface.get());
    // As fitSurface on a copy of the level's areas, but only the areas the surface
    // keeps are copied: at a box top most of the floor lies outside. Where cells are
    // at the level, its areas are never empty, so the surface is always fitted.
    if (fitToLevel(level, member)) {
        if (cluster && m_inputsKnown) {
            opened.need = m_surfaceStrategy->standingNeed(*cluster, index);
            if (opened.need.offersNothing(std::numeric_limits<double>::infinity())) {
                opened.surface = std::move(surface);
                return opened;
            }
        }
        // Only the areas the surface can keep are sought: those that start before its end.
        if (!view.areasKnown || view.areasUpTo < surface->endX())
            seekAreas(level, view, surface->endX(), comparator);
        opened.areas = &areasOn(*surface, view);
        opened.areasId = view.clippedId;
        opened.view = &view;
        opened.surface = std::move(surface);
        return opened;
    }
    m_surfaceStrategy->setSurface(nullptr);
    return opened;
}

bool DynamicGridWhereLoadStrategy::attemptKey(std::int32_t level, RequestCluster& cluster, std::size_t index,
                                              const OpenedSurface& opened, AttemptKey& key) const
{
    if (!m_inputsKnown)
        return false;
    const Surface& s = *opened.surface;
    const WhatRequestA& member = cluster.member(index);
    key = {level,
           static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&cluster)),
           static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&member)),
           member.remainingQty(),
           m_where->length(),
           m_where->width(),
           s.startX(),
           s.startY(),
           s.length(),
           s.width(),
           s.height(),
           opened.areasId,
           m_inputsId};
    return true;
}

void DynamicGridWhereLoadStrategy::describeInputs(RequestCluster& cluster, std::size_t index)
{
    const InputsAsked now{true,
                          &cluster,
                          index,
                          std::bit_cast<std::uint64_t>(m_allowance),
                          cluster.member(index).remainingQty(),
                          m_grid->changes(),
                          m_where->length(),
                          m_where->width(),
                          m_where->contentWeight()};
    if (now == m_inputsAsked)
        return;
    m_inputsAsked = now;
    m_inputs.clear();
    // Inputs longer than a key holds are taken as unknown: every attempt is then made.
    m_inputsKnown = m_surfaceStrategy->repeatsFailures() &&
        m_surfaceStrategy->describeInputs(cluster, index, *m_where, m_inputs) &&
        m_inputs.size() < std::tuple_size_v<InputsKey>;
    m_inputsId = m_inputsKnown ? internInputs(m_inputs) : -1;
}

std::int64_t DynamicGridWhereLoadStrategy::internInputs(const std::vector<std::int64_t>& inputs)
{
    InputsKey key{};
    std::copy(inputs.begin(), inputs.end(), key.begin());
    key.back() = static_cast<std::int64_t>(inputs.size());
    if (const auto known = m_inputIds.find(key); known != m_inputIds.end())
        return known->second;
    if (m_inputIds.size() >= kMaxKnownFailures)
        m_inputIds.clear();
    m_inputIds.emplace(key, m_nextInputsId);
    return m_nextInputsId++;
}

const std::int64_t* DynamicGridWhereLoadStrategy::failedHereBefore(std::int32_t level, RequestCluster& cluster,
                                                                   std::size_t index)
{
    describeInputs(cluster, index);
    if (!m_inputsKnown)
        return nullptr;
    // The views as openSurface finds them.
    forgetStaleViews();
    if (m_viewsComparator != &areaComparator())
        return nullptr;
    FailuresAtLevel* known = knownFailuresAt(cluster, index, level);
    if (!known)
        return nullptr;
    LevelView& view = *known->view;
    if (view.stale)
        refreshView(level, view);
    if (view.serial != known->serial)
        return nullptr;
    const std::int64_t remaining = cluster.member(index).remainingQty();
    for (const Failure& f : known->last) {
        if (f.remaining == remaining && f.inputsId == m_inputsId)
            return &f.output;
    }
    return nullptr;
}

void DynamicGridWhereLoadStrategy::rememberFailure(std::int32_t level, const RequestCluster& cluster, std::size_t index,
                                                   std::int64_t output, const Surface* withFakesOn)
{
    const auto view = m_views.find(level);
    if (view == m_views.end() || !m_inputsKnown)
        return;
    if (withFakesOn) {
        LevelView& v = view->second;
        v.failuresEndX = v.failuresSawAreas ? std::max(v.failuresEndX, withFakesOn->endX()) : withFakesOn->endX();
        v.failuresEndY = v.failuresSawAreas ? std::max(v.failuresEndY, withFakesOn->endY()) : withFakesOn->endY();
        v.failuresSawAreas = true;
    }
    // The oldest goes first.
    FailuresAtLevel& failures = failuresToRecord(cluster, index, level, view->second);
    failures.last[failures.next] = {cluster.member(index).remainingQty(), m_inputsId, output};
    failures.next = (failures.next + 1) % failures.last.size();
}

DynamicGridWhereLoadStrategy::FailuresAtLevel*
DynamicGridWhereLoadStrategy::knownFailuresAt(const RequestCluster& cluster, std::size_t index, std::int32_t level)
{
    if (m_failuresOf != &cluster || index >= m_failuresPlace.size() || m_failuresPlace[index] == 0)
        return nullptr;
    MemberFailures& member = m_memberFailures[m_failuresPlace[index] - 1];
    if (member.member != &cluster.member(index) || member.viewsForgotten != m_viewsForgotten)
        return nullptr;
    // A scan asks level after level: the one after the last found comes first.
    std::vector<FailuresAtLevel>& levels = member.levels;
    std::size_t at = member.lastFound + 1;
    if (at >= levels.size() || levels[at].level != level) {
        at = static_cast<std::size_t>(
            std::lower_bound(levels.begin(), levels.end(), level,
                             [](const FailuresAtLevel& f, std::int32_t l) { return f.level < l; }) -
            levels.begin());
        if (at == levels.size() || levels[at].level != level)
            return nullptr;
    }
    member.lastFound = at;
    return &levels[at];
}

DynamicGridWhereLoadStrategy::FailuresAtLevel&
DynamicGridWhereLoadStrategy::failuresToRecord(const RequestCluster& cluster, std::size_t index, std::int32_t level,
                                               LevelView& view)
{
    // They only save time: past a bound they are forgotten.
    if (m_failuresOf != &cluster || m_failuresKept >= kMaxKnownFailures) {
        m_failuresOf = &cluster;
        m_memberFailures.clear();
        m_failuresPlace.clear();
        m_failuresKept = 0;
    }
    if (index >= m_failuresPlace.size())
        m_failuresPlace.resize(std::max(index + 1, cluster.size()), 0);
    if (m_failuresPlace[index] == 0) {
        m_memberFailures.emplace_back();
        m_failuresPlace[index] = static_cast<std::uint32_t>(m_memberFailures.size());
    }
    MemberFailures& member = m_memberFailures[m_failuresPlace[index] - 1];
    if (member.member != &cluster.member(index) || member.viewsForgotten != m_viewsForgotten) {
        m_failuresKept -= member.levels.size();
        member = MemberFailures{&cluster.member(index), m_viewsForgotten, {}};
    }
    auto at = std::lower_bound(member.levels.begin(), member.levels.end(), level,
                               [](const FailuresAtLevel& f, std::int32_t l) { return f.level < l; });
    if (at == member.levels.end() || at->level != level) {
        at = member.levels.insert(at, FailuresAtLevel{});
        at->level = level;
        ++m_failuresKept;
    }
    if (at->view != &view || at->serial != view.serial) {
        *at = FailuresAtLevel{level, &view, view.serial, {}, 0};
        ++view.membersFailed;
    }
    return *at;
}

void DynamicGridWhereLoadStrategy::forgetStaleViews()
{
    const bool floorSame = m_floorSteady || (m_viewsLength == m_where->length() && m_viewsWidth == m_where->width());
    m_floorSteady = m_loading;
    if (m_viewsAtChange == m_grid->changes() && floorSame)
        return;
    if (m_viewsAtChange == m_grid->changes() && dynamic_cast<CompareAllAreas*>(m_viewsComparator))
        keepAreasOnly();
    else
        m_views.clear();
    ++m_viewsForgotten;
    m_viewsAtChange = m_grid->changes();
    m_viewsLength = m_where->length();
    m_viewsWidth = m_where->width();
}

// The floor was narrowed or restored while the grid stayed as it was: what a view made
// of the floor goes, the areas it found stay (they are the grid's alone), as they are or,
// where placements since may have changed them, as earlier areas to start from. So do
// the bounds of the level's cells where they were known and nothing changed them since.
void DynamicGridWhereLoadStrategy::keepAreasOnly()
{
    for (auto& [level, view] : m_views) {
        LevelView kept;
        if (view.stale) {
            takeEarlierAreas(view, kept);
        } else if (view.areasKnown) {
            kept.areasKnown = true;
            kept.areas = std::move(view.areas);
            kept.areasUpTo = view.areasUpTo;
            kept.areasSince = view.areasSince;
        } else if (view.earlierKnown) {
            kept.earlierKnown = true;
            kept.earlier = std::move(view.earlier);
            kept.earlierHoldBefore = view.earlierHoldBefore;
            kept.earlierUpTo = view.earlierUpTo;
            kept.earlierSince = view.earlierSince;
        }
        if (!view.stale && view.boundsKnown) {
            kept.extentKnown = true;
            kept.extent = view.extent;
        }
        view = std::move(kept);
    }
}

// The areas a stale view knows, as earlier areas of the view that takes its place: they
// hold before the x from which placements changed the grid since.
void DynamicGridWhereLoadStrategy::takeEarlierAreas(LevelView& stale, LevelView& next)
{
    if (stale.areasKnown) {
        next.earlierKnown = true;
        next.earlier = std::move(stale.areas);
        next.earlierHoldBefore = std::min(stale.areasUpTo, stale.changedFrom);
        next.earlierUpTo = stale.areasUpTo;
        next.earlierSince = stale.areasSince;
    } else if (stale.earlierKnown) {
        next.earlierKnown = true;
        next.earlier = std::move(stale.earlier);
        next.earlierHoldBefore = std::min(stale.earlierHoldBefore, stale.changedFrom);
        next.earlierUpTo = stale.earlierUpTo;
        next.earlierSince = stale.earlierSince;
    }
}

// After a placement, keeps the views of the levels it leaves as they were. Seen from a
// level, a cell is lower, higher or level with it; the areas are a function of that
// alone (with the capacity and stack of their level cells, which have the same top), and
// a line only splits cells into equal halves, which leaves every area as it was. So a
// view holds while no cell under the footprint changes side of the level, and no area's
// seed, the corner cell that gives it its top, capacity and stack, lies under it.
void DynamicGridWhereLoadStrategy::keepUntouchedViews(std::uint64_t changesBefore)
{
    if (m_viewsAtChange != changesBefore || m_viewsLength != m_where->length() || m_viewsWidth != m_where->width())
        return;
    const DynamicGrid::PlacedChange& change = m_grid->lastPlaced();
    const auto seedUnder = [&](const DGWLSFakeRectangle& area) {
        return area.x >= change.x0 && area.x < change.x1 && area.y >= change.y0 && area.y < change.y1;
    };
    // The room of a view looked at again holds while no cell inside the bounds it was
    // worked out in changes side of the level (lines added split cells into equal halves).
    const auto roomTouched = [&](const LevelView& view) {
        return change.x0 < view.x1 && view.x0 < change.x1 && change.y0 < view.y1 && view.y0 < change.y1;
    };
    for (auto& [level, view] : m_views) {
        // No cell at the level was covered or raised to it: its bounds are as they were.
        const bool levelCellsKept = (level < change.lowestTop || level > change.highestTop) && change.newTop != level;
        const bool allHigher = change.lowestTop > level && change.newTop > level;
        const bool allLower = change.highestTop < level && change.newTop < level;
        // A view kept as it is keeps its room too, which may then take more than the level
        // does: cells only ever rise.
        const bool roomKept = allHigher || allLower || !roomTouched(view);
        if (view.stale) {
            view.changedFrom = std::min(view.changedFrom, change.x0);
            view.boundsMoved = view.boundsMoved || !levelCellsKept;
            view.sidesKept = view.sidesKept && (allHigher || allLower);
            view.roomKnown = view.roomKnown && roomKept;
            continue;
        }
        // What a view keeps of earlier areas is not looked at below: it holds before
        // the placement at most.
        if (view.earlierKnown) {
            view.earlierHoldBefore = std::min(view.earlierHoldBefore, change.x0);
        }
        // The areas sought up to an x never look at a cell from there on.
        const bool beyondAreas = !view.areasKnown || change.x0 >= view.areasUpTo;
        const GridAreaList& areas = view.areas;
        view.stale = !(((allHigher || allLower) && std::none_of(areas.begin(), areas.end(), seedUnder)) ||
                       (levelCellsKept && beyondAreas));
        view.changedFrom = change.x0;
        view.boundsMoved = !levelCellsKept;
        view.sidesKept = allHigher || allLower;
        view.roomKnown = view.roomKnown && (!view.stale || roomKept);
    }
    m_viewsAtChange = m_grid->changes();
}

// A room kept for a level holds while every cell stays on its side of the level; a cut
// only splits cells. Where the bounds lie on grid lines it holds as well while the cells
// at the level stay as they are: the room is made of those alone (cells lower or higher
// inside are holes in it either way). So a placement costs the rooms of
// the levels it covers cells of or raises cells to, not those of every level between.
// A room worked out for all the cells of its level follows what the placement changed
// of them, in place of a walk of the level's bounds.
void DynamicGridWhereLoadStrategy::keepUntouchedRooms(std::uint64_t changesBefore)
{
    const DynamicGrid::PlacedChange& change = m_grid->lastPlaced();
    for (auto& [level, kept] : m_keptRooms) {
        if (kept.atChange != changesBefore)
            continue;
        const bool allHigher = change.lowestTop > level && change.newTop > level;
        const bool allLower = change.highestTop < level && change.newTop < level;
        if (allHigher || allLower || (kept.onLines && levelCellsKept(level))) {
            kept.atChange = m_grid->changes();
            continue;
        }
        if (!kept.whole)
            continue;
        const auto covered = std::lower_bound(m_coveredAreas.begin(), m_coveredAreas.end(), level,
                                              [](const auto& a, std::int32_t l) { return a.first < l; });
        const double coveredArea = covered != m_coveredAreas.end() && covered->first == level ? covered->second : 0.0;
        if (!followLastPlaced(*m_grid, level, coveredArea, kept.cells, m_levelCellsScratch)) {
            kept.whole = false;
            kept.cells.rects.clear();
            continue;
        }
        const LevelCells cells = cellsOf(kept.cells, m_levelCellsScratch);
        kept.room.clearSquare = cells.largestSquare;
        kept.room.freeArea = cells.area;
        kept.room.atLevel = cells.atLevel;
        kept.atChange = m_grid->changes();
    }
}

bool DynamicGridWhereLoadStrategy::levelCellsKept(std::int32_t level) const
{
    const DynamicGrid::PlacedChange& change = m_grid->lastPlaced();
    return change.newTop != level && !change.hadCellsAt(level);
}

void DynamicGridWhereLoadStrategy::seekAreas(std::int32_t level, LevelView& view, std::int32_t upToX,
                                             CompareGridElements& comparator)
{
    GridAreaList found;
    // A search after placements or further along finds more areas than the one it
    // starts from, mostly by a few: room for a quarter more saves moving all of them.
    const auto roomAfter = [](const GridAreaList& from) { return from.size() + from.size() / 4; };
    const bool shared = dynamic_cast<CompareAllAreas*>(&comparator) != nullptr;
    if (shared && view.areasKnown) {
        found.reserve(roomAfter(view.areas));
        collectGridAreasAfter(*m_grid, found, level, upToX, view.areas, view.areasUpTo);
    } else if (shared && view.earlierKnown) {
        found.reserve(roomAfter(view.earlier));
        // The cells changed since within the spans of the placements since; apart, they
        // leave stretches between them where the earlier areas stand.
        collectGridAreasAfterChanges(*m_grid, found, level, upToX, view.earlier, view.earlierHoldBefore,
                                     std::span<const XSpan>(m_placedSpans).subspan(view.earlierSince),
                                     view.earlierUpTo);
    } else {
        collectAreas(found, comparator, level, upToX);
    }
    view.areas = std::move(found);
    view.areasKnown = true;
    view.areasUpTo = upToX;
    view.areasSince = m_placedSpans.size();
    view.clippedKnown = false;
    view.earlierKnown = false;
    view.earlier.clear();
}

// The view of the level with its bounds worked out; its areas only when a surface
// was prepared at the level since the grid last changed.
DynamicGridWhereLoadStrategy::LevelView& DynamicGridWhereLoadStrategy::viewAt(std::int32_t level)
{
    forgetStaleViews();
    LevelView& view = m_views[level];
    if (view.stale)
        refreshView(level, view);
    if (!view.boundsKnown) {
        walkLevel(level, view);
        view.serial = m_nextSerial++;
    }
    return view;
}

// Whether cells are at the level and their bounds, starting from the where's far
// corner and the origin as the bounds of a surface are.
void DynamicGridWhereLoadStrategy::walkLevel(std::int32_t level, LevelView& view)
{
    if (!view.extentKnown) {
        view.extent = m_grid->boundsAtLevel(level);
        view.extentKnown = true;
    }
    const DynamicGrid::LevelExtent& extent = view.extent;
    view.hasCells = view.bounded = extent.found;
    view.whole = extent.found && extent.x0 <= m_where->length() && extent.y0 <= m_where->width();
    view.x0 = std::min(m_where->length(), extent.found ? extent.x0 : m_where->length());
    view.y0 = std::min(m_where->width(), extent.found ? extent.y0 : m_where->width());
    view.x1 = std::max(0, extent.found ? extent.x1 : 0);
    view.y1 = std::max(0, extent.found ? extent.y1 : 0);
    view.boundsKnown = true;
}

// Looks at the level again after placements. A failure kept in the view came from the
// surface its bounds give and the fakes of its areas cut to that surface; the surfaces
// all start at the bounds' corner, so where the bounds are the same and the areas are
// the same within the largest of those surfaces, so is every attempt the failures
// stand for, and they hold.
void DynamicGridWhereLoadStrategy::refreshView(std::int32_t level, LevelView& view)
{
    LevelView fresh;
    if (view.boundsMoved || !view.boundsKnown) {
        walkLevel(level, fresh);
    } else {
        fresh.boundsKnown = true;
        fresh.hasCells = view.hasCells;
        fresh.bounded = view.bounded;
        fresh.whole = view.whole;
        fresh.extentKnown = view.extentKnown;
        fresh.extent = view.extent;
        fresh.x0 = view.x0;
        fresh.y0 = view.y0;
        fresh.x1 = view.x1;
        fresh.y1 = view.y1;
    }
    // The room holds where no placement moved a cell across the level, or none did inside
    // the bounds, which stayed (see keepUntouchedViews).
    if (view.roomKnown && (view.sidesKept || (fresh.x0 == view.x0 && fresh.y0 == view.y0 && fresh.x1 == view.x1 &&
                                              fresh.y1 == view.y1))) {
        fresh.roomKnown = true;
        fresh.room = view.room;
    }
    bool same = view.membersFailed >= kFailuresWorthKeeping && fresh.hasCells == view.hasCells &&
        fresh.bounded == view.bounded && fresh.x0 == view.x0 && fresh.y0 == view.y0 && fresh.x1 == view.x1 &&
        fresh.y1 == view.y1;
    // The areas are sought only as far as the comparison needs them.
    if (same && view.failuresSawAreas && !m_viewsComparator)
        same = false;
    const bool compareAreas = same && view.failuresSawAreas;
    GridAreaList before;
    if (compareAreas) {
        before.reserve(view.areas.size());
        clipAreasToSurface(view.x0, view.failuresEndX, view.y0, view.failuresEndY, view.areas, before);
    }
    // What lay before the placements' x still holds for the next search.
    takeEarlierAreas(view, fresh);
    if (compareAreas) {
        seekAreas(level, fresh, view.failuresEndX, *m_viewsComparator);
        GridAreaList now;
        now.reserve(fresh.areas.size());
        clipAreasToSurface(view.x0, view.failuresEndX, view.y0, view.failuresEndY, fresh.areas, now);
        same = sameAreas(before, now);
    }
    if (same) {
        fresh.serial = view.serial;
        fresh.membersFailed = view.membersFailed;
        fresh.failuresSawAreas = view.failuresSawAreas;
        fresh.failuresEndX = view.failuresEndX;
        fresh.failuresEndY = view.failuresEndY;
    } else {
        fresh.serial = m_nextSerial++;
    }
    view = std::move(fresh);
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
    const std::uint64_t changesBefore = m_grid->changes();
    areasByTop(*m_grid, placed.x, placed.y, placed.x + placed.length, placed.y + placed.width, m_coveredAreas);
    position.z = m_grid->addPlaced(placed);
    m_placedSpans.push_back({m_grid->lastPlaced().x0, m_grid->lastPlaced().x1});
    keepUntouchedViews(changesBefore);
    keepUntouchedRooms(changesBefore);
    // The whats a vehicle makes are plain whats; only they carry a settable position.
    if (auto* box = dynamic_cast<What*>(&what))
        box->setPosition(position);
}

void DynamicGridWhereLoadStrategy::collectAreas(GridAreaList& areas, CompareGridElements& comparator,
                                                std::int32_t level, std::int32_t upToX)
{
    collectGridAreas(*m_grid, areas, comparator, level, upToX);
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
    view.clippedId = areaListId(view.clipped);
    view.fakes.reset();
    view.freeAreaKnown = false;
    view.clippedKnown = true;
    view.surfaceX0 = surface.startX();
    view.surfaceX1 = surface.endX();
    view.surfaceY0 = surface.startY();
    view.surfaceY1 = surface.endY();
    return view.clipped;
}

// The free area the surface has once it holds the fakes of its areas: the same for
// every surface that gets a view's clipped areas (with one level tolerance).
double DynamicGridWhereLoadStrategy::freeAreaOf(const OpenedSurface& opened)
{
    const Surface& s = *opened.surface;
    LevelView* view = opened.view;
    if (view && view->freeAreaKnown && view->freeAreaTolerance == s.levelTolerance())
        return view->clippedFreeArea;
    double used = 0.0;
    for (const DGWLSFakeRectangle& a : *opened.areas)
        used += s.usedAreaOf(a.length(), a.width(), a.height());
    const double free = s.baseArea() - used;
    if (view) {
        view->freeAreaKnown = true;
        view->clippedFreeArea = free;
        view->freeAreaTolerance = s.levelTolerance();
    }
    return free;
}

namespace {

template <class Numbers>
std::size_t hashOf(const Numbers& numbers)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const std::int64_t v : numbers)
        h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

} // namespace

std::size_t DynamicGridWhereLoadStrategy::KeyHash::operator()(const InputsKey& key) const
{
    return hashOf(key);
}

std::size_t DynamicGridWhereLoadStrategy::KeyHash::operator()(const AttemptKey& key) const
{
    return hashOf(key);
}

std::size_t DynamicGridWhereLoadStrategy::KeyHash::operator()(const std::vector<std::int64_t>& key) const
{
    return hashOf(key);
}

// Lists of areas that would make the same fakes get the same id.
std::int32_t DynamicGridWhereLoadStrategy::areaListId(const GridAreaList& areas)
{
    std::vector<std::int64_t> content;
    content.reserve(areas.size() * 7);
    for (const DGWLSFakeRectangle& a : areas) {
        content.insert(content.end(),
                       {a.x, a.y, a.length(), a.width(), a.height(), std::bit_cast<std::int64_t>(a.seedCapacity()),
                        a.seedStack()});
    }
    const auto next = static_cast<std::int32_t>(m_areaListIds.size());
    return m_areaListIds.emplace(std::move(content), next).first->second;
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
    surface.lendFakes(fakesFor(surface, areas));
}

std::shared_ptr<const Surface::FakeList> DynamicGridWhereLoadStrategy::fakesFor(const Surface& surface,
                                                                                const GridAreaList& areas) const
{
    auto fakes = std::make_shared<Surface::FakeList>();
    fakes->reserve(areas.size());
    fakes->reserveMade(areas.size());
    for (const DGWLSFakeRectangle& area : areas) {
        surface.addNeighbourFake(*fakes, area.length(), area.width(), area.height(), area.seedCapacity(),
                                 m_grid->stackTypes(area.seedStack()), area.x, area.y, "FakeWhat");
    }
    return fakes;
}

} // namespace VLoader
