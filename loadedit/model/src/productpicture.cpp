/*
 * Draws one product by itself in a given rectangle, using the load's own projection and drawing
 * code. A temporary layer with one block is built, the space is shrunk to that block's size, and
 * the view is set before projection, extents and zoom are worked out in turn. The load is altered
 * on the way and its plain fields are put back on leaving.
 */
#include "loadedit/productpicture.h"

#include "loadedit/drawcontext.h"
#include "loadedit/itemblock.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/orientation.h"
#include "loadedit/primitives.h"
#include "loadedit/projection.h"
#include "loadedit/recalculate.h"

namespace loadedit {
namespace {

bool isPalletLoad(const CInnerType& type)
{
    // Whole-number division makes this true for styles 400 to 409.
    return type.style / 10 == 40;
}

// Every plain field of the load back as it was when made, whatever the drawing
// changed on the way (the view, the zoom and its previous value, the switches).
class ViewStateKept {
public:
    // Copies just the LoadFields part of the load; anything CLoadModel holds outside it is not
    // restored.
    explicit ViewStateKept(CLoadModel& load) : m_load(load), m_saved(load) {}
    ~ViewStateKept() { static_cast<LoadFields&>(m_load) = m_saved; }
    ViewStateKept(const ViewStateKept&) = delete;
    ViewStateKept& operator=(const ViewStateKept&) = delete;

private:
    CLoadModel& m_load;
    LoadFields m_saved;
};

} // namespace

void DrawProductPicture(CLoadModel& load, DrawContext& dc, const ScreenRect& rect, CInnerType& type,
                        int orientation, bool white, bool mark)
{
    // Declared first, so it is destroyed last and restores the fields after the drawing, even if
    // an exception ends it early.
    ViewStateKept kept(load);
    CLayer layer;
    auto unit = std::make_unique<CItemBlock>();
    unit->itemNumber = 1;
    unit->productNumber = type.productNumber;
    unit->group = 1;
    unit->orientation = orientation;
    unit->innerType = &type;
    // Taken before the move, which empties unit; the block itself stays where it is, owned by the
    // layer.
    CItemBlock& block = *unit;
    layer.blocks.push_back(std::move(unit));

    const OrientedSize size = GetOrientedSize(block, orientation, 1);
    load.space.length = size.sizeU;
    load.space.width = size.sizeV;
    load.space.height = size.sizeZ;
    load.viewSide = 1;
    load.projection = 1;
    load.rect = rect;
    SetProjection(load);
    UpdateBlockExtents(load, layer.blocks);
    // With this set, ProjectFromOrigin ignores origin, so the zoom fitted below does not make the
    // rectangle computed here matter for those points.
    load.directDrawing = 1;
    const ScreenRect origin = ProjectBoxBounds(load, block.xMin, block.xMax, block.yMin, block.yMax, block.zMin,
                                               block.zMax);
    FitZoom(load, load.drawingWidth, load.drawingHeight, rect.right - rect.left, rect.bottom - rect.top);
    if (isPalletLoad(type)) {
        load.chosenViewSide = load.viewSide;
        load.chosenProjection = load.projection;
        load.viewMode = 0;
        // Changed after the extents were computed, so they remain those of orientation 5.
        if (block.orientation == 5)
            block.orientation = 2;
    }
    DrawObject(load, block, dc, origin, white, mark);
}

} // namespace loadedit
