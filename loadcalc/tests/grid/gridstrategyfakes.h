#pragma once
// A scripted surface strategy over the shared stand-in vehicle and box types, so that
// the grid strategy's level scan can be driven and watched step by step.

#include "grid/dynamicgridwhereloadstrategy.h"

#include "collectors.h"
#include "requestcluster.h"
#include "surface.h"
#include "surfacewhat.h"
#include "what.h"
#include "whatrequest.h"
#include "whattype.h"
#include "where.h"

#include "standins.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace gridtest {

using namespace VLoader;

// A fake on a surface: its kind ('H'igher, 'L'evel, 'l'ower), corner relative to the
// surface, extents (height relative to the surface), load limit and stack size.
struct FakeSeen {
    char kind;
    std::int32_t x, y, length, width, height;
    double maxLoadOnTop;
    std::size_t stackSize;
    friend bool operator==(const FakeSeen&, const FakeSeen&) = default;
};
std::ostream& operator<<(std::ostream& os, const FakeSeen& f);
std::vector<FakeSeen> fakesOn(const Surface& surface);

struct Bounds {
    std::int32_t x0, y0, x1, y1;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
std::ostream& operator<<(std::ostream& os, const Bounds& b);

// One answer of the surface strategy: the boxes of the member placed on the surface
// (corners relative to the surface, orientation 0), and whether the surface turns uneven.
struct Step {
    std::vector<std::pair<std::int32_t, std::int32_t>> boxes;
    bool uneven = false;
};

// Plays the scripted steps, one per loadSurface call, and records every surface opened.
class ScriptedSurfaceStrategy : public GridSurfaceStrategy {
public:
    void setOverhangAllowance(double allowance) override { allowances.push_back(allowance); }
    std::unique_ptr<Surface> newSurface(WhereA& where, std::int32_t length, std::int32_t width, std::int32_t freeHeight,
                                        std::int32_t level) override;
    void setSurface(Surface* surface) override { m_surface = surface; }
    Surface* surface() const override { return m_surface; }
    void fitSurfaceToBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                            const WhatRequestA& member) override;
    bool loadSurface(RequestCluster& cluster, std::size_t member) override;
    void handOverPlaced(CollectorA& collector) override;

    std::deque<Step> script;
    std::vector<double> allowances; // one per level visited
    std::vector<std::int32_t> openedLevels; // one per surface made
    std::vector<std::int32_t> loadedLevels; // one per loadSurface call
    std::vector<Bounds> fittedBounds;
    std::vector<FakeSeen> lastFakes; // of the last surface loaded

private:
    Surface* m_surface = nullptr;
    WhatRequestA* m_member = nullptr;
    std::vector<Position> m_placed;
};

} // namespace gridtest
