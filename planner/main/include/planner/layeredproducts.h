#pragma once
// Schematic pallet loads (product types 5 to 8): identical layers of a secondary
// pack in a layer block, on a pallet, a block base, a slip sheet or nothing,
// under a build that the product outer holds; and the 20-character style code
// that carries the counts.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace planner {

void BuildLayeredProduct(int i);
// The product outer places the build at (0, 0, 0), orientation 0, as its inner
// 0, and takes the build's product kind (9065); its faces are not shown.
void AddProductInner(GkHandle product, GkHandle build);
// The style code of CurrentProductIndex() from its type and counts; record kind 4.
void BuildProductStyleCode();
std::string LayeredStyleCode(int16_t productType, int productsPerLayer, int layersPerLoad);
void ShowProductLayers(int n, bool show);
bool ProductLayersShown(int n);
void SetSecondaryPackColour(int n, uint32_t colour);
// Stretches a pallet made from a pallet style file to the footprint (input units):
// every board type ends with at most three outers, one per orientation in use.
void FitPalletToFootprint(GkHandle pallet, double length, double width);
// The same in units of which millimetresPerUnit make a millimetre (the pallet's
// 1001 and 1002 must not be 0).
void FitPalletToFootprint(GkHandle pallet, double length, double width, double millimetresPerUnit);

struct OuterClones {
    std::vector<GkHandle> outers, firstClones, secondClones;
};
// Keeps outer once, with two kernel clones of it.
void RememberOuterClones(GkHandle outer, OuterClones& clones);

} // namespace planner
