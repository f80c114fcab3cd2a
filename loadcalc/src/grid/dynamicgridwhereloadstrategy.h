#pragma once

#include "collectors.h"
#include "dynamicgrid.h"
#include "gridareas.h"
#include "gridsurfacestrategy.h"
#include "levelcells.h"
#include "memberindex.h"
#include "surface.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace VLoader {

class RequestCluster;
class WhatA;
class WhatRequestA;
class WhatTypeA;
class WhereA;

// Decides at which level of a vehicle the next surface is opened and what the floor
// around it looks like from there. It keeps the vehicle's loaded floor as a DynamicGrid,
// opens surfaces level by level from the lowest, hands each with one fake per floor
// area to the surface strategy, and records what that places.
//
// One strategy serves one vehicle; it keeps its grid across all load calls of that
// vehicle. The where and the surface strategy are not owned and must outlive it.
class DynamicGridWhereLoadStrategy : public PlacedWhatRecorder {
public:
    using CompareGridElements = VLoader::CompareGridElements;

    // The grid spans the where's length and width now (1 x 1 without a where), even
    // when the where's length is narrowed later. Loading needs a where. Percentages: the overhang allowed
    // from the starting height up, and that height as a share of the vehicle's.
    DynamicGridWhereLoadStrategy(WhereA* where, GridSurfaceStrategy* surfaceStrategy, double internalOverhang,
                                 double startingHeight);
    ~DynamicGridWhereLoadStrategy() override;

    DynamicGridWhereLoadStrategy(const DynamicGridWhereLoadStrategy&) = delete;
    DynamicGridWhereLoadStrategy& operator=(const DynamicGridWhereLoadStrategy&) = delete;

    virtual bool acceptRequest(RequestCluster& cluster, WhatRequestA& member);
    // Shared by every strategy of the process.
    virtual CompareGridElements& areaComparator();
    // A surface at the level with its fakes, sized to the floor cells at the level and
    // made the surface strategy's current surface; none when there is no such cell.
    virtual std::unique_ptr<Surface> prepareSurface(std::int32_t level, RequestCluster& cluster, WhatRequestA& member,
                                                    CompareGridElements& comparator);
    // Loads the members of a layer cluster. Mode 1 scans the levels from the floor up;
    // mode 2 first tries the levels above the floor for each member. True when
    // something was loaded; false at once when a loaded surface was marked uneven.
    virtual bool load(RequestCluster& cluster, int mode);
    virtual int unevenState(GridSurfaceStrategy& surfaceStrategy, std::int32_t level, RequestCluster& cluster,
                            WhatRequestA& member);
    // Records a what just created in the where and sets its z to the highest top under
    // its footprint. A footprint outside the floor throws "out of map range".
    void addPlacedWhat(WhatA& what) override;
    // The areas at the level that start before upToX, see collectGridAreas.
    virtual void collectAreas(GridAreaList& areas, CompareGridElements& comparator, std::int32_t level,
                              std::int32_t upToX = std::numeric_limits<std::int32_t>::max());
    // Reshapes the surface to the bounding box of the cells at the level and keeps the
    // areas cut to it, in its coordinates. False when no cell is at the level.
    virtual bool fitSurface(Surface& surface, GridAreaList& areas, std::int32_t level, WhatRequestA& member);
    virtual void surfacePrepared(Surface& surface, RequestCluster& cluster, WhatRequestA& member);
    virtual void addAreasToSurface(Surface& surface, const GridAreaList& areas);
    // One fake for each area, for a surface like that one.
    std::shared_ptr<const Surface::FakeList> fakesFor(const Surface& surface, const GridAreaList& areas) const;

    DynamicGrid& grid() { return *m_grid; }
    // The member indexes to use from now on, shared with the strategies of the run's
    // other vehicles; not owned.
    void shareMemberIndexes(MemberIndexes& indexes) { m_indexes = &indexes; }

private:
    enum class ScanEnd { Done, Restart, Uneven };
    struct MemberScan {
        std::size_t index = 0; // of the member in its cluster
        std::size_t levelAt = 0; // where the level being tried stands in the grid's levels
        bool floorAllowed = true;
        bool again = false;
        bool loaded = false;
    };

    // What the grid looks like from one level: worked out once and kept for every
    // attempt at that level until the grid changes. A level is tried again and again
    // (by every member request, in both passes, after every restart) while nothing is
    // placed, and each fresh look walks every cell.
    struct LevelView {
        // A placement may have changed what the level sees: the view is looked at again
        // before it is used, and keeps its failures only where nothing they saw changed.
        bool stale = false;
        bool areasKnown = false;
        bool boundsKnown = false;
        bool hasCells = false;
        bool bounded = false;
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool whole = false; // the bounds are those of every cell at the level
        // The bounds of the cells at the level as the grid gives them, before the floor
        // cuts them: they hold while no cell at the level changes.
        bool extentKnown = false;
        DynamicGrid::LevelExtent extent;
        // What a surface fitted to the bounds offers a column before anything is tried.
        bool roomKnown = false;
        SurfaceRoom room;
        GridAreaList areas;
        std::int32_t areasUpTo = 0; // the areas that start before this x are known
        std::size_t areasSince = 0; // the placements before they were sought, see m_placedSpans
        // Areas found before placements that changed the view, holding still before
        // an x: a fresh search takes what lies before it from them.
        bool earlierKnown = false;
        GridAreaList earlier;
        std::int32_t earlierHoldBefore = 0;
        // How far that search went.
        std::int32_t earlierUpTo = 0;
        std::size_t earlierSince = 0; // the placements before that search
        // While stale: the lowest x at which placements since it was looked at changed
        // the grid, and whether one of them covered a cell at the level or raised one to it.
        std::int32_t changedFrom = 0;
        bool boundsMoved = false;
        // Whether every cell is still lower, level or higher as it was: then so are the
        // bounds and the room.
        bool sidesKept = false;
        // The areas cut to the last surface rectangle asked for: below the starting
        // height every member gets the same rectangle.
        bool clippedKnown = false;
        std::int32_t surfaceX0 = 0, surfaceX1 = 0, surfaceY0 = 0, surfaceY1 = 0;
        GridAreaList clipped;
        std::int32_t clippedId = 0; // equal for lists of equal areas, see areaListId
        // What the clipped areas make on a surface at the level: its free area, and the
        // fakes every surface that gets them shares, made when first asked for (for the
        // surfaces' level tolerance then).
        bool freeAreaKnown = false;
        double clippedFreeArea = 0.0;
        double freeAreaTolerance = 0.0;
        std::shared_ptr<const Surface::FakeList> fakes;
        double fakesTolerance = 0.0;
        // Equal for two states of the view that give every attempt here the same
        // surface and fakes: the failures of the members (see MemberFailures) hold
        // while it stays what it was when they were recorded.
        std::uint64_t serial = 0;
        std::size_t membersFailed = 0; // members with failures recorded at this serial
        // The corner beyond every surface that failures were found on with fakes; the
        // surfaces all start at the bounds' corner.
        bool failuresSawAreas = false;
        std::int32_t failuresEndX = 0, failuresEndY = 0;
    };

    // The last failures of a member at one level, by its quantity and what the surface
    // strategy reads besides (its settings differ between the passes of a cycle): they
    // hold while the view is what it was then. Kept by member, level after level, so a
    // scan of the levels for one member reads one short list.
    struct Failure {
        std::int64_t remaining = -1; // none recorded
        std::int64_t inputsId = -1; // see internInputs
        std::int64_t output = 0;
    };
    struct FailuresAtLevel {
        std::int32_t level = 0;
        LevelView* view = nullptr; // views stay where they are until all are forgotten
        std::uint64_t serial = 0;
        std::array<Failure, 4> last; // enough for the passes of a cycle
        std::size_t next = 0; // the one to be replaced
    };
    struct MemberFailures {
        const WhatRequestA* member = nullptr;
        std::uint64_t viewsForgotten = 0; // m_viewsForgotten when they were recorded
        std::vector<FailuresAtLevel> levels; // by level, lowest first
        std::size_t lastFound = 0; // where knownFailuresAt found the last
    };
    FailuresAtLevel* knownFailuresAt(const RequestCluster& cluster, std::size_t index, std::int32_t level);
    FailuresAtLevel& failuresToRecord(const RequestCluster& cluster, std::size_t index, std::int32_t level,
                                      LevelView& view);

    const GridAreaList& areasOn(const Surface& surface, LevelView& view);
    std::int32_t areaListId(const GridAreaList& areas);

    // A surface fitted to a level with the areas it is to get as fakes, before it gets them.
    struct OpenedSurface {
        std::unique_ptr<Surface> surface;
        const GridAreaList* areas = nullptr;
        std::int32_t areasId = 0;
        LevelView* view = nullptr; // whose clipped areas `areas` are
        StandingNeed need; // see GridSurfaceStrategy::standingNeed; with a cluster only
    };
    // With the cluster, a surface on which the surface strategy says no column of the
    // member could stand, whatever stands there, comes without areas.
    OpenedSurface openSurface(std::int32_t level, WhatRequestA& member, CompareGridElements& comparator,
                              RequestCluster* cluster = nullptr, std::size_t index = 0);
    void fillSurface(OpenedSurface& opened, RequestCluster& cluster, WhatRequestA& member);
    // Everything an attempt on the opened surface depends on, see repeatsFailures;
    // false when the surface strategy cannot tell.
    using AttemptKey = std::array<std::int64_t, 13>;
    bool attemptKey(std::int32_t level, RequestCluster& cluster, std::size_t index, const OpenedSurface& opened,
                    AttemptKey& key) const;
    // The output of the member's last failure at the level while its view, quantity and
    // inputs are what they were then; none when it must be tried. Leaves the surface
    // strategy's inputs in m_inputs (m_inputsKnown: whether it could give them).
    const std::int64_t* failedHereBefore(std::int32_t level, RequestCluster& cluster, std::size_t index);
    // withFakesOn: the surface the attempt saw with its fakes; none when it failed by the
    // surface's size alone.
    void rememberFailure(std::int32_t level, const RequestCluster& cluster, std::size_t index, std::int64_t output,
                         const Surface* withFakesOn);
    // The surface strategy's inputs for the member now, asked again only when what they
    // may depend on changed since they were last asked.
    void describeInputs(RequestCluster& cluster, std::size_t index);
    std::int64_t internInputs(const std::vector<std::int64_t>& inputs);
    double freeAreaOf(const OpenedSurface& opened);

    // Seeks the view's areas up to the x, from what it knows of them where it can.
    void seekAreas(std::int32_t level, LevelView& view, std::int32_t upToX, CompareGridElements& comparator);
    LevelView& viewAt(std::int32_t level);
    void walkLevel(std::int32_t level, LevelView& view);
    void refreshView(std::int32_t level, LevelView& view);
    // Reshapes the surface strategy's surface to the bounds of the cells at the level;
    // false when no cell is there.
    bool fitToLevel(std::int32_t level, WhatRequestA& member);
    void forgetStaleViews();
    void keepAreasOnly();
    static void takeEarlierAreas(LevelView& stale, LevelView& next);
    void keepUntouchedViews(std::uint64_t changesBefore);
    void keepUntouchedRooms(std::uint64_t changesBefore);
    ScanEnd scanLevels(RequestCluster& cluster, WhatRequestA& member, MemberScan& scan);
    // Whether the member certainly places nothing and writes nothing at the level, by
    // the room there; asked before anything is opened.
    bool nothingStandsAt(std::int32_t level, std::size_t at, RequestCluster& cluster, std::size_t index);
    // Whether cells are at the level, which stands at `at` in the grid's levels, and
    // their room, as viewAt and roomFor give them: kept while the views stay as they are.
    struct LevelRoom {
        bool known = false;
        bool bounded = false;
        SurfaceRoom room;
    };
    const LevelRoom& levelRoom(std::int32_t level, std::size_t at);
    // As nothingStandsAt, from the rooms of the levels alone: true only where that is
    // true, and cheaper to ask for every level of every scan.
    bool passesOver(std::int32_t level, const RequestCluster& cluster, std::size_t index);
    // The levels, lowest first, whose rooms may take the member; none when that cannot
    // be told. Valid until the grid or the floor changes.
    const std::vector<std::int32_t>* levelsThatMayTake(const RequestCluster& cluster, std::size_t index);
    bool nextLevelFor(std::int32_t& level, std::size_t& at, const RequestCluster& cluster, std::size_t index,
                      std::int64_t highest);
    const SurfaceRoom& roomAt(std::int32_t level, LevelView& view);
    // Valid until the next call.
    const SurfaceRoom& roomFor(std::int32_t level, LevelView& view);
    // The rooms of every level a surface may be opened at now.
    const std::vector<SurfaceRoom>& roomsNow();
    // The first member from `from` on that may place something somewhere now; the
    // cluster's size when none may. The members passed over could only fail, writing
    // nothing. Without an index, `from`.
    std::size_t nextThatMayStand(RequestCluster& cluster, std::size_t from);
    void indexMembers(RequestCluster& cluster);
    bool attemptsAt(std::int32_t level, RequestCluster& cluster, WhatRequestA& member, MemberScan& scan);
    bool nextLevel(std::int32_t& level, std::size_t& at) const;
    double allowanceAt(std::int32_t level) const;
    // The same from the lowest level the allowance holds from, which a scan of the
    // levels works out once.
    double allowanceAt(std::int32_t level, double from) const;
    double allowanceFrom() const;
    std::int64_t highestLevelFor(const WhatTypeA& type) const;

    WhereA* m_where;
    GridSurfaceStrategy* m_surfaceStrategy;
    double m_internalOverhang;
    double m_startingHeight;
    std::unique_ptr<DynamicGrid> m_grid;
    std::unordered_map<std::int32_t, LevelView> m_views;
    // Where along x each placement so far changed the grid, in order: the cells a view's
    // earlier areas saw changed within the spans of the placements since they were sought.
    std::vector<XSpan> m_placedSpans;
    std::uint64_t m_viewsForgotten = 0; // how often all views were forgotten
    std::uint64_t m_nextSerial = 1;
    // Of the members of the cluster they were recorded for that failed somewhere, a few of
    // many; by member index the place of its failures there plus 1, 0 for none.
    const RequestCluster* m_failuresOf = nullptr;
    std::vector<MemberFailures> m_memberFailures;
    std::vector<std::uint32_t> m_failuresPlace;
    std::size_t m_failuresKept = 0;
    // What the views hold for: the grid's change count and the where's floor then.
    std::uint64_t m_viewsAtChange = 0;
    std::int32_t m_viewsLength = 0, m_viewsWidth = 0;
    // Whether a load call runs, and whether the views looked at the where's floor since
    // it started, see load.
    bool m_loading = false;
    bool m_floorSteady = false;
    CompareGridElements* m_viewsComparator = nullptr; // the comparator their areas came from
    // A list of the surface strategy's inputs: its numbers, then their count last.
    using InputsKey = std::array<std::int64_t, 8>;
    // The attempts that placed nothing, by everything they depended on, with the output
    // each wrote; and an id for each list of fakes they saw.
    struct KeyHash {
        std::size_t operator()(const InputsKey& key) const;
        std::size_t operator()(const AttemptKey& key) const;
        std::size_t operator()(const std::vector<std::int64_t>& key) const;
    };
    std::unordered_map<AttemptKey, std::int64_t, KeyHash> m_failures;
    std::unordered_map<std::vector<std::int64_t>, std::int32_t, KeyHash> m_areaListIds;
    std::vector<std::int64_t> m_inputs;
    bool m_inputsKnown = false;
    // What m_inputs were asked for: the member, the allowance and the state of the
    // vehicle then. Every load call asks afresh (the settings change between them).
    struct InputsAsked {
        bool valid = false;
        const RequestCluster* cluster = nullptr;
        std::size_t index = 0;
        std::uint64_t allowance = 0;
        std::int64_t remaining = 0;
        std::uint64_t gridChanges = 0;
        std::int32_t length = 0, width = 0, contentWeight = 0;
        bool operator==(const InputsAsked&) const = default;
    } m_inputsAsked;
    std::int64_t m_inputsId = -1;
    double m_allowance = 0.0; // the overhang allowance last set on the surface strategy
    // An id for each list of inputs seen; ids are never given twice, so forgetting
    // the list only costs time.
    std::unordered_map<InputsKey, std::int64_t, KeyHash> m_inputIds;
    std::int64_t m_nextInputsId = 0;
    // The members of the cluster last loaded by the feet of their columns, and the rooms
    // of the levels as of a grid and floor.
    MemberIndexes m_ownIndexes;
    MemberIndexes* m_indexes = &m_ownIndexes;
    const RequestCluster* m_indexOf = nullptr;
    MemberIndex* m_index = nullptr;
    std::vector<SurfaceRoom> m_rooms;
    std::vector<LevelRoom> m_levelRooms; // by the levels' places
    LevelRoom m_otherLevelRoom; // of a level asked for at another place
    // The room last worked out at each level, for its bounds, and the grid's change
    // count up to which it holds (see keepUntouchedRooms). Worked out in bounds that hold
    // every cell at the level, it holds for any such bounds, but for their longer side,
    // and its cells are kept through the placements that change them.
    struct KeptRoom {
        std::uint64_t atChange = 0;
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SurfaceRoom room;
        bool onLines = false; // the bounds lay on grid lines (see onGridLines)
        bool whole = false;
        KeptLevelCells cells; // while whole
        bool holdsFor(const DynamicGrid& grid, const LevelView& view) const
        {
            return atChange == grid.changes() &&
                (whole ? view.whole : x0 == view.x0 && y0 == view.y0 && x1 == view.x1 && y1 == view.y1);
        }
    };
    std::unordered_map<std::int32_t, KeptRoom> m_keptRooms;
    // Whether the last placement left the level's cells inside the kept room's bounds as
    // they were.
    bool levelCellsKept(std::int32_t level) const;
    LevelCellsScratch m_levelCellsScratch;
    // The area of the cells of each top under the footprint being placed, before it.
    std::vector<std::pair<std::int32_t, double>> m_coveredAreas;
    std::uint64_t m_levelRoomsAtChange = 0, m_levelRoomsForgotten = 0;
    // Every level with cells and its room, lowest first, as of the same grid and floor.
    std::vector<std::pair<std::int32_t, SurfaceRoom>> m_boundedRooms;
    // The levels whose rooms may take the member of the index at that index, as of a
    // grid and floor (see passesOver).
    struct MayStand {
        bool valid = false;
        std::size_t index = 0;
        std::bitset<3> uprights;
        std::uint64_t gridChanges = 0;
        std::int32_t length = 0, width = 0;
        std::vector<std::int32_t> levels;
    } m_mayStand;
    SurfaceRoom m_anyRoom; // see roomFor
    bool m_roomsKnown = false;
    std::uint64_t m_roomsAtChange = 0;
    std::int32_t m_roomsLength = 0, m_roomsWidth = 0;
};

} // namespace VLoader
