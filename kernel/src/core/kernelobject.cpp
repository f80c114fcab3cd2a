/*
 * Gives an object its handle on first request and releases that handle when the object dies.
 */
#include "core/kernelobject.h"

namespace gk {

CKernelObject::~CKernelObject()
{
    noteModelChange();
    if (m_handle)
        HandleTable::instance().release(m_handle);
}

Handle CKernelObject::handle()
{
    if (!m_handle)
        m_handle = HandleTable::instance().acquire(this);
    return m_handle;
}

} // namespace gk
