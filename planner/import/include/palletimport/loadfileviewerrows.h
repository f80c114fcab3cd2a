#pragma once
// The rows of the load-file viewer's grid, read from the reloaded object file's
// load in the import slot: one row per secondary pack of the import source
// ("nqBuild1SP" + i), with the cells in the order of ViewerGridColumns.

#include "palletimport/loadfileviewermodel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace palletimport {

struct ViewerGridRow {
    std::vector<std::string> cells;
    // The label cell's background as a Windows colour value (0x00BBGGRR): the
    // pack's colour for an order-fulfilment file, else orange.
    int32_t labelBackground = 0;
};

// For an order-fulfilment source the primary packs per pack are first counted
// from the arrangements (GetNumPPperULDP). A pack missing from the load gives a
// row of its number and empty cells.
std::vector<ViewerGridRow> ViewerGridRows(ViewerMode mode);

} // namespace palletimport
