#pragma once
// The analysis side of the load-file viewer's exports: room made for a new
// product at the end of the analysis, and the product, shape and style records of
// a pallet load or a secondary pack just added to it as product
// n = CurrentProductIndex() + 1.

namespace palletimport {

// True, after phrase 1990, when the analysis holds the 200 products it can.
bool AtProductLimitSays();
// Product count 1 when no product was entered yet, else one more; the product
// records grow with it and CurrentProductIndex() is the new product.
void MakeRoomForProduct();

// The records of a pallet load added as product n from its object file: false,
// changing nothing, when its product outer "nqInputBox" + n is no pallet load
// (type 400). tell shows phrase 4799 first.
bool GetPalletData(bool tell);
// The records of a secondary pack added as product n.
void GetSecondaryPackData();

} // namespace palletimport
