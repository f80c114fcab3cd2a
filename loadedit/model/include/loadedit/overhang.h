#pragma once
// How far the load may stand over the base (or, negative, must stay inside it):
// read for the Overhang dialog and changed as a whole, every layer re-centred.

#include "loadedit/loadmodel.h"

namespace loadedit {

// The overhang along the length and across the width in display units
// (millimetres, inches in English mode), as the vehicle record holds them.
void GetOverhang(const CLoadModel& load, double& length, double& width);

// Moves every layer's blocks (the base layer too) so that the layer's smallest
// x and y become 0; a layer without blocks is left alone.
void ResetLayerOrigins(CLoadModel& load);

// Sets the overhang (display units), stores it in both unit sets of the vehicle
// record, rebuilds the space and centres every layer in it: 1. Refuses with
// nothing changed (0, and refusalPhrase the reason's first line; the second
// line is always phrase 2324) when an overhang exceeds half an item's pitch of
// the first layer's first block (or half the space), or when an inset leaves
// less room than the longest or widest layer.
int SetOverhang(CLoadModel& load, double length, double width, int* refusalPhrase = nullptr);
constexpr int kOverhangTooLargePhrase = 2326, kInsetTooLargePhrase = 2327, kOverhangRetryPhrase = 2324;

} // namespace loadedit
