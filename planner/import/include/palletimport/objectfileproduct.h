#pragma once
// Products added to the analysis from one-product object files (ZQP) and from
// secondary packs rebuilt in the import slot. Both make product
// n = CurrentProductIndex() + 1, whose room the caller has made (or whose old model
// it has deleted), give every copied outer a key carrying n, and save the analysis
// to the temporary folder's "exportzqp1." + the user id afterwards.

#include <string>
#include <vector>

#include <scenecore/gk.h>

#include "palletimport/objectcopy.h"

namespace palletimport {

// The temporary object file: the temporary folder's "tempzqp." + the user id.
std::string TempObjectFilePath();
// The analysis' copy after an addition: "exportzqp1." + the user id.
std::string ExportedAnalysisPath();
// The object file a path names: as given when it ends in ".ZQP" in any case and
// exists, else with ".ZQP" (or ".zqp", or any case) in place of a trailing ".ZQP";
// empty when none exists.
std::string ResolveObjectFile(const std::string& path);

// The product of the object file becomes product n: the build "nqBuild" + n with
// its pallet base, bins, packs, arrangements and layers under the product outer
// "nqInputBox" + n. The loaded copy is the import slot's file afterwards. False,
// with nothing added, when no object file stands at the path or it cannot be
// copied; a file the kernel cannot read, or one without a build, gives the
// product outer over an empty build and false.
bool AddObjectFileProduct(const std::string& path);
// Rebuilt pack i of the import slot ("nqBuild1SP" + i) becomes product n: the pack
// itself is the product outer "nqInputBox" + n, its arrangement "nqAZQ" + n.
bool AddSecondaryPackProduct(int packNumber);

// Whether the pack's arrangement is copied, by the load type of the import source.
bool HasCopyableArrangement(GkHandle pack);
// The items of the pack's inners at level 0: "SP" + n + "inner" + k for order line
// 0, else "DP" + n + "SP" + i + "inner" + k.
void RenamePackSections(GkHandle pack, int orderLine);
// For each entry's outer in the load: n (pallet parts) or "B" + n (bins) appended to
// a key that does not end in a digit; the name removed in every case.
void RenamePalletParts(const std::vector<InnerEntry>& entries, GkHandle load);
void RenameBins(const std::vector<InnerEntry>& entries, GkHandle load);
// The product outer "nqInputBox" + n of the build, placing it.
GkHandle AddProductOuterForBuild(GkHandle build);

// Gives the main window and the product dialog the real addition.
void InstallObjectFileImport();

} // namespace palletimport
