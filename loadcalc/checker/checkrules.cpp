/*
 * Judges a loading result against its inputs: geometry, orientation, support, stacking, load on
 * top, order and reported figures, adding a text to Findings for each broken rule. A VehicleFrame
 * holds one vehicle, and buildBoxes must return true before the other checks use its boxes,
 * because they index by box type and rely on known orientation codes. Positions and extents are
 * whole tenths of a mm and weights whole hundredths of a kg, so most geometric tests are exact.
 * Reported figures are worked out again from the boxes and compared with a small relative
 * tolerance.
 */
#include "checkrules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace loadcheck {
namespace {

using loadcalc::BoxTypeInput;
using loadcalc::LoaderRecord;

// Which of the product's dimensions may stand vertical, and whether the
// component exchanges two of them when it builds the type.
struct OrientationRule {
    // The defaults let the box stand on any side, which is also what a rule number not listed
    // below gives.
    bool lengthUp = true, widthUp = true, heightUp = true;
    // A swap changes which side counts as the base in baseArea; it does not affect which
    // orientation codes are allowed.
    bool swapLengthHeight = false, swapWidthHeight = false;
};

OrientationRule orientationRule(const LoaderRecord& inputs, const BoxTypeInput& type)
{
    OrientationRule r;
    if (!inputs.UseOrientation)
        return r;
    const int32_t rule = type.Lagr[0];
    // The first match wins, so a Latype of 300 or 400 keeps the height vertical whatever Lagr[0]
    // says.
    if (rule == 3 || type.Latype == 300 || type.Latype == 400)
        r = {false, false, true, false, false};
    else if (rule == 6)
        r = {false, true, true, false, false};
    else if (rule == 8)
        r = {true, false, true, false, false};
    else if (rule == 4)
        r = {true, false, false, true, false};
    else if (rule == 5)
        r = {false, true, false, false, true};
    else if (rule == 7)
        r = {true, true, false, true, false};
    return r;
}

double relativeGap(double a, double b)
{
    // The floor of 1.0 makes the gap absolute for small values, so 0 against 1e-12 is a gap of
    // 1e-12 and not a full mismatch.
    const double scale = std::max({std::fabs(a), std::fabs(b), 1.0});
    return std::fabs(a - b) / scale;
}

void expectNear(Findings& findings, int32_t vehicle, const char* what, double got, double expected)
{
    // Written as a negated comparison so that NaN, for which the comparison is false, is reported
    // too.
    if (!(relativeGap(got, expected) <= 1e-9))
        findings.add("vehicle ", vehicle, ": ", what, " is ", got, ", recomputed ", expected);
}

bool rangesOverlap(int64_t a0, int64_t aLen, int64_t b0, int64_t bLen)
{
    // The ranges are half open, so boxes that merely touch do not overlap: 0 to 100 and 100 to 200
    // fail the second test, 100 < 100.
    return a0 < b0 + bLen && b0 < a0 + aLen;
}

bool footprintsOverlap(const PlacedBoxView& a, const PlacedBoxView& b)
{
    return rangesOverlap(a.x, a.ex, b.x, b.ex) && rangesOverlap(a.y, a.ey, b.y, b.ey);
}

int64_t footprintOverlapArea(const PlacedBoxView& a, const PlacedBoxView& b)
{
    // The overlap runs from the larger start to the smaller end and is zero or negative when the
    // boxes lie apart. Without the sign test below, two negative sides would multiply to a
    // positive area.
    const int64_t dx = std::min(a.x + a.ex, b.x + b.ex) - std::max(a.x, b.x);
    const int64_t dy = std::min(a.y + a.ey, b.y + b.ey) - std::max(a.y, b.y);
    return dx > 0 && dy > 0 ? dx * dy : 0;
}

int64_t payloadHundredths(const LoaderRecord& inputs)
{
    // In hundredths of a kg, the unit of the box weights, with the fraction cut off: a payload of
    // 1 kg gives 100.
    return static_cast<int64_t>(std::trunc((inputs.MaxTrailerWeight - inputs.TrailerWeight) * 10 * 10));
}

void checkInside(const VehicleFrame& f, size_t k, Findings& findings)
{
    const PlacedBoxView& b = f.boxes[k];
    const int32_t n = static_cast<int32_t>(k + 1);
    if (b.x < 0 || b.x + b.ex > f.length || b.y < 0 || b.y + b.ey > f.width || b.z < 0 || b.z + b.ez > f.height)
        findings.add("vehicle ", f.number, " box ", n, ": outside the load space");
    // X and Y are counted from the opposite wall to the far side of the box. With a length of
    // 58700, an extent of 10800 and TrueX 0, X must be 47900. Exact comparison works because whole
    // numbers of this size have exact doubles.
    if (b.result->X + b.result->TrueX + static_cast<double>(b.ex) != static_cast<double>(f.length) ||
        b.result->Y + b.result->TrueY + static_cast<double>(b.ey) != static_cast<double>(f.width))
        findings.add("vehicle ", f.number, " box ", n, ": X or Y does not mirror TrueX or TrueY");
}

void checkOrientationRule(const VehicleFrame& f, size_t k, Findings& findings)
{
    const PlacedBoxView& b = f.boxes[k];
    const OrientationRule rule = orientationRule(f.inputs, *b.type);
    const int32_t code = b.result->Orientation;
    // Codes 1 and 2 put the height vertical, 9 and 10 the length. The last branch stands for 7 and
    // 8, the width, since buildBoxes has turned down other codes.
    const bool allowed = (code == 1 || code == 2) ? rule.heightUp
        : (code == 9 || code == 10)               ? rule.lengthUp
                                                  : rule.widthUp;
    if (!allowed)
        findings.add("vehicle ", f.number, " box ", k + 1, ": orientation ", code, " breaks the type's rule");
}

void checkNoOverlap(const VehicleFrame& f, Findings& findings)
{
    std::vector<size_t> order(f.boxes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting indices by x leaves f.boxes in loading order, which the messages and checkOrder
    // depend on.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return f.boxes[a].x < f.boxes[b].x; });
    for (size_t i = 0; i < order.size(); ++i) {
        const PlacedBoxView& a = f.boxes[order[i]];
        // The boxes are sorted by x, so the first one starting at or beyond the end of a ends the
        // search: later ones start no earlier. Pairs that share an x range still need the y and z
        // tests.
        for (size_t j = i + 1; j < order.size() && f.boxes[order[j]].x < a.x + a.ex; ++j) {
            const PlacedBoxView& b = f.boxes[order[j]];
            if (footprintsOverlap(a, b) && rangesOverlap(a.z, a.ez, b.z, b.ez))
                findings.add("vehicle ", f.number, ": boxes ", order[i] + 1, " and ", order[j] + 1, " overlap");
        }
    }
}

// The largest load per area that the boxes above put on any point of the top of `base`.
double largestPressureOn(const VehicleFrame& f, const PlacedBoxView& base)
{
    std::vector<const PlacedBoxView*> above;
    // The edges of the boxes above, clamped to the base, cut its top into a grid. Within one cell
    // the same boxes lie above every point, so testing the cell's lower corner is enough to find
    // the largest sum.
    std::vector<int64_t> xs{base.x, base.x + base.ex}, ys{base.y, base.y + base.ey};
    for (const PlacedBoxView& b : f.boxes) {
        // Boxes at any height above count, not just those in contact: a weight is taken to press
        // straight down over its own footprint.
        if (&b == &base || b.z < base.z + base.ez || !footprintsOverlap(b, base))
            continue;
        above.push_back(&b);
        xs.insert(xs.end(),
                  {std::clamp(b.x, base.x, base.x + base.ex), std::clamp(b.x + b.ex, base.x, base.x + base.ex)});
        ys.insert(ys.end(),
                  {std::clamp(b.y, base.y, base.y + base.ey), std::clamp(b.y + b.ey, base.y, base.y + base.ey)});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    double largest = 0.0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Equal neighbours come from edges shared by boxes or clamped to the border; such a
            // cell has no area.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                continue;
            double sum = 0.0;
            for (const PlacedBoxView* b : above)
                if (b->x <= xs[i] && xs[i] < b->x + b->ex && b->y <= ys[j] && ys[j] < b->y + b->ey)
                    sum += static_cast<double>(b->weight) / static_cast<double>(b->ex) / static_cast<double>(b->ey);
            largest = std::max(largest, sum);
        }
    }
    return largest;
}

// For each box, the boxes it rests on: their tops at its bottom, under part of its footprint.
std::vector<std::vector<size_t>> directSupports(const VehicleFrame& f)
{
    std::vector<std::vector<size_t>> supports(f.boxes.size());
    for (size_t k = 0; k < f.boxes.size(); ++k) {
        const PlacedBoxView& b = f.boxes[k];
        // A box on the floor keeps an empty list, which is where checkStacking's way down ends.
        if (b.z == 0)
            continue;
        for (size_t i = 0; i < f.boxes.size(); ++i)
            if (f.boxes[i].z + f.boxes[i].ez == b.z && footprintOverlapArea(f.boxes[i], b) > 0)
                supports[k].push_back(i);
    }
    return supports;
}

void checkSupport(const VehicleFrame& f, size_t k, const std::vector<size_t>& supports, Findings& findings)
{
    const PlacedBoxView& b = f.boxes[k];
    if (b.z == 0)
        return;
    int64_t covered = 0;
    // The areas may be added because supports with a common top do not overlap in a valid load;
    // overlaps are reported by checkNoOverlap.
    for (size_t i : supports)
        covered += footprintOverlapArea(f.boxes[i], b);
    const int64_t area = b.ex * b.ey;
    const double allowance = f.inputs.InternalOverhang;
    // Overhang counts from a share of the load space's height upwards. With a height of 22000 and
    // a StartingHeight of 50, boxes at z 11000 or more may overhang, and an InternalOverhang of 10
    // then asks for 90 percent of the footprint.
    const bool overhangAllowed =
        allowance != 0.0 && static_cast<double>(b.z) >= static_cast<double>(f.height) * f.inputs.StartingHeight / 100.0;
    const double needed = overhangAllowed ? (1.0 - allowance / 100.0) * static_cast<double>(area) : area;
    // The small margin absorbs the rounding of the product above; covered and area are whole
    // numbers.
    if (static_cast<double>(covered) < needed - 1e-6)
        findings.add("vehicle ", f.number, " box ", k + 1, ": supported on ", covered, " of ", area);
}

// Every box of the stacks the box rests on, down to the floor. A box that an
// overhang merely reaches over, with room between, is not among them.
void checkStacking(const VehicleFrame& f, size_t k, const std::vector<std::vector<size_t>>& supports,
                   Findings& findings)
{
    const PlacedBoxView& b = f.boxes[k];
    std::vector<bool> seen(f.boxes.size(), false);
    // Starts with the direct supports and adds the supports of each box taken out, so the rule is
    // applied to the whole stack below and not just to the box touched.
    std::vector<size_t> open = supports[k];
    while (!open.empty()) {
        const size_t i = open.back();
        open.pop_back();
        // A box can be reached through several supports above it; it is judged and followed once,
        // so it gives one finding at most.
        if (seen[i])
            continue;
        seen[i] = true;
        open.insert(open.end(), supports[i].begin(), supports[i].end());
        if (!mayStackOn(f.inputs, b.result->Type, f.boxes[i].result->Type))
            findings.add("vehicle ", f.number, " box ", k + 1, " may not stand on box ", i + 1);
    }
}

// Whether the box stands on its own base, so that its real load per area is
// the one its type's limit was worked out with.
bool onItsBase(const VehicleFrame& f, const PlacedBoxView& b)
{
    // Compares areas, not sides, so a box turned by a quarter on the same base still counts as
    // standing on it.
    return static_cast<double>(b.ex * b.ey) == baseArea(f.inputs, *b.type);
}

// Judged only where the box and every box above it stand on their own bases.
// A turned box is limited by rounded box counts and by its type's base area
// (not its footprint), so its real load per area may pass its limit.
void checkLoadOnTop(const VehicleFrame& f, size_t k, Findings& findings)
{
    const PlacedBoxView& b = f.boxes[k];
    const double limit = maxLoadOnTop(f.inputs, *b.type);
    // 9999999.0 is the value maxLoadOnTop gives for a type without a limit.
    if (limit >= 9999999.0 || !onItsBase(f, b))
        return;
    // A single turned box above ends the judgement, because its real pressure cannot be compared
    // with the limit.
    for (const PlacedBoxView& above : f.boxes)
        if (above.z >= b.z + b.ez && footprintsOverlap(above, b) && !onItsBase(f, above))
            return;
    const double pressure = largestPressureOn(f, b);
    if (pressure > limit + 1e-9)
        findings.add("vehicle ", f.number, " box ", k + 1, ": load on top ", pressure, " above its limit ", limit);
}

int32_t sequenceValue(const PlacedBoxView& b)
{
    return b.type->Lagr[3];
}

void checkSequenceFront(const VehicleFrame& f, Findings& findings)
{
    std::map<int32_t, int64_t> reachBySequence;
    for (const PlacedBoxView& b : f.boxes) {
        // A new sequence value starts with a reach of 0, then keeps the furthest end of its boxes
        // along x.
        int64_t& reach = reachBySequence[sequenceValue(b)];
        reach = std::max(reach, b.x + b.ex);
    }
    for (size_t k = 0; k < f.boxes.size(); ++k) {
        const PlacedBoxView& b = f.boxes[k];
        int64_t front = 0;
        // Gathers the furthest end over lower sequence values; for the lowest value front stays 0
        // and the test below cannot fail for a box inside the space.
        for (const auto& [value, reach] : reachBySequence)
            if (value < sequenceValue(b))
                front = std::max(front, reach);
        // A box may start before the front by up to its longer horizontal side. With the front at
        // 12000 and a box of 3000 x 2000, x 9000 passes and x 8900 is reported.
        if (b.x + std::max(b.ex, b.ey) < front)
            findings.add("vehicle ", f.number, " box ", k + 1, ": starts before the sequence front ", front);
    }
}

// The figures of a vehicle worked out again from its boxes, in box order.
struct Figures {
    int64_t volume = 0; // mm^3
    int64_t weight = 0; // hundredths of a kg
    // The furthest end of the load along x, y and z in tenths of a mm, measured from the origin.
    int64_t reach[3] = {0, 0, 0};
    // Added up in kg box by box as the divisor of the moments, beside the whole-number weight used
    // for the load weight.
    double weightKg = 0.0;
    // In kg times mm; divided by weightKg it gives the centre of gravity.
    double moment[3] = {0.0, 0.0, 0.0};
    double axle[2] = {0.0, 0.0};
};

Figures recomputeFigures(const VehicleFrame& f)
{
    Figures r;
    const double p1 = f.inputs.AxlePos[0], p2 = f.inputs.AxlePos[1];
    // The axles start from their given preload, and the boxes add to it.
    r.axle[0] = f.inputs.AxlePreWgt[0];
    r.axle[1] = f.inputs.AxlePreWgt[1];
    for (const PlacedBoxView& b : f.boxes) {
        // The divisions by ten cut off fractions between the products, so their order matters.
        // Extents of 1085, 1005 and 1000 give 108, then 10854, then 1085400, where exact sides
        // would give 1090425.
        r.volume += (((b.ex / 10) * b.ey) / 10 * b.ez) / 10;
        r.weight += b.weight;
        const int64_t pos[3] = {b.x, b.y, b.z}, ext[3] = {b.ex, b.ey, b.ez};
        const double w = static_cast<double>(b.weight) / 100;
        double c[3];
        for (int i = 0; i < 3; ++i) {
            r.reach[i] = std::max(r.reach[i], pos[i] + ext[i]);
            // The centre of the box in mm: position 1000 and extent 500 give 100 + 25 = 125.
            c[i] = static_cast<double>(pos[i]) / 10 + (static_cast<double>(ext[i]) / 10) * 0.5;
            r.moment[i] += w * c[i];
        }
        r.weightKg += w;
        // Equal axle positions would divide by zero; checkFigures then expects 0 for both axles.
        if (p1 != p2) {
            // The lever rule, with t the share of the second axle. For axles at 1000 and 5000, 100
            // kg centred at 2000 puts 25 kg on the second and 75 kg on the first. A centre beyond
            // an axle gives the other one a negative share.
            const double t = w * (c[0] - p1) / (p2 - p1);
            r.axle[1] += t;
            r.axle[0] += w - t;
        }
    }
    return r;
}

} // namespace

// Sets up the load space in tenths of a mm; the box views are added later by buildBoxes.
VehicleFrame::VehicleFrame(const LoaderRecord& in, const VehicleResult& v, int32_t n)
    : inputs(in), vehicle(v), number(n), length(tenths(in.TrailerLength)), width(tenths(in.TrailerWidth)),
      height(tenths(in.TrailerHeight))
{
}

// Stops at the first box whose type or orientation code is unknown and returns false, leaving the
// list incomplete. A position that is not in whole tenths is reported, yet the box is kept with
// the fraction cut off so that the remaining checks can run.
bool VehicleFrame::buildBoxes(Findings& findings)
{
    for (size_t k = 0; k < vehicle.boxes.size(); ++k) {
        const BoxResult& r = vehicle.boxes[k];
        int32_t e[3] = {0, 0, 0};
        if (r.Type < 1 || static_cast<size_t>(r.Type) > inputs.BoxTypes.size()) {
            findings.add("vehicle ", number, " box ", k + 1, ": unknown type ", r.Type);
            return false;
        }
        const BoxTypeInput& type = inputs.BoxTypes[static_cast<size_t>(r.Type - 1)];
        if (!boxExtents(type, r.Orientation, e)) {
            findings.add("vehicle ", number, " box ", k + 1, ": unknown orientation code ", r.Orientation);
            return false;
        }
        if (r.TrueX != std::trunc(r.TrueX) || r.TrueY != std::trunc(r.TrueY) || r.Z != std::trunc(r.Z))
            findings.add("vehicle ", number, " box ", k + 1, ": position not in whole tenths");
        const auto weight = static_cast<int64_t>(std::trunc(type.Weight * 100));
        // The view points at the result and the type where they are stored, so neither vector may
        // be resized while the views are in use.
        boxes.push_back({&r, &type, static_cast<int64_t>(r.TrueX), static_cast<int64_t>(r.TrueY),
                         static_cast<int64_t>(r.Z), e[0], e[1], e[2], weight});
    }
    return true;
}

bool mayStackOn(const LoaderRecord& inputs, int32_t placed, int32_t below)
{
    const int32_t t = inputs.BoxTypes[static_cast<size_t>(placed - 1)].Lagr[4];
    const int32_t o = inputs.BoxTypes[static_cast<size_t>(below - 1)].Lagr[4];
    switch (inputs.StackRestrictions) {
    case 1: {
        // Looks only at the box below: 0 carries its own type alone, 1 carries nothing, and larger
        // sizes carry anything, with the amount left to maxLoadOnTop.
        const int32_t n = std::abs(o);
        return n == 0 ? placed == below : n != 1;
    }
    case 2:
        // Under restriction 2 a value of 0 below also means its own type alone.
        if (o == 0 && placed != below)
            return false;
        // Equal values stack unless negative, so -2 does not go on -2. Otherwise the size decides:
        // 2 may stand on 3 and on -2, but 3 may not stand on 2.
        if (t == o)
            return o >= 0;
        return o != 0 && std::abs(t) <= std::abs(o);
    default: return true;
    }
}

double maxLoadOnTop(const LoaderRecord& inputs, const BoxTypeInput& type)
{
    if (inputs.StackRestrictions != 1)
        return 9999999.0;
    const int32_t m = std::abs(type.Lagr[4]);
    // No limit on weight here, though a value of 0 still restricts the types through mayStackOn.
    if (m == 0 || m == 9999)
        return 9999999.0;
    if (m == 1)
        return 0.0;
    const double weight = std::trunc(type.Weight * 100);
    // The value counts the box itself, so m - 1 more of the same weight may press on its base.
    // With m 4, a weight of 1000 hundredths and a base of 1000 x 1000 tenths the limit is 0.003.
    return (m - 1) * weight / baseArea(inputs, type);
}

double baseArea(const LoaderRecord& inputs, const BoxTypeInput& type)
{
    const OrientationRule rule = orientationRule(inputs, type);
    // After an exchange the height takes the place of the side that stands up. Under rule 4 a type
    // of 1080 x 760 x 300 mm has a base of 3000 x 7600 tenths.
    const double length = rule.swapLengthHeight ? tenths(type.Height) : tenths(type.Length);
    const double width = rule.swapWidthHeight ? tenths(type.Height) : tenths(type.Width);
    return length * width;
}

void checkRunCounts(const LoaderRecord& inputs, const LoadResults& results, const CheckOptions& options,
                    Findings& findings)
{
    const auto vehicles = static_cast<int64_t>(results.vehicles.size());
    // A negative limit counts as 0, as does a negative quantity below.
    if (vehicles > std::max(inputs.MaxTrucks, 0))
        findings.add("run: ", vehicles, " vehicles, more than the limit ", inputs.MaxTrucks);
    if (!inputs.BuildAllLoads && vehicles > 1)
        findings.add("run: ", vehicles, " vehicles although only one load was asked for");
    for (size_t i = 0; i < inputs.BoxTypes.size(); ++i) {
        int64_t loaded = 0;
        // A vehicle with too short a list of counts adds 0 for the missing types; checkOrder
        // reports the mismatch.
        for (const VehicleResult& v : results.vehicles)
            loaded += i < v.ldc.size() ? v.ldc[i] : 0;
        const int32_t qty = inputs.BoxTypes[i].Qty;
        // Loading more than asked is a finding in either case, loading fewer only when the caller
        // expects everything to fit.
        if (loaded > std::max(qty, 0) || (options.expectAllLoaded && loaded != std::max(qty, 0)))
            findings.add("run: type ", i + 1, " loaded ", loaded, " times of ", qty);
    }
}

void checkPlacement(const VehicleFrame& f, Findings& findings)
{
    int64_t weight = 0;
    for (size_t k = 0; k < f.boxes.size(); ++k) {
        checkInside(f, k, findings);
        checkOrientationRule(f, k, findings);
        weight += f.boxes[k].weight;
    }
    checkNoOverlap(f, findings);
    if (weight > payloadHundredths(f.inputs))
        findings.add("vehicle ", f.number, ": load of ", weight, " hundredths of a kg above the payload");
}

void checkSupportAndStacking(const VehicleFrame& f, Findings& findings)
{
    // Worked out once for the vehicle, since checkStacking follows the lists of other boxes as
    // well as its own.
    const std::vector<std::vector<size_t>> supports = directSupports(f);
    for (size_t k = 0; k < f.boxes.size(); ++k) {
        checkSupport(f, k, supports[k], findings);
        checkStacking(f, k, supports, findings);
        // Load on top is judged only in runs without overhang.
        if (f.inputs.InternalOverhang == 0)
            checkLoadOnTop(f, k, findings);
    }
}

void checkOrder(const VehicleFrame& f, Findings& findings)
{
    const VehicleResult& v = f.vehicle;
    if (v.boxes.empty())
        findings.add("vehicle ", f.number, ": holds no box");
    if (v.numLoadedBoxes != static_cast<int32_t>(v.boxes.size()))
        findings.add("vehicle ", f.number, ": box count ", v.numLoadedBoxes, " for ", v.boxes.size(), " boxes");
    // Counts from the box types and must equal ldc in length as well as in values.
    std::vector<int32_t> perType(f.inputs.BoxTypes.size(), 0);
    for (const PlacedBoxView& b : f.boxes)
        ++perType[static_cast<size_t>(b.result->Type - 1)];
    if (perType != v.ldc)
        findings.add("vehicle ", f.number, ": counts per type do not match the boxes");
    int32_t seq = 0;
    for (size_t k = 0; k < f.boxes.size(); ++k) {
        // A box on the floor opens a new stack, so the boxes must come stack by stack. Heights 0,
        // 300, 0 ask for Seq 1, 1, 2.
        if (f.boxes[k].z == 0)
            ++seq;
        const bool last = k + 1 == f.boxes.size();
        // Stop marks the last box of a stack: the next one is on the floor or there is none. The
        // same heights ask for Stop 0, 1, 1.
        const int32_t stop = (last || f.boxes[k + 1].z == 0) ? 1 : 0;
        if (f.boxes[k].result->Seq != seq || f.boxes[k].result->Stop != stop)
            findings.add("vehicle ", f.number, " box ", k + 1, ": Seq ", f.boxes[k].result->Seq, " Stop ",
                         f.boxes[k].result->Stop, ", expected ", seq, " and ", stop);
    }
    if (f.inputs.UseSequence)
        checkSequenceFront(f, findings);
}

void checkFigures(const VehicleFrame& f, Findings& findings)
{
    const VehicleResult& v = f.vehicle;
    const Figures r = recomputeFigures(f);
    const LoaderRecord& in = f.inputs;
    const double volume = static_cast<double>(r.volume);
    expectNear(findings, f.number, "efficiency", v.efficiency,
               volume / in.TrailerLength / in.TrailerWidth / in.TrailerHeight * 100.0);
    expectNear(findings, f.number, "load length", v.productLength, static_cast<double>(r.reach[0]) / 10);
    expectNear(findings, f.number, "load width", v.productWidth, static_cast<double>(r.reach[1]) / 10);
    expectNear(findings, f.number, "load height", v.productHeight, static_cast<double>(r.reach[2]) / 10);
    expectNear(findings, f.number, "load weight", v.loadWeight, static_cast<double>(r.weight) / 100);
    for (int i = 0; i < 3; ++i) {
        // A load without weight has no centre of gravity and is expected to report 0; the
        // benchmark instances are such loads.
        const double cg = r.weightKg != 0.0 ? r.moment[i] / r.weightKg : 0.0;
        expectNear(findings, f.number, "centre of gravity (mm)", v.cgMm[i], cg);
        // The factor must be the loader's own rounded one: 1 / 25.4 differs from it by about 2e-6
        // of its value, far more than expectNear allows.
        expectNear(findings, f.number, "centre of gravity (in)", v.cgInch[i], cg * 0.03937);
    }
    const bool axles = in.AxlePos[0] != in.AxlePos[1];
    for (int i = 0; i < 2; ++i) {
        // With equal axle positions the preloads are left out as well, so 0 is expected even where
        // one was given.
        const double kg = axles ? r.axle[i] : 0.0;
        expectNear(findings, f.number, "axle weight (kg)", v.axleKg[i], kg);
        expectNear(findings, f.number, "axle weight (lb)", v.axleLb[i], kg * 2.204623);
    }
}

} // namespace loadcheck
