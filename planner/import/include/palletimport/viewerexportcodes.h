#pragma once
// The names and codes the load-file viewer's exports form: the free name of an
// object file in a folder, and the style codes of the product rows of a pallet
// load and of a secondary pack.

#include <string>

namespace palletimport {

// The first stem + "_(" n ")" + ".ZQP" (n = 1, 2, ...) that names no file in the
// folder; the stem is the name without its last four characters (its extension).
std::string getDuplicateNamePL(const std::string& fileName, const std::string& folder);

// The 20-character style code of a pallet load: "400", products per layer,
// layers per load, "006", products per load (each 3 digits), "10010". The
// products per load are capped at 999 and the products per layer then recomputed
// from them (rounded; 1 without layers); layers above 999 are written as 999.
std::string PalletStyleCode(int productsPerLayer, int layersPerLoad);

// The wall percentage of a tray: wall height over the pack's height, both in the
// pack's own units, rounded; 0 without a wall or a height.
int TrayWallPercent(double wallHeight, double height);

// The 20-character style code of a secondary pack: "200" for a cylinder, else
// "000", then "01", "01", "01", "000", the wall percentage (3 digits), "0", "001", "0".
std::string PackStyleCode(bool cylinder, int wallPercent);

} // namespace palletimport
