/*
 * Restacks, clamps or copies the inners of an outer. Stacking changes only z, while clamping
 * measures all axes through spanOn before it moves anything, so a refusal leaves no half-done
 * change. Cloning adds the copy to the source's own load.
 */
#include "core/operations.h"

#include "core/model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gk {
namespace {

int32_t& coordinate(Position& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// An axis's extent worked out in 64 bits: inners may stand anywhere in 32 bits,
// so their distances may not fit 32 bits.
struct Span {
    // The limits start inverted so that the first inner replaces them. With no inners, highestAt
    // minus low would overflow, which is why clampInners returns early on an empty outer.
    int64_t low = std::numeric_limits<int64_t>::max();
    int64_t highestAt = std::numeric_limits<int64_t>::min();
    double high = -std::numeric_limits<double>::infinity();
    bool sizesSound = true;
};

Span spanOn(const COuter& outer, int axis)
{
    Span s;
    for (const auto& inner : outer.inners()) {
        Position p = inner->pos();
        int64_t at = coordinate(p, axis);
        double size = inner->orientedSize()[axis];
        s.sizesSound = s.sizesSound && size >= 0.0;
        s.low = std::min(s.low, at);
        s.highestAt = std::max(s.highestAt, at);
        s.high = std::max(s.high, double(at) + size);
    }
    return s;
}

bool fitsPosition(double v)
{
    return v >= double(std::numeric_limits<int32_t>::min()) && v <= double(std::numeric_limits<int32_t>::max());
}

} // namespace

void stackInners(COuter& outer)
{
    std::vector<CInner*> order;
    order.reserve(outer.inners().size());
    for (const auto& inner : outer.inners())
        if (!isKernelPartLevel(inner->item().level()))
            order.push_back(inner.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const CInner* a, const CInner* b) { return a->sequence() < b->sequence(); });
    double z = 0.0;
    for (CInner* inner : order) {
        Position p = inner->pos();
        // Only the stored copy is rounded, so errors do not add up: heights of 10.4 give z 0, 10
        // and 21, the last from 20.8.
        double rounded = std::round(z);
        // A sum that is NaN or outside 32 bits leaves the inner's z as it was.
        p.z = fitsPosition(rounded) ? int32_t(rounded) : p.z;
        inner->setPos(p);
        z += inner->orientedSize()[2];
    }
}

bool clampInners(COuter& outer, unsigned axes)
{
    if (outer.inners().empty())
        return true;
    Span spans[3];
    for (int axis = 0; axis < 3; ++axis) {
        spans[axis] = spanOn(outer, axis);
        const Span& s = spans[axis];
        bool fits = s.sizesSound && s.highestAt - s.low <= std::numeric_limits<int32_t>::max() &&
            fitsPosition(s.high - double(s.low));
        if ((axes & (1u << axis)) && !fits)
            return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!(axes & (1u << axis)))
            continue;
        for (const auto& inner : outer.inners()) {
            Position p = inner->pos();
            // Inners at -50 and 100, each 30 long, move to 0 and 150, and the size set below is
            // 130 - (-50) = 180.
            coordinate(p, axis) = int32_t(coordinate(p, axis) - spans[axis].low);
            inner->setPos(p);
        }
        outer.props().set(uint16_t(prop::Length + axis), spans[axis].high - double(spans[axis].low));
    }
    return true;
}

COuter& cloneOuter(const COuter& source)
{
    // Outers are held by pointer, so growing the load's list does not move the source.
    COuter& copy = source.load().newOuter(source.classType());
    copy.props() = source.props();
    copy.faces() = source.faces();
    for (const auto& inner : source.inners()) {
        // No cycle check is needed, as nothing places the new copy yet.
        CInner& i = copy.appendInner(inner->item(), inner->pos(), inner->orientation(), inner->sequence());
        i.props() = inner->props();
    }
    return copy;
}

} // namespace gk
