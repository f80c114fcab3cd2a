#pragma once
// Which items of the pictures' right-click menu show for a diagram: the view type
// of the diagram (its row of ViewTypeTable), the row's mask, and a rule per item
// that looks at the diagram's outer.

#include <cstdint>

#include <scenecore/gk.h>

namespace results {

// Rows of ViewTypeTable.
enum RightClickViewType : int16_t {
    kViewTypeNone = 0,
    kViewTypeTruck = 1,
    kViewTypeProduct = 2,
    kViewTypeOpenFlaps = 3,
    kViewTypeBoxProduct = 4,
    kViewTypeTruckBuildUp = 5,
    kViewTypeSchematicPallet = 6,
    kViewTypeImportedPallet = 7,
};

// The view type of a picture's diagram: containers by the pictures' layout (the
// standard two-picture layout 4 is "Truck", any other "Truck/Build-Up"), products
// by their kind, the open-flap diagrams; kViewTypeNone for any other id (no menu).
RightClickViewType RightClickViewTypeOf(int32_t diagramId, int16_t diagramType);

// -1 when item i may show for this outer in view type t, else 0: items 4 and 9 of
// a "Truck" not for variable-tray or display-case shapes nor object type 3 (5013);
// items 6 and 11 of a "Truck" only with inners; items 36 and 37 of either truck
// type only with the sequence views (3277 = 1). Everything else always.
int16_t RightClickItemApplies(int item, int16_t viewType, GkHandle outer);

// Character i of the view type's mask is "1" and the item applies.
bool RightClickItemShown(int item, int16_t viewType, GkHandle outer);

} // namespace results
