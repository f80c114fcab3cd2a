/*
 * Paints trays of plain units, cans or bottles in a projected view. When the visible top face is
 * not face 1, a tray is drawn as a closed box and nothing else. Otherwise painting runs from back
 * to front: the floor and far walls, then the contents, then the near walls over them. The counts,
 * colours and wall height come from the block's inner type, with fallbacks for a block that has
 * none. Cells are either drawn one by one or stamped from a single prepared picture, depending on
 * the load's directDrawing flag.
 */
#include "loadedit/traydrawing.h"

#include "loadedit/colortable.h"
#include "loadedit/drawcontext.h"
#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/primitives.h"
#include "loadedit/projection.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

constexpr int kBackwardDiagonal = 3;

struct Counts {
    int c1 = 1, c2 = 1, c3 = 1;
};

// Counts are held at 1 or more, also without an inner type, because the callers divide block sizes
// by them.
Counts countsOf(const CItemBlock& b)
{
    if (!b.innerType)
        return {};
    const CInnerType& t = *b.innerType;
    return {std::max(1, t.count1), std::max(1, t.count2), std::max(1, t.count3)};
}

Colour colourOf(const CItemBlock& b)
{
    return EditorColourToRgb(b.innerType ? b.innerType->colour : 0);
}

Colour secondColourOf(const CItemBlock& b)
{
    return EditorColourToRgb(b.innerType ? b.innerType->secondColour : 0);
}

// The height of the tray's walls: the wall percentage of the unit's.
int32_t wallHeight(const CItemBlock& b)
{
    // Multiplied in 64 bits before the division, so the percentage is not lost to truncation: a
    // unit 250 high with 30 percent gets walls of 75. Without an inner type the walls have no
    // height.
    const int64_t p = b.innerType ? b.innerType->wallPercent : 0;
    return Saturate((int64_t(b.zMax) - b.zMin) * p / 100);
}

void closedBox(const CLoadModel& load, const CItemBlock& b, DrawContext& dc, const ScreenRect& origin, Colour c,
               bool white, bool mark)
{
    DrawShadedBox(load, dc, origin, c, b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax, white, mark, b.orientation,
                  GetItemControlFace(b));
}

ScreenPoint at(const CLoadModel& load, const ScreenRect& origin, int64_t x, int64_t y, int64_t z)
{
    return ProjectFromOrigin(load, origin, Saturate(x), Saturate(y), Saturate(z));
}

} // namespace

// The sides at xMax and yMax and the floor at zMin are the far faces, so this has to run before
// the contents are painted. The walls stop at the wall height, not at the top of the unit.
void DrawTrayInside(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin)
{
    const CItemBlock& b = block;
    const int32_t top = Saturate(int64_t(b.zMin) + wallHeight(b));
    dc.save();
    dc.setBrush(Brush::solid(secondColourOf(b)));
    DrawFaceAtX(load, dc, origin, b.xMax, b.yMin, b.yMax, b.zMin, top);
    DrawFaceAtY(load, dc, origin, b.yMax, b.xMin, b.xMax, b.zMin, top);
    DrawFaceAtZ(load, dc, origin, b.zMin, b.xMin, b.xMax, b.yMin, b.yMax);
    dc.restore();
}

// Paints the walls at xMin and yMin, which face the viewer, over whatever the tray holds; called
// earlier, the contents would cover them.
void DrawTrayNearWalls(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                       bool mark)
{
    const CItemBlock& b = block;
    const Colour c = secondColourOf(b);
    const VisibleFaces f = GetVisibleFaces(load, b.orientation);
    const int control = GetItemControlFace(b);
    // The control face is hatched only when a mark is asked for. Other faces take the second
    // colour, except that white gives way to the colour of the face code.
    auto brushOf = [&](int face) {
        if (mark && face == control)
            return Brush::hatched(kBackwardDiagonal, kBlack);
        return Brush::solid(c != kWhite ? c : FaceCodeColour(face));
    };
    const int32_t top = Saturate(int64_t(b.zMin) + wallHeight(b));
    dc.save();
    // With an opaque background the gaps between hatch lines are filled too, so the contents do
    // not show through a marked wall.
    dc.setOpaqueBackground(true);
    dc.setBrush(brushOf(f.xEnd));
    DrawFaceAtX(load, dc, origin, b.xMin, b.yMin, b.yMax, b.zMin, top);
    dc.setBrush(brushOf(f.ySide));
    DrawFaceAtY(load, dc, origin, b.yMin, b.xMin, b.xMax, b.zMin, top);
    dc.restore();
}

void DrawTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin, bool white,
              bool mark)
{
    const CItemBlock& b = block;
    const VisibleFaces f = GetVisibleFaces(load, b.orientation);
    if (f.top != 1) {
        closedBox(load, b, dc, origin, colourOf(b), white, mark);
        return;
    }
    DrawTrayInside(load, b, dc, origin);
    const Counts k = countsOf(b);
    // The turn of the block decides which count runs along x: with ySide 2 or 5 it is count1,
    // otherwise count1 and count2 change places. TrayCellsOf follows the same rule, and the two
    // must stay in step.
    const bool sidesAcross = f.ySide == 2 || f.ySide == 5;
    const int xParts = sidesAcross ? k.c1 : k.c2, yParts = sidesAcross ? k.c2 : k.c1;
    const int64_t dx = int64_t(b.xMax) - b.xMin, dy = int64_t(b.yMax) - b.yMin, dz = int64_t(b.zMax) - b.zMin;
    // Whole-number steps. The lines below are counted from the max side, so the remainder lands in
    // the part next to the min side: a dx of 100 in 3 parts gives lines at 100, 67 and 34.
    const int64_t stepX = dx / xParts, stepY = dy / yParts, stepZ = dz / k.c3;
    // Drawn without a mark; the hatching comes from DrawTrayNearWalls at the end, which paints
    // over the lower part of the near faces.
    DrawShadedBox(load, dc, origin, colourOf(b), b.xMin, b.xMax, b.yMin, b.yMax, b.zMin, b.zMax, white, false, 1, 0);
    // Each line climbs the near wall at xMin and runs on across the top. The next loop does the
    // same from the wall at yMin, and the last one goes round both near walls at one height.
    for (int i = 0; i < yParts; ++i) {
        const int64_t y = b.yMax - i * stepY;
        const ScreenPoint p[3] = {at(load, origin, b.xMin, y, b.zMin), at(load, origin, b.xMin, y, b.zMax),
                                  at(load, origin, b.xMax, y, b.zMax)};
        dc.polyline(p);
    }
    for (int i = 0; i < xParts; ++i) {
        const int64_t x = b.xMax - i * stepX;
        const ScreenPoint p[3] = {at(load, origin, x, b.yMin, b.zMin), at(load, origin, x, b.yMin, b.zMax),
                                  at(load, origin, x, b.yMax, b.zMax)};
        dc.polyline(p);
    }
    for (int i = 0; i < k.c3; ++i) {
        const int64_t z = b.zMax - i * stepZ;
        const ScreenPoint p[3] = {at(load, origin, b.xMin, b.yMax, z), at(load, origin, b.xMin, b.yMin, z),
                                  at(load, origin, b.xMax, b.yMin, z)};
        dc.polyline(p);
    }
    DrawTrayNearWalls(load, b, dc, origin, mark);
}

// Splits the block into equal cells, rounding their sizes down, so the cells together can fall
// slightly short of the block. The radius is half the smaller floor side: a cell of 100 by 80 gets
// 40.
TrayCells TrayCellsOf(const CLoadModel& load, const CItemBlock& block)
{
    const Counts k = countsOf(block);
    const int ySide = GetVisibleFaces(load, block.orientation).ySide;
    TrayCells t;
    t.nx = ySide == 2 || ySide == 5 ? k.c1 : k.c2;
    t.ny = ySide == 2 || ySide == 5 ? k.c2 : k.c1;
    t.nz = k.c3;
    t.cx = Saturate((int64_t(block.xMax) - block.xMin) / t.nx);
    t.cy = Saturate((int64_t(block.yMax) - block.yMin) / t.ny);
    t.cz = Saturate((int64_t(block.zMax) - block.zMin) / t.nz);
    t.r = std::min(t.cx, t.cy) / 2;
    return t;
}

namespace {

enum class Contents { Cans, Bottles };

// One cell's picture with its centre at (x, y) and its bottom at z0: discs in a
// white brush with the context's pen, barrels and the cone band without a pen.
void drawCell(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Contents contents,
              const TrayCells& t, int32_t x, int32_t y, int32_t z0, bool imageForm)
{
    // Remembered before the null pen replaces it, because the discs drawn after the barrels need
    // the outline again.
    const Pen pen = dc.state().pen;
    const Pen nullPen{PenStyle::Null, 1, kBlack};
    const int32_t top = Saturate(int64_t(z0) + t.cz);
    dc.save();
    dc.setBrush(Brush::solid(kWhite));
    if (contents == Contents::Cans) {
        // Cans get a bottom disc only in the prepared picture; bottles get one in both forms.
        if (imageForm)
            DrawCircleAtZ(load, dc, origin, t.r, x, y, z0);
        dc.setPen(nullPen);
        DrawBarrelAlongZ(load, dc, origin, kWhite, t.r, x, y, z0, top);
        dc.setPen(pen);
        dc.setBrush(Brush::solid(kWhite));
        DrawCircleAtZ(load, dc, origin, t.r, x, y, top);
    } else {
        // The body fills the lower half, the shoulder the next quarter and the neck the rest. With
        // r 40, cz 200 and z0 0, the body ends at 100, the cone narrows from 40 to 10 up to 150,
        // and the neck ends at 200.
        const int32_t rn = t.r / 4, zb = Saturate(int64_t(z0) + t.cz / 2);
        const int32_t zs = Saturate(int64_t(z0) + int64_t(3) * t.cz / 4);
        DrawCircleAtZ(load, dc, origin, t.r, x, y, z0);
        dc.setPen(nullPen);
        DrawBarrelAlongZ(load, dc, origin, kWhite, t.r, x, y, z0, zb);
        DrawConeBand(load, dc, origin, kWhite, t.r, rn, x, y, zb, zs);
        DrawBarrelAlongZ(load, dc, origin, kWhite, rn, x, y, zs, top);
        dc.setPen(pen);
        dc.setBrush(Brush::solid(kWhite));
        DrawCircleAtZ(load, dc, origin, rn, x, y, top);
    }
    dc.restore();
}

// Bottom layer first, far cells before near ones: later cells cover earlier ones.
template <class Visit>
void forEachCell(const TrayCells& t, Visit visit)
{
    for (int k = 0; k < t.nz; ++k)
        for (int i = t.nx - 1; i >= 0; --i)
            for (int j = t.ny - 1; j >= 0; --j)
                visit(i, j, k);
}

void drawCellTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                  bool white, bool mark, Contents contents)
{
    const CItemBlock& b = block;
    if (GetVisibleFaces(load, b.orientation).top != 1) {
        closedBox(load, b, dc, origin, kWhite, white, mark);
        return;
    }
    DrawTrayInside(load, b, dc, origin);
    const TrayCells t = TrayCellsOf(load, b);
    // Positions stay in 64 bits until they are saturated at the call, so a block near the end of
    // the range cannot overflow here.
    auto cellX = [&](int64_t i) { return int64_t(b.xMin) + i * t.cx; };
    auto cellY = [&](int64_t j) { return int64_t(b.yMin) + j * t.cy; };
    auto cellZ = [&](int64_t k) { return int64_t(b.zMin) + k * t.cz; };
    if (load.directDrawing) {
        forEachCell(t, [&](int i, int j, int k) {
            drawCell(load, dc, origin, contents, t, Saturate(cellX(i) + t.cx / 2), Saturate(cellY(j) + t.cy / 2),
                     Saturate(cellZ(k)), false);
        });
    } else {
        // The cells share one size, so a single picture, drawn for a cell at the zero point with
        // its own bounds as origin, serves for all of them.
        const ScreenRect R = ProjectBoxBounds(load, 0, t.cx, 0, t.cy, 0, t.cz);
        const ScreenRect size = RectSizeWithMargin(R);
        std::unique_ptr<Sprite> cell = dc.makeSprite(size.right, size.bottom);
        // If no sprite could be made, the tray is drawn without contents but still gets its near
        // walls.
        if (cell) {
            // The sprite has its own context, so the outline pen of the target has to be carried
            // over.
            cell->context().setPen(dc.state().pen);
            drawCell(load, cell->context(), R, contents, t, t.cx / 2, t.cy / 2, 0, true);
            forEachCell(t, [&](int i, int j, int k) {
                // The picture is placed by the left and top edges of the cell's projected bounds.
                // They come from two different corners: the left edge from min x, max y and the
                // top, the upper edge from max x, max y and the top.
                const ScreenPoint left =
                    ProjectToScreen(load, Saturate(cellX(i)), Saturate(cellY(j + 1)), Saturate(cellZ(k + 1)));
                const ScreenPoint top =
                    ProjectToScreen(load, Saturate(cellX(i + 1)), Saturate(cellY(j + 1)), Saturate(cellZ(k + 1)));
                dc.stampSprite(*cell, Saturate(int64_t(left.x) - origin.left), Saturate(int64_t(top.y) - origin.top),
                               cell->width(), cell->height());
            });
        }
    }
    DrawTrayNearWalls(load, b, dc, origin, mark);
}

} // namespace

void DrawCanTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                 bool white, bool mark)
{
    drawCellTray(load, block, dc, origin, white, mark, Contents::Cans);
}

void DrawBottleTray(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin,
                    bool white, bool mark)
{
    drawCellTray(load, block, dc, origin, white, mark, Contents::Bottles);
}

} // namespace loadedit
