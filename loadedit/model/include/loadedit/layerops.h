#pragma once
// Operations on whole layers of a load: centring and aligning a layer on the
// floor, mirroring it (the items turned by their control face), copying,
// reordering, adding and deleting layers, and the test whether a layer is one
// flat tier. Each operation but LayerIsUneven first recalculates the load in
// the editing view, forced, so the blocks' plan rectangles, the layers' extents
// and z bases it works on are current; it leaves redrawing to its caller.
// The floor is the editing view's drawing size (drawingWidth along x,
// drawingHeight along y); lengths are internal units.

#include "loadedit/layer.h"

#include <cstdint>

namespace loadedit {

class CLoadModel;

// What a layer operation that can be refused tells its caller: refused, with the
// status phrase to show with a beep (0: a plain beep).
struct LayerEditResult {
    bool done = true;
    int statusPhrase = 0;
};

// True when a block stands above the layer's floor or is more than one item
// high, or when the highest and the lowest top differ by more than 3 units;
// false for an empty list.
bool LayerIsUneven(const CLayer::BlockList& blocks);

// Moves of the layer's blocks; nothing for a layer without blocks. Halves are
// truncated toward zero.
void CentreLayer(CLoadModel& load, CLayer& layer); // along x and across y
void CentreLayerAlong(CLoadModel& load, CLayer& layer); // x only
void CentreLayerAcross(CLoadModel& load, CLayer& layer); // y only
void LayerToMinX(CLoadModel& load, CLayer& layer);
void LayerToMaxX(CLoadModel& load, CLayer& layer);
void LayerToMaxY(CLoadModel& load, CLayer& layer);
void LayerToMinY(CLoadModel& load, CLayer& layer);
// The centring over layers 1 to the last (the base is never moved).
void CentreAllLayers(CLoadModel& load);
void CentreAllLayersAlong(CLoadModel& load);
void CentreAllLayersAcross(CLoadModel& load);

// The mirror image across the floor's length (x) or width (y); every item turned
// by the class of its product's control face.
void MirrorLayerX(CLoadModel& load, CLayer& layer);
void MirrorLayerY(CLoadModel& load, CLayer& layer);
// The orientation a mirror gives a code (1 to 24) of a control face: faces 4 to
// 6 count as 1 to 3, face 0 (and any other) keeps the code; codes above 12 of
// the result fold by 12.
int32_t MirroredOrientation(int32_t code, int32_t controlFace, bool acrossX);

// A copy of the layer directly above it, which becomes current. Refused (a plain
// beep) for a layer without blocks, and with phrase 2036 when the copy would
// lift the stack above the maximum load height.
LayerEditResult CopyLayer(CLoadModel& load, CLayer& layer);
// The current layer exchanged with the one above or below it; nothing at the
// top or at layer 1.
void MoveLayerUp(CLoadModel& load);
void MoveLayerDown(CLoadModel& load);
// An empty layer on top, made current. Refused with phrase 2037 at 256 entries
// (the base included) and with 2038 when the stack reaches the height limit.
LayerEditResult NewLayer(CLoadModel& load);
// The current layer removed with its blocks, only while more than two entries
// exist; the one below becomes current when the top went.
void DeleteLayer(CLoadModel& load);

} // namespace loadedit
