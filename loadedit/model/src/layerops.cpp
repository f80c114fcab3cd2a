/*
 * Edits whole layers: centring, aligning, mirroring, copying, reordering, adding and deleting. The
 * operations that change a load first recalculate it in view mode 1, then read extents or heights
 * and change blocks or the layer list. Entry 0 of the list is a base entry that moving and
 * deleting leave in place, so real layers start at index 1. Reordering, adding and deleting also
 * keep currentLayer pointing at a valid entry.
 */
#include "loadedit/layerops.h"

#include "loadedit/blocklists.h"
#include "loadedit/loadmodel.h"
#include "loadedit/recalculate.h"
#include "loadedit/saturate.h"

#include <array>
#include <utility>

namespace loadedit {
namespace {

constexpr std::size_t kMaxLayerEntries = 256; // the base entry included

// The orientation a mirrored item takes, by code (row 0 is code 1) and by
// control-face class 1 to 3: across x, then across y.
constexpr std::array<std::array<int8_t, 6>, 24> kMirrorTable{{
    {1, 1, 3, 1, 3, 1},     {2, 4, 2, 2, 2, 4},     {3, 3, 1, 3, 1, 3},     {4, 2, 4, 4, 4, 2},
    {5, 5, 7, 7, 5, 5},     {8, 6, 6, 6, 6, 8},     {7, 7, 5, 5, 7, 7},     {6, 8, 8, 8, 8, 6},
    {11, 9, 9, 9, 11, 9},   {10, 12, 10, 12, 10, 10}, {9, 11, 11, 11, 9, 11}, {12, 10, 12, 10, 12, 12},
    {1, 1, 1, 1, 3, 1},     {2, 4, 2, 2, 2, 2},     {3, 3, 3, 3, 1, 3},     {4, 2, 4, 4, 4, 4},
    {5, 5, 5, 5, 5, 5},     {6, 6, 6, 6, 6, 6},     {7, 7, 7, 7, 7, 7},     {8, 8, 8, 8, 8, 8},
    {9, 9, 9, 9, 11, 9},    {10, 12, 10, 10, 10, 10}, {11, 11, 11, 11, 9, 11}, {12, 10, 12, 12, 12, 12},
}};

// Runs before drawing sizes, extents or heights are read, so these belong to the same view as the
// shift that follows.
void toEditingView(CLoadModel& load)
{
    Recalculate(load, 1, 1);
}

void shiftLayer(CLayer& layer, int64_t dx, int64_t dy)
{
    ShiftBlocks(layer.blocks, Saturate(dx), Saturate(dy), 0);
}

// How far a layer moves to stand centred between 0 and the floor's size.
int64_t centringShift(int64_t floorSize, int32_t low, int32_t high)
{
    // Half of the free space, less the present low edge. A floor of 10000 with a layer from 500 to
    // 4500 gives a shift of 2500, so the layer ends up from 3000 to 7000.
    return (floorSize - high + low) / 2 - low;
}

// Along moves a layer in x alone, Across in y alone.
enum class Centring { Both, Along, Across };

void centre(CLoadModel& load, CLayer& layer, Centring how)
{
    toEditingView(load);
    BlocksExtent e;
    // Without an extent there is nothing to measure, and the layer stays where it is.
    if (!GetBlocksExtent(layer.blocks, e))
        return;
    const int64_t dx = how == Centring::Across ? 0 : centringShift(load.drawingWidth, e.xMin, e.xMax);
    const int64_t dy = how == Centring::Along ? 0 : centringShift(load.drawingHeight, e.yMin, e.yMax);
    shiftLayer(layer, dx, dy);
}

void centreAll(CLoadModel& load, Centring how)
{
    for (std::size_t i = 1; i < load.layers.size(); ++i)
        centre(load, *load.layers[i], how);
}

// Moves the layer by the shift that its extent gives.
template <typename Shift>
void align(CLoadModel& load, CLayer& layer, Shift shift)
{
    toEditingView(load);
    BlocksExtent e;
    if (!GetBlocksExtent(layer.blocks, e))
        return;
    const std::pair<int64_t, int64_t> d = shift(e);
    shiftLayer(layer, d.first, d.second);
}

void mirror(CLoadModel& load, CLayer& layer, bool acrossX)
{
    toEditingView(load);
    const int64_t size = acrossX ? load.drawingWidth : load.drawingHeight;
    for (std::unique_ptr<CItemBlock>& b : layer.blocks) {
        int32_t& low = acrossX ? b->xMin : b->yMin;
        int32_t& high = acrossX ? b->xMax : b->yMax;
        // low and high refer to the block's own edges, so the new low edge is held back until the
        // old one has been used. On a size of 10000, edges 1000 and 3000 become 7000 and 9000.
        const int32_t newLow = Saturate(size - high);
        high = Saturate(size - low);
        low = newLow;
        (acrossX ? b->x : b->y) = newLow;
        // A block without a type gets face 0, for which MirroredOrientation returns the
        // orientation unchanged.
        const int32_t face = b->innerType ? b->innerType->controlFace : 0;
        b->orientation = MirroredOrientation(b->orientation, face, acrossX);
    }
}

// Height of the stack's upper side, or 0 when there is no last layer. CopyLayer and NewLayer check
// it against the permitted load height.
int64_t stackTop(const CLoadModel& load)
{
    const CLayer* top = load.GetLastLayer();
    return top ? int64_t(top->LayerBaseHeight) + top->LayerHeight : 0;
}

} // namespace

// A layer is even when its blocks stand on its floor, are one level high and have tops within 3
// units: 600 and 603 are even, 600 and 604 are not. An empty layer is even.
bool LayerIsUneven(const CLayer::BlockList& blocks)
{
    if (blocks.empty())
        return false;
    int32_t lowestTop = blocks[0]->zMax, highestTop = blocks[0]->zMax;
    for (const std::unique_ptr<CItemBlock>& b : blocks) {
        if (b->zMin != 0 || b->countZ != 1)
            return true;
        lowestTop = std::min(lowestTop, b->zMax);
        highestTop = std::max(highestTop, b->zMax);
    }
    return int64_t(highestTop) - lowestTop > 3;
}

void CentreLayer(CLoadModel& load, CLayer& layer) { centre(load, layer, Centring::Both); }
void CentreLayerAlong(CLoadModel& load, CLayer& layer) { centre(load, layer, Centring::Along); }
void CentreLayerAcross(CLoadModel& load, CLayer& layer) { centre(load, layer, Centring::Across); }
void CentreAllLayers(CLoadModel& load) { centreAll(load, Centring::Both); }
void CentreAllLayersAlong(CLoadModel& load) { centreAll(load, Centring::Along); }
void CentreAllLayersAcross(CLoadModel& load) { centreAll(load, Centring::Across); }

void LayerToMinX(CLoadModel& load, CLayer& layer)
{
    align(load, layer, [](const BlocksExtent& e) { return std::pair<int64_t, int64_t>{-int64_t(e.xMin), 0}; });
}

void LayerToMaxX(CLoadModel& load, CLayer& layer)
{
    // The comma expression recalculates before drawingWidth is read. The lambda captures this
    // value before align does its own recalculation, so it would otherwise hold the size from the
    // earlier view.
    const int64_t floor = (toEditingView(load), load.drawingWidth);
    align(load, layer, [floor](const BlocksExtent& e) { return std::pair<int64_t, int64_t>{floor - e.xMax, 0}; });
}

void LayerToMaxY(CLoadModel& load, CLayer& layer)
{
    const int64_t floor = (toEditingView(load), load.drawingHeight);
    align(load, layer, [floor](const BlocksExtent& e) { return std::pair<int64_t, int64_t>{0, floor - e.yMax}; });
}

void LayerToMinY(CLoadModel& load, CLayer& layer)
{
    align(load, layer, [](const BlocksExtent& e) { return std::pair<int64_t, int64_t>{0, -int64_t(e.yMin)}; });
}

// Faces 4 to 6 share the classes of 1 to 3, and the last three columns serve mirroring across y.
// Code 9 with face 4 is class 1, which gives 11 across x and 9 across y. Codes 13 to 24 come back
// as 1 to 12, while an unknown code or face leaves the code as it was.
int32_t MirroredOrientation(int32_t code, int32_t controlFace, bool acrossX)
{
    const int32_t faceClass = controlFace >= 4 && controlFace <= 6 ? controlFace - 3 : controlFace;
    if (faceClass < 1 || faceClass > 3 || code < 1 || code > 24)
        return code;
    const int32_t turned = kMirrorTable[std::size_t(code - 1)][std::size_t(faceClass - 1 + (acrossX ? 0 : 3))];
    return turned > 12 ? turned - 12 : turned;
}

void MirrorLayerX(CLoadModel& load, CLayer& layer) { mirror(load, layer, true); }
void MirrorLayerY(CLoadModel& load, CLayer& layer) { mirror(load, layer, false); }

// Puts a copy of the layer's blocks directly above it. An empty layer, or one that isn't in the
// load, is refused with code 0; a copy that would exceed the permitted height is refused with
// 2036. Reaching that height exactly is allowed.
LayerEditResult CopyLayer(CLoadModel& load, CLayer& layer)
{
    toEditingView(load);
    if (layer.blocks.empty())
        return {false, 0};
    if (stackTop(load) + layer.LayerHeight > load.space.maxLoadHeight)
        return {false, 2036};
    auto copy = std::make_unique<CLayer>();
    CopyBlocks(layer.blocks, copy->blocks);
    for (std::size_t i = 0; i < load.layers.size(); ++i) {
        if (load.layers[i].get() != &layer)
            continue;
        load.layers.insert(load.layers.begin() + std::ptrdiff_t(i) + 1, std::move(copy));
        load.currentLayer = Saturate(int64_t(load.currentLayer) + 1);
        return {};
    }
    return {false, 0};
}

// Swaps the current layer with the one above, and currentLayer follows it to its new index. The
// top layer stays where it is.
void MoveLayerUp(CLoadModel& load)
{
    toEditingView(load);
    const int64_t current = load.currentLayer;
    if (current < 1 || current + 1 >= int64_t(load.layers.size()))
        return;
    std::swap(load.layers[std::size_t(current)], load.layers[std::size_t(current + 1)]);
    load.currentLayer = int32_t(current + 1);
}

void MoveLayerDown(CLoadModel& load)
{
    toEditingView(load);
    const int64_t current = load.currentLayer;
    // Layer 1 can't go lower, because that would swap it with the base entry.
    if (current <= 1 || current >= int64_t(load.layers.size()))
        return;
    std::swap(load.layers[std::size_t(current)], load.layers[std::size_t(current - 1)]);
    load.currentLayer = int32_t(current - 1);
}

// Refuses with 2037 when the list is full and with 2038 when not even one unit of height is left.
// The new layer goes on top and becomes the current one.
LayerEditResult NewLayer(CLoadModel& load)
{
    toEditingView(load);
    if (load.layers.size() >= kMaxLayerEntries)
        return {false, 2037};
    if (stackTop(load) + 1 > load.space.maxLoadHeight)
        return {false, 2038};
    load.layers.push_back(std::make_unique<CLayer>());
    load.currentLayer = int32_t(load.layers.size() - 1);
    return {};
}

void DeleteLayer(CLoadModel& load)
{
    toEditingView(load);
    const int64_t current = load.currentLayer;
    // Two entries are the base and one layer, so the last real layer can't be deleted.
    if (load.layers.size() <= 2 || current < 1 || current >= int64_t(load.layers.size()))
        return;
    load.layers.erase(load.layers.begin() + std::ptrdiff_t(current));
    // After the erase the same index names the layer that was above. If the top layer went there
    // is none, so the index steps down: with 4 entries and current 3, it becomes 2.
    if (current == int64_t(load.layers.size()))
        load.currentLayer = int32_t(current - 1);
}

} // namespace loadedit
