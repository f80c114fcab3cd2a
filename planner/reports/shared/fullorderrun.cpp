/*
 * Runs a piece of report work for each container of an order while borrowing the shared viewer
 * state. The constructor saves the current container and iPRNSEL, forEachContainer makes the
 * containers current one by one, and the destructor puts the saved values back and removes the
 * order contexts.
 */
#include "reports/fullorderrun.h"

#include "reports/resultsservices.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/propertyids.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <string>

namespace reports {

namespace {

void deleteContext(const std::string& key)
{
    const GkHandle context = GkLoadFindContextByString(common::currentLoad(), key.c_str(), common::PropKey);
    if (context > 0)
        GkLoadDeleteContext(context);
}

} // namespace

FullOrderRun::FullOrderRun()
    : m_container(results::viewerState().CurrentContainer), m_layout(results::viewerState().iPRNSEL)
{
    // The initializer list has already saved the old value, so this must not move ahead of it.
    results::viewerState().iPRNSEL = 12;
}

FullOrderRun::~FullOrderRun()
{
    results::ViewerState& state = results::viewerState();
    state.CurrentContainer = m_container;
    state.iPRNSEL = m_layout;
    state.FullOrderIndex = 0;
    CleanUpOrderContexts();
}

void FullOrderRun::forEachContainer(const std::function<void(int16_t)>& body)
{
    results::ViewerState& state = results::viewerState();
    for (int16_t j = 1; j <= state.ContainerCount; ++j) {
        state.CurrentContainer = j;
        state.FullOrderIndex = j;
        // The context has to be ready before the body runs; without services the body still runs,
        // just unprepared.
        if (ResultsServices* services = resultsServices())
            services->PrepareContainerContext(j, 2);
        body(j);
    }
}

void CleanUpOrderContexts()
{
    const int16_t count = results::viewerState().ContainerCount;
    for (int16_t j = 1; j <= count; ++j) {
        const std::string key = "nqContextOrder" + std::to_string(j);
        deleteContext(key);
        // Container 2, for example, loses "nqContextOrder2" and then "nqContextOrder2a" to
        // "nqContextOrder2d".
        for (const char* side : {"a", "b", "c", "d"})
            deleteContext(key + side);
        const GkHandle outer = results::FindDiagramOuter(common::ContainerDiagramId(j));
        if (outer <= 0)
            continue;
        for (uint16_t face = 0; face < 6; ++face)
            GkSetShort(outer, static_cast<uint16_t>(common::PropShowFaceA + face), face < 3 ? 0 : 1);
    }
}

} // namespace reports
