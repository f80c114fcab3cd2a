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

// The numbers n of the secondary packs "nqBuild1SP" + n the slot holds, in order.
// An order fulfilment: the first ImportSource().Count found from 1 on; a line
// without a pack has none, and the lines behind it keep their own numbers (the
// count went down by one for it). Any other source: 1.
std::vector<int> SlotPackNumbers();

// One row per number of SlotPackNumbers. For an order-fulfilment source the
// primary packs per pack are first counted from the arrangements
// (GetNumPPperULDP). A pack missing from the load gives a row of its number and
// empty cells.
std::vector<ViewerGridRow> ViewerGridRows(ViewerMode mode);

} // namespace palletimport
