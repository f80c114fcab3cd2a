#pragma once
// The stops of the build-up pictures and of the build-up step panel. A stop is the
// number of placements drawn: the kernel draws the inners whose sequence number
// is below it, so stop s draws s placements.

#include <cstdint>

#include <scenecore/gk.h>

namespace results {

// The stop of the build-up picture that shows the fraction of the total
// placements: the whole part of total x fraction, so the picture draws exactly
// the count its caption gives; 1 for a container without placements.
int32_t BuildUpStop(int32_t total, double fraction);

// The stop after a run of placements of one item: button 8 forward to the end of
// the next run, button 7 back to the end of the previous one. The item of k is
// the outer the inner with sequence number k places. 1 for a stop below 1.
int32_t GroupStepStop(GkHandle outer, int32_t stop, int16_t button);

// The step panel's new stop from stop for button 1-8 (1 first, 2 one back, 3 one
// forward, 4 all, 5 five back, 6 five forward, 7 and 8 by runs; any other button
// all) over total placements; never below 1 nor above the total.
int32_t StepBuildUpStop(GkHandle outer, int32_t total, int32_t stop, int16_t button);

} // namespace results
