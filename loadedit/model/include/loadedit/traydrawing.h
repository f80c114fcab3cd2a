#pragma once
// Open trays with their contents showing: a grid of units (style 100), upright
// cans (101) and bottles (102). The far walls and floor in the product's second
// colour come first, the contents far cells first, the near walls of the wall
// percentage's height last. A tray not standing on face 1 is a closed box.

#include "loadedit/loadmodel.h"

namespace loadedit {

class CItemBlock;
class DrawContext;

void DrawTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin, bool white,
              bool mark);
// The far end wall, far side wall and floor.
void DrawTrayInside(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin);
// The near end and side walls: the second colour, the face colours where it is
// white, the hatch on the control face while marked.
void DrawTrayNearWalls(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                       bool mark);
// The cells (counts below 1 count as 1) drawn in place while drawing directly,
// else one cell drawn into a sprite and stamped for every cell.
void DrawCanTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                 bool white, bool mark);
void DrawBottleTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                    bool white, bool mark);

// The cell grid of a can or bottle tray.
struct TrayCells {
    int nx = 1, ny = 1, nz = 1;
    int32_t cx = 0, cy = 0, cz = 0, r = 0;
};
TrayCells TrayCellsOf(const CLoadModel& load, const CItemBlock& block);

} // namespace loadedit
