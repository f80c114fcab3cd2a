#pragma once
// The painters callers have attached, named by 32-bit device ids. The kernel
// does not own them: a caller attaches a painter, draws through its id and
// detaches it before the painter goes.

#include <cstdint>
#include <unordered_map>

namespace gk {

class Painter;

class DeviceRegistry {
public:
    static DeviceRegistry& instance();

    // A new positive id for the painter; 0 for null.
    int32_t attach(Painter* painter);
    // False when the id names no attached painter.
    bool detach(int32_t id);
    // Null for 0 and for ids not attached (or detached since).
    Painter* find(int32_t id) const;

    std::size_t attachedCount() const { return m_painters.size(); }

private:
    std::unordered_map<int32_t, Painter*> m_painters;
    // Ids count up and only come round again after 2^31 - 1 attachments, so
    // a detached id does not name the next painter.
    int32_t m_last = 0;
};

} // namespace gk
