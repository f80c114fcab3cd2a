/*
 * Brings a load's derived geometry up to date for a view mode. It selects side, projection and
 * rectangle, derives axis lengths and drawing sizes, fits the zoom, then stacks the layers from
 * the bottom up before totals, corner posts and top cap. The order matters, since later stages
 * read what earlier ones stored in the load. SetProjection redoes the axis and drawing sizes
 * alone.
 */
#include "loadedit/recalculate.h"

#include "loadedit/cornerposts.h"
#include "loadedit/drawingorder.h"
#include "loadedit/loadmodel.h"
#include "loadedit/loadtotals.h"
#include "loadedit/orientation.h"
#include "loadedit/projection.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <cmath>

namespace loadedit {
namespace {

// A nonzero mode pins projection 3, and side 1 unless childFlag is set. The chosen side and
// projection are only read, so returning to mode 0 brings them back.
void chooseView(CLoadModel& load, int viewMode)
{
    load.viewMode = viewMode;
    if (viewMode != 0) {
        load.viewSide = load.childFlag ? load.chosenViewSide : 1;
        load.projection = 3;
        load.rect = load.rectMode1;
    } else {
        load.viewSide = load.chosenViewSide;
        load.projection = load.chosenProjection;
        load.rect = load.rectMode0;
    }
}

// Step 5's drawing sizes; a side or end view of a load of its own takes the
// larger of the two plan lengths.
void drawingSize(CLoadModel& load, bool largerAlways)
{
    const bool larger = largerAlways || !load.embedded;
    switch (load.projection) {
    case 1:
        load.drawingWidth = Saturate(int64_t(load.ax) + load.bx);
        load.drawingHeight = Saturate(int64_t(load.ay) + load.by + load.verticalExtent);
        load.referenceWidth = load.drawingWidth;
        break;
    case 2:
        // With Lv 1200 and Wv 2400 the drawing is 2400 wide while the reference width stays 1200.
        // Projections 2 and 4 thus share a scale, and centring uses the difference.
        load.drawingWidth = larger ? std::max(load.Lv, load.Wv) : load.Lv;
        load.drawingHeight = load.verticalExtent;
        load.referenceWidth = load.Lv;
        break;
    case 3:
        load.drawingWidth = load.Lv;
        load.drawingHeight = load.Wv;
        load.referenceWidth = load.Lv;
        break;
    case 4:
        load.drawingWidth = load.embedded ? load.Wv : std::max(load.Wv, load.Lv);
        load.drawingHeight = load.verticalExtent;
        load.referenceWidth = load.Wv;
        break;
    default: break;
    }
}

void projectAxes(CLoadModel& load, bool largerAlways)
{
    load.rectWidth = Saturate(int64_t(load.rect.right) - load.rect.left);
    load.rectHeight = Saturate(int64_t(load.rect.bottom) - load.rect.top);
    load.verticalExtent = load.space.height;
    // Sides 2 and 4 look along the other axis, so length and width swap; any other side value
    // leaves Lv and Wv unchanged.
    if (load.viewSide == 1 || load.viewSide == 3) {
        load.Lv = load.space.length;
        load.Wv = load.space.width;
    } else if (load.viewSide == 2 || load.viewSide == 4) {
        load.Lv = load.space.width;
        load.Wv = load.space.length;
    }
    load.ax = int32_t(std::cos(load.angle1) * load.Lv);
    load.ay = int32_t(std::sin(load.angle1) * load.Lv);
    load.bx = int32_t(std::cos(load.angle2) * load.Wv);
    load.by = int32_t(std::sin(load.angle2) * load.Wv);
    drawingSize(load, largerAlways);
}

} // namespace

void SetProjection(CLoadModel& load)
{
    projectAxes(load, true);
}

void Recalculate(CLoadModel& load, int viewMode, int force)
{
    // The same mode is skipped unless forced, so a caller that changed the load's contents must
    // pass a nonzero force.
    if (force == 0 && viewMode == load.viewMode)
        return;
    chooseView(load, viewMode);
    projectAxes(load, false);
    // An embedded load keeps the zoom it already has.
    if (!load.embedded)
        FitZoom(load, load.drawingWidth, load.drawingHeight, load.rectWidth, load.rectHeight);
    int64_t base = 0;
    for (const std::unique_ptr<CLayer>& layer : load.layers) {
        UpdateBlockExtents(load, layer->blocks);
        SortBlocksForDrawing(load, layer->blocks);
        layer->ComputeLayerExtents();
        // The base is the sum of the heights below: heights 10, 120 and 120 give bases 0, 10 and
        // 130.
        layer->LayerBaseHeight = Saturate(base);
        base += layer->LayerHeight;
    }
    ComputeLoadTotals(load);
    const auto& v = load.vehicle;
    load.spaceVolume = double(v.single(179)) * v.single(183) * v.single(187);
    // A percentage, held at zero when the space has no positive volume to divide by.
    load.volumeEfficiency = load.spaceVolume > 0 ? load.totals.volume * 100 / load.spaceVolume : 0;
    LocateCornerPosts(load);
    SizeTopCap(load);
    if (viewMode != 0)
        WriteLoadFigures(load);
}

} // namespace loadedit
