/*
 * Draws boxes, circles, barrels and cone bands as flat polygons on a DrawContext. The drawing
 * functions work out corners in space, ProjectFromOrigin turns these into screen points, and the
 * context fills the outline with the brush set just before. Round shapes take their points from
 * the load's circleCos and circleSin tables, walked in 32 segments, while projection and viewSide
 * decide which strips and face numbers are used. Two switches in the load decide whether points
 * are relative to the origin rectangle or used as projected.
 */
#include "loadedit/primitives.h"

#include "loadedit/loadmodel.h"
#include "loadedit/saturate.h"

#include <array>
#include <cstdlib>

namespace loadedit {
namespace {

// The product face on top, on the x-min end and on the y-min side, by row
// k = 4 ((o - 1) div 4) + ((o - 1) mod 4 + side - 1) mod 4.
constexpr int kTopFace[24] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6};
// Each group of four shares a top face, and its x-end faces go round the four faces that are
// neither that top nor its opposite. Opposite pairs are 1 and 4, 2 and 5, 3 and 6.
constexpr int kXEndFace[24] = {6, 5, 3, 2, 6, 1, 3, 4, 1, 5, 4, 2, 3, 5, 6, 2, 3, 1, 6, 4, 4, 5, 1, 2};
// Each group holds the same faces as its group in kXEndFace, turned one place on: 6, 5, 3, 2 there
// is 2, 6, 5, 3 here. The two tables must therefore be changed together.
constexpr int kYSideFace[24] = {2, 6, 5, 3, 4, 6, 1, 3, 2, 1, 5, 4, 2, 3, 5, 6, 4, 3, 1, 6, 2, 4, 5, 1};

// Not drawn as a colour: DrawShadedBox takes this value to mean that the faces get their code
// colours instead.
constexpr Colour kUncoloured = Rgb(1, 1, 1);
constexpr int kBackwardDiagonal = 3;

// Held in 64 bits, so that a corner is narrowed in one place, by Saturate just before projection.
struct Corner {
    int64_t x, y, z;
};

// Table values are fractions of 16384, so an entry of 16384 lies r away from the centre and one of
// -8192 half of r on the other side.
int32_t onCircle(int32_t centre, int32_t table, int32_t r)
{
    return Saturate(int64_t(centre) + int64_t(table) * r / 16384);
}

// Takes at most four corners, the size of p. They must follow the outline round, since a crossed
// order would fill two triangles instead of the face.
void drawPolygon(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin,
                 std::initializer_list<Corner> corners)
{
    std::array<ScreenPoint, 4> p{};
    std::size_t n = 0;
    for (const Corner& c : corners)
        p[n++] = ProjectFromOrigin(load, origin, Saturate(c.x), Saturate(c.y), Saturate(c.z));
    dc.polygon(std::span<const ScreenPoint>(p.data(), n), FillRule::Alternate);
}

Colour scaled(Colour c, int numerator, int denominator)
{
    // Multiplying before dividing matters in whole numbers: 192 / 256 alone would be 0, while 200
    // * 192 / 256 gives 150.
    return Rgb(RedOf(c) * numerator / denominator, GreenOf(c) * numerator / denominator,
               BlueOf(c) * numerator / denominator);
}

// A lying barrel's shade of strip i: the colour times |i mod 32 - 16| / 16.
Colour lyingShade(Colour c, int i)
{
    // Strip 16 is black, strip 24 has half the colour, and strip 32 wraps to 0 and has all of it.
    return scaled(c, std::abs(i % 32 - 16), 16);
}

Colour litShade(const CLoadModel& load, Colour c, int segment)
{
    return Rgb(BarrelShade(load, segment, RedOf(c)), BarrelShade(load, segment, GreenOf(c)),
               BarrelShade(load, segment, BlueOf(c)));
}

struct StripRange {
    int first = 0, last = -1; // inclusive; none when last < first
};

// Strips of a projection, 1 to 4.
StripRange stripsOf(const CLoadModel& load, const std::array<StripRange, 4>& byProjection)
{
    // A projection outside 1 to 4 yields the default range, whose last lies below its first, so
    // the strip loops do not run.
    return load.projection >= 1 && load.projection <= 4 ? byProjection[std::size_t(load.projection - 1)]
                                                        : StripRange{};
}

// Each strip i joins segments i and i + 1 of the two ends, in its own brush.
template <class PointOf, class ShadeOf>
void drawStrips(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, StripRange range, PointOf point,
                ShadeOf shade)
{
    dc.save();
    for (int i = range.first; i <= range.last; ++i) {
        // Ranges may run past 31, so both segments wrap: strip 31 joins 31 and 0, and strip 35
        // joins 3 and 4. The shade still receives the unwrapped i.
        const int a = i % 32, b = (i + 1) % 32;
        dc.setBrush(Brush::solid(shade(i)));
        drawPolygon(load, dc, origin, {point(1, a), point(2, a), point(2, b), point(1, b)});
    }
    dc.restore();
}

} // namespace

ScreenRect RectSizeWithMargin(const ScreenRect& rect)
{
    return {0, 0, Saturate(int64_t(rect.right) - rect.left + 5), Saturate(int64_t(rect.bottom) - rect.top + 5)};
}

// Orientation picks the group of four, and the view side steps round within it, so turning the
// view never changes the top face. Orientation 7 seen from side 3 gives k = 4 + (2 + 2) mod 4 = 4,
// so top 2, x end 6 and y side 4. Values out of range count as 1.
VisibleFaces GetVisibleFaces(const CLoadModel& load, int orientation)
{
    if (orientation < 1 || orientation > 24)
        orientation = 1;
    const int side = load.viewSide >= 1 && load.viewSide <= 4 ? load.viewSide : 1;
    const int k = 4 * ((orientation - 1) / 4) + ((orientation - 1) % 4 + side - 1) % 4;
    return {kTopFace[k], kXEndFace[k], kYSideFace[k]};
}

int GetViewerFacingFace(const CLoadModel& load)
{
    if (load.projection == 2 && load.viewSide == 1)
        return 2;
    if (load.projection == 2 && load.viewSide == 3)
        return 4;
    if (load.projection == 4 && load.viewSide == 3)
        return 3;
    return 1;
}

// Each edge of the rectangle comes from one chosen corner, so the smaller value of each pair must
// be passed first; swapped values would take the edges from other corners.
ScreenRect ProjectBoxBounds(const CLoadModel& load, int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t z1,
                            int32_t z2)
{
    return {ProjectToScreen(load, x1, y2, z2).x, ProjectToScreen(load, x2, y2, z2).y,
            ProjectToScreen(load, x2, y1, z2).x, ProjectToScreen(load, x1, y1, z1).y};
}

// Points are normally counted from the top left of origin: x 130 with left 100 becomes 30. With
// either switch set, origin has no effect.
ScreenPoint ProjectFromOrigin(const CLoadModel& load, const ScreenRect& origin, int32_t x, int32_t y, int32_t z)
{
    const ScreenPoint p = ProjectToScreen(load, x, y, z);
    if (load.absoluteProjection || load.directDrawing)
        return p;
    return {Saturate(int64_t(p.x) - origin.left), Saturate(int64_t(p.y) - origin.top)};
}

AbsoluteProjection::AbsoluteProjection(CLoadModel& load) : m_load(load)
{
    m_load.absoluteProjection = 1;
}

// Sets 0 rather than the value found on entry, so these objects must not be nested: the inner one
// would end the mode for the outer one too.
AbsoluteProjection::~AbsoluteProjection()
{
    m_load.absoluteProjection = 0;
}

void DrawFaceAtX(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t X, int32_t y1,
                 int32_t y2, int32_t z1, int32_t z2)
{
    drawPolygon(load, dc, origin, {{X, y2, z2}, {X, y1, z2}, {X, y1, z1}, {X, y2, z1}});
}

void DrawFaceAtY(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t Y, int32_t x1,
                 int32_t x2, int32_t z1, int32_t z2)
{
    drawPolygon(load, dc, origin, {{x2, Y, z2}, {x1, Y, z2}, {x1, Y, z1}, {x2, Y, z1}});
}

void DrawFaceAtZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t Z, int32_t x1,
                 int32_t x2, int32_t y1, int32_t y2)
{
    drawPolygon(load, dc, origin, {{x2, y2, Z}, {x1, y2, Z}, {x1, y1, Z}, {x2, y1, Z}});
}

void DrawCheckeredFaceAtZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t Z, int32_t x1,
                          int32_t x2, int32_t y1, int32_t y2)
{
    const std::array<ScreenPoint, 4> p = {
        ProjectFromOrigin(load, origin, x2, y2, Z), ProjectFromOrigin(load, origin, x1, y2, Z),
        ProjectFromOrigin(load, origin, x1, y1, Z), ProjectFromOrigin(load, origin, x2, y1, Z)};
    // The points go straight to the checkered fill, which sets its own brush and fill rule, so the
    // caller's brush plays no part.
    FillPolygonCheckered(dc, p);
}

void FillPolygonCheckered(DrawContext& dc, std::span<const ScreenPoint> points)
{
    dc.save();
    // Without a pen the checker pattern gets no outline; save and restore keep the caller's pen
    // and brush.
    dc.setPen({PenStyle::Null, 0, kBlack});
    dc.setBrush({BrushStyle::Checker, kBlack, 0});
    dc.polygon(points, FillRule::Winding);
    dc.restore();
}

Colour FaceCodeColour(int face)
{
    if (face == 2 || face == 5)
        return Rgb(255, 0, 0);
    if (face == 3 || face == 6)
        return Rgb(0, 0, 255);
    return Rgb(253, 253, 253);
}

// Paints the three faces at x1, y1 and z2, leaving the opposite ones out. Index 0, 1 and 2 mean x
// end, y side and top in both numbers and brushes, so the two orders must agree.
void DrawShadedBox(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t x1,
                   int32_t x2, int32_t y1, int32_t y2, int32_t z1, int32_t z2, bool white, bool mark,
                   int orientation, int controlFace)
{
    const VisibleFaces faces = GetVisibleFaces(load, orientation);
    const int numbers[3] = {faces.xEnd, faces.ySide, faces.top};
    Brush brushes[3];
    if (colour == kUncoloured) {
        for (int i = 0; i < 3; ++i)
            brushes[i] = Brush::solid(FaceCodeColour(numbers[i]));
    } else {
        // The three tones make the box look solid: a channel of 200 becomes 150 on the x end, 100
        // on the y side and stays 200 on top.
        brushes[0] = Brush::solid(scaled(colour, 192, 256));
        brushes[1] = Brush::solid(scaled(colour, 1, 2));
        brushes[2] = Brush::solid(colour);
    }
    for (int i = 0; i < 3; ++i) {
        if (white)
            brushes[i] = Brush::solid(kWhite);
        // Tested after white, so the control face stays marked on a white box too. Face numbers
        // run from 1 to 6, so a controlFace of 0 marks nothing.
        if (mark && numbers[i] == controlFace)
            brushes[i] = load.childFlag ? Brush::solid(Rgb(196, 196, 196)) : Brush::hatched(kBackwardDiagonal, kBlack);
    }
    dc.save();
    dc.setOpaqueBackground(true);
    dc.setBrush(brushes[0]);
    DrawFaceAtX(load, dc, origin, x1, y1, y2, z1, z2);
    dc.setBrush(brushes[1]);
    DrawFaceAtY(load, dc, origin, y1, x1, x2, z1, z2);
    dc.setBrush(brushes[2]);
    DrawFaceAtZ(load, dc, origin, z2, x1, x2, y1, y2);
    dc.restore();
}

namespace {

// The point function receives the cosine and sine entries of one segment and places them in the
// wanted plane; the polygon closes itself from the last point to the first.
template <class PointOf>
void drawCircle(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, PointOf point)
{
    std::array<ScreenPoint, 32> p;
    for (std::size_t i = 0; i < 32; ++i) {
        const Corner c = point(load.circleCos[i], load.circleSin[i]);
        p[i] = ProjectFromOrigin(load, origin, Saturate(c.x), Saturate(c.y), Saturate(c.z));
    }
    dc.polygon(p, FillRule::Alternate);
}

} // namespace

void DrawCircleAtX(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t r, int32_t cy,
                   int32_t cz, int32_t X)
{
    drawCircle(load, dc, origin,
               [&](int32_t c, int32_t s) { return Corner{X, onCircle(cy, c, r), onCircle(cz, s, r)}; });
}

void DrawCircleAtY(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t r, int32_t cx,
                   int32_t cz, int32_t Y)
{
    drawCircle(load, dc, origin,
               [&](int32_t c, int32_t s) { return Corner{onCircle(cx, c, r), Y, onCircle(cz, s, r)}; });
}

void DrawCircleAtZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, int32_t r, int32_t cx,
                   int32_t cy, int32_t Z)
{
    drawCircle(load, dc, origin,
               [&](int32_t c, int32_t s) { return Corner{onCircle(cx, c, r), onCircle(cy, s, r), Z}; });
}

// Here the sine goes with y and the cosine with z, the reverse of DrawCircleAtX. With a cosine
// table that starts at its peak, segment 0 is at the top, where lyingShade is brightest, and the
// black strip 16 at the bottom. Projection 4 has no strips.
void DrawBarrelAlongX(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r,
                      int32_t cy, int32_t cz, int32_t x1, int32_t x2)
{
    const StripRange range = stripsOf(load, {{{16, 35}, {16, 31}, {24, 39}, {0, -1}}});
    auto point = [&](int end, int i) {
        return Corner{end == 1 ? x1 : x2, onCircle(cy, load.circleSin[std::size_t(i)], r),
                      onCircle(cz, load.circleCos[std::size_t(i)], r)};
    };
    drawStrips(load, dc, origin, range, point, [&](int i) { return lyingShade(colour, i); });
}

void DrawBarrelAlongY(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r,
                      int32_t cx, int32_t cz, int32_t y1, int32_t y2)
{
    // The ranges for projections 2 and 4 are those of DrawBarrelAlongX exchanged, as the axis is
    // turned by a quarter in plan; here projection 2 is the one without strips.
    const StripRange range = stripsOf(load, {{{16, 35}, {0, -1}, {24, 39}, {16, 31}}});
    auto point = [&](int end, int i) {
        return Corner{onCircle(cx, load.circleSin[std::size_t(i)], r), end == 1 ? y1 : y2,
                      onCircle(cz, load.circleCos[std::size_t(i)], r)};
    };
    drawStrips(load, dc, origin, range, point, [&](int i) { return lyingShade(colour, i); });
}

void DrawBarrelAlongZ(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r,
                      int32_t cx, int32_t cy, int32_t z1, int32_t z2)
{
    const StripRange range = stripsOf(load, {{{12, 27}, {16, 31}, {0, -1}, {8, 23}}});
    auto point = [&](int end, int i) {
        return Corner{onCircle(cx, load.circleCos[std::size_t(i)], r), onCircle(cy, load.circleSin[std::size_t(i)], r),
                      end == 1 ? z1 : z2};
    };
    // Shades are counted from the first strip of the range, so the light stays the same to the
    // viewer in each projection. In projection 1, strip 12 takes shade 24, strip 20 shade 0 and
    // strip 27 shade 7.
    drawStrips(load, dc, origin, range, point,
               [&](int i) { return litShade(load, colour, (24 + i - range.first) % 32); });
}

int BarrelShade(const CLoadModel& load, int segment, int channel)
{
    // Adding 32 brings negative segments into the table: -1 becomes 31.
    const int32_t c = load.circleCos[std::size_t(((segment % 32) + 32) % 32)];
    // A table value of 16384 gives the full channel, 0 gives a fifth of it, and -16384 gives -600
    // / 1000 of it, so callers that reach the negative part must clamp.
    return int((int64_t(c) * 800 / 16384 + 200) * channel / 1000);
}

// Radius r1 belongs to z1 and r2 to z2; a radius of 0 draws the band to a point. Unlike the
// upright barrel, projection 3 has strips here, since the sloping side can be seen along z.
void DrawConeBand(const CLoadModel& load, DrawContext& dc, const ScreenRect& origin, Colour colour, int32_t r1,
                  int32_t r2, int32_t cx, int32_t cy, int32_t z1, int32_t z2)
{
    const StripRange range = stripsOf(load, {{{12, 27}, {16, 31}, {0, 31}, {8, 23}}});
    const int firstShade = load.projection == 3 ? 0 : 24;
    dc.save();
    for (int i = range.first; i <= range.last; ++i) {
        const std::size_t a = std::size_t(i % 32), b = std::size_t((i + 1) % 32);
        const int j = (firstShade + i - range.first) % 32;
        // In projection 3 the shades run through all 32 segments and can fall below zero, which is
        // no valid colour channel.
        auto channel = [&](int v) { return std::max(0, BarrelShade(load, j, v)); };
        dc.setBrush(Brush::solid(Rgb(channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)))));
        drawPolygon(load, dc, origin,
                    {{onCircle(cx, load.circleCos[a], r1), onCircle(cy, load.circleSin[a], r1), z1},
                     {onCircle(cx, load.circleCos[a], r2), onCircle(cy, load.circleSin[a], r2), z2},
                     {onCircle(cx, load.circleCos[b], r2), onCircle(cy, load.circleSin[b], r2), z2},
                     {onCircle(cx, load.circleCos[b], r1), onCircle(cy, load.circleSin[b], r1), z1}});
    }
    dc.restore();
}

} // namespace loadedit
