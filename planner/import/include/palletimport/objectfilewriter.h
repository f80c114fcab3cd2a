#pragma once
// The two writers of the one-product object file (ZQP): the import slot's rebuilt
// pallet load or secondary pack, copied into a kernel file of its own and saved
// as the temporary object file (TempObjectFilePath()), from which the load-file
// viewer copies it under a chosen name. The slot keeps the keys the copies gave
// its arrangements and layers, so a rebuild is written once.

namespace palletimport {

// The build "nqBuild1" with its pallet base or bins, packs, arrangements, stack
// items and layers; an empty load when the slot has no build. False when the
// file could not be saved.
bool WritePalletLoadObjectFile();
// The rebuilt pack (one per order line found for load type 12) with its
// arrangement; the last pack keeps its product code, name, date and description.
bool WritePackObjectFile();

} // namespace palletimport
