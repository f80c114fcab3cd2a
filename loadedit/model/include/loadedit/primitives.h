#pragma once
// The primitives every picture of a load is drawn from: a point projected from
// an origin, axis-aligned faces, circles, the shaded strips of cylinders and
// cones, and the shaded box that is the standard picture of an item. They draw
// on the context with its selected pen; the brushes they choose they put back.

#include "loadedit/drawcontext.h"

#include <cstdint>
#include <span>

namespace loadedit {

class CLoadModel;

// (0, 0, right - left + 5, bottom - top + 5).
ScreenRect RectSizeWithMargin(const ScreenRect& rect);

// The product faces (1 to 6) an item in that orientation shows on top, on its
// x-min end and on its y-min side from the current view side.
struct VisibleFaces {
    int top = 0, xEnd = 0, ySide = 0;
    bool operator==(const VisibleFaces&) const = default;
};
VisibleFaces GetVisibleFaces(const CLoadModel& load, int orientation);
// The corner the labels are placed by: 2 or 4 for the side view from side 1 or
// 3, 3 for the end view from side 3, 1 otherwise.
int GetViewerFacingFace(const CLoadModel& load);
// The screen rectangle the projected box covers.
ScreenRect ProjectBoxBounds(const CLoadModel& load, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t z1,
                            int32_t z2);
// The projected point less the origin's corner; the point itself while points
// are absolute (the absolute-projection or the direct-drawing switch).
ScreenPoint ProjectFromOrigin(const CLoadModel& load, const ScreenRect& origin, int32_t x, int32_t y, int32_t z);

// The absolute-projection switch on for the time of one drawing (the space, its
// grid and axles, the cap and the pads), off again however the drawing ends.
class AbsoluteProjection {
public:
    explicit AbsoluteProjection(CLoadModel& load);
    ~AbsoluteProjection();
    AbsoluteProjection(const AbsoluteProjection&) = delete;
    AbsoluteProjection& operator=(const AbsoluteProjection&) = delete;

private:
    CLoadModel& m_load;
};

void DrawFaceAtX(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t X, int32_t y1,
                 int32_t y2, int32_t z1, int32_t z2);
void DrawFaceAtY(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t Y, int32_t x1,
                 int32_t x2, int32_t z1, int32_t z2);
void DrawFaceAtZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t Z, int32_t x1,
                 int32_t x2, int32_t y1, int32_t y2);
// The face's points blackened every second pixel, a checkerboard, the others kept.
void DrawCheckeredFaceAtZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t Z, int32_t x1,
                          int32_t x2, int32_t y1, int32_t y2);
void FillPolygonCheckered(DrawContext& dc, std::span<const ScreenPoint> points);

// An uncoloured product's face colours: sides red, ends blue, top and bottom white.
Colour FaceCodeColour(int face);

// The box's x-min end, y-min side and top in the colour (three quarters and half
// of it on end and side); the face colours for RGB(1, 1, 1); white with the white
// flag; with the mark flag the control face grey on a child load, else hatched.
void DrawShadedBox(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t x1,
                   int32_t x2, int32_t y1, int32_t y2, int32_t z1, int32_t z2, bool white, bool mark,
                   int orientation, int controlFace);

void DrawCircleAtX(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t r, int32_t cy,
                   int32_t cz, int32_t X);
void DrawCircleAtY(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t r, int32_t cx,
                   int32_t cz, int32_t Y);
void DrawCircleAtZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t r, int32_t cx,
                   int32_t cy, int32_t Z);

// The strips of a cylinder's surface that the projection shows, each in its shade.
void DrawBarrelAlongX(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r,
                      int32_t cy, int32_t cz, int32_t x1, int32_t x2);
void DrawBarrelAlongY(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r,
                      int32_t cx, int32_t cz, int32_t y1, int32_t y2);
void DrawBarrelAlongZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r,
                      int32_t cx, int32_t cy, int32_t z1, int32_t z2);
// A channel lit from segment 0: at least a fifth of it, all of it at segment 0.
int BarrelShade(const CLoadModel& load, int segment, int channel);
// The strips between the circle of r1 at z1 and the circle of r2 at z2; a
// channel that the shading makes negative (the plan's far side) is drawn as 0.
void DrawConeBand(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r1,
                  int32_t r2, int32_t cx, int32_t cy, int32_t z1, int32_t z2);

} // namespace loadedit
