#pragma once
// The two orders of the request tree, each given the run's option it needs
// when it is made.

#include "requestmanager.h"

namespace CustomCode {

class WhatRequestType;

// A box type's priority key: the larger key loads first.
using PriorityKey = double (WhatRequestType::*)() const;

// Descending priority key; a comparison with NaN is false.
class LeafSort : public VLoader::RequestManagerA::LessThanRequestFunc {
public:
    explicit LeafSort(PriorityKey key);
    bool operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const override;
    // The box type's priority key; none without a box type or for NaN.
    bool key(VLoader::WhatRequestA& request, double& number) const override;

private:
    PriorityKey m_key;
};

// Ascending sequence value (Lagr 4); never true without the sequence option.
class SequenceSort : public VLoader::RequestManagerA::LessThanRequestFunc {
public:
    explicit SequenceSort(bool useSequence);
    bool operator()(VLoader::WhatRequestA& a, VLoader::WhatRequestA& b) const override;

private:
    bool m_useSequence;
};

} // namespace CustomCode
