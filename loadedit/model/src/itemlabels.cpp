/*
 * Draws a block's label on its visible faces and an arrow marking its control face. Both project
 * the block's corners from a given origin and work out text boxes and sizes on the screen.
 * LabelSizesOf picks font heights and angles from the projected edges, and DrawItemLabelText uses
 * them to place the text, which drawInFont passes on to DrawEmbossedText. The drawing context is
 * saved and restored around font, brush and pen changes, so callers get their own settings back.
 */
#include "loadedit/itemlabels.h"

#include "loadedit/drawcontext.h"
#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/primitives.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace loadedit {
namespace {

constexpr double kPi = 3.141593;
constexpr unsigned kCentredLine = text::Centre | text::VCentre | text::SingleLine | text::NoClip;

// Degrees scaled by the factor and cut to a whole number: 0.5 radians with factor 9.2 gives 263.
int degreesTimes(double radians, double factor)
{
    return int(radians * 180 / kPi * factor);
}

// Projected corners: A and B are the bottom edge at yMin, C and D lie above them, and E and F are
// the top edge at yMax. The end face at xMin therefore spans F to A, the side face C to B and the
// top F to D.
struct Corners {
    ScreenPoint A, B, C, D, E, F;
};

Corners cornersOf(const CLoadModel& load, const CItemBlock& b, const ScreenRect& origin)
{
    auto P = [&](int32_t x, int32_t y, int32_t z) { return ProjectFromOrigin(load, origin, x, y, z); };
    return {P(b.xMin, b.yMin, b.zMin), P(b.xMax, b.yMin, b.zMin), P(b.xMin, b.yMin, b.zMax),
            P(b.xMax, b.yMin, b.zMax), P(b.xMax, b.yMax, b.zMax), P(b.xMin, b.yMax, b.zMax)};
}

int clampHeight(const CLoadModel& load, int64_t h)
{
    // Direct drawing has an upper limit alone; otherwise the height stays within 3 to 13.
    return int(load.directDrawing ? std::min<int64_t>(h, 45) : std::clamp<int64_t>(h, 3, 13));
}

int faceCap(const CLoadModel& load)
{
    return load.directDrawing ? 30 : 10;
}

const std::string& labelOf(const CItemBlock& b)
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return b.innerType ? b.innerType->label : none;
}

void drawInFont(const CLoadModel& load, DrawContext& dc, const std::string& t, int height, int angle,
                const ScreenRect& rect)
{
    dc.save();
    dc.setFont({"Arial", height, 100, angle});
    DrawEmbossedText(load, t, dc, rect);
    dc.restore();
}

// The end face's text in 3-D: the measured text turned about the face's centre
// by the second view angle.
ScreenRect placedOnEnd(const CLoadModel& load, DrawContext& dc, const std::string& t, int height, int angle,
                       const ScreenRect& face)
{
    dc.save();
    // Must match the font in drawInFont, or the measured size won't fit the text drawn.
    dc.setFont({"Arial", height, 100, angle});
    const ScreenPoint size = dc.measureText(t);
    dc.restore();
    const int64_t hw = size.x / 2, hh = size.y / 2;
    const int64_t cx = (int64_t(face.left) + face.right) / 2, cy = (int64_t(face.top) + face.bottom) / 2;
    // r is half the text's diagonal, and acos(hw / r) is that diagonal's own angle, to which the
    // view angle is added. Text of 80 by 60 gives r = 50, and with angle2 at 0 the left edge lies
    // 40 before the centre. The top isn't turned, and r = 0 skips the division.
    const double r = std::sqrt(double(hw * hw + hh * hh));
    const double turn = r > 0 ? std::acos(double(hw) / r) + load.angle2 : load.angle2;
    const int32_t left = SaturateTruncated(double(cx) - r * std::cos(turn));
    const int32_t top = Saturate(cy - hh);
    return {left, top, Saturate(int64_t(left) + size.x), Saturate(int64_t(top) + size.y)};
}

} // namespace

LabelSizes LabelSizesOf(const CLoadModel& load, const CItemBlock& block, const ScreenRect& origin)
{
    const Corners c = cornersOf(load, block, origin);
    const int64_t dEdge = int64_t(c.A.y) - c.C.y, dEnd = std::llabs(int64_t(c.C.y) - c.F.y);
    const int64_t dSide = std::llabs(int64_t(c.C.x) - c.D.x);
    // At least 1, since the height formula divides by it even for an empty label.
    const int64_t length = std::max<int64_t>(1, int64_t(labelOf(block).size()));
    LabelSizes s;
    // In view mode 0 the height is two fifths of the block's upright edge: 50 pixels give 20, then
    // clamped. Otherwise it is one and a half times the top face's smaller side, shared among the
    // characters, so long labels get smaller text.
    s.height = clampHeight(load, load.viewMode == 0 ? 2 * dEdge / 5 : 3 * std::min(dSide, dEnd) / (2 * length));
    s.faceHeight = load.projection == 1 ? std::min(s.height, faceCap(load)) : s.height;
    if (load.projection == 1) {
        s.endAngle = degreesTimes(load.angle2, -9.2);
        s.sideAngle = degreesTimes(load.angle1, 9.2);
    }
    return s;
}

// Draws a dark copy one pixel up and to the left, then a light one over it; the order matters
// because the second must lie on top. With whiteSwitch a single black text replaces both.
void DrawEmbossedText(const CLoadModel& load, const std::string& text, DrawContext& dc, ScreenRect rect)
{
    if (load.whiteSwitch) {
        dc.setTextColour(kBlack);
        dc.drawText(rect, text, kCentredLine);
        return;
    }
    dc.setTextColour(Rgb(64, 64, 64));
    const ScreenRect moved{rect.left - 1, rect.top - 1, rect.right - 1, rect.bottom - 1};
    dc.drawText(moved, text, kCentredLine);
    dc.setTextColour(Rgb(192, 192, 192));
    dc.drawText(rect, text, kCentredLine);
}

void DrawItemLabelText(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin)
{
    const std::string& t = labelOf(block);
    if (t.empty())
        return;
    const Corners c = cornersOf(load, block, origin);
    const LabelSizes s = LabelSizesOf(load, block, origin);
    const bool threeD = load.projection == 1;
    // In 3-D the end text moves up and the side text down by an amount that grows with the text: 7
    // characters at height 10 move 10 pixels.
    const int32_t shift = threeD ? Saturate(int64_t(t.size()) * s.height / 7) : 0;
    dc.save();
    dc.setOpaqueBackground(false);
    if (load.viewMode == 0 && (threeD || load.projection == 2 || load.projection == 4)) {
        ScreenRect end{c.F.x, Saturate(int64_t(c.F.y) - shift), c.A.x, Saturate(int64_t(c.A.y) - shift)};
        if (threeD)
            end = placedOnEnd(load, dc, t, s.faceHeight, s.endAngle, end);
        drawInFont(load, dc, t, s.faceHeight, s.endAngle, end);
        // The side face moves by the height as capped for the end face.
        const int32_t down = threeD ? Saturate(int64_t(t.size()) * s.faceHeight / 7) : 0;
        const ScreenRect side{c.C.x, Saturate(int64_t(c.C.y) + down), c.B.x, Saturate(int64_t(c.B.y) + down)};
        drawInFont(load, dc, t, s.faceHeight, s.sideAngle, side);
    }
    if (threeD || load.projection == 3) {
        int height = s.height;
        // In view mode 0 the common height came from the upright edge, so the top face takes a
        // third of its own depth instead.
        if (load.viewMode == 0)
            height = clampHeight(load, std::llabs(int64_t(c.C.y) - c.E.y) / 3);
        drawInFont(load, dc, t, height, 0, {c.F.x, c.E.y, c.D.x, c.C.y});
    }
    dc.restore();
}

namespace {

int opposite(int face)
{
    // Pairs the faces 1 with 4, 2 with 5 and 3 with 6.
    return (face + 2) % 6 + 1;
}

} // namespace

// Draws in projection 3 alone, where a control face on the top or the bottom has no edge to point
// at and gets no arrow.
void DrawControlFaceArrow(const CLoadModel& load, const CItemBlock& block, DrawContext& dc, const ScreenRect& origin)
{
    if (load.projection != 3)
        return;
    const CInnerType* type = block.innerType;
    const bool palletLoad = type && (type->style == 400 || type->style == 401);
    if (palletLoad && (load.detailedSwitch || load.unread == 0))
        return;
    const int cf = GetItemControlFace(block);
    const VisibleFaces f = GetVisibleFaces(load, block.orientation);
    if (cf == 0 || cf == f.top || cf == opposite(f.top))
        return;
    auto P = [&](int32_t x, int32_t y) { return ProjectFromOrigin(load, origin, x, y, block.zMax); };
    const ScreenPoint P1 = P(block.xMin, block.yMin), P2 = P(block.xMax, block.yMin);
    const ScreenPoint P3 = P(block.xMax, block.yMax), P4 = P(block.xMin, block.yMax);
    const int64_t divisor = type && (type->length > 10000 || type->width > 10000) ? 8 : 4;
    // The arrow's size comes from the shorter side of the projected top: 80 by 40 pixels with
    // divisor 4 give 10. Types longer or wider than 10000 use 8, so their arrow covers a smaller
    // share.
    const int64_t s = std::min(int64_t(P3.x) - P4.x, int64_t(P1.y) - P4.y) / divisor;
    ScreenPoint T;
    int sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    // T is the arrow's tip, one pixel inside the middle of the edge where the control face lies.
    // The signs send the two other corners back into the block, so the arrow points outwards.
    if (cf == opposite(f.xEnd)) {
        T = {P3.x - 1, int32_t((int64_t(P2.y) + P3.y) / 2)};
        sx1 = -1, sy1 = 1, sx2 = -1, sy2 = -1;
    } else if (cf == f.ySide) {
        T = {int32_t((int64_t(P1.x) + P2.x) / 2), P1.y - 1};
        sx1 = -1, sy1 = -1, sx2 = 1, sy2 = -1;
    } else if (cf == f.xEnd) {
        T = {P4.x + 1, int32_t((int64_t(P4.y) + P1.y) / 2)};
        sx1 = 1, sy1 = -1, sx2 = 1, sy2 = 1;
    } else if (cf == opposite(f.ySide)) {
        T = {int32_t((int64_t(P4.x) + P3.x) / 2), P4.y + 1};
        sx1 = 1, sy1 = 1, sx2 = -1, sy2 = 1;
    } else {
        return;
    }
    // s is 64-bit, so the sum is made in that width before it is saturated.
    auto offset = [&](int ox, int oy) { return ScreenPoint{Saturate(T.x + ox * s), Saturate(T.y + oy * s)}; };
    const ScreenPoint arrow[4] = {T, offset(sx1, sy1), offset(sx2, sy2), T};
    dc.save();
    dc.setBrush(Brush::solid(kWhite));
    dc.setPen({PenStyle::Solid, 1, kBlack});
    dc.setOpaqueBackground(true);
    dc.polygon(arrow, FillRule::Alternate);
    dc.restore();
}

} // namespace loadedit
