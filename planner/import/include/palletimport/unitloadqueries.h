#pragma once
// Small queries on a sister-program unit load, and the texts the load-file viewer
// shows for a file and its unit loads. The load type is the import source's.
// The pattern queries themselves are planner::GetPatternContentOuter and its
// neighbours (planner/palletimport.h).

#include <string>

#include <scenecore/gk.h>

namespace palletimport {

// The unit load's inner with sequence 0 places a pallet base (level 50).
bool HasPalletBaseFirst(GkHandle unitLoad);
// False for an order-fulfilment source (load type 12), else planner::HasNoLayerInners.
bool PalletHasNoLayerInners(GkHandle outer);
// "Pallet Group", "Arrange Group", ... for the load type; empty for other types.
std::string LoadGroupName();
std::string OuterDescriptionText(GkHandle unitLoad);
// Length, width and height with one decimal, joined by " x ".
std::string OuterSizeText(GkHandle unitLoad);

} // namespace palletimport
