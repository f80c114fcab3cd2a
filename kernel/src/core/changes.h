#pragma once
// A count of the changes made to the kernel's objects in this process: a property set,
// removed or read in, an object made or gone, an inner placed, moved, turned,
// renumbered or given another item, a context shown another outer, faces edited, the
// image-wrap folder set. What is worked out from the objects (a picture) stays good
// while the count stands; anything may change it, so it only says "nothing changed".
// Relaxed: a thread sees its own changes in order, and another thread's once the two
// synchronise, as they must to share objects at all.

#include <atomic>
#include <cstdint>

namespace gk {

namespace detail {
inline std::atomic<uint64_t> modelChanges{0};
} // namespace detail

inline uint64_t modelChanges()
{
    return detail::modelChanges.load(std::memory_order_relaxed);
}

// Called for every edit, so kept to one add.
inline void noteModelChange()
{
    detail::modelChanges.fetch_add(1, std::memory_order_relaxed);
}

} // namespace gk
