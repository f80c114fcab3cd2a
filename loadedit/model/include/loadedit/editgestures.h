#pragma once
// What the editing view's keys and mouse end in, on the selected block of the
// current layer's list: the operations of the block edits and moves run in the
// order a gesture asks for them, so that the view's handlers only map events to
// these calls (and beep where one says nothing was done).

#include "loadedit/layer.h"

#include <cstdint>

namespace loadedit {

class CLoadModel;

// Page Up: levels added one at a time until one collides or rises above the
// maximum load height; how many were added (0: not even one fitted).
int AddStackLevels(const CLoadModel& load, CLayer& layer, CItemBlock& block);
// After Up or Page Up a round block is exploded into its single items (the
// selection is then gone): true when that happened.
bool ExplodeRoundBlock(CLayer& layer, CItemBlock* block);
// Left (direction 0) and Right (1): the quarter turn about pivots 0 to 4 in
// turn, kept at the first that leaves no two blocks colliding and none outside
// the loading area; false, and the block as it was, when none does.
bool TurnSelectedBlock(const CLoadModel& load, CLayer& layer, CItemBlock& block, int direction);
// Delete: n levels off the top (n from 1); the block itself goes, and true comes
// back, when n reaches its levels.
bool DeleteLevels(CLayer& layer, CItemBlock& block, int32_t n);

// A mouse movement in pixels as internal units: times the drawing width over
// the current rectangle's width, truncated; unchanged while that width is 0.
int32_t PixelsToUnits(const CLoadModel& load, int32_t pixels);
// A move's step at most 2000 units either way.
int32_t ClampMoveStep(int32_t units);

// The block as a handle drag found it: its length and width and the unit sizes.
struct DragStart {
    int32_t length = 0, width = 0, unitX = 0, unitY = 0;
    int handle = 0; // as DragBlockEdge numbers them
};
DragStart DragStartOf(const CItemBlock& block, int handle);
// The button released after a handle drag. Without Ctrl the items are spread
// evenly over the stretched area (the block becomes singles: the selection is
// gone); with Ctrl the counts become the stretched length and width over the
// unit sizes of the start, the side not dragged staying where it is.
void ReleaseHandleDrag(CLayer& layer, CItemBlock& block, const DragStart& start, bool ctrl);
// The button released after a move: the block slides off a weak support and
// settles, the load is recalculated in its view mode, and every block but the
// selection is merged.
void ReleaseMove(CLoadModel& load, CLayer& layer, CItemBlock& block);

} // namespace loadedit
