#include "engine.h"

#include "columnbuilder.h"
#include "grid/dynamicgridwhereloadstrategy.h"
#include "grid/surfacestrategyforgrid.h"
#include "loadcore.h"
#include "requestcluster.h"
#include "stowlinestrategy.h"
#include "where.h"
#include "writeback.h"

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace CustomCode {
namespace {

using VLoader::RequestCluster;

// Catalogue number of a vehicle limit that lets no vehicle be built.
constexpr int32_t kNoVehicleAllowed = 245;

// The smallest dimension of the box types of a cluster's members that still have boxes
// to place. The members come smallest first, and those used up since the last time are
// passed over for good: quantities only ever go down.
class SmallestRemaining {
public:
    int32_t of(const RequestCluster& cluster)
    {
        auto [it, fresh] = m_sorted.try_emplace(&cluster);
        Sorted& sorted = it->second;
        if (fresh) {
            for (const auto& member : cluster.members()) {
                if (const VLoader::WhatTypeA* type = member->whatType())
                    sorted.members.push_back({std::min({type->length(), type->width(), type->height()}), member.get()});
            }
            std::stable_sort(sorted.members.begin(), sorted.members.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        while (sorted.next < sorted.members.size() && sorted.members[sorted.next].second->remainingQty() <= 0)
            ++sorted.next;
        return sorted.next < sorted.members.size() ? sorted.members[sorted.next].first : INT32_MAX;
    }

private:
    struct Sorted {
        std::vector<std::pair<int32_t, const VLoader::WhatRequestA*>> members;
        size_t next = 0;
    };
    std::unordered_map<const RequestCluster*, Sorted> m_sorted;
};

// What one vehicle is loaded with: its type, the loaded place and the two strategies,
// and what the run keeps from vehicle to vehicle.
struct VehicleLoad {
    VLoader::WhereTypeA& type;
    VLoader::WhereA& where;
    StowLineStrategy& surfaceStrategy;
    VLoader::DynamicGridWhereLoadStrategy& gridStrategy;
    int mode;
    SmallestRemaining& smallest;
};

const VLoader::OrientationSet allOrientations(0b111111);

// The second pass fills only the stretch already loaded, unless the space
// behind the load is too short for any remaining box. While nothing is loaded
// the length stays whole: a stretch of 0 would shut out the boxes that fit
// only turned over.
void narrowForSecondPass(const VehicleLoad& v, const RequestCluster& cluster)
{
    const int32_t loaded = v.where.loadedSpace().length();
    if (loaded > 0 && v.type.length() - loaded >= v.smallest.of(cluster))
        v.type.setLength(loaded);
}

// Cycles of an upright pass on the full length and a pass in any orientation,
// for as long as a cycle places anything.
void loadLayerCluster(const VehicleLoad& v, RequestCluster& cluster)
{
    for (;;) {
        v.type.restoreLength();
        const int64_t cycleStart = cluster.remainingQty();
        v.surfaceStrategy.setOrientationMask(VLoader::kUprightOrientations);
        v.gridStrategy.load(cluster, v.mode);
        if (cluster.remainingQty() == 0)
            return;
        narrowForSecondPass(v, cluster);
        v.surfaceStrategy.setOrientationMask(allOrientations);
        v.gridStrategy.load(cluster, v.mode);
        if (cluster.remainingQty() < cycleStart)
            continue;
        v.type.restoreLength();
        return;
    }
}

void loadVehicle(const VehicleLoad& v, RequestCluster& root, bool useSequence)
{
    for (const auto& member : root.members()) {
        RequestCluster* layer = member->asCluster();
        if (!layer || layer->remainingQty() <= 0)
            continue;
        loadLayerCluster(v, *layer);
        if (useSequence)
            v.surfaceStrategy.setSequenceFront(v.where.loadedSpace().length());
    }
}

} // namespace

bool Engine::solve()
{
    LoadCore* core = currentCustomCore();
    RequestCluster* root = core ? core->requests() : nullptr;
    if (!root || !core->record())
        return false;
    VLoader::ColumnBuilder builder(core->buildWalls() ? 0 : 1);
    const int mode = core->buildWalls() ? 2 : 1;
    int64_t before = root->remainingQty();
    if (before == 0)
        return true;
    if (core->whereTypes().empty())
        return false;
    VLoader::WhereTypeA& type = *core->whereTypes().front();
    SmallestRemaining smallest;
    VLoader::MemberIndexes indexes;
    for (int32_t vehicles = 0;; ++vehicles) {
        if (vehicles >= core->maxTrucks()) {
            core->log(1) << "Number of containers created exceeds maximum of " << core->maxTrucks() << '\n';
            // Boxes wait and no vehicle may be built: an empty plan is no solution.
            if (vehicles == 0) {
                core->logError(kNoVehicleAllowed, {std::to_string(core->maxTrucks())});
                return false;
            }
            return true;
        }
        std::unique_ptr<VLoader::WhereA> where = type.newWhere();
        StowLineStrategy surfaceStrategy("StowLineStrategy", builder);
        VLoader::SurfaceStrategyForGrid face(surfaceStrategy);
        VLoader::DynamicGridWhereLoadStrategy gridStrategy(where.get(), &face, core->internalOverhang(),
                                                           core->startingHeight());
        gridStrategy.shareMemberIndexes(indexes);
        loadVehicle({type, *where, surfaceStrategy, gridStrategy, mode, smallest}, *root, core->useSequence());
        const int64_t after = root->remainingQty();
        if (after == before)
            return false;
        writeBack(*core->record(), *where);
        before = after;
        if (!core->buildAllLoads()) {
            if (after != 0)
                core->log(1) << "Only one load had been built due to the user request" << '\n';
            return true;
        }
        if (after == 0)
            return true;
    }
}

void Engine::writeBack(loadcalc::LoaderRecord& record, VLoader::WhereA& where)
{
    CustomCode::writeBack(record, where);
}

} // namespace CustomCode
