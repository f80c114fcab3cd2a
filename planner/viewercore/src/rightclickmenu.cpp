/*
 * Decides which right-click menu items a diagram offers. RightClickViewTypeOf first sorts the
 * diagram into a view type; RightClickItemShown then uses that type to pick a mask row from
 * ViewTypeTable and asks RightClickItemApplies about the outer itself. FillViewTypeTable must have
 * run before, because the masks are empty until then and no item is shown.
 */
#include "results/rightclickmenu.h"

#include "results/viewernames.h"
#include "results/viewertables.h"

#include "common/cqueryobject.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "common/shapetemplates.h"

namespace results {

namespace {


bool truck(int16_t viewType)
{
    return viewType == kViewTypeTruck || viewType == kViewTypeTruckBuildUp;
}

} // namespace

RightClickViewType RightClickViewTypeOf(int32_t diagramId, int16_t diagramType)
{
    using common::cQueryObject;
    if (cQueryObject::IsContainerType(diagramId))
        return diagramType == 4 ? kViewTypeTruck : kViewTypeTruckBuildUp;
    if (cQueryObject::IsOpenFlap(diagramId))
        return kViewTypeOpenFlaps;
    if (!cQueryObject::IsProduct(diagramId))
        return kViewTypeNone;
    // The order decides where a product fits several types: imported load wins over box, and box
    // over schematic pallet.
    const cQueryObject query(FindDiagramOuter);
    if (query.IsImportLoadType(diagramId))
        return kViewTypeImportedPallet;
    if (query.IsBoxType(diagramId))
        return kViewTypeBoxProduct;
    if (query.IsSchPalletLoad(diagramId))
        return kViewTypeSchematicPallet;
    return kViewTypeProduct;
}

// Returns -1 unless one of the truck conditions fails, so other items and view types pass.
int16_t RightClickItemApplies(int item, int16_t viewType, GkHandle outer)
{
    bool shown = true;
    if ((item == 4 || item == 9) && viewType == kViewTypeTruck)
        shown = !common::IsVariableTrayShape(outer) && !common::IsDisplayCaseShape(outer) &&
                common::GetWordProp(outer, common::PropObjectType) != 3;
    else if ((item == 6 || item == 11) && viewType == kViewTypeTruck)
        shown = GkOuterGetNumInners(outer) >= 1;
    else if ((item == 36 || item == 37) && truck(viewType))
        shown = common::GetWordProp(outer, common::PropSequenceViews) == 1;
    return shown ? -1 : 0;
}

bool RightClickItemShown(int item, int16_t viewType, GkHandle outer)
{
    if (viewType < 1 || viewType > 7 || item < 1 || item > kRightClickItems)
        return false;
    // Items count from one, so item 36 is decided by character 35 of the mask.
    const std::string& mask = ViewTypeTable()[static_cast<std::size_t>(viewType)].mask;
    if (mask.size() < static_cast<std::size_t>(item) || mask[static_cast<std::size_t>(item - 1)] != '1')
        return false;
    return RightClickItemApplies(item, viewType, outer) != 0;
}

} // namespace results
