#pragma once

#include "grid/dynamicgrid.h"

#include <cstdint>

// Distinct what-type identities for grid tests. The grid only stores and compares the
// pointers, so tokens stand in for real types.
inline const VLoader::WhatTypeA* typeToken(int n)
{
    static const char tokens[8] = {};
    return reinterpret_cast<const VLoader::WhatTypeA*>(&tokens[n]);
}

inline VLoader::GridPlacement placement(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t w, std::int32_t h,
                                        std::int32_t weight, const VLoader::WhatTypeA* type,
                                        double maxLoadOnTop = VLoader::kNoLoadLimit)
{
    return VLoader::GridPlacement{x, y, l, w, h, weight, maxLoadOnTop, type};
}
