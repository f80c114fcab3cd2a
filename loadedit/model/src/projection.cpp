/*
 * Maps load coordinates to screen coordinates and back, in 64-bit arithmetic that is saturated on
 * return. ProjectToScreen picks a drawing-plane formula by the load's projection, scales with the
 * zoom triple left by FitZoom, centres the drawing unless the load is embedded, and may shift it
 * by the rectangle's corner. The drawing, rectangle and axis sizes must therefore already be
 * stored in the load. ScreenToPlan inverts the plan view from those sizes directly, without the
 * zoom triple.
 */
#include "loadedit/projection.h"

#include "loadedit/loadmodel.h"
#include "loadedit/saturate.h"

#include <cstdlib>

namespace loadedit {
namespace {

constexpr int64_t kPrecisionLimit = int64_t(1) << 30;

struct Projected {
    int64_t u = 0, v = 0;
    bool defined = true;
};

Projected project(const CLoadModel& m, int64_t x, int64_t y, int64_t z)
{
    switch (m.projection) {
    case 1: {
        if (m.Lv == 0 || m.Wv == 0)
            return {0, 0, false};
        // Slopes are held in 1/1024ths: with ax 600 and Lv 1000, kx is 614, and x = 500 gives 614
        // * 500 / 1024 = 299.
        const int64_t kx = int64_t(m.ax) * 1024 / m.Lv, kbx = int64_t(m.bx) * 1024 / m.Wv;
        const int64_t kby = int64_t(m.by) * 1024 / m.Wv, kay = -int64_t(m.ay) * 1024 / m.Lv;
        // Adding bx keeps u from going negative as y nears Wv; subtracting z moves higher points
        // up the screen.
        return {kx * x / 1024 - kbx * y / 1024 + m.bx, kay * x / 1024 - kby * y / 1024 + m.drawingHeight - z};
    }
    case 2: return {x, m.verticalExtent - z};
    case 3: return {x, m.Wv - y};
    case 4: return {m.Wv - y, m.verticalExtent - z};
    default: return {0, 0};
    }
}

bool zoomAndCentre(const CLoadModel& m, Projected& p)
{
    const int64_t zx = m.zoom[0], zy = m.zoom[1], n = m.zoom[2];
    if (n == 0)
        return false;
    const int64_t W = m.rectWidth, H = m.rectHeight, Hd = m.drawingHeight, Dw = m.drawingWidth;
    const int64_t Dr = m.referenceWidth;
    // The smaller scale serves both axes, which keeps proportions, and the axis with room to spare
    // is centred.
    if (zx > zy) {
        p.u = zy * p.u / n;
        p.v = zy * p.v / n;
        if (!m.embedded) {
            if (Hd == 0)
                return false;
            p.u += (W - H * Dr / Hd) / 2;
        }
    } else {
        p.u = zx * p.u / n;
        p.v = zx * p.v / n;
        if (!m.embedded) {
            if (Dw == 0)
                return false;
            p.v += (H - Hd * W / Dw) / 2;
            // A drawing widened beyond its reference width is shifted by half the scaled
            // difference, so the narrower load sits in the middle.
            p.u += ((Dw - Dr) * W / Dw) / 2;
        }
    }
    return true;
}

} // namespace

void FitZoom(CLoadModel& load, int32_t w, int32_t h, int32_t W, int32_t H)
{
    load.previousZoom = load.zoom;
    if (w == 0 || h == 0 || W == 0 || H == 0) {
        load.zoom = {1, 1, 1};
        return;
    }
    const int64_t a = std::llabs(w), b = std::llabs(h), c = std::llabs(W), d = std::llabs(H);
    int64_t n = load.zoom[2] == 0 ? 1 : load.zoom[2];
    // Doubling until a product reaches 2^30 ends within 64 rounds for any 32-bit sizes.
    for (int round = 0; round < 200; ++round) {
        const int64_t x = n * c / a, y = n * d / b;
        const bool small = n * c < kPrecisionLimit && n * d < kPrecisionLimit && x * a < kPrecisionLimit &&
                           y * b < kPrecisionLimit;
        if (n <= 0) {
            n = 1;
            continue;
        }
        // For 1000 into 500 on both axes, starting at n = 1, doubling stops at 2^22 because 2^22 *
        // 500 passes the limit; halving then stores {2^20, 2^20, 2^21}.
        if ((small && x > 0 && y > 0) || x == 0 || y == 0) {
            n *= 2;
            continue;
        }
        if (x < 0 || y < 0) {
            n /= 2;
            continue;
        }
        break;
    }
    n = n > 1 ? n / 2 : 1;
    load.zoom = {Saturate(n * c / a), Saturate(n * d / b), Saturate(n)};
}

ScreenPoint ProjectToScreen(const CLoadModel& load, int32_t x, int32_t y, int32_t z)
{
    Projected p = project(load, x, y, z);
    if (!p.defined || !zoomAndCentre(load, p))
        return {};
    if (load.directDrawing) {
        p.u += load.rect.left;
        p.v += load.rect.top;
    }
    return {Saturate(p.u), Saturate(p.v)};
}

ScreenPoint ScreenToPlan(const CLoadModel& load, int32_t sx, int32_t sy)
{
    const int64_t dx = int64_t(sx) - load.rectMode1.left, dy = int64_t(sy) - load.rectMode1.top;
    const int64_t W = load.rectWidth, H = load.rectHeight, s = load.lengthScaleInt;
    const int64_t Dw = load.drawingWidth, Dh = load.drawingHeight, Dr = load.referenceWidth;
    if (Dw == 0 || Dh == 0 || W == 0 || H == 0)
        return {};
    int64_t x = 0, t = 0;
    // Compares the two scales to find the limiting axis, as zoomAndCentre does; here the height
    // limits.
    if (W * s * 1000 / Dw > H * s * 1000 / Dh) {
        const int64_t dxc = dx - (W - Dr * H / Dh) / 2;
        x = Dh * dxc / H;
        t = Dh * dy / H;
    } else {
        const int64_t dyc = dy - (H - W * Dh / Dw) / 2;
        const int64_t dxc = dx - ((Dw - Dr) * W / Dw) / 2;
        x = Dw * dxc / W;
        t = Dw * dyc / W;
    }
    // The plan view draws y downwards from Wv, so the flip is undone here.
    return {Saturate(x), Saturate(int64_t(load.Wv) - t)};
}

} // namespace loadedit
