#pragma once

#include "typestackpool.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VLoader {

class DynamicGridWhereLoadStrategy;
class RequestCluster;
class WhatA;
class WhatRequestA;
class WhereA;

// A loading surface as the grid strategy sees it: a rectangle in vehicle coordinates
// that receives one fake what per floor area around and under it.
class GridSurface {
public:
    virtual ~GridSurface() = default;

    virtual std::int32_t startX() const = 0;
    virtual std::int32_t endX() const = 0;
    virtual std::int32_t startY() const = 0;
    virtual std::int32_t endY() const = 0;
    // Set by the column builder when a column built here leaves room above it.
    virtual bool isUneven() const = 0;
    // A fake what for a floor area with its top at `top`, whose corner (x, y) is given
    // relative to the surface's corner. `stack` is the area's type stack, lowest first;
    // it outlives the surface. The fake is owned by the caller until added.
    virtual std::unique_ptr<WhatA> newNeighbourFake(std::int32_t length, std::int32_t width,
                                                    std::int32_t top, double capacity,
                                                    const TypeStackPool::TypeList& stack,
                                                    std::int32_t x, std::int32_t y,
                                                    const std::string& name) = 0;
    // The surface owns its contents.
    virtual WhatA& addWhat(std::unique_ptr<WhatA> what) = 0;
};

// What the grid strategy uses of the vehicle's surface strategy, which chooses what to
// load on a surface and where. The surface strategy is not owned by the grid strategy.
class GridSurfaceStrategy {
public:
    virtual ~GridSurfaceStrategy() = default;

    // Percent of a column's footprint that may hang over lower ground.
    virtual void setOverhangAllowance(double allowance) = 0;
    // A surface of the given size at `level` with `freeHeight` above it, or none.
    virtual std::unique_ptr<GridSurface> newSurface(WhereA& where, std::int32_t length,
                                                    std::int32_t width,
                                                    std::int32_t freeHeight,
                                                    std::int32_t level) = 0;
    // The surface worked on from now on; not owned, none clears it.
    virtual void setSurface(GridSurface* surface) = 0;
    virtual GridSurface* surface() const = 0;
    // Reshapes the current surface to the bounds, widened on the far sides by the
    // overhang margin while an allowance is set.
    virtual void fitSurfaceToBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                    std::int32_t y1, WhatRequestA& member) = 0;
    // Loads `member` only; true when the surface holds more items than before.
    virtual bool loadSurface(RequestCluster& cluster, WhatRequestA& member) = 0;
    // Creates each box of the placed columns in the vehicle, records it with
    // `strategy.addPlacedWhat` and counts its request down by one.
    virtual void handOverPlaced(DynamicGridWhereLoadStrategy& strategy) = 0;
};

} // namespace VLoader
