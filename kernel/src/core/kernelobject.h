#pragma once
// The base of every kernel object and the lookup of a handle to its object.

#include "core/changes.h"
#include "core/handles.h"
#include "core/propertyset.h"

#include <type_traits>

namespace gk {

// Every kernel object: a property set and, once exported, a handle.
class CKernelObject {
public:
    // Making or removing an object is a change of the model (core/changes.h).
    explicit CKernelObject(ObjectKind kind) : m_kind(kind) { noteModelChange(); }
    virtual ~CKernelObject();
    CKernelObject(const CKernelObject&) = delete;
    CKernelObject& operator=(const CKernelObject&) = delete;

    ObjectKind kind() const { return m_kind; }
    // The object's handle, made on first use; stable for the object's life.
    Handle handle();

    CPropertySet& props() { return m_props; }
    const CPropertySet& props() const { return m_props; }

private:
    ObjectKind m_kind;
    Handle m_handle = 0;
    CPropertySet m_props;
};

// Null for 0, stale and wrong-kind handles.
template <class T>
T* lookup(Handle h)
{
    CKernelObject* o = HandleTable::instance().find(h);
    if constexpr (std::is_same_v<T, CKernelObject>)
        return o;
    else
        return o && o->kind() == T::kKind ? static_cast<T*>(o) : nullptr;
}

} // namespace gk
