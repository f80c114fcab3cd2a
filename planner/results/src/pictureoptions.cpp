/*
 * Carries the viewer's choices of content, flaps, layers and wrap into two stores: rows of the
 * shared diagram table, which hold flags for a picture, and word properties on kernel outers,
 * which hold them for an object. A row's DiagramId cell leads to its outer, and the helpers at the
 * top make that step. Where a choice lives in both stores, its setter writes both so that they
 * agree. Rows count from 1, and a handle of 0 means there is no object to change.
 */
#include "results/pictureoptions.h"

#include "results/loadcounts.h"
#include "results/outertree.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewertables.h"

#include "common/cqueryobject.h"
#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <array>
#include <string>

namespace results {

namespace {

constexpr int kProductNumbers = 200;

int32_t cell(int16_t picture, int c)
{
    return diagramTable().cell(picture, c);
}

common::cQueryObject query()
{
    return common::cQueryObject(FindDiagramOuter);
}

// The layer block of a layered pallet load's picture; 0 without one.
GkHandle layerBlockOf(int16_t n)
{
    const int32_t id = cell(n, DiagramTable::DiagramId);
    if (!query().IsSchPalletLoad(id))
        return 0;
    const GkHandle block =
        common::FindOuterByKey("nqLayerBlock" + std::to_string(ProductOrdinal(FindDiagramOuter(id))));
    // A negative result also counts as no block, so callers need to test for 0 alone.
    return block > 0 ? block : 0;
}

} // namespace

namespace {

// The rotation panel's option of a row's turn: the quarter turns of the three
// families of orientations the pictures take.
int rotationOptionOf(int32_t turn)
{
    if (turn >= 0 && turn <= 3)
        return turn + 1;
    if (turn >= 12 && turn <= 15)
        return turn - 11;
    // This family runs backwards after its first turn: 16 gives 1, 17 gives 4, 18 gives 3 and 19
    // gives 2.
    if (turn >= 16 && turn <= 19)
        return std::array<int, 4>{1, 4, 3, 2}[static_cast<std::size_t>(turn - 16)];
    return 0;
}

} // namespace

// Reading the options also changes the row: flags that do not suit the picture's kind are set to 0
// in the table, and the boxes are then filled from what is left. Moving the reads above those
// writes would show stale ticks.
ContentOptionBoxes ContentOptionsOf(int16_t n)
{
    const int32_t id = cell(n, DiagramTable::DiagramId);
    const bool product = common::cQueryObject::IsProduct(id);
    const bool boxProduct = product && query().IsBoxType(id);
    const bool openFlap = common::cQueryObject::IsOpenFlap(id);
    ContentOptionBoxes boxes;
    if (boxProduct) {
        boxes.flapsEnabled = boxes.contentEnabled = true;
    } else if (product && query().IsSchPalletLoad(id)) {
        boxes.layersEnabled = true;
    } else if (openFlap) {
        boxes.flapsEnabled = true;
        diagramTable().setCell(n, DiagramTable::ContentShown, 0);
    }
    if (!boxProduct && !openFlap) {
        diagramTable().setCell(n, DiagramTable::OpenFlapsShown, 0);
        if (!common::cQueryObject::IsContainerType(id))
            diagramTable().setCell(n, DiagramTable::ContentShown, 0);
    }
    boxes.wrapEnabled = product;
    boxes.wrap = product && common::GetWordProp(FindDiagramOuter(id), common::PropWrap) != 0;
    boxes.layers = cell(n, DiagramTable::LayersShown) == 1;
    boxes.content = cell(n, DiagramTable::ContentShown) == 1;
    boxes.flaps = cell(n, DiagramTable::OpenFlapsShown) == 1;
    boxes.rotation = rotationOptionOf(cell(n, DiagramTable::ViewOrientation));
    return boxes;
}

// A wrapped pallet load gets 2 when HasPalletBase answers -1 and 1 otherwise; ContentOptionsOf
// takes either for wrapped. Unwrapping removes the pallet load property, whereas another wrapped
// product has it at 0.
void SetPackageWrap(int32_t diagramId, bool wrapped)
{
    const GkHandle outer = FindDiagramOuter(diagramId);
    if (outer == 0)
        return;
    if (!wrapped) {
        common::SetWordProp(outer, common::PropWrap, 0);
        common::RemoveProp(outer, common::PropWrapPalletLoad);
    } else if (query().IsPalletLoadType(diagramId)) {
        common::SetWordProp(outer, common::PropWrap, HasPalletBase(outer) == -1 ? 2 : 1);
        common::SetWordProp(outer, common::PropWrapPalletLoad, 1);
    } else {
        common::SetWordProp(outer, common::PropWrap, 1);
        common::SetWordProp(outer, common::PropWrapPalletLoad, 0);
    }
}

// One diagram can stand in several pictures, so the flag goes to the outer once and to each row
// with the same diagram id. Without an outer the rows still change.
void SetContentShown(int16_t current, bool shown)
{
    const int16_t flag = shown ? 1 : 0;
    const int32_t id = cell(current, DiagramTable::DiagramId);
    if (const GkHandle outer = FindDiagramOuter(id); outer != 0)
        common::SetWordProp(outer, common::PropShowContent, flag);
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n)
        if (n == current || cell(n, DiagramTable::DiagramId) == id)
            diagramTable().setCell(n, DiagramTable::ContentShown, flag);
}

bool DrawsContents(int32_t diagramId)
{
    const bool boxProduct = common::cQueryObject::IsProduct(diagramId) && query().IsBoxType(diagramId);
    return boxProduct || common::cQueryObject::IsContainerType(diagramId);
}

// The result tells whether the picture is a layered pallet load, not whether anything changed: if
// no layer block is found it is still true and the table stays as it was.
bool SetLayersShown(int16_t n, bool shown)
{
    if (!query().IsSchPalletLoad(cell(n, DiagramTable::DiagramId)))
        return false;
    if (const GkHandle block = layerBlockOf(n); block != 0) {
        // The block's own faces give way to its layers.
        common::SetWordProp(block, common::PropShowFaces, shown ? 0 : 1);
        diagramTable().setCell(n, DiagramTable::LayersShown, shown ? 1 : 0);
    }
    return true;
}

// Works the other way from SetLayersShown: faces at 0 on the block set the row's layer flag.
// Without a block the cell keeps its value.
void ReadLayerBlockFlag(int16_t n)
{
    if (const GkHandle block = layerBlockOf(n); block != 0)
        diagramTable().setCell(n, DiagramTable::LayersShown,
                               common::GetWordProp(block, common::PropShowFaces) == 0 ? 1 : 0);
}

GkHandle SecondPictureContainer()
{
    const int32_t id = cell(2, DiagramTable::DiagramId);
    return common::cQueryObject::IsContainerType(id) ? FindDiagramOuter(id) : 0;
}

void SetAxlesShown(GkHandle container, bool shown)
{
    if (shown)
        common::SetWordProp(container, common::PropShowAxles, 1);
    else
        common::RemoveProp(container, common::PropShowAxles);
}

void SetContainerContentShown(GkHandle container, bool shown)
{
    common::SetWordProp(container, common::PropHideContent, shown ? 0 : 1);
}

// Numbers without an outer, outers that are not boxes and boxes with nothing inside are passed
// over. The rows' ContentShown cells are left alone.
void ShowAllBoxContents(bool on)
{
    for (int p = 1; p <= kProductNumbers; ++p) {
        const GkHandle outer = FindDiagramOuter(common::ProductDiagramId(p));
        if (outer == 0 || !common::cQueryObject::IsBoxTypeByHnd(outer) || GkOuterGetNumInners(outer) < 1)
            continue;
        common::SetWordProp(outer, common::PropShowContent, on ? 1 : 0);
    }
}

void ShowCurrentContainerContent(bool on)
{
    const GkHandle container = FindDiagramOuter(common::ContainerDiagramId(viewerState().CurrentContainer));
    if (container != 0)
        SetContainerContentShown(container, on);
}

int16_t LabelModeOfItem(int index)
{
    // Items count from 1, so slot 0 is a filler; item 1 gives mode 1, item 2 mode 0 and item 3
    // mode 2.
    static constexpr int16_t kModes[4] = {0, 1, 0, 2};
    return index >= 1 && index <= 3 ? kModes[index] : 0;
}

// Row 3, for instance, becomes diagram 203, with the case's id kept in ReplacedDiagram for
// ShowCaseAgainInRow. Clearing has to come first, or it would wipe the new values.
void ShowOpenFlapsInRow(int16_t n, int32_t caseDiagram)
{
    DiagramTable& table = diagramTable();
    for (int c = 1; c <= DiagramTable::kCellsPerPicture; ++c)
        table.setCell(n, c, 0);
    table.setCell(n, DiagramTable::DiagramId, 200 + n);
    table.setCell(n, DiagramTable::OpenFlapsShown, 1);
    table.setCell(n, DiagramTable::ViewMode, 1);
    table.setCell(n, DiagramTable::ReplacedDiagram, caseDiagram);
}

// Needs a row that ShowOpenFlapsInRow has filled, since the id comes from ReplacedDiagram. Other
// cells cleared there are not brought back.
void ShowCaseAgainInRow(int16_t n)
{
    DiagramTable& table = diagramTable();
    table.setCell(n, DiagramTable::OpenFlapsShown, 0);
    table.setCell(n, DiagramTable::ViewOrientation, 0);
    table.setCell(n, DiagramTable::DiagramId, table.cell(n, DiagramTable::ReplacedDiagram));
}

} // namespace results
