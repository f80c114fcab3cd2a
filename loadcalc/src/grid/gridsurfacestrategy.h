#pragma once

#include "columnfoot.h"
#include "standingneed.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VLoader {

class CollectorA;
class RequestCluster;
class Surface;
class WhatRequestA;
class WhereA;

// What the grid strategy uses of the vehicle's surface strategy, which chooses what to
// load on a surface and where. The surface strategy is not owned by the grid strategy.
class GridSurfaceStrategy {
public:
    virtual ~GridSurfaceStrategy() = default;

    // Percent of a column's footprint that may hang over lower ground.
    virtual void setOverhangAllowance(double allowance) = 0;
    // A surface of the given size at `level` with `freeHeight` above it, or none.
    virtual std::unique_ptr<Surface> newSurface(WhereA& where, std::int32_t length, std::int32_t width,
                                                std::int32_t freeHeight, std::int32_t level) = 0;
    // The surface worked on from now on; not owned, none clears it.
    virtual void setSurface(Surface* surface) = 0;
    virtual Surface* surface() const = 0;
    // Reshapes the current surface to the bounds, widened on the far sides by the
    // overhang margin while an allowance is set.
    virtual void fitSurfaceToBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                    const WhatRequestA& member) = 0;
    // Loads the cluster's member at that index only; true when the surface holds more
    // items than before.
    virtual bool loadSurface(RequestCluster& cluster, std::size_t member) = 0;
    // Passes every box of the placed columns, in vehicle coordinates, to the collector.
    virtual void handOverPlaced(CollectorA& collector) = 0;

    // Whether loadSurface is a function of the surface and its fakes, the member with
    // its type and quantity, and what describeInputs appends. Then a call that placed
    // nothing places nothing again while all that stays the same, and the grid strategy
    // need not repeat it. False unless a strategy says so.
    virtual bool repeatsFailures() const { return false; }
    // What a repeat that is skipped must still write: a running count of the output
    // the strategy writes, and a way to write the same again.
    virtual std::int64_t outputCount() const { return 0; }
    virtual void replayOutput(std::int64_t /*count*/) {}
    // What the member needs of the current surface, as shaped, for loadSurface to place
    // or write anything there: worked out once, it answers for every free area the
    // surface's fakes may leave. By default something may stand on any surface.
    virtual StandingNeed standingNeed(RequestCluster& /*cluster*/, std::size_t /*member*/) const { return {}; }
    // True only when loadSurface would place nothing and write nothing on a surface
    // of that room, with the settings as they are.
    virtual bool offersNothingIn(const RequestCluster& /*cluster*/, std::size_t /*member*/,
                                 const SurfaceRoom& /*room*/) const
    {
        return false;
    }
    // The feet of the columns the member may offer in each upright, whatever the
    // settings, such that offersNothingIn is true for every room that takes none of
    // the feet of the uprights the settings allow (uprightAxes); false when that cannot
    // be told.
    virtual bool columnFeet(const RequestCluster& /*cluster*/, std::size_t /*member*/,
                            std::array<ColumnFoot, 3>& /*feet*/, std::bitset<3>& /*offered*/) const
    {
        return false;
    }
    virtual std::bitset<3> uprightAxes() const { return std::bitset<3>{0b111}; }
    // Appends what loadSurface reads besides the surface and its fakes, the where's
    // size and the member with its type and quantity, as numbers that are equal when
    // those inputs are: with them a failure is known again across load calls and
    // placements. False when that cannot be told (then nothing is skipped).
    virtual bool describeInputs(const RequestCluster& /*cluster*/, std::size_t /*member*/, const WhereA& /*where*/,
                                std::vector<std::int64_t>& /*inputs*/) const
    {
        return false;
    }
};

} // namespace VLoader
