/*
 * Passes the grid strategy's calls on to one surface strategy, arguments and results unchanged.
 * The exceptions concern repeated failures: whether they may be skipped depends on the placement
 * trace, and the output to replay for them is counted and written through static functions of
 * LoadSurfaceStrategy.
 */
#pragma once

#include "gridsurfacestrategy.h"
#include "loadcalc/placementtrace.h"
#include "loadsurfacestrategy.h"

namespace VLoader {

// Lets the grid strategy drive the vehicle's surface strategy. Holds no state of its
// own; the surface strategy is not owned and must outlive it.
class SurfaceStrategyForGrid : public GridSurfaceStrategy {
public:
    explicit SurfaceStrategyForGrid(LoadSurfaceStrategy& strategy) : m_strategy(strategy) {}

    void setOverhangAllowance(double allowance) override { m_strategy.setOverhangAllowance(allowance); }
    // Ownership of the new surface goes to the caller, while setSurface and surface below deal in
    // plain pointers.
    std::unique_ptr<Surface> newSurface(WhereA& where, std::int32_t length, std::int32_t width, std::int32_t freeHeight,
                                        std::int32_t level) override
    {
        return m_strategy.newSurface(where, length, width, freeHeight, level);
    }
    void setSurface(Surface* surface) override { m_strategy.setSurface(surface); }
    Surface* surface() const override { return m_strategy.surface(); }
    void fitSurfaceToBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                            const WhatRequestA& member) override
    {
        m_strategy.fitSurfaceToBounds(x0, y0, x1, y1, member);
    }
    bool loadSurface(RequestCluster& cluster, std::size_t member) override
    {
        return m_strategy.loadSurface(cluster, member);
    }
    void handOverPlaced(CollectorA& collector) override { m_strategy.handOverPlaced(collector); }
    // Its only output is the progress dots; a placement trace would miss the lines of
    // a skipped repeat, so then every attempt is made.
    bool repeatsFailures() const override { return loadcalc::placementTrace() == nullptr; }
    // Read from the class and not from m_strategy, so the count is not tied to the strategy this
    // adapter holds.
    std::int64_t outputCount() const override { return LoadSurfaceStrategy::progressDotsWritten(); }
    void replayOutput(std::int64_t count) override { LoadSurfaceStrategy::writeProgressDots(count); }
    StandingNeed standingNeed(RequestCluster& cluster, std::size_t member) const override
    {
        return m_strategy.standingNeed(cluster, member);
    }
    bool offersNothingIn(const RequestCluster& cluster, std::size_t member, const SurfaceRoom& room) const override
    {
        return m_strategy.offersNothingIn(cluster, member, room);
    }
    // Both feet and offered are filled by the strategy, if at all; nothing is reset here, so the
    // caller's values stay wherever the strategy writes none.
    bool columnFeet(const RequestCluster& cluster, std::size_t member, std::array<ColumnFoot, 3>& feet,
                    std::bitset<3>& offered) const override
    {
        return m_strategy.columnFeet(cluster, member, feet, offered);
    }
    std::bitset<3> uprightAxes() const override { return m_strategy.uprightAxes(); }
    bool describeInputs(const RequestCluster& cluster, std::size_t member, const WhereA& where,
                        std::vector<std::int64_t>& inputs) const override
    {
        return m_strategy.describeInputs(cluster, member, where, inputs);
    }

private:
    // Being a reference, it cannot be pointed at another strategy later, and the adapter cannot be
    // assigned to. The const methods above may still call non-const ones through it, since const
    // does not reach past a reference.
    LoadSurfaceStrategy& m_strategy;
};

} // namespace VLoader
