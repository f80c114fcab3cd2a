/*
 * Draws one block of a load picture in the shape its product's style calls for. DrawObject finds
 * the picture through ObjectPictureOf and passes the block to a function here or to the tray and
 * child load drawing. The shapes take their box from the block's extents, and where the
 * orientation matters they ask GetVisibleFaces which product faces point to the top, the x end and
 * the y side. Later parts paint over earlier ones, so the drawing order runs from far to near and
 * must be kept. DrawBaseObject skips the style and draws a plain box.
 */
#include "loadedit/objectdrawing.h"

#include "loadedit/colortable.h"
#include "loadedit/drawcontext.h"
#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/primitives.h"
#include "loadedit/saturate.h"
#include "loadedit/traydrawing.h"

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

using P = ObjectPicture;

struct StylePicture {
    int style;
    ObjectPicture picture;
};

// Styles not listed here are drawn as a plain box when the detailed switch is off.
constexpr std::array<StylePicture, 7> kPlainPictures = {{
    {200, P::Cylinder}, {300, P::Layered}, {301, P::Layered}, {302, P::Layered}, {303, P::Layered},
    {390, P::Layered}, {400, P::Layered},
}};
// Styles not listed here draw nothing in the detailed picture, apart from 401, which
// ObjectPictureOf handles itself. Style 391 is layered here but a box in the plain picture.
constexpr std::array<StylePicture, 14> kDetailedPictures = {{
    {0, P::Box}, {1, P::BoxWithTopLine}, {2, P::BoxWithEndLine}, {100, P::Tray}, {101, P::CanTray},
    {102, P::BottleTray}, {200, P::Cylinder}, {300, P::Layered}, {301, P::Layered}, {302, P::Layered},
    {303, P::Layered}, {390, P::Layered}, {391, P::Layered}, {400, P::ChildLoad},
}};

template <std::size_t N>
ObjectPicture find(const std::array<StylePicture, N>& table, int style, ObjectPicture otherwise)
{
    for (const StylePicture& row : table)
        if (row.style == style)
            return row.picture;
    return otherwise;
}

// A block without a product counts as style 0, which is a box in both pictures.
int styleOf(const CItemBlock& b)
{
    return b.innerType ? b.innerType->style : 0;
}

Colour colourOf(const CItemBlock& b)
{
    return EditorColourToRgb(b.innerType ? b.innerType->colour : 0);
}

Colour secondColourOf(const CItemBlock& b)
{
    return EditorColourToRgb(b.innerType ? b.innerType->secondColour : 0);
}

// The unit's box in a colour with the unit's own flags.
void shadedUnit(const CLoadModel& load, const CItemBlock& b, DrawContext& dc, const ScreenRect& origin, Colour c,
                bool white, bool mark)
{
    DrawShadedBox(load, dc, origin, c, b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax, white, mark, b.orientation,
                  GetItemControlFace(b));
}

void line(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t xa, int32_t ya, int32_t za,
          int32_t xb, int32_t yb, int32_t zb)
{
    dc.line(ProjectFromOrigin(load, origin, xa, ya, za), ProjectFromOrigin(load, origin, xb, yb, zb));
}

// Callers pass the pairs 1 and 4, 2 and 5, 3 and 6, and treat both faces of a pair alike.
bool isFace(int face, int a, int b)
{
    return face == a || face == b;
}

struct Unit {
    int32_t x1, x2, y1, y2, z1, z2, cx, cy, cz, dx, dy, dz;
};

// Differences and sums are taken in 64 bits before Saturate narrows them, since extents of
// -2000000000 and 2000000000 lie further apart than int32_t can hold.
Unit unitOf(const CItemBlock& b)
{
    const int64_t dx = int64_t(b.xMax) - b.xMin, dy = int64_t(b.yMax) - b.yMin, dz = int64_t(b.zMax) - b.zMin;
    return {b.xMin,
            b.xMax,
            b.yMin,
            b.yMax,
            b.zMin,
            b.zMax,
            Saturate((int64_t(b.xMin) + b.xMax) / 2),
            Saturate((int64_t(b.yMin) + b.yMax) / 2),
            Saturate((int64_t(b.zMin) + b.zMax) / 2),
            Saturate(dx),
            Saturate(dy),
            Saturate(dz)};
}

} // namespace

// The same style can give different pictures: 400 is layered in the plain picture and a child load
// in the detailed one.
ObjectPicture ObjectPictureOf(int style, bool detailed)
{
    if (!detailed)
        return find(kPlainPictures, style, P::Box);
    if (style == 401)
        return P::ChildLoadWithContents;
    return find(kDetailedPictures, style, P::Nothing);
}

void DrawObject(CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin, bool white,
                bool mark)
{
    ObjectPicture picture = ObjectPictureOf(styleOf(block), load.detailedSwitch != 0);
    // Settles style 401 by the load's own switch before the choice below: its contents are drawn,
    // or a plain box takes their place.
    if (picture == P::ChildLoadWithContents)
        picture = load.childContentsSwitch ? P::ChildLoad : P::Box;
    switch (picture) {
    case P::Nothing: return;
    case P::Box: shadedUnit(load, block, dc, origin, colourOf(block), white, mark); return;
    case P::BoxWithTopLine: DrawBoxWithTopLine(load, block, dc, origin, white, mark); return;
    case P::BoxWithEndLine: DrawBoxWithEndLine(load, block, dc, origin, white, mark); return;
    case P::Tray: DrawTray(load, block, dc, origin, white, mark); return;
    case P::CanTray: DrawCanTray(load, block, dc, origin, white, mark); return;
    case P::BottleTray: DrawBottleTray(load, block, dc, origin, white, mark); return;
    case P::Cylinder: DrawCylinderItem(load, block, dc, origin); return;
    case P::Layered: DrawLayeredItem(load, block, dc, origin, white, mark); return;
    case P::ChildLoad:
    case P::ChildLoadWithContents: DrawChildLoadItem(load, block, dc, origin, white, mark); return;
    }
}

void DrawBaseObject(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin)
{
    shadedUnit(load, block, dc, origin, colourOf(block), false, false);
}

// Stands the cylinder along the axis whose visible face is 1 or 4. If none of the three sides
// shows one of these faces, nothing is drawn.
void DrawCylinderItem(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin)
{
    // White replaces the colour when the load's white switch is on or the product has no colour.
    auto lit = [&](Colour c) { return load.whiteSwitch || c == kNoColour ? kWhite : c; };
    const Colour E = lit(secondColourOf(block)), B = lit(colourOf(block));
    const VisibleFaces f = GetVisibleFaces(load, block.orientation);
    const Unit u = unitOf(block);
    // Kept because the barrel is drawn with a null pen, without outlines, and the near circle
    // needs the caller's pen again.
    const Pen callersPen = dc.state().pen;
    const Pen nullPen{PenStyle::Null, 1, kBlack};
    dc.save();
    // The second colour stays in the brush for both end circles, while the barrel gets its colour
    // as an argument.
    dc.setBrush(Brush::solid(E));
    if (isFace(f.top, 1, 4)) {
        // Half the smaller side keeps the circle inside the box: 300 by 200 gives a radius of 100.
        // The far circle at z1 comes first, then the barrel, then the near circle at z2 on top of
        // it.
        const int32_t r = std::min(u.dx, u.dy) / 2;
        DrawCircleAtZ(load, dc, origin, r, u.cx, u.cy, u.z1);
        dc.setPen(nullPen);
        DrawBarrelAlongZ(load, dc, origin, B, r, u.cx, u.cy, u.z1, u.z2);
        dc.setPen(callersPen);
        DrawCircleAtZ(load, dc, origin, r, u.cx, u.cy, u.z2);
    } else if (isFace(f.ySide, 1, 4)) {
        const int32_t r = std::min(u.dx, u.dz) / 2;
        // Along y the far end is y2, so that circle is drawn first and the one at y1 last.
        DrawCircleAtY(load, dc, origin, r, u.cx, u.cz, u.y2);
        dc.setPen(nullPen);
        DrawBarrelAlongY(load, dc, origin, B, r, u.cx, u.cz, u.y1, u.y2);
        dc.setPen(callersPen);
        DrawCircleAtY(load, dc, origin, r, u.cx, u.cz, u.y1);
    } else if (isFace(f.xEnd, 1, 4)) {
        const int32_t r = std::min(u.dy, u.dz) / 2;
        // Along x the order is likewise from x2 to x1.
        DrawCircleAtX(load, dc, origin, r, u.cy, u.cz, u.x2);
        dc.setPen(nullPen);
        DrawBarrelAlongX(load, dc, origin, B, r, u.cy, u.cz, u.x1, u.x2);
        dc.setPen(callersPen);
        DrawCircleAtX(load, dc, origin, r, u.cy, u.cz, u.x1);
    }
    dc.restore();
}

namespace {

// Base parts carry no flags and stand upright in the base colour.
void basePart(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour c, int32_t x1, int32_t x2,
              int32_t y1, int32_t y2, int64_t z1, int64_t z2)
{
    DrawShadedBox(load, dc, origin, c, x1, x2, y1, y2, Saturate(z1), Saturate(z2), false, false, 1, 0);
}

// The nine blocks between a block pallet's decks, far ones first; none when the
// pallet's ends face along x.
void palletBlocks(const CLoadModel& load, const CItemBlock& b, DrawContext& dc, const ScreenRect& origin, Colour c,
                  int64_t zb, int64_t zt)
{
    const int64_t s = load.lengthScaleInt;
    const int xEnd = GetVisibleFaces(load, b.orientation).xEnd;
    int64_t bx = 0, by = 0;
    // Block sizes are 50 by 180 mm in internal units; which side runs along x depends on the faces
    // at the x end.
    if (isFace(xEnd, 2, 5))
        bx = 50 * s, by = 180 * s;
    else if (isFace(xEnd, 3, 6))
        bx = 180 * s, by = 50 * s;
    else
        return;
    const int64_t dx = int64_t(b.xMax) - b.xMin, dy = int64_t(b.yMax) - b.yMin;
    // The distance between block starts, set so that the last block ends flush with the edge: with
    // a length of 1200 and blocks of 50 it is 525 + 50 = 575, giving starts at 0, 575 and 1150.
    const int64_t stepX = (dx - 3 * bx) / 2 + bx, stepY = (dy - 3 * by) / 2 + by;
    // Counts down because higher x and y lie further away, so nearer blocks paint over them.
    for (int i = 2; i >= 0; --i)
        for (int j = 2; j >= 0; --j) {
            const int64_t x = b.xMin + i * stepX, y = b.yMin + j * stepY;
            basePart(load, dc, origin, c, Saturate(x), Saturate(x + bx), Saturate(y), Saturate(y + by), zb, zt);
        }
}

} // namespace

// Draws the base selected by the product's baseCode, then the goods box above it, then the lines
// between the layers.
void DrawLayeredItem(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                     bool white, bool mark)
{
    const Colour P = colourOf(block), C = secondColourOf(block);
    const Unit u = unitOf(block);
    const int64_t s = load.lengthScaleInt, z1 = u.z1;
    const int code = block.innerType ? block.innerType->baseCode : 0;
    // Without a base the box fills the unit from z1 and its full height is shared among the
    // layers.
    int64_t boxBottom = z1, Hb = u.dz;
    bool box = true;
    switch (code) {
    case 0: break;
    case 1:
        // Deck up to 25 mm, blocks up to 102, upper deck up to 127, painted from the bottom up. A
        // unit 1127 mm high leaves 1000 for the goods.
        basePart(load, dc, origin, C, u.x1, u.x2, u.y1, u.y2, z1, z1 + 25 * s);
        palletBlocks(load, block, dc, origin, C, z1 + 25 * s, z1 + 102 * s);
        basePart(load, dc, origin, C, u.x1, u.x2, u.y1, u.y2, z1 + 102 * s, z1 + 127 * s);
        boxBottom = z1 + 127 * s, Hb = u.dz - 127 * s;
        break;
    case 2:
        basePart(load, dc, origin, C, u.x1, u.x2, u.y1, u.y2, z1, z1 + 127 * s);
        boxBottom = z1 + 127 * s, Hb = u.dz - 127 * s;
        break;
    case 3:
        basePart(load, dc, origin, C, u.x1, u.x2, u.y1, u.y2, z1, z1 + 25 * s);
        boxBottom = z1 + 25 * s, Hb = u.dz - 25 * s;
        break;
    case 4: boxBottom = z1 + 127 * s; break;
    // Other codes draw neither base nor box; the layer lines below are still drawn.
    default: box = false; break;
    }
    if (box)
        DrawShadedBox(load, dc, origin, P, u.x1, u.x2, u.y1, u.y2, Saturate(boxBottom), u.z2, white, mark,
                      block.orientation, GetItemControlFace(block));
    const int n = block.innerType ? block.innerType->layersPerLoad : 0;
    // One layer needs no dividing line, and leaving here also keeps n = 0 out of the division
    // below.
    if (n <= 1)
        return;
    // With a height of 1000 and 4 layers the lines lie 250, 500 and 750 below the top. A remainder
    // of the division falls to the lowest layer.
    const int64_t h = Hb / n;
    for (int k = 1; k < n; ++k) {
        const int32_t z = Saturate(u.z2 - k * h);
        // The line runs round the two upright faces at x1 and y1, meeting at their common edge.
        const ScreenPoint p[3] = {ProjectFromOrigin(load, origin, u.x1, u.y2, z),
                                  ProjectFromOrigin(load, origin, u.x1, u.y1, z),
                                  ProjectFromOrigin(load, origin, u.x2, u.y1, z)};
        dc.polyline(p);
    }
}

// Adds a centred line on the side where face 1 or 4 shows, testing the top, then the x end, then
// the y side. Without such a face the box stays plain.
void DrawBoxWithTopLine(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                        bool white, bool mark)
{
    shadedUnit(load, block, dc, origin, colourOf(block), white, mark);
    const VisibleFaces f = GetVisibleFaces(load, block.orientation);
    const Unit u = unitOf(block);
    if (isFace(f.top, 1, 4)) {
        // Runs along the longer side and covers its middle half: with dx 400 it goes from 100 to
        // 300. Equal sides take the x direction.
        if (u.dx >= u.dy)
            line(load, dc, origin, u.x1 + u.dx / 4, u.cy, u.z2, u.x2 - u.dx / 4, u.cy, u.z2);
        else
            line(load, dc, origin, u.cx, u.y1 + u.dy / 4, u.z2, u.cx, u.y2 - u.dy / 4, u.z2);
    } else if (isFace(f.xEnd, 1, 4)) {
        if (u.dy >= u.dz)
            line(load, dc, origin, u.x1, u.y1 + u.dy / 4, u.cz, u.x1, u.y2 - u.dy / 4, u.cz);
        else
            line(load, dc, origin, u.x1, u.cy, u.z1 + u.dz / 4, u.x1, u.cy, u.z2 - u.dz / 4);
    } else if (isFace(f.ySide, 1, 4)) {
        if (u.dx >= u.dz)
            line(load, dc, origin, u.x1 + u.dx / 4, u.y1, u.cz, u.x2 - u.dx / 4, u.y1, u.cz);
        else
            line(load, dc, origin, u.cx, u.y1, u.z1 + u.dz / 4, u.cx, u.y1, u.z2 - u.dz / 4);
    }
}

// Like DrawBoxWithTopLine, but for face 3 or 6, and the line's direction follows the product's
// orientation instead of the longer side.
void DrawBoxWithEndLine(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                        bool white, bool mark)
{
    shadedUnit(load, block, dc, origin, colourOf(block), white, mark);
    const VisibleFaces f = GetVisibleFaces(load, block.orientation);
    const Unit u = unitOf(block);
    if (isFace(f.top, 3, 6)) {
        // When the three visible faces come from three different pairs, the line points towards
        // faces 2 and 5. If the y side shows 1 or 4, those lie at the x end and the line runs
        // along x; otherwise it runs along y. The other two branches follow the same rule.
        if (!isFace(f.ySide, 1, 4))
            line(load, dc, origin, u.cx, u.y1 + u.dy / 4, u.z2, u.cx, u.y2 - u.dy / 4, u.z2);
        else
            line(load, dc, origin, u.x1 + u.dx / 4, u.cy, u.z2, u.x2 - u.dx / 4, u.cy, u.z2);
    } else if (isFace(f.xEnd, 3, 6)) {
        if (!isFace(f.ySide, 2, 5))
            line(load, dc, origin, u.x1, u.cy, u.z1 + u.dz / 4, u.x1, u.cy, u.z2 - u.dz / 4);
        else
            line(load, dc, origin, u.x1, u.y1 + u.dy / 4, u.cz, u.x1, u.y2 - u.dy / 4, u.cz);
    } else if (isFace(f.ySide, 3, 6)) {
        if (!isFace(f.xEnd, 2, 5))
            line(load, dc, origin, u.cx, u.y1, u.z1 + u.dz / 4, u.cx, u.y1, u.z2 - u.dz / 4);
        else
            line(load, dc, origin, u.x1 + u.dx / 4, u.y1, u.cz, u.x2 - u.dx / 4, u.y1, u.cz);
    }
}

} // namespace loadedit
