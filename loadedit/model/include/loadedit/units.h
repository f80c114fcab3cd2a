#pragma once
// Lengths of the load editor are whole internal units: millimetres times the
// load's length scale (10 in the suite's files).

#include <cstdint>

namespace loadedit {

// A length in millimetres (as the file's Single holds it) in internal units:
// trunc(mm x scale + 0.49999999), truncated toward zero also when negative
// (-50 mm at scale 10 is -499).
int32_t ToInternalLength(float mm, double scale);

// How a load turns its file's millimetres into internal units: a child load's
// lengths are then taken to its parent's scale (trunc(v x parent / own)).
struct LengthConversion {
    double scale = 1;
    double parentScale = 0; // 0: a load of its own, no rescale
    int32_t operator()(float mm) const;
};

} // namespace loadedit
