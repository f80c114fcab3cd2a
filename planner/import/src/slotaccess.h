#pragma once
// Small reads and writes on the import slot's outers that the rebuild, the
// writers and the additions share (private to the import library).

#include "planner/inputdatafile.h"

#include "common/propertyids.h"

#include <scenecore/gk.h>

#include <string>

namespace palletimport::slot {

inline GkHandle Load()
{
    return planner::importFileHandles().CurrentLoad;
}

// The outer of the load with that key (5005); 0 for none or an empty key.
inline GkHandle FindIn(GkHandle load, const std::string& key)
{
    if (load <= 0 || key.empty())
        return 0;
    const GkHandle outer = GkLoadFindOuterByString(load, key.c_str(), common::PropKey);
    return outer > 0 ? outer : 0;
}

inline GkHandle Find(const std::string& key)
{
    return FindIn(Load(), key);
}

inline void SetKey(GkHandle outer, const std::string& key)
{
    GkSetString(outer, common::PropKey, key.c_str());
}

// The item of the outer's inner with that sequence number; 0 when none.
inline GkHandle ItemAt(GkHandle outer, int sequence)
{
    const GkHandle inner = GkOuterGetInnerBySequence(outer, static_cast<int16_t>(sequence));
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

// Last first, so no sequence number moves under the walk.
inline void DeleteAllInners(GkHandle outer)
{
    for (int32_t k = GkOuterGetNumInners(outer) - 1; k >= 0; --k)
        if (const GkHandle inner = GkOuterGetInnerBySequence(outer, static_cast<int16_t>(k)))
            GkOuterDeleteInner(inner);
}

} // namespace palletimport::slot
