/*
 * Holds one atomic counter, raised by each noted change and read with acquire order.
 */
#include "core/changes.h"

#include <atomic>

namespace gk {
namespace {

std::atomic<uint64_t> g_changes{0};

} // namespace

uint64_t modelChanges()
{
    return g_changes.load(std::memory_order_acquire);
}

void noteModelChange()
{
    g_changes.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace gk
