#pragma once
// What the product models need of the import of pallet-program files: the
// pattern queries, which read the kernel.

#include <string>

#include <scenecore/gk.h>

namespace planner {

// The outer holding a pallet load's pattern content: the outer itself for
// pattern kinds other than 3 and 4 (today's only case).
GkHandle GetPatternContentOuter(GkHandle outer);
// The pattern kind (5397) of the outer, or of the outer its link key (5410)
// names, is 3, respectively 4.
bool IsPatternKind3(GkHandle outer);
bool IsPatternKind4(GkHandle outer);
// True when no inner of the outer's pattern content places a layer (level 375).
bool HasNoLayerInners(GkHandle outer);
// Rebuilds the caps, top board and corner posts of a pallet load in the load as
// its properties ask; with restack the load's inners are stacked first.
void SetupPalletExtras(GkHandle palletLoad, GkHandle load, bool restack);
// Adds the product of a one-product object file as the newest product; false
// while the import is not built.
bool AddObjectFileProduct(const std::string& path);
// False while AddObjectFileProduct is not built (the import of pallet-program
// files comes with its own issue): callers then keep the product they would replace.
bool ObjectFileProductsBuilt();
// The pallet-program file the import read last, with its folder; empty before.
std::string& ImportSource();

} // namespace planner
