#pragma once
// A box type made from one product of the input, and the leaf request for its
// quantity. The run's options (orientation rules, stacking restriction) are
// given when the type is built.

#include "loadcalc/loaderrecord.h"
#include "whatrequest.h"
#include "whattype.h"

namespace CustomCode {

// Which input dimension an orientation rule stood upright by exchanging it
// with the height (rules 4 and 7: the length, rule 5: the width).
enum class DimensionExchange { None, LengthAndHeight, WidthAndHeight };

class WhatRequestType : public VLoader::WhatTypeA {
public:
    enum class Stacking { Open, Count, Class };

    // number: the 1-based position of the product in the input.
    WhatRequestType(const loadcalc::BoxTypeInput& input, int32_t number, std::string name, bool useOrientation,
                    int32_t stackRestriction);

    bool mayStackOn(const VLoader::WhatTypeA& other) const override;
    VLoader::OrientationSet allowedOrientations() const override { return m_orientations; }
    double maxLoadOnTop(VLoader::BoxOrientation) const override { return m_maxLoadOnTop; }
    int32_t typeNumber() const override { return m_typeNumber; }
    bool longSideRule() const override { return m_longSideRule; }
    bool setLongSideRule(bool value, bool alsoDefault) override;
    bool restoreLongSideRule() override { return m_longSideRule = m_longSideRuleDefault; }

    int32_t length() const override { return m_length; }
    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    // trunc(kg * 100), worked out at each call.
    // Worked out once: the inputs never change, and it is asked for every box of
    // every load sum.
    int32_t weight() const override { return m_weight; }

    const loadcalc::BoxTypeInput& input() const { return m_input; }
    Stacking stacking() const { return m_stacking; }
    // The exchange actually applied: none when the rules are off, and none
    // when an upright-only style (Latype 300 or 400) took precedence.
    DimensionExchange exchange() const { return m_exchange; }

    // Priority keys: the larger key loads first.
    double volumeKey() const { return volume(); }
    double weightKey() const { return weight(); }
    double densityKey() const { return weight() / volume(); }
    double rankKey() const { return 2147483647.0 - m_input.Lagr[2]; }

private:
    void applyOrientationRule();
    void applyStackRestriction(int32_t restriction);
    bool mayStackByCount(const WhatRequestType& other) const;
    bool mayStackByClass(const WhatRequestType& other) const;

    loadcalc::BoxTypeInput m_input;
    int32_t m_typeNumber;
    int32_t m_length;
    int32_t m_width;
    int32_t m_height;
    int32_t m_weight;
    VLoader::OrientationSet m_orientations;
    Stacking m_stacking = Stacking::Open;
    DimensionExchange m_exchange = DimensionExchange::None;
    double m_maxLoadOnTop = VLoader::kNoLoadLimit;
    bool m_longSideRule;
    bool m_longSideRuleDefault;
};

class WhatRequest : public VLoader::WhatRequest {
public:
    WhatRequest(WhatRequestType* type, int32_t quantity);
    WhatRequestType* requestType() const { return static_cast<WhatRequestType*>(whatType()); }
    std::ostream& dump(std::ostream& out) const override { return out; }
};

// The orientation code reported to the caller for a placed box, in the
// product's own terms (which input dimension stands vertical); throws "Wrong
// box orientation in LOAD FILE" for an orientation outside 0..5.
int32_t outputOrientationCode(VLoader::BoxOrientation orientation, DimensionExchange exchange);
// The type's form reports by the exchange the type really made, so an
// upright-only style that overrode an exchanging rule is not turned back.
int32_t outputOrientationCode(VLoader::BoxOrientation orientation, const WhatRequestType& type);

} // namespace CustomCode
