/*
 * Draws a placed block whose inner type holds a load of its own, as a picture within the parent's
 * drawing. DrawChildLoadItem hands blocks without a child to DrawLayeredItem; otherwise it copies
 * the parent's view into the child, chooses the side to show, sizes the picture, recalculates the
 * child and draws it straight to the context or through framed sprites. The child is changed in
 * place through the block's inner type, so the settings of its last drawing stay in it.
 */
#include "loadedit/objectdrawing.h"

#include "loadedit/drawcontext.h"
#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/loaddrawing.h"
#include "loadedit/primitives.h"
#include "loadedit/recalculate.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

constexpr Colour kRed = Rgb(255, 0, 0), kYellow = Rgb(255, 255, 0);

// At the scale the parent's points are projected with: the smaller of its two
// zoom numerators, so that the frame is the unit's size on screen.
int32_t zoomed(const CLoadModel& parent, int64_t v)
{
    // A zero divisor yields size 0, which makes DrawChildLoadItem skip the frame. With zoom {2, 3,
    // 4} a length of 100 becomes 100 * 2 / 4 = 50.
    const int64_t n = parent.zoom[2];
    return n == 0 ? 0 : Saturate(v * std::min(parent.zoom[0], parent.zoom[1]) / n);
}

void inheritView(const CLoadModel& parent, CLoadModel& child, bool white, bool mark)
{
    child.embedded = 1;
    child.angle1 = parent.angle1;
    child.angle2 = parent.angle2;
    child.zoom = parent.zoom;
    child.previousZoom = parent.previousZoom;
    child.whiteSwitch = white ? 1 : 0;
    child.controlFaceSwitch = mark ? 1 : 0;
}

// The red-edged yellow frame with the child's picture set into it by the insets.
void drawFramed(CLoadModel& child, DrawContext& dc, const ChildFrame& f)
{
    auto fill = [&](Sprite& s) {
        s.context().fillRect({0, 0, f.w, f.h}, kRed);
        s.context().fillRect({1, 1, f.w - 1, f.h - 1}, kYellow);
    };
    dc.setOpaqueBackground(true);
    std::unique_ptr<Sprite> frame = dc.makeSprite(f.w, f.h);
    fill(*frame);
    dc.stampSprite(*frame, 0, 0, f.w, f.h);
    // The picture gets the same ground as the frame, so whatever DrawLoad leaves unpainted shows
    // the frame's colours.
    std::unique_ptr<Sprite> picture = dc.makeSprite(f.w, f.h);
    fill(*picture);
    DrawLoad(child, picture->context());
    // Twice the inset comes off each size to leave equal margins on both sides: a width of 200
    // with mx 10 is stamped from 10 to 190.
    dc.stampSprite(*picture, f.mx, f.my, f.w - 2 * f.mx, f.h - 2 * f.my);
}

} // namespace

// In projection 1 the turns of the unit and of the view add up, with sides counted from 1:
// orientation 4 seen from side 2 gives (3 + 1) % 4 + 1 = 1. In projections 2 and 4 only side 3
// matters, adding half a turn.
int ChildViewSide(int viewMode, int parentProjection, int parentSide, int orientation)
{
    const int o = orientation >= 1 && orientation <= 4 ? orientation : 1;
    if (viewMode != 0)
        return o;
    if (parentProjection == 1)
        return ((o - 1) + (parentSide - 1)) % 4 + 1;
    if ((parentProjection == 2 || parentProjection == 4) && parentSide == 3)
        return ((o - 1) + 2) % 4 + 1;
    return o;
}

ChildFrame ChildFrameOf(const CLoadModel& parent, const CItemBlock& block, const ScreenRect& origin)
{
    const CInnerType& t = *block.innerType;
    const std::array<int32_t, 3> m = t.childLoad ? t.childLoad->space.margins : std::array<int32_t, 3>{};
    const int o = block.orientation;
    if (parent.projection == 1)
        return {origin.right - origin.left, origin.bottom - origin.top, 0, 0};
    // The empty frame makes the caller skip drawFramed; below this point projection is 2, 3 or 4.
    if (o < 1 || o > 4 || parent.projection < 2 || parent.projection > 4)
        return {};
    const bool along = o == 1 || o == 3;
    auto f = [&](int64_t v) { return zoomed(parent, v); };
    switch (parent.projection) {
    case 2:
        return along ? ChildFrame{f(t.length), f(t.height), f(m[0] / 2), f(m[2] / 2)}
                     : ChildFrame{f(t.width), f(t.height), f(m[1] / 2), f(m[2] / 2)};
    case 3:
        return along ? ChildFrame{f(t.length), f(t.width), f(m[0] / 2), f(m[1] / 2)}
                     : ChildFrame{f(t.width), f(t.length), f(m[1] / 2), f(m[0] / 2)};
    default:
        return along ? ChildFrame{f(t.width), f(t.height), f(m[1] / 2), f(m[2] / 2)}
                     : ChildFrame{f(t.length), f(t.height), f(m[0] / 2), f(m[2] / 2)};
    }
}

void DrawChildLoadItem(CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                       bool white, bool mark)
{
    CLoadModel* child = block.innerType ? block.innerType->childLoad : nullptr;
    if (!child) {
        DrawLayeredItem(load, block, dc, origin, white, mark);
        return;
    }
    inheritView(load, *child, white, mark);
    child->chosenViewSide = ChildViewSide(load.viewMode, load.chosenProjection, load.chosenViewSide,
                                          block.orientation);
    child->chosenProjection = load.chosenProjection;
    const ScreenRect unit = ProjectBoxBounds(load, block.xMin, block.xMax, block.yMin, block.yMax, block.zMin,
                                             block.zMax);
    const ChildFrame f = ChildFrameOf(load, block, unit);
    // Direct drawing uses the parent's screen position; a sprite has its own origin, so its
    // rectangle starts at 0, 0.
    const ScreenRect rect = load.directDrawing ? unit : ScreenRect{0, 0, f.w, f.h};
    child->rectMode0 = child->rectMode1 = rect;
    // The view, side and rectangles are all stored before the child is recalculated, and drawing
    // comes after; new child settings belong above this call.
    Recalculate(*child, load.viewMode == 0 ? 0 : 1, 1);
    dc.save();
    if (load.directDrawing || (load.viewMode == 0 && load.chosenProjection == 1))
        DrawLoad(*child, dc);
    else if (f.w > 0 && f.h > 0)
        drawFramed(*child, dc, f);
    dc.restore();
    child->embedded = 1;
}

} // namespace loadedit
