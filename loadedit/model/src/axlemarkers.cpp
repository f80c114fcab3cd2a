/*
 * Draws a numbered tab under the vehicle's axles, with an arrow pointing up at the floor edge and,
 * in projection 3, a second arrow pointing down at the far edge. The entry point switches to
 * absolute projection, sets pen and font and takes one tab size for the whole drawing. An axle's
 * position then goes through the anchor step, which turns it into screen points or refuses it, and
 * on to the drawing step.
 */
#include "loadedit/axlemarkers.h"

#include "loadedit/drawcontext.h"
#include "loadedit/loadmodel.h"
#include "loadedit/primitives.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

constexpr ScreenRect kNoOrigin{};

// The space as the view side sees it.
struct Space {
    int32_t X = 0, Y = 0, H = 0;
};

Space spaceOf(const CLoadModel& load)
{
    return {load.Lv, load.Wv, load.space.height};
}

// Where an axle's tab stands: the point under it on the near floor edge, and in
// the plan the point on the far edge; none where the view looks along the axles.
bool axleAnchors(const CLoadModel& load, int32_t p, ScreenPoint& a, ScreenPoint& b)
{
    const Space s = spaceOf(load);
    const int side = load.viewSide;
    Point3D A;
    // Sides 3 and 4 run their axis the other way, so the position is taken from the far end: with
    // X 6000 an axle at 1000 stands at 5000. Only projection 3 sets b; otherwise it stays as
    // passed.
    switch (load.projection) {
    case 1:
        A = side == 1   ? Point3D{p, 0, 0}
            : side == 2 ? Point3D{0, p, 0}
            : side == 3 ? Point3D{Saturate(int64_t(s.X) - p), 0, 0}
                        : Point3D{0, Saturate(int64_t(s.Y) - p), 0};
        break;
    case 2:
        if (side != 1 && side != 3)
            return false;
        A = side == 1 ? Point3D{p, 0, 0} : Point3D{Saturate(int64_t(s.X) - p), 0, 0};
        break;
    case 3:
        A = {p, 0, 0};
        b = ProjectFromOrigin(load, kNoOrigin, p, s.Y, 0);
        break;
    default: return false;
    }
    a = ProjectFromOrigin(load, kNoOrigin, A.x, A.y, A.z);
    return true;
}

// The scale of the tab: 2 pixels on screen; on a printed drawing a share of its height.
int32_t tabUnit(const CLoadModel& load)
{
    if (!load.directDrawing)
        return 2;
    const Space s = spaceOf(load);
    const ScreenRect r = ProjectBoxBounds(load, 0, s.X, 0, s.Y, 0, s.H);
    const int64_t h = int64_t(r.bottom) - r.top;
    // A space 800 high gives 10 in projection 1 and 20 in the others. The lower bound keeps a tab
    // visible on a small print, the upper one keeps 14 * u far inside 32 bits.
    return int32_t(std::clamp<int64_t>(h / (load.projection == 1 ? 80 : 40), 1, 1 << 20));
}

void drawAxle(const CLoadModel& load, DrawContext& dc, int index, ScreenPoint A, ScreenPoint B, int32_t u)
{
    const int32_t ax = A.x, ay = A.y;
    std::array<int32_t, 4> ys = {ay + 1, ay + 1, ay + 14 * u, ay + 14 * u};
    // Top and bottom slant by 3 pixels here. With ay 100 and u 2, sides 2 and 4 run from 100 to
    // 103 at the top and from 127 to 130 at the bottom; the other sides slant the opposite way.
    if (load.projection == 1) {
        ys = load.viewSide == 2 || load.viewSide == 4
                 ? std::array<int32_t, 4>{ay, ay + 3, ay + 14 * u + 2, ay + 14 * u - 1}
                 : std::array<int32_t, 4>{ay + 2, ay - 1, ay + 14 * u - 2, ay + 14 * u + 1};
    }
    const ScreenPoint tab[4] = {{ax - 3 * u, ys[0]}, {ax + 3 * u, ys[1]}, {ax + 3 * u, ys[2]}, {ax - 3 * u, ys[3]}};
    dc.setBrush(Brush::solid(Rgb(192, 192, 192)));
    dc.polygon(tab, FillRule::Alternate);
    dc.setBrush(Brush::solid(kBlack));
    if (load.projection == 3) {
        const int32_t bx = B.x, by = B.y;
        const ScreenPoint down[7] = {{bx, by - 1},         {bx + 2 * u, by - 4 * u}, {bx + u, by - 4 * u},
                                     {bx + u, by - 7 * u}, {bx - u, by - 7 * u},     {bx - u, by - 4 * u},
                                     {bx - 2 * u, by - 4 * u}};
        dc.polygon(down, FillRule::Alternate);
    }
    const ScreenPoint up[7] = {{ax, ay + 3},         {ax + 2 * u, ay + 4 * u}, {ax + u, ay + 4 * u},
                               {ax + u, ay + 7 * u}, {ax - u, ay + 7 * u},     {ax - u, ay + 4 * u},
                               {ax - 2 * u, ay + 4 * u}};
    dc.polygon(up, FillRule::Alternate);
    // One digit is enough because the caller's count stops at 4.
    const char number[2] = {char('1' + index), 0};
    dc.drawText({ax - 3 * u, ay + 7 * u + 1, ax + 3 * u, ay + 14 * u}, number,
                text::Centre | text::VCentre | text::SingleLine | text::NoClip);
}

} // namespace

void DrawAxleMarkers(CLoadModel& load, DrawContext& dc)
{
    if (!load.axleSwitch || load.projection == 4)
        return;
    // Comes before tabUnit and the anchors, since both project points of the space.
    AbsoluteProjection absolute(load);
    dc.save();
    dc.setPen({PenStyle::Solid, 1, kBlack});
    dc.setFont({"Arial", int(dc.dpiY() * 0.125), 0, 0});
    dc.setOpaqueBackground(false);
    dc.setTextColour(kBlack);
    const int32_t u = tabUnit(load);
    // Keeps the index within 0 to 3 whatever count the load carries.
    const int count = std::clamp(load.axleCount, 0, 4);
    for (int i = 0; i < count; ++i) {
        ScreenPoint a, b;
        if (axleAnchors(load, load.axlePositions[std::size_t(i)], a, b))
            drawAxle(load, dc, i, a, b, u);
    }
    dc.restore();
}

} // namespace loadedit
