#pragma once
// Rebuilding a product's model while the product dialog shows it. The main
// window's builders make the model from the records; around them this keeps
// what a plain rebuild would lose:
//   - a 3-D image on the old outer is put on the new one (cases, trays, case and
//     tray scripts, cylinders), so a colour or size change keeps the image;
//   - an outer carrying the exported flag (9146) is not replaced: a box or a
//     cylinder keeps that outer and only takes the new size, so no key is ever
//     held by two outers.
// Window-free; the dialog draws the outer afterwards.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace products {

// Rebuilds product i (0-based) from its records; the product outer afterwards,
// 0 when none was made. A script type (list index 10 and above) is looked up by
// its list text: a tray script makes a V-tray (record type 100), a case script a
// cut-away case (101); a name no script list holds is told and builds nothing.
GkHandle RebuildProductForPreview(int i, int listType, const std::string& listText);

// Takes the image wraps of the parts of pallet-load object n that may carry one
// ("nqBuild" n "PP1", "A1", "SP1") off and puts them on again, so a build read
// from a file shows its images with today's image files.
void RefreshPalletLoadDSH(GkHandle build, int n);

// The pieces of product n's arrangement (its three counts multiplied), 0 without one.
int16_t getNoPieces(int n);

} // namespace products
