/*
 * Tests whether the load's centre of gravity lies within a zone set by two vehicle values, a
 * radius and a height, and draws both the centre and the zone's outline. The zone stands at the
 * middle of the floor and rises from the base of layer 1. For loadKind 4 it is a band along the
 * whole length, half the radius to either side of the middle line; otherwise it is a cylinder. The
 * test works in vehicle units and the drawing in load units, so a change to the zone's shape must
 * be made in both.
 */
#include "loadedit/gravity.h"

#include "loadedit/drawcontext.h"
#include "loadedit/loadmodel.h"
#include "loadedit/projection.h"
#include "loadedit/saturate.h"

#include <cmath>

namespace loadedit {
namespace {

constexpr std::size_t kZoneRadius = 167, kZoneHeight = 171;
constexpr Pen kWhiteUnderlay{PenStyle::Solid, 3, kWhite};
constexpr Pen kZonePen{PenStyle::DashDotDot, 1, kBlack};

// The zone in load units: its middle, its lower and upper height and its radius.
struct Zone {
    int64_t cx = 0, cy = 0, z0 = 0, zt = 0, R = 0;
};

// Entry 0 of the layers doesn't count as a layer here; without an entry 1 the zone starts at
// height 0.
int64_t layerOneBase(const CLoadModel& load)
{
    return load.layers.size() > 1 ? load.layers[1]->LayerBaseHeight : 0;
}

Zone zoneOf(const CLoadModel& load)
{
    Zone z;
    z.cx = load.Lv / 2;
    z.cy = load.Wv / 2;
    z.z0 = layerOneBase(load);
    const int64_t S = load.lengthScaleInt;
    // The vehicle value loses its fraction before scaling: 2.7 at scale 1000 gives 2000.
    // IsGravityInLimit keeps the fraction, so the outline can lie slightly inside the tested zone.
    z.zt = int64_t(std::trunc(load.vehicle.single(kZoneHeight))) * S + z.z0;
    z.R = int64_t(std::trunc(load.vehicle.single(kZoneRadius))) * S;
    return z;
}

bool givesNoZone(const CLoadModel& load)
{
    // Written as "not greater than 0" so that a NaN also counts as no zone.
    return !(load.vehicle.single(kZoneRadius) > 0) || !(load.vehicle.single(kZoneHeight) > 0);
}

ScreenPoint at(const CLoadModel& load, int64_t x, int64_t y, int64_t z)
{
    return ProjectToScreen(load, Saturate(x), Saturate(y), Saturate(z));
}

void drawLines(const CLoadModel& load, DrawContext& dc, const Pen& pen,
               std::initializer_list<std::array<std::array<int64_t, 3>, 2>> lines)
{
    dc.setPen(pen);
    for (const auto& l : lines)
        dc.line(at(load, l[0][0], l[0][1], l[0][2]), at(load, l[1][0], l[1][1], l[1][2]));
}

void drawPlanZone(const CLoadModel& load, DrawContext& dc, const Zone& z)
{
    if (load.loadKind != 4) {
        dc.setPen(kZonePen);
        const ScreenPoint a = at(load, z.cx - z.R, z.cy - z.R, 0), b = at(load, z.cx + z.R, z.cy + z.R, 0);
        dc.ellipse({a.x, a.y, b.x, b.y});
        return;
    }
    const ScreenPoint a = at(load, load.Lv, z.cy - z.R / 2, 0), b = at(load, 0, z.cy + z.R / 2, 0);
    const std::array<ScreenPoint, 4> box = {a, ScreenPoint{b.x, a.y}, b, ScreenPoint{a.x, b.y}};
    // The wide white outline goes first, so the thin dashed one on top stays readable over the
    // items.
    for (const Pen& pen : {kWhiteUnderlay, kZonePen}) {
        dc.setPen(pen);
        dc.polygon(box, FillRule::Alternate);
    }
}

void drawUprightZone(const CLoadModel& load, DrawContext& dc, const Zone& z)
{
    // Half the outline's width. For loadKind 4, projection 4 shows the band's narrow side, R / 2
    // each way, while projection 2 shows it over the full length.
    int64_t w = z.R;
    if (load.loadKind == 4)
        w = load.projection == 4 ? z.R / 2 : load.Lv / 2;
    const ScreenPoint A = at(load, z.cx - w, z.cy, z.zt), B = at(load, z.cx + w, z.cy, z.zt);
    const int64_t cx = z.cx, cy = z.cy, zt = z.zt, z0 = z.z0;
    // A and B differ in x alone, so an equal screen x means the view looks along the x axis and
    // the outline must be spread along y.
    if (A.x == B.x) {
        drawLines(load, dc, kWhiteUnderlay,
                  {{{{cx - 1, cy - w, zt}, {cx - 1, cy - w, z0}}},
                   {{{cx - 1, cy + w, zt}, {cx - 1, cy + w, z0}}},
                   {{{cx, cy - w, zt + 1}, {cx, cy + w, zt + 1}}}});
        drawLines(load, dc, kZonePen,
                  {{{{cx, cy - w, zt}, {cx, cy - w, z0}}},
                   {{{cx, cy + w, zt}, {cx, cy + w, z0}}},
                   {{{cx, cy - w, zt}, {cx, cy + w, zt}}}});
        return;
    }
    drawLines(load, dc, kWhiteUnderlay,
              {{{{cx - w - 1, cy, zt}, {cx - w - 1, cy, z0}}},
               {{{cx + w - 1, cy, zt}, {cx + w - 1, cy, z0}}},
               {{{cx - w, cy, zt + 1}, {cx + w, cy, zt + 1}}}});
    drawLines(load, dc, kZonePen,
              {{{{cx - w, cy, zt}, {cx - w, cy, z0}}},
               {{{cx + w, cy, zt}, {cx + w, cy, z0}}},
               {{{cx - w, cy, zt}, {cx + w, cy, zt}}}});
}

} // namespace

bool ShowsCentreOfGravity(const CLoadModel& load)
{
    return load.projection != 1;
}

// A scale that isn't positive fails the test, while a vehicle without a zone passes it. Offsets
// from the floor's middle are divided by the scale: Lv 12000, cgX 5000 and scale 1000 give dx = 1.
// The sideways limit is inclusive, but a centre exactly at the top height is out.
bool IsGravityInLimit(const CLoadModel& load)
{
    const double s = load.lengthScale;
    if (!(s > 0))
        return false;
    if (givesNoZone(load))
        return true;
    const double r = load.vehicle.single(kZoneRadius), h = load.vehicle.single(kZoneHeight);
    const LoadTotals& t = load.totals;
    const double dx = (load.Lv * 0.5 - t.cgX) / s, dy = (load.Wv * 0.5 - t.cgY) / s;
    const bool across = load.loadKind == 4 ? std::fabs(dy) <= r * 0.5 : dx * dx + dy * dy <= r * r;
    return across && double(layerOneBase(load)) + h * s > t.cgZ;
}

bool ShowsGravityLimit(const CLoadModel& load)
{
    return load.projection != 1 && !IsGravityInLimit(load);
}

void DrawCentreOfGravity(const CLoadModel& load, DrawContext& dc)
{
    // The marker's radius follows the device resolution, so it keeps its physical size: 96 dpi
    // gives 6 pixels.
    const int m = dc.dpiY() / 16;
    const LoadTotals& t = load.totals;
    const ScreenPoint p = ProjectToScreen(load, SaturateTruncated(t.cgX), SaturateTruncated(t.cgY),
                                          SaturateTruncated(t.cgZ));
    dc.save();
    dc.setBrush(Brush::solid(IsGravityInLimit(load) ? kWhite : Rgb(255, 0, 0)));
    dc.setPen({PenStyle::Solid, 1, kBlack});
    dc.ellipse({p.x - m, p.y - m, p.x + m, p.y + m});
    dc.line({p.x - m, p.y}, {p.x + m, p.y});
    dc.line({p.x, p.y - m}, {p.x, p.y + m});
    dc.restore();
}

void DrawGravityLimit(const CLoadModel& load, DrawContext& dc)
{
    if (givesNoZone(load))
        return;
    const Zone z = zoneOf(load);
    dc.save();
    // A hollow brush leaves the items inside the outline visible. Projections other than 2, 3 and
    // 4 draw nothing.
    dc.setBrush(Brush::hollow());
    if (load.projection == 3)
        drawPlanZone(load, dc, z);
    else if (load.projection == 2 || load.projection == 4)
        drawUprightZone(load, dc, z);
    dc.restore();
}

} // namespace loadedit
