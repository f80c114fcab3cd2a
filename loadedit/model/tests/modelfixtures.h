#pragma once
// Small builders of the records and blocks the model tests start from.

#include <loadedit/innertype.h>
#include <loadedit/itemblock.h>

#include <loadrecords/records.h>

#include <string_view>

namespace loadedit::testing {

inline loadrecords::EditorProductRecord productRecord(std::string_view style = "000", float length = 100,
                                                      float width = 100, float height = 100)
{
    loadrecords::EditorProductRecord r;
    r.fill(0, r.kSize, ' ');
    r.setText(EditorProductFields::kStyleCode, 20, style);
    r.setSingle(EditorProductFields::kLength, length);
    r.setSingle(EditorProductFields::kWidth, width);
    r.setSingle(EditorProductFields::kHeight, height);
    r.setInteger(EditorProductFields::kControlFace, 0);
    r.setLong(EditorProductFields::kColour, 1);
    return r;
}

// A block with its extent given directly, as the load works it out.
inline CItemBlock block(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t z1, int32_t z2,
                        CInnerType* type = nullptr, int32_t orientation = 1)
{
    CItemBlock b;
    b.x = x1;
    b.y = y1;
    b.z = z1;
    b.xMin = x1;
    b.xMax = x2;
    b.yMin = y1;
    b.yMax = y2;
    b.zMin = z1;
    b.zMax = z2;
    b.orientation = orientation;
    b.innerType = type;
    return b;
}

} // namespace loadedit::testing
