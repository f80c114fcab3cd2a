#pragma once
// The surface strategy of the application: it keeps the clusters of a loading
// sequence in order along the vehicle's length.

#include "loadsurfacestrategy.h"

namespace CustomCode {

class StowLineStrategy : public VLoader::LoadSurfaceStrategy {
public:
    using VLoader::LoadSurfaceStrategy::LoadSurfaceStrategy;

    // The x (vehicle coordinates) that the clusters loaded before reached.
    int32_t sequenceFront() const { return m_sequenceFront; }
    void setSequenceFront(int32_t x) { m_sequenceFront = x; }

    // A column of a later cluster reaches at least the sequence front with
    // its far end.
    bool prepareCandidate(VLoader::WhatToLoad& c, int32_t uprightAxis) override;
    bool describeInputs(const VLoader::RequestCluster& cluster, size_t member, const VLoader::WhereA& where,
                        std::vector<int64_t>& inputs) const override;

private:
    int32_t m_sequenceFront = 0;
};

} // namespace CustomCode
