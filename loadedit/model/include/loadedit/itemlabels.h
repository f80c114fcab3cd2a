#pragma once
// The marks on a drawn unit: its product's label text on the faces the view
// shows, and in the plan a small white arrow pointing to the side that carries
// the product's control face. Drawn after the unit's picture, with the block's
// extent set to the unit and the unit's origin rectangle.

#include "loadedit/loadmodel.h"

#include <string>

namespace loadedit {

class CItemBlock;
class DrawContext;

// The label on the end and side faces (scene views in 3-D, side and end) and on
// the top (3-D and plan), in a thin Arial sized to the face: 3 to 13 pixels on
// screen (end and side at most 10 in 3-D), up to 45 (30) when drawn directly.
// An empty label draws nothing.
void DrawItemLabelText(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin);
// Plan only; none for a control face of 0, on top or at the bottom, nor for a
// pallet-load product while its contents are drawn or its child was read.
void DrawControlFaceArrow(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin);
// One centred line: dark grey one pixel up and left, light grey over it; black
// once with the white switch. The text colour stays as last set.
void DrawEmbossedText(const CLoadModel& load, const std::string& text, DrawContext& dc, ScreenRect rect);

// The label's cell height and the end and side faces' escapements (tenths of a
// degree) as the drawing picks them.
struct LabelSizes {
    int height = 0, faceHeight = 0, endAngle = 0, sideAngle = 0;
};
LabelSizes LabelSizesOf(const CLoadModel& load, const CItemBlock& block, const ScreenRect& origin);

} // namespace loadedit
