#pragma once
// The rebuild in the import slot of a chosen sister-program unit load or
// secondary pack in the program's units and keys: the secondary packs with their
// arrangements, primary packs, dividers and stack items, then the unit load on
// its build outer "nqBuild1" with pallet base, layers, pattern outers and bins.
// Everything is changed in the slot's load only; nothing is reported, and what
// cannot be found is left out. A slot is rebuilt once.

#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace palletimport {

// The packs and then the unit load: what WritePalletLoadObjectFile writes.
void BuildPalletLoadObjects(GkHandle unitLoad);
// The packs only (for order fulfilment also the unit load), the one pack with the
// file's product texts and the unit load's description: what WritePackObjectFile writes.
void BuildSecondaryPackObjects(GkHandle unitLoad);

// The image-scale outer "nq3DiScale" made afresh with a scale of 0.
void ResetImageScaleOuter();
// The built pack of order line i (0 for the other load types): a clone of the
// pack keyed "nqBuild1SP" + i, or "nqBuild1SP1".
GkHandle CloneSecondaryPack(GkHandle pack, int orderLine);
void CopyPackShapeSizes(GkHandle pack, GkHandle clone);
void RenameCustomArrangement(GkHandle arrangement);
void RenameOrderLineArrangement(GkHandle arrangement, int orderLine);
void RenameArrangement(GkHandle arrangement);
// Recessed packs (load types 14 and 15): the source pack rescaled takes the
// clone's place and key, its stack item keyed; the clone is left "Surplus to
// requirements". The pack in use is handed back.
GkHandle BuildCylinderStackPack(GkHandle pack, GkHandle clone);
GkHandle BuildTrapStackPack(GkHandle pack, GkHandle clone);
void RenameSingleArrangement(GkHandle clone);

// The unit load on the build outer.
void SetupBuildOuter(GkHandle build, GkHandle unitLoad);
// packs: by order line (index 0 unused) for load type 12, else the one built pack.
void BuildUnitLoadInners(GkHandle build, GkHandle unitLoad, const std::vector<GkHandle>& packs);
void RescaleBins(GkHandle outer);
bool IsPlainBinKind(GkHandle unitLoad);
GkHandle BuildPalletBase(GkHandle sourcePallet);
void SetupPalletBaseOuter(GkHandle pallet, GkHandle sourcePallet);
GkHandle BuildLayer(GkHandle sourceLayer, GkHandle pack, GkHandle unitLoad, int number);
void SetupPatternBuildOuter(GkHandle outer, const std::string& name);
void SetupLayerOuter(GkHandle layer, GkHandle sourceLayer, const std::string& name, int number);

} // namespace palletimport
