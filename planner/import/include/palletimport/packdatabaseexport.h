#pragma once
// The load-file viewer's export of a secondary pack to a product database: each
// rebuilt pack of the import slot becomes a Products row, with an Arrangements
// row of its own arrangement when that has a primary pack.

#include <scenecore/gk.h>

#include <cstdint>
#include <string>

namespace palletimport {

// The product type of a pack by its object type (5013): 1 -> 1, 6 -> 3, 7 -> 2,
// 100/101 -> 4, 300 -> 100 or 101 by its shape type (5, 6) or, for other shapes,
// 100 with a wall and 101 without; anything else 0.
int16_t GetSecondaryProductType(GkHandle pack);
// The last inner item of the arrangement whose level is 100 (its primary pack);
// 0 when there is none.
GkHandle GetPrimary(GkHandle arrangement);

// Adds the slot's packs ("nqBuild1SP1", or for an order fulfilment "nqBuild1SP"
// + i for every pack) to the database at path, the Arrangements table created
// first when the file has none. Each pack's rows are written in one transaction.
// Returns the number of packs stored; the first refused pack (after its message)
// ends the export, and 0 comes after a message when the file could not be opened.
int StorePacksInProductDatabase(const std::string& path);

} // namespace palletimport
