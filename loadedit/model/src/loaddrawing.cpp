/*
 * Draws a load from back to front into a DrawContext. DrawLoad settles how many items are shown,
 * then draws the back parts, the layers from index 0 up, and the front parts and labels. A Pass
 * carries the counters through drawLayers, drawBlock and drawUnit. Each layer's list is cut and
 * sorted under a LayerPass, and each unit is drawn by setting the block's own extent to that unit,
 * so the blocks change during the call and are put back step by step.
 */
#include "loadedit/loaddrawing.h"

#include "loadedit/blocklists.h"
#include "loadedit/blockedits.h"
#include "loadedit/cornerposts.h"
#include "loadedit/drawcontext.h"
#include "loadedit/drawingorder.h"
#include "loadedit/gravity.h"
#include "loadedit/itemlabels.h"
#include "loadedit/loadlabels.h"
#include "loadedit/loadmodel.h"
#include "loadedit/objectdrawing.h"
#include "loadedit/orientation.h"
#include "loadedit/primitives.h"
#include "loadedit/saturate.h"
#include "loadedit/spacedrawing.h"

#include <algorithm>

namespace loadedit {
namespace {

// The direct-drawing switch on for one call, off again however it ends.
class DirectDrawing {
public:
    explicit DirectDrawing(CLoadModel& load) : m_load(load) { m_load.directDrawing = 1; }
    ~DirectDrawing() { m_load.directDrawing = 0; }
    DirectDrawing(const DirectDrawing&) = delete;
    DirectDrawing& operator=(const DirectDrawing&) = delete;

private:
    CLoadModel& m_load;
};

// A layer's list cut after the block where the shown items end and sorted for
// drawing for one pass; the whole list in its own order again afterwards.
class LayerPass {
public:
    // The raw pointers record the original order; no block may be destroyed or added to the list
    // while they are held.
    explicit LayerPass(CLayer& layer) : m_layer(layer)
    {
        for (const auto& b : layer.blocks)
            m_order.push_back(b.get());
    }
    ~LayerPass()
    {
        // Ownership is let go everywhere before the lists are cleared, or the blocks would be
        // deleted and m_order would dangle.
        for (auto& b : m_layer.blocks)
            (void)b.release();
        for (auto& b : m_taken)
            (void)b.release();
        m_layer.blocks.clear();
        m_taken.clear();
        for (CItemBlock* b : m_order)
            m_layer.blocks.emplace_back(b);
    }
    LayerPass(const LayerPass&) = delete;
    LayerPass& operator=(const LayerPass&) = delete;

    // Keeps the blocks up to the one where running reaches shown; true when it did.
    bool cut(int64_t& running, int64_t shown)
    {
        auto& blocks = m_layer.blocks;
        std::size_t keep = 0;
        // Blocks are kept whole, so running can pass shown: with shown 10 and blocks of 4, 4 and 6
        // units, all three stay and running ends at 14. The caller carries running on from layer
        // to layer.
        while (keep < blocks.size() && running < shown) {
            const CItemBlock& b = *blocks[keep++];
            running += int64_t(b.countX) * b.countY * b.countZ;
        }
        for (std::size_t i = keep; i < blocks.size(); ++i)
            m_taken.push_back(std::move(blocks[i]));
        blocks.resize(keep);
        return running >= shown;
    }

private:
    CLayer& m_layer;
    std::vector<CItemBlock*> m_order;
    CLayer::BlockList m_taken;
};

struct Pass {
    CLoadModel& load;
    DrawContext& dc;
    const DrawProgress& progress;
    int64_t drawn = 0, visited = 0;
};

void tell(Pass& pass)
{
    if (!pass.progress)
        return;
    // Reports at units 0, 10, 20 and so on: 30 visited of 120 shown gives 25. A count of zero or
    // less reports 100 without dividing.
    if (pass.visited % 10 == 0) {
        const int64_t shown = pass.load.shownItemCount;
        pass.progress(shown <= 0 ? 100 : int(std::min<int64_t>(100, pass.visited * 100 / shown)));
    }
    ++pass.visited;
}

void setExtent(CItemBlock& b, int32_t x, int32_t y, int32_t z, int32_t dx, int32_t dy, int32_t dz)
{
    b.xMin = x, b.yMin = y, b.zMin = z;
    b.xMax = Saturate(int64_t(x) + dx), b.yMax = Saturate(int64_t(y) + dy), b.zMax = Saturate(int64_t(z) + dz);
}

void drawUnit(Pass& pass, CItemBlock& b, bool base, const ScreenRect& origin)
{
    CLoadModel& load = pass.load;
    // Base units are not counted in drawn, so they use up none of itemRequest.
    if (base) {
        DrawBaseObject(load, b, pass.dc, origin);
        return;
    }
    ++pass.drawn;
    DrawObject(load, b, pass.dc, origin, load.whiteSwitch != 0, load.controlFaceSwitch != 0);
    if (load.labelTextSwitch)
        DrawItemLabelText(load, b, pass.dc, origin);
    if (load.controlFaceSwitch)
        DrawControlFaceArrow(load, b, pass.dc, origin);
}

void drawBlock(Pass& pass, const CLayer& layer, CItemBlock& b, bool base, bool skipHidden)
{
    CLoadModel& load = pass.load;
    if (!base && (b.group < load.visibleLow || b.group > load.visibleHigh))
        return;
    const OrientedSize o = GetOrientedSize(b, b.orientation, load.viewSide);
    const int32_t x0 = b.xMin, y0 = b.yMin, z0 = b.zMin;
    // The extent is narrowed to a single unit, so origin is the screen box of the block's first
    // unit, shared by all its units.
    setExtent(b, x0, y0, z0, o.sizeU, o.sizeV, o.sizeZ);
    const ScreenRect origin = ProjectBoxBounds(load, b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax);
    // Lower tiers come first, and units with index 0 last within a tier, so the faces that
    // UnitShownInProjection keeps are painted over the rest.
    for (int32_t iz = 0; iz < o.countZ; ++iz)
        for (int32_t ix = o.countU - 1; ix >= 0; --ix)
            for (int32_t iy = o.countV - 1; iy >= 0; --iy) {
                tell(pass);
                // Goes on looping so that tell still counts the units not drawn.
                if (pass.drawn >= load.itemRequest)
                    continue;
                if (skipHidden && !UnitShownInProjection(load.projection, ix, iy, iz, o.countZ))
                    continue;
                // The layer's base height is added only for the drawing; the stored extent stays
                // relative to the layer.
                setExtent(b, Saturate(x0 + int64_t(ix) * o.sizeU), Saturate(y0 + int64_t(iy) * o.sizeV),
                          Saturate(int64_t(z0) + layer.LayerBaseHeight + int64_t(iz) * o.sizeZ), o.sizeU,
                          o.sizeV, o.sizeZ);
                drawUnit(pass, b, base, origin);
                setExtent(b, x0, y0, z0, o.sizeU, o.sizeV, o.sizeZ);
            }
    // Leaves the extent covering the whole block again, as unit size times count from the old
    // corner.
    setExtent(b, x0, y0, z0, Saturate(int64_t(o.countU) * o.sizeU), Saturate(int64_t(o.countV) * o.sizeV),
              Saturate(int64_t(o.countZ) * o.sizeZ));
}

void drawLayers(Pass& pass, int64_t& running)
{
    CLoadModel& load = pass.load;
    for (std::size_t g = 0; g < load.layers.size(); ++g) {
        CLayer& layer = *load.layers[g];
        LayerPass cutList(layer);
        const bool last = cutList.cut(running, load.shownItemCount);
        // Sorted after the cut, since the cut goes by the list's own order.
        SortBlocksForDrawing(load, layer.blocks);
        // The count is raised to the end of the last block kept; DrawLoad compares it with the
        // total afterwards.
        if (last)
            load.shownItemCount = Saturate(running);
        if (layer.LayerPad)
            DrawLayerPad(load, layer, pass.dc);
        for (std::size_t i = 0; i < layer.blocks.size(); ++i)
            drawBlock(pass, layer, *layer.blocks[i], g == 0, i + 1 < layer.blocks.size());
        if (last)
            return;
    }
}

void drawForeground(CLoadModel& load, DrawContext& dc, bool whole)
{
    if (whole) {
        if (HasCornerPosts(load))
            DrawCornerPostsFront(load, dc);
        if (HasTopCap(load))
            DrawTopCapFront(load, dc);
    }
    if (load.childFlag)
        return;
    if (ShowsCentreOfGravity(load))
        DrawCentreOfGravity(load, dc);
    if (ShowsGravityLimit(load))
        DrawGravityLimit(load, dc);
    DrawLoadLabels(load, dc);
}

} // namespace

// Tells whether a unit can be seen from its place in the block. In projection 1 a 3 by 3 by 3
// block shows 19 units, as the 8 away from the top tier and from index 0 are hidden.
bool UnitShownInProjection(int projection, int ix, int iy, int iz, int nz)
{
    switch (projection) {
    case 1: return iz == nz - 1 || ix == 0 || iy == 0;
    case 2:
    case 4: return ix == 0 || iy == 0;
    case 3: return iz == nz - 1;
    default: return true;
    }
}

void DrawLoad(CLoadModel& load, DrawContext& dc, const DrawProgress& progress)
{
    DirectDrawing direct(load);
    if (progress)
        progress(0);
    const int64_t total = CountAllItems(load);
    // A request outside 1 to total means all items.
    if (load.itemRequest < 1 || load.itemRequest > total)
        load.itemRequest = Saturate(total);
    if (load.childFlag) {
        SetShownItemCount(load, total);
        load.shownItemCount = Saturate(total);
    }
    // With no length or width in view nothing is drawn, yet progress still ends at 100.
    if (load.Lv >= 1 && load.Wv >= 1) {
        const bool whole = load.shownItemCount >= total;
        DrawRavoZerer(load, dc);
        if (whole && HasCornerPosts(load))
            DrawCornerPostsBack(load, dc);
        if (whole && HasTopCap(load))
            DrawTopCapBack(load, dc);
        Pass pass{load, dc, progress};
        int64_t running = 0;
        drawLayers(pass, running);
        drawForeground(load, dc, load.shownItemCount >= total);
    }
    if (progress)
        progress(100);
}

} // namespace loadedit
