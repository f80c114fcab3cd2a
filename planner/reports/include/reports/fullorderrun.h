#pragma once
// One run over every container of the order, as the full-order outputs make it
// (print, preview, PDF, per-container pictures). While it lives the page layout
// is the full order's (iPRNSEL 12); each container in turn is the current one,
// with FullOrderIndex and its off-screen order context prepared. However the
// run ends, the current container and the layout come back, FullOrderIndex is
// 0, the order contexts are deleted and every container's faces are reset.
// The run adds no product, so the product and input counts are taken once.

#include <results/loadcounts.h>

#include <cstdint>
#include <functional>

namespace reports {

class FullOrderRun {
public:
    FullOrderRun();
    ~FullOrderRun();
    FullOrderRun(const FullOrderRun&) = delete;
    FullOrderRun& operator=(const FullOrderRun&) = delete;

    // Calls body(j) for j = 1 .. ContainerCount with container j prepared.
    void forEachContainer(const std::function<void(int16_t)>& body);

private:
    results::OuterCountsHeld m_counts;
    int16_t m_container;
    int16_t m_layout;
};

// Deletes "nqContextOrder" & j and its side views "a".."d" for every container,
// and sets the container's faces 1063-1065 to 0 and 1066-1068 to 1.
void CleanUpOrderContexts();

} // namespace reports
