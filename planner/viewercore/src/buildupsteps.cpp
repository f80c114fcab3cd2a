/*
 * Works out the stop of a build-up, with sequence numbers 0 to stop - 1 lying before it.
 * StepBuildUpStop turns a button into the next stop, asks GroupStepStop for the two buttons that
 * move by runs of the same item, and clamps the result. The stop is not stored here, so the caller
 * keeps it.
 */
#include "results/buildupsteps.h"

#include <algorithm>
#include <cmath>

namespace results {

namespace {

GkHandle itemOf(GkHandle outer, int32_t sequence)
{
    if (sequence < 0 || sequence > INT16_MAX)
        return 0;
    const GkHandle inner = GkOuterGetInnerBySequence(outer, static_cast<int16_t>(sequence));
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

// With items A A B B B C, stop 2 already ends the A run, so the B run is taken and the result is
// 5; stop 3 also gives 5.
int32_t forwardToRunEnd(GkHandle outer, int32_t stop, int32_t count)
{
    if (stop == count)
        return count;
    int32_t k = stop - 1;
    GkHandle run = itemOf(outer, k);
    if (itemOf(outer, stop) != run) {
        k = stop;
        run = itemOf(outer, stop);
    }
    for (; k < count; ++k)
        if (itemOf(outer, k) != run)
            return k;
    return count;
}

// With items A A B B B C, stop 5 goes back to 2; within the first run the result is 1, not 0.
int32_t backToRunEnd(GkHandle outer, int32_t stop)
{
    int32_t k = stop - 1;
    const GkHandle run = itemOf(outer, k);
    for (; k >= 0; --k)
        if (itemOf(outer, k) != run)
            return k + 1;
    return 1;
}

} // namespace

int32_t BuildUpStop(int32_t total, double fraction)
{
    if (total <= 0)
        return 1;
    // A small allowance keeps 0.75 x 40 at 30 however the product rounds.
    return static_cast<int32_t>(std::floor(total * fraction + 1e-9));
}

int32_t GroupStepStop(GkHandle outer, int32_t stop, int16_t button)
{
    if (stop < 1)
        return 1;
    const int32_t count = GkOuterGetNumInners(outer);
    return button == 8 ? forwardToRunEnd(outer, stop, count) : backToRunEnd(outer, stop);
}

int32_t StepBuildUpStop(GkHandle outer, int32_t total, int32_t stop, int16_t button)
{
    int32_t next = total;
    switch (button) {
    case 1: next = 1; break;
    case 2: next = stop - 1; break;
    case 3: next = stop + 1; break;
    case 5: next = stop - 5; break;
    case 6: next = stop + 5; break;
    case 7:
    case 8: next = GroupStepStop(outer, stop, button); break;
    default: break;
    }
    // A total of 0 still gives 1, since the upper bound must not fall below the lower one.
    return std::clamp(next, 1, std::max(total, 1));
}

} // namespace results
