/*
 * Works out what a load weighs and measures, and writes the results into its records.
 * ComputeLoadTotals gathers the blocks into load.totals in internal units; dividing by lengthScale
 * gives millimetres. WriteLoadFigures copies those totals into the summary record, so
 * ComputeLoadTotals has to run first or the summary repeats older values. For loadKind 4 it also
 * spreads the weight over axles and sections with the statics functions. The weight queries sum
 * the blocks afresh and leave load.totals alone.
 */
#include "loadedit/loadtotals.h"

#include "loadedit/loadmodel.h"
#include "loadedit/saturate.h"

#include <algorithm>
#include <cmath>

namespace loadedit {
namespace {

constexpr double kInchPerMm = 0.0393701, kPoundPerKg = 2.20462;
// Byte offsets into the summary record. Triples hold three 4 byte values, so the sizes lie at 72,
// 76 and 80 and the weight follows at 84.
constexpr std::size_t kEfficiency = 42, kSizeMm = 72, kWeightKg = 84, kCgMm = 88, kSizeInch = 100,
                      kWeightLb = 112, kCgInch = 116;

// Multiplies in double, so large counts cannot overflow an integer. A block without a product
// weighs 0; 2 x 3 x 4 items of 1.5 kg weigh 36 kg.
double blockWeight(const CItemBlock& b)
{
    const double unit = b.innerType ? b.innerType->weight : 0;
    return double(b.countX) * b.countY * b.countZ * unit;
}

// Starts at layer 1, so layer 0 adds nothing to the sums, and a visitor may rely on layers[0]
// being there.
template <class Visit>
void forEachLoadBlock(const CLoadModel& load, Visit visit)
{
    for (std::size_t l = 1; l < load.layers.size(); ++l)
        for (const std::unique_ptr<CItemBlock>& b : load.layers[l]->blocks)
            visit(*load.layers[l], *b);
}

// Scales a box from internal units to millimetres and places its weight at the middle of the box.
statics::PlacedWeight weighed(double weight, double xMin, double xMax, double yMin, double yMax, double zMin,
                              double zMax, double s)
{
    return {weight, xMin / s, xMax / s, (xMin + xMax) / 2 / s, (yMin + yMax) / 2 / s, (zMin + zMax) / 2 / s};
}

float f32(double v)
{
    return float(v);
}

} // namespace

// Builds the totals in a fresh local and assigns them at the end, so nothing of the previous
// totals survives.
void ComputeLoadTotals(CLoadModel& load)
{
    LoadTotals t;
    const double s = load.lengthScale;
    bool first = true;
    double sx = 0, sy = 0, sz = 0;
    forEachLoadBlock(load, [&](const CLayer& layer, const CItemBlock& b) {
        const int64_t base = layer.LayerBaseHeight;
        // The first block sets the bounds; comparing it with the initial values instead could
        // stretch them to a place where no block stands. minZ starts from the height of layer 0,
        // not from the block's own bottom.
        if (first) {
            t.minX = b.xMin, t.maxX = b.xMax, t.minY = b.yMin, t.maxY = b.yMax;
            t.minZ = load.layers[0]->LayerHeight;
            t.maxZ = Saturate(base + b.zMax);
            first = false;
        } else {
            t.minX = std::min(t.minX, b.xMin), t.maxX = std::max(t.maxX, b.xMax);
            t.minY = std::min(t.minY, b.yMin), t.maxY = std::max(t.maxY, b.yMax);
            t.minZ = std::min(t.minZ, Saturate(base + b.zMin));
            t.maxZ = std::max(t.maxZ, Saturate(base + b.zMax));
        }
        // Counted in 64 bits and narrowed by Saturate after the addition, so the product of three
        // counts does not overflow on the way.
        const int64_t n = int64_t(b.countX) * b.countY * b.countZ;
        t.itemCount = Saturate(t.itemCount + n);
        const double w = blockWeight(b);
        t.weight += w;
        // Sums weight times block centre for the centre of gravity: 10 kg at 100 and 30 kg at 200
        // give 7000 / 40 = 175.
        sx += w * (double(b.xMin) + b.xMax) / 2;
        sy += w * (double(b.yMin) + b.yMax) / 2;
        sz += w * (double(base) + (double(b.zMin) + b.zMax) / 2);
        // Dividing by the cube of the scale turns internal units into cubic millimetres.
        t.volume += (double(b.yMax) - b.yMin) * (double(b.xMax) - b.xMin) * (double(b.zMax) - b.zMin) / (s * s * s);
    });
    t.extentX = Saturate(int64_t(t.maxX) - t.minX);
    t.extentY = Saturate(int64_t(t.maxY) - t.minY);
    t.extentZ = Saturate(int64_t(t.maxZ) - t.minZ);
    // The thickness is in millimetres, so it is scaled and rounded to internal units first. It
    // adds to extentZ while maxZ stays as it was.
    if (load.topCapShown)
        t.extentZ = Saturate(t.extentZ + int64_t(SaturateTruncated(load.padThickness * s + 0.5)));
    // A load without weight would divide by zero, so its centre of gravity keeps the initial
    // values.
    if (t.weight != 0) {
        t.cgX = sx / t.weight;
        t.cgY = sy / t.weight;
        t.cgZ = sz / t.weight;
    }
    load.totals = t;
}

double GetLayerWeight(const CLayer::BlockList& blocks)
{
    double w = 0;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        w += blockWeight(*b);
    return w;
}

// Compares product pointers, so two products with equal data still count as different ones.
double GetLayerInnerTypeWeight(const CLayer::BlockList& blocks, const CInnerType* type)
{
    double w = 0;
    for (const std::unique_ptr<CItemBlock>& b : blocks)
        if (b->innerType == type)
            w += blockWeight(*b);
    return w;
}

double GetLoadWeight(const CLoadModel& load)
{
    double w = 0;
    for (std::size_t l = 1; l < load.layers.size(); ++l)
        w += GetLayerWeight(load.layers[l]->blocks);
    return w;
}

double GetInnerTypeWeight(const CLoadModel& load, const CInnerType* type)
{
    double w = 0;
    for (std::size_t l = 1; l < load.layers.size(); ++l)
        w += GetLayerInnerTypeWeight(load.layers[l]->blocks, type);
    return w;
}

double GetPayloadLimit(const CLoadModel& load)
{
    // The difference is not clamped and goes below zero when the value at 135 exceeds the one at
    // 163.
    return double(load.vehicle.single(163)) - double(load.vehicle.single(135));
}

// Gives the frame in internal units for all load kinds. For loadKind 4 a positive value at 179 or
// 183 takes precedence over 123 or 127, decided separately for length and width.
WeighingFrame GetWeighingFrame(const CLoadModel& load)
{
    if (load.loadKind != 4)
        return {load.space.length, load.space.width};
    const float length = load.vehicle.single(179) > 0 ? load.vehicle.single(179) : load.vehicle.single(123);
    const float width = load.vehicle.single(183) > 0 ? load.vehicle.single(183) : load.vehicle.single(127);
    return {load.ToInternalLength(length), load.ToInternalLength(width)};
}

// Breaks blocks into single items, one entry per item with its own box and weight.
std::vector<statics::PlacedWeight> AxleWeighingItems(const CLoadModel& load)
{
    std::vector<statics::PlacedWeight> items;
    const double s = load.lengthScale;
    forEachLoadBlock(load, [&](const CLayer& layer, const CItemBlock& b) {
        const double unit = b.innerType ? b.innerType->weight : 0;
        // max(1, ...) prevents a division by zero; a count of 0 then yields no items because its
        // loop does not run. The division drops the remainder: 1000 over 3 items gives steps of
        // 333 and leaves 1 over.
        const int64_t ux = (int64_t(b.xMax) - b.xMin) / std::max(1, b.countX);
        const int64_t uy = (int64_t(b.yMax) - b.yMin) / std::max(1, b.countY);
        const int64_t uz = (int64_t(b.zMax) - b.zMin) / std::max(1, b.countZ);
        const double base = layer.LayerBaseHeight;
        for (int32_t i = 0; i < b.countX; ++i)
            for (int32_t j = 0; j < b.countY; ++j)
                for (int32_t k = 0; k < b.countZ; ++k) {
                    const double x = double(b.xMin) + i * ux, y = double(b.yMin) + j * uy;
                    const double z = base + b.zMin + k * uz;
                    items.push_back(weighed(unit, x, x + ux, y, y + uy, z, z + uz, s));
                }
    });
    return items;
}

// Takes a block as one entry with its total weight, unlike AxleWeighingItems, which splits it into
// items.
std::vector<statics::PlacedWeight> SectionWeighingItems(const CLoadModel& load)
{
    std::vector<statics::PlacedWeight> items;
    const double s = load.lengthScale;
    forEachLoadBlock(load, [&](const CLayer& layer, const CItemBlock& b) {
        const double base = layer.LayerBaseHeight;
        items.push_back(weighed(blockWeight(b), b.xMin, b.xMax, b.yMin, b.yMax, base + b.zMin, base + b.zMax, s));
    });
    return items;
}

// The caller's axles[0] and axles[1] are the starting values: they are passed to axleWeights and
// replaced by its result, or added to when it returns none. axles[2] and axles[3] stay as passed
// in, as do all four in view mode 0 or without axles.
void ComputeAxleWeights(const CLoadModel& load, std::array<double, 4>& axles)
{
    if (load.viewMode == 0 || load.axleCount == 0)
        return;
    const std::vector<statics::PlacedWeight> items = AxleWeighingItems(load);
    const double s = load.lengthScale;
    const auto shares =
        statics::axleWeights(items, load.axlePositions[0] / s, load.axlePositions[1] / s, axles[0], axles[1]);
    if (shares) {
        axles[0] = (*shares)[0];
        axles[1] = (*shares)[1];
        return;
    }
    // Both axles at one place: each carries half.
    double total = 0;
    for (const statics::PlacedWeight& item : items)
        total += item.weight;
    axles[0] += total / 2;
    axles[1] += total / 2;
}

// Adds to what sections already holds, so the caller has to clear it first if it wants the load's
// share alone.
void ComputeSectionWeights(const CLoadModel& load, std::array<double, 3>& sections)
{
    if (load.viewMode == 0 || load.sectionCount == 0)
        return;
    const double s = load.lengthScale;
    const std::array<double, 3> w = statics::sectionWeights(
        SectionWeighingItems(load), load.sectionBoundaries[0] / s, load.sectionBoundaries[1] / s);
    for (std::size_t i = 0; i < 3; ++i)
        sections[i] += w[i];
}

namespace {

void writeVehicleWeights(CLoadModel& load)
{
    std::array<double, 4> axles{};
    // The values at 50 to 62 are the starting weights. If the record's axle count is not positive,
    // they go through unchanged as the result.
    for (std::size_t i = 0; i < 4; ++i)
        axles[i] = load.axles.single(50 + 4 * i);
    if (load.axles.integer(0) > 0)
        ComputeAxleWeights(load, axles);
    std::array<double, 3> sections{};
    if (load.sections.integer(0) > 0)
        ComputeSectionWeights(load, sections);
    for (std::size_t i = 0; i < 4; ++i) {
        load.axles.setSingle(18 + 4 * i, f32(axles[i]));
        load.axles.setSingle(70 + 4 * i, f32(kInchPerMm * load.axles.single(2 + 4 * i)));
        // Reads back the kilograms just stored at 18, so this must follow that write; the pounds
        // then match the record's rounded float.
        load.axles.setSingle(86 + 4 * i, f32(kPoundPerKg * load.axles.single(18 + 4 * i)));
    }
    // The record holds the sections the other way round: C, B, A.
    for (std::size_t i = 0; i < 3; ++i) {
        load.sections.setSingle(22 + 4 * i, f32(sections[2 - i]));
        load.sections.setSingle(42 + 4 * i, f32(kPoundPerKg * load.sections.single(22 + 4 * i)));
    }
    load.sections.setSingle(34, f32(kInchPerMm * load.sections.single(14)));
    load.sections.setSingle(38, f32(kInchPerMm * load.sections.single(18)));
    load.axleWeights = axles;
    load.sectionWeights = {sections[2], sections[1], sections[0]};
}

void writeSummary(CLoadModel& load)
{
    const LoadTotals& t = load.totals;
    const double s = load.lengthScale;
    const double size[3] = {t.extentX / s, t.extentY / s, t.extentZ / s};
    double cg[3] = {t.cgX / s, t.cgY / s, t.cgZ / s};
    // For loadKind 4 the centre is measured from the opposite end of the frame: length 12000, cgX
    // 5000 and scale 10 give 700 mm. A load without weight is left out, as it would otherwise
    // appear at the far corner.
    if (load.loadKind == 4 && t.weight != 0) {
        const WeighingFrame frame = GetWeighingFrame(load);
        cg[0] = (frame.length - t.cgX) / s;
        cg[1] = (frame.width - t.cgY) / s;
    }
    auto& r = load.summary;
    r.setSingle(kEfficiency, f32(load.volumeEfficiency));
    for (std::size_t i = 0; i < 3; ++i) {
        r.setSingle(kSizeMm + 4 * i, f32(size[i]));
        r.setSingle(kSizeInch + 4 * i, f32(size[i] * kInchPerMm));
        r.setSingle(kCgMm + 4 * i, f32(cg[i]));
        r.setSingle(kCgInch + 4 * i, f32(cg[i] * kInchPerMm));
    }
    r.setSingle(kWeightKg, f32(t.weight));
    r.setSingle(kWeightLb, f32(t.weight * kPoundPerKg));
}

} // namespace

// Other load kinds leave the axle and section records untouched.
void WriteLoadFigures(CLoadModel& load)
{
    if (load.loadKind == 4)
        writeVehicleWeights(load);
    writeSummary(load);
}

} // namespace loadedit
