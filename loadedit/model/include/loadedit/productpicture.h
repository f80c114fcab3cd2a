#pragma once
// One product drawn as a single item fitted into any rectangle of a drawing
// context, in 3-D from side 1: the rows of the product chooser and the dialogs
// that show a product. The load's view is left exactly as it was found.

#include "loadedit/loadmodel.h"

namespace loadedit {

class DrawContext;

// The item in orientation code (1 to 24) centred in rect; white paints its faces
// white, mark marks its control face. A pallet-load product is drawn with its
// child load inside, from side 1 in 3-D (code 5 as 2).
void DrawProductPicture(CLoadModel& load, DrawContext& dc, const ScreenRect& rect, CInnerType& type,
                        int orientation, bool white, bool mark);

} // namespace loadedit
