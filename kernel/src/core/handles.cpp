#include "core/handles.h"

#include <cassert>
#include <stdexcept>
#include <thread>

namespace gk {
namespace {

// The kernel keeps no locks: every call must come from the thread that made
// the first handle. Checked in debug builds only.
void checkThread()
{
#ifndef NDEBUG
    static const std::thread::id owner = std::this_thread::get_id();
    assert(owner == std::this_thread::get_id() && "kernel handles used from a second thread");
#endif
}

} // namespace

HandleTable& HandleTable::instance()
{
    static HandleTable table;
    return table;
}

Handle HandleTable::acquire(CKernelObject* object)
{
    checkThread();
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.front();
        m_free.pop_front();
    } else {
        if (m_slots.size() > kSlotMask)
            throw std::length_error("kernel handle table is full");
        slot = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
    }
    m_slots[slot].object = object;
    ++m_live;
    return static_cast<Handle>((uint32_t(m_slots[slot].generation) << kSlotBits) | slot);
}

void HandleTable::release(Handle handle)
{
    if (!find(handle))
        return;
    uint32_t slot = uint32_t(handle) & kSlotMask;
    m_slots[slot].object = nullptr;
    m_slots[slot].generation = uint8_t(m_slots[slot].generation + 1);
    m_free.push_back(slot);
    --m_live;
}

CKernelObject* HandleTable::find(Handle handle) const
{
    checkThread();
    if (handle <= 0)
        return nullptr;
    uint32_t slot = uint32_t(handle) & kSlotMask;
    uint32_t generation = (uint32_t(handle) >> kSlotBits) & kGenerationMask;
    if (slot == 0 || slot >= m_slots.size())
        return nullptr;
    const Slot& s = m_slots[slot];
    if (!s.object || s.generation != generation)
        return nullptr;
    return s.object;
}

} // namespace gk
