#pragma once
// The two orders of the request tree. Both read the options of the current
// core each time they are asked.

#include "requestmanager.h"

namespace CustomCode {

// Descending priority key; a comparison with NaN is false.
class LeafSort : public VLoader::RequestManagerA::LessThanRequestFunc {
public:
    bool operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const override;
};

// Ascending sequence value (Lagr 4); never true without the sequence option.
class SequenceSort : public VLoader::RequestManagerA::LessThanRequestFunc {
public:
    bool operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const override;
};

} // namespace CustomCode
