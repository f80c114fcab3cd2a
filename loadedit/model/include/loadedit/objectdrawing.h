#pragma once
// The picture of one item: one unit of a block (the caller shrinks the block's
// extent to the unit and puts it back), in the block's orientation, as its
// product looks. The plain drawing shows boxes, cylinders and layered products;
// the detailed one adds boxes with centre lines, trays and child loads. Every
// routine draws with the context's pen and puts back what it selects.

#include "loadedit/loadmodel.h"

namespace loadedit {

class CItemBlock;
class DrawContext;

// Which picture a style gets; Nothing draws nothing.
enum class ObjectPicture {
    Nothing, Box, BoxWithTopLine, BoxWithEndLine, Tray, CanTray, BottleTray, Cylinder, Layered, ChildLoad,
    ChildLoadWithContents,
};
// By the style number and the detailed-drawing switch; ChildLoadWithContents is
// a child load only while the child-contents switch is on, else a box.
ObjectPicture ObjectPictureOf(int style, bool detailed);

// An item of layers 1 and up: white paints its faces white, mark marks its
// control face.
void DrawObject(CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin, bool white,
                bool mark);
// A pallet or base object of layer 0: a shaded box in the product colour.
void DrawBaseObject(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin);
// Far end disc, barrel, near end disc along the axis its round ends show.
void DrawCylinderItem(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin);
// The product box over its base (none, a block pallet, a solid base, a sheet, or
// raised), with the joints of its layers on the near end and side.
void DrawLayeredItem(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                     bool white, bool mark);
// Centre lines over the middle half of the first visible face 1 or 4, or 3 or 6.
void DrawBoxWithTopLine(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                        bool white, bool mark);
void DrawBoxWithEndLine(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                        bool white, bool mark);
// A pallet-load product with its child load's whole picture in the unit's place,
// in the parent's view (the child's view side follows the unit's orientation);
// in the flat views of the pictures on screen set into a red-edged yellow frame
// of the product's size by the child's margins. Without a child load it shows as
// the layered product. The child keeps the view it was drawn in.
void DrawChildLoadItem(CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                       bool white, bool mark);

// The child's chosen view side for a unit in orientation code o (5 to 24 count
// as 1): in the editing view the unit's own; in the scene the unit's quarter
// turns added to the parent's side in 3-D, a half turn more in the side and end
// views seen from side 3.
int ChildViewSide(int viewMode, int parentProjection, int parentSide, int orientation);

struct ChildFrame {
    int32_t w = 0, h = 0, mx = 0, my = 0;
};
// The picture's size and the child's insets in the parent's projection; in the
// flat views a unit in orientation 5 to 24 gets an empty picture.
ChildFrame ChildFrameOf(const CLoadModel& parent, const CItemBlock& block, const ScreenRect& origin);

} // namespace loadedit
