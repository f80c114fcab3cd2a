#pragma once
// The process-wide table that names kernel objects by 32-bit handles.
//
// A handle is a positive int32: bits 0-22 hold the slot (slot 0 is never used,
// so 0 names nothing), bits 23-30 the slot's generation, bit 31 stays clear so
// that callers can tell handles from the negative statuses some calls return.
// Freeing a slot bumps its generation and queues it behind every other free
// slot, so a stale handle fails its lookup instead of naming a newer object.
// The kernel runs on the caller's one thread; the table is not locked.

#include <cstdint>
#include <deque>
#include <vector>

namespace gk {

using Handle = int32_t;

enum class ObjectKind : uint8_t {
    None = 0,
    File,
    Load,
    Outer,
    Inner,
    Context,
    Report,
    ReportPage,
    ReportItem,
};

class CKernelObject;

class HandleTable {
public:
    static HandleTable& instance();

    // A new handle for the object; throws std::length_error when every slot is taken.
    Handle acquire(CKernelObject* object);
    void release(Handle handle);

    // Null for 0, negative, stale or freed handles.
    CKernelObject* find(Handle handle) const;

    std::size_t liveCount() const { return m_live; }

    static constexpr uint32_t kSlotBits = 23;
    static constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
    static constexpr uint32_t kGenerationMask = 0xffu;

private:
    struct Slot {
        CKernelObject* object = nullptr;
        uint8_t generation = 0;
    };
    std::vector<Slot> m_slots{Slot{}};
    std::deque<uint32_t> m_free;
    std::size_t m_live = 0;
};

} // namespace gk
