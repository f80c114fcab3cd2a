#pragma once
// The load checked against its loading rules before it is saved and in the
// Check Restrictions dialog: payload, product quantities, support of raised
// items, load height, centre of gravity, mixed stacks, layers and axle loads.
// Every finding is a line that begins with its class letter: "V" a violation,
// "W" a warning, "I" the one line that says nothing was found; the rest of the
// line is the text shown. Lengths are internal units.

#include "loadedit/layer.h"

#include <string>
#include <vector>

namespace loadedit {

class CLoadModel;

// Runs every check in order on the load as its last recalculation left it,
// collecting the lines when lines is given, and sets the load's
// restrictionViolated to 1 when a violation was found, else 0.
void CheckRestrictions(CLoadModel& load, std::vector<std::string>* lines = nullptr);

// "I" and the phrase; nothing without lines.
void AddInfoLine(std::vector<std::string>* lines, int phrase);
// Every layer's raised cells rest on the blocks just below them in the layer,
// and every layer from 2 up on the layer below; true with fewer than two layers.
bool CheckAllSupport(const CLoadModel& load);
// Every floor position of a block above the layer's floor rests for at least 66 %
// of its area (in whole millimetres) on blocks whose tops lie within 3 units
// below it.
bool CheckLayerSupport(const CLoadModel& load, const CLayer::BlockList& blocks);
// Every floor position of a block on the layer's floor rests for at least 66 % on
// the blocks of the layer below.
bool CheckLayerOnLayer(const CLoadModel& load, const CLayer::BlockList& blocks, const CLayer::BlockList& lower);
// True when the top of the stack (millimetres, the pad thickness added while the
// top cap is on) lies more than 0.5 mm above the vehicle's maximum load height.
bool CheckLoadHeight(const CLoadModel& load);
// For a column load (kind 1): no block of another product overlaps the footprint
// of a block standing on the floor. True for every other kind.
bool CheckMixedStacks(const CLoadModel& load, const CLayer::BlockList& blocks);

} // namespace loadedit
