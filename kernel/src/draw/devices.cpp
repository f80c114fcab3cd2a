/*
 * Turns painters into ids and back through one table; a painter attached twice gets two ids, each
 * detached separately.
 */
#include "draw/devices.h"

#include <climits>

namespace gk {

DeviceRegistry& DeviceRegistry::instance()
{
    static DeviceRegistry registry;
    return registry;
}

int32_t DeviceRegistry::attach(Painter* painter)
{
    if (!painter)
        return 0;
    // After INT32_MAX the count goes on from 1, so 0 stays free for null, and ids still attached
    // are skipped.
    do
        m_last = m_last == INT32_MAX ? 1 : m_last + 1;
    while (m_painters.contains(m_last));
    m_painters.emplace(m_last, painter);
    return m_last;
}

bool DeviceRegistry::detach(int32_t id)
{
    return m_painters.erase(id) > 0;
}

Painter* DeviceRegistry::find(int32_t id) const
{
    auto it = m_painters.find(id);
    return it == m_painters.end() ? nullptr : it->second;
}

} // namespace gk
