/*
 * Draws what surrounds the blocks: a vehicle floor or open box, coloured sections along the
 * length, a grid, the base sheet and the height limit line. DrawRavoZerer chooses among the first
 * of these by load kind and vehicle type and adds axle markers for load kind 4. Faces are given in
 * the view's own axes, so the load's axis lengths must be current. Functions that change pen or
 * brush do so between save and restore, leaving the caller's state as it was.
 */
#include "loadedit/spacedrawing.h"

#include "loadedit/axlemarkers.h"
#include "loadedit/colortable.h"
#include "loadedit/cornerposts.h"
#include "loadedit/drawcontext.h"
#include "loadedit/loadmodel.h"
#include "loadedit/primitives.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace loadedit {
namespace {

constexpr Colour kYellow = Rgb(255, 255, 0);
constexpr ScreenRect kNoOrigin{};

struct Space {
    int32_t X = 0, Y = 0, H = 0;
};

// X and Y follow the view side: after a turn to side 2, X is the space's width and Y its length.
Space spaceOf(const CLoadModel& load)
{
    return {load.Lv, load.Wv, load.space.height};
}

void polylineThrough(const CLoadModel& load, DrawContext& dc, std::initializer_list<Point3D> points)
{
    // Room for three points, so a longer list would write past the array.
    std::array<ScreenPoint, 3> p{};
    std::size_t n = 0;
    for (const Point3D& q : points)
        p[n++] = ProjectFromOrigin(load, kNoOrigin, q.x, q.y, q.z);
    dc.polyline(std::span<const ScreenPoint>(p.data(), n));
}

// The near walls are left out because they would cover the contents.
void drawFarWallsAndFloor(const CLoadModel& load, DrawContext& dc)
{
    const Space s = spaceOf(load);
    DrawFaceAtX(load, dc, kNoOrigin, s.X, 0, s.Y, 0, s.H);
    DrawFaceAtY(load, dc, kNoOrigin, s.Y, 0, s.X, 0, s.H);
    DrawFaceAtZ(load, dc, kNoOrigin, 0, 0, s.X, 0, s.Y);
}

// A section's stretch of the vehicle's length in view coordinates.
struct Slice {
    int32_t from = 0, to = 0;
};

// Section k (1 to 3) from the stored boundaries s1 <= s2: sides 1 and 2 have the
// front at the far end of the length, sides 3 and 4 at its near end.
Slice sliceOf(const CLoadModel& load, int side, int k)
{
    // The vehicle's length lies along Wv in sides 2 and 4, so L is that length from any side.
    const int32_t L = side == 2 || side == 4 ? load.Wv : load.Lv;
    const int32_t s1 = load.sectionBoundaries[0], s2 = load.sectionBoundaries[1];
    const bool frontFar = side == 1 || side == 2;
    switch (k) {
    // With L 12000, s1 3000 and s2 8000, section 1 is 8000 to 12000 on side 1 but 0 to 4000 on
    // side 3.
    case 1: return frontFar ? Slice{s2, L} : Slice{0, Saturate(int64_t(L) - s2)};
    case 2: return frontFar ? Slice{s1, s2} : Slice{Saturate(int64_t(L) - s2), Saturate(int64_t(L) - s1)};
    default: return frontFar ? Slice{0, s1} : Slice{Saturate(int64_t(L) - s1), L};
    }
}

Brush sectionBrush(const CLoadModel& load, int k)
{
    // The array holds three colours followed by three hatches, so section 2 reads indexes 1 and 4;
    // a hatch of -1 means a solid fill.
    const Colour c = EditorColourToRgb(load.sectionValues[std::size_t(k - 1)]);
    const int hatch = load.sectionValues[std::size_t(k + 2)];
    return hatch == -1 ? Brush::solid(c) : Brush::hatched(hatch, c);
}

// Which faces a projection fills by section: the floor and one far wall in
// slices along the length (which runs along y in sides 2 and 4), the other far
// wall whole in the first or the last section's brush.
void drawSlicedFaces(const CLoadModel& load, DrawContext& dc, int side, int sections)
{
    const Space s = spaceOf(load);
    const bool alongY = side == 2 || side == 4;
    // On sides 1 and 2 the far end is the front, hence section 1; on sides 3 and 4 it is the rear,
    // hence the last section.
    const int wholeWallSection = side <= 2 ? 1 : sections;
    dc.setBrush(sectionBrush(load, wholeWallSection));
    if (alongY)
        DrawFaceAtY(load, dc, kNoOrigin, s.Y, 0, s.X, 0, s.H);
    else
        DrawFaceAtX(load, dc, kNoOrigin, s.X, 0, s.Y, 0, s.H);
    for (int k = 1; k <= sections; ++k) {
        const Slice slice = sliceOf(load, side, k);
        dc.setBrush(sectionBrush(load, k));
        if (alongY) {
            DrawFaceAtZ(load, dc, kNoOrigin, 0, 0, s.X, slice.from, slice.to);
            DrawFaceAtX(load, dc, kNoOrigin, s.X, slice.from, slice.to, 0, s.H);
        } else {
            DrawFaceAtZ(load, dc, kNoOrigin, 0, slice.from, slice.to, 0, s.Y);
            DrawFaceAtY(load, dc, kNoOrigin, s.Y, slice.from, slice.to, 0, s.H);
        }
    }
}

} // namespace

void DrawRavoZerer(CLoadModel& load, DrawContext& dc)
{
    // Load kinds other than 4 get at most the open box, with no sections, grid or axle markers.
    if (load.loadKind != 4) {
        if (load.vehicleType == 2)
            DrawOpenSpaceBox(load, dc);
        return;
    }
    if (load.vehicleType == 2) {
        DrawVehicleFloor(load, dc);
    } else if (load.vehicleType == 3) {
        DrawSpaceSections(load, dc);
        // The grid follows the sections, since their filled faces would cover its lines.
        if (load.gridSwitch)
            DrawSpaceGrid(load, dc);
    }
    DrawAxleMarkers(load, dc);
}

void DrawVehicleFloor(CLoadModel& load, DrawContext& dc)
{
    // The object is named so that it lasts until the function returns; an unnamed temporary would
    // be destroyed before the face is drawn.
    AbsoluteProjection absolute(load);
    const Space s = spaceOf(load);
    dc.save();
    dc.setBrush(Brush::solid(kYellow));
    DrawFaceAtZ(load, dc, kNoOrigin, 0, 0, s.X, 0, s.Y);
    dc.restore();
}

void DrawOpenSpaceBox(CLoadModel& load, DrawContext& dc)
{
    AbsoluteProjection absolute(load);
    dc.save();
    dc.setBrush(Brush::solid(kYellow));
    drawFarWallsAndFloor(load, dc);
    dc.restore();
}

void DrawSpaceSections(CLoadModel& load, DrawContext& dc)
{
    // Capped at three because there are only two boundaries and three colour and hatch pairs to
    // index.
    const int sections = std::min(3, load.sectionCount);
    if (!load.sectionSwitch || sections < 1) {
        DrawOpenSpaceBox(load, dc);
        return;
    }
    AbsoluteProjection absolute(load);
    const Space s = spaceOf(load);
    const int side = load.viewSide >= 1 && load.viewSide <= 4 ? load.viewSide : 1;
    dc.save();
    switch (load.projection) {
    case 1: drawSlicedFaces(load, dc, side, sections); break;
    case 2:
    case 3:
        // Seen from side 3 the length runs the other way, so this elevation needs the mirrored
        // slices.
        if (load.projection == 2 && side == 3) {
            for (int k = 1; k <= sections; ++k) {
                const Slice slice = sliceOf(load, 3, k);
                dc.setBrush(sectionBrush(load, k));
                DrawFaceAtY(load, dc, kNoOrigin, s.Y, slice.from, slice.to, 0, s.H);
            }
            break;
        }
        drawSlicedFaces(load, dc, 1, sections);
        // Adds a wall at the front end of each later section: section 2 at the second boundary,
        // section 3 at the first.
        for (int k = 2; k <= sections; ++k) {
            dc.setBrush(sectionBrush(load, k));
            DrawFaceAtX(load, dc, kNoOrigin, load.sectionBoundaries[std::size_t(3 - k)], 0, s.Y, 0, s.H);
        }
        break;
    case 4:
        // An end view shows a single wall, in the last section's brush from side 3 and the first
        // section's otherwise.
        dc.setBrush(sectionBrush(load, side == 3 ? sections : 1));
        DrawFaceAtX(load, dc, kNoOrigin, s.X, 0, s.Y, 0, s.H);
        break;
    default: break;
    }
    dc.restore();
}

void DrawSpaceGrid(CLoadModel& load, DrawContext& dc)
{
    const int64_t step = int64_t(load.lengthScaleInt) * load.gridIncrement;
    // A step of zero or less would keep the loops below from ending. The increment is tested by
    // itself because two negative factors give a positive product.
    if (load.gridIncrement <= 0 || step <= 0)
        return;
    AbsoluteProjection absolute(load);
    const Space s = spaceOf(load);
    const int side = load.viewSide;
    // Keeps the lines at the same places in the vehicle when the view turns: with X 2500 and step
    // 1000, sides 1 and 4 draw at 500 and 1500, the others at 1000 and 2000.
    const int64_t x0 = side == 1 || side == 4 ? s.X % step : step;
    const int64_t y0 = side == 1 || side == 2 ? s.Y % step : step;
    dc.save();
    dc.setPen({PenStyle::Dot, 1, kBlack});
    dc.setOpaqueBackground(false);
    for (int64_t x = x0; x < s.X; x += step) {
        const int32_t v = int32_t(x);
        // Each line runs down the far wall and on across the floor to the near edge.
        polylineThrough(load, dc, {{v, s.Y, s.H}, {v, s.Y, 0}, {v, 0, 0}});
    }
    for (int64_t y = y0; y < s.Y; y += step) {
        const int32_t v = int32_t(y);
        polylineThrough(load, dc, {{s.X, v, s.H}, {s.X, v, 0}, {0, v, 0}});
    }
    // Heights count from the floor on every side, so no offset is needed.
    for (int64_t z = step; z < s.H; z += step) {
        const int32_t v = int32_t(z);
        polylineThrough(load, dc, {{s.X, 0, v}, {s.X, s.Y, v}, {0, s.Y, v}});
    }
    dc.restore();
}

void DrawBaseSheet(CLoadModel& load, DrawContext& dc, int z)
{
    AbsoluteProjection absolute(load);
    const Space s = spaceOf(load);
    int64_t x1 = 0, x2 = s.X, y1 = 0, y2 = s.Y;
    if (HasCornerPosts(load)) {
        const auto& p = load.cornerPosts;
        // Posts 0 and 1 bound the low x side and 2 and 3 the high; for y the pairs are 0 and 2,
        // then 1 and 3.
        x1 = std::min(p[0].x, p[1].x);
        x2 = std::max(p[2].x, p[3].x);
        y1 = std::min(p[0].y, p[2].y);
        y2 = std::max(p[1].y, p[3].y);
    }
    // The sheet reaches 10 units past the posts or the floor: a span of 100 to 1300 becomes 90 to
    // 1310.
    const int32_t a = Saturate(x1 - 10), b = Saturate(x2 + 10), c = Saturate(y1 - 10), d = Saturate(y2 + 10);
    // The pattern is used in the slanted and plan views, where the sheet's surface is visible;
    // elsewhere it is seen edge-on.
    if (load.projection == 1 || load.projection == 3)
        DrawCheckeredFaceAtZ(load, dc, kNoOrigin, z, a, b, c, d);
    else
        DrawFaceAtZ(load, dc, kNoOrigin, z, a, b, c, d);
}

void DrawHeightLimitLine(CLoadModel& load, DrawContext& dc)
{
    // A plan view has no height axis on which to show the limit.
    if (load.projection == 3)
        return;
    AbsoluteProjection absolute(load);
    const Space s = spaceOf(load);
    const int32_t m = load.space.maxLoadHeight;
    dc.save();
    dc.setPen({PenStyle::Dash, 1, kBlack});
    polylineThrough(load, dc, {{s.X, 0, m}, {s.X, s.Y, m}, {0, s.Y, m}});
    dc.restore();
}

} // namespace loadedit
