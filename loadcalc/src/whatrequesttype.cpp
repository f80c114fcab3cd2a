/*
 * Turns one input product into a box type with its allowed orientations, stacking behaviour and
 * load limit, and translates placed orientations back into the product's own terms. The
 * constructor settles all of this once: an orientation rule may exchange two dimensions, and
 * m_exchange remembers which, so that outputOrientationCode can undo the effect in the report.
 * Stacking questions then depend on the mode chosen from the stack restriction and on the value in
 * Lagr[4].
 */
#include "whatrequesttype.h"

#include "units.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace CustomCode {
namespace {

int64_t magnitude(int32_t v)
{
    // Widened first, because the magnitude of -2147483648 does not fit in 32 bits.
    return std::llabs(static_cast<int64_t>(v));
}

int32_t stackingValue(const WhatRequestType& type)
{
    return type.input().Lagr[4];
}

} // namespace

WhatRequestType::WhatRequestType(const loadcalc::BoxTypeInput& input, int32_t number, std::string name,
                                 bool useOrientation, int32_t stackRestriction)
    : VLoader::WhatTypeA(std::move(name)), m_input(input), m_typeNumber(number), m_length(tenthsOfMm(input.Length)),
      m_width(tenthsOfMm(input.Width)), m_height(tenthsOfMm(input.Height)), m_weight(truncated(input.Weight * 100)),
      m_longSideRule(input.Larule == 1), m_longSideRuleDefault(input.Larule == 1)
{
    m_orientations.set();
    if (useOrientation)
        applyOrientationRule();
    // Must follow the orientation rule: the load limit divides by the base area, and an exchange
    // with the height changes that area.
    applyStackRestriction(stackRestriction);
}

void WhatRequestType::applyOrientationRule()
{
    // Bit i stands for orientation i, so the first set leaves out 2 and 3, and the second 4 and 5.
    const VLoader::OrientationSet lengthNeverUp(0b110011);
    const VLoader::OrientationSet widthNeverUp(0b001111);
    const int32_t rule = m_input.Lagr[0];
    // Tested first so that styles 300 and 400 win over the exchanging rules: style 300 with rule 4
    // keeps its dimensions and m_exchange stays None.
    if (rule == 3 || m_input.Latype == 300 || m_input.Latype == 400) {
        m_orientations = VLoader::kUprightOrientations;
    } else if (rule == 6) {
        m_orientations = lengthNeverUp;
    } else if (rule == 8) {
        m_orientations = widthNeverUp;
    } else if (rule == 4) {
        std::swap(m_length, m_height);
        m_orientations = VLoader::kUprightOrientations;
        m_exchange = DimensionExchange::LengthAndHeight;
    } else if (rule == 5) {
        std::swap(m_width, m_height);
        m_orientations = VLoader::kUprightOrientations;
        m_exchange = DimensionExchange::WidthAndHeight;
    } else if (rule == 7) {
        std::swap(m_length, m_height);
        // After the exchange m_length holds the input height, so this set keeps the input height
        // from standing vertical.
        m_orientations = lengthNeverUp;
        m_exchange = DimensionExchange::LengthAndHeight;
    }
}

void WhatRequestType::applyStackRestriction(int32_t restriction)
{
    if (restriction == 2) {
        m_stacking = Stacking::Class;
        return;
    }
    if (restriction != 1)
        return;
    m_stacking = Stacking::Count;
    const int64_t m = magnitude(stackingValue(*this));
    // Both values leave the limit at kNoLoadLimit, but the mode stays Count, so mayStackByCount
    // still applies.
    if (m == 0 || m == 9999)
        return;
    if (m == 1) {
        m_maxLoadOnTop = 0.0;
        return;
    }
    // The count includes the box itself, so m - 1 equal boxes may press on its top. With m = 4,
    // weight 2000 and base area 1000000 the limit is 3 * 2000 / 1000000 = 0.006.
    m_maxLoadOnTop = static_cast<double>(m - 1) * weight() / baseArea();
}

bool WhatRequestType::mayStackOn(const VLoader::WhatTypeA& other) const
{
    const auto* below = dynamic_cast<const WhatRequestType*>(other.elementType());
    if (!below)
        return true;
    switch (m_stacking) {
    case Stacking::Open: return true;
    case Stacking::Count: return mayStackByCount(*below);
    case Stacking::Class: return mayStackByClass(*below);
    }
    return true;
}

bool WhatRequestType::mayStackByCount(const WhatRequestType& other) const
{
    // Only the supporting type's value decides: 0 carries nothing but the same type object, 1
    // carries nothing, and other magnitudes carry any type.
    const int64_t n = magnitude(stackingValue(other));
    if (n == 0)
        return &other == this;
    return n != 1;
}

bool WhatRequestType::mayStackByClass(const WhatRequestType& other) const
{
    const int32_t o = stackingValue(other);
    const int32_t t = stackingValue(*this);
    if (o == 0 && &other != this)
        return false;
    // Equal values stack unless negative: 3 on 3 is allowed, -3 on -3 is refused even for a type
    // on itself.
    if (t == o)
        return o >= 0;
    if (o == 0)
        return false;
    // For differing values the sign no longer counts: 2 on -5 is allowed, 5 on 2 is refused.
    return magnitude(t) <= magnitude(o);
}

bool WhatRequestType::setLongSideRule(bool value, bool alsoDefault)
{
    m_longSideRule = value;
    if (alsoDefault)
        m_longSideRuleDefault = value;
    return value;
}

WhatRequest::WhatRequest(WhatRequestType* type, int32_t quantity) : VLoader::WhatRequest(type, quantity, "Object") {}

int32_t outputOrientationCode(VLoader::BoxOrientation orientation, DimensionExchange exchange)
{
    // Indexed by orientation. Orientation 0 reports 1 as given, 9 after a length exchange and 7
    // after a width exchange.
    static constexpr std::array<int32_t, 6> lengthUp = {9, 10, 1, 2, 7, 8};
    static constexpr std::array<int32_t, 6> widthUp = {7, 8, 10, 9, 2, 1};
    static constexpr std::array<int32_t, 6> asGiven = {1, 2, 9, 10, 8, 7};
    if (!VLoader::isValidOrientation(orientation))
        throw "Wrong box orientation in LOAD FILE";
    const auto index = static_cast<size_t>(orientation);
    switch (exchange) {
    case DimensionExchange::LengthAndHeight: return lengthUp[index];
    case DimensionExchange::WidthAndHeight: return widthUp[index];
    case DimensionExchange::None: break;
    }
    return asGiven[index];
}

int32_t outputOrientationCode(VLoader::BoxOrientation orientation, const WhatRequestType& type)
{
    return outputOrientationCode(orientation, type.exchange());
}

} // namespace CustomCode
