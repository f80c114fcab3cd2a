#pragma once
// The load-file viewer's imports: each takes the chosen load of the file in the
// import slot, rebuilds it in the program's units and writes it as the temporary
// object file, which the viewer then loads again to draw and export it.

#include <scenecore/gk.h>

#include <cstdint>

namespace palletimport {

// The pallet load chosen from the import source (false on a refusal, a cancelled
// choice, or a name that is no NLF, NL2 or M00-M99 file by SourceKindOf);
// unitLoad is the file's unit load.
bool ImportPalletLoad(GkHandle& unitLoad);
// The secondary pack chosen from the import source.
bool ImportSecondaryPack();
// The pallet load of an order line of an order-fulfilment file; reading line 1
// also gives the file's order-line count (else orderLineCount is left alone).
bool ImportOrderFulfillmentPalletLoad(GkHandle& unitLoad, int orderLine, int& orderLineCount);

// Makes the temporary object file's load the import slot's load: an empty load
// when the file cannot be read.
void ReloadCleanPalletLoadFile();

// For an order-fulfilment unit load: each secondary pack placed in it takes its
// primary packs per pack from the counts of its arrangement "nqBuild1A" + n (n the
// last two characters of the pack's key, or the last one when they give 0); the
// sum is stored as the unit load's primary packs per unit load and returned.
int32_t GetNumPPperULDP(GkHandle unitLoad);

} // namespace palletimport
