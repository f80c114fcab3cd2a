/*
 * Reads and sets how far a load reaches past its space at the ends and sides, a negative value
 * being an inset. A new value is checked against the first block's item pitch and the layers'
 * measured extents, then stored in both units; after that the space is recomputed and the layers
 * are centred in it. Both checks come before the first write, so a refusal leaves the load as it
 * was. Block extents must be up to date on entry, because the checks and the moves read them.
 */
#include "loadedit/overhang.h"

#include "loadedit/blocklists.h"
#include "loadedit/loadfile.h"
#include "loadedit/recalculate.h"

#include <algorithm>
#include <cmath>

namespace loadedit {
namespace {

// The vehicle record's overhang pairs: millimetres, then the same in inches.
constexpr std::size_t kMetricOverhang = 139, kInchOverhang = 219;
constexpr double kInchesPerMm = 0.0393701;

// Moves the blocks and their plan extents together, so that the extents stay
// true until the next recalculation.
void MoveInPlan(CLayer::BlockList& blocks, int32_t dx, int32_t dy)
{
    ShiftBlocks(blocks, dx, dy, 0);
    for (const auto& b : blocks)
        if (b)
            b->xMin += dx, b->xMax += dx, b->yMin += dy, b->yMax += dy;
}

} // namespace

void GetOverhang(const CLoadModel& load, double& length, double& width)
{
    const std::size_t at = load.englishFlag ? kInchOverhang : kMetricOverhang;
    length = load.vehicle.single(at);
    width = load.vehicle.single(at + 4);
}

// Brings the smallest x and y of each layer to 0, keeping the distances between its blocks. A
// layer for which GetBlocksExtent reports no extent is passed over.
void ResetLayerOrigins(CLoadModel& load)
{
    for (const auto& layer : load.layers) {
        BlocksExtent e;
        if (!GetBlocksExtent(layer->blocks, e))
            continue;
        MoveInPlan(layer->blocks, -e.xMin, -e.yMin);
    }
}

// Returns 1 when the overhang is set and 0 when it is refused; refusalPhrase may be null.
int SetOverhang(CLoadModel& load, double length, double width, int* refusalPhrase)
{
    auto refuse = [refusalPhrase](int phrase) {
        if (refusalPhrase)
            *refusalPhrase = phrase;
        return 0;
    };
    // The limit: half the space's view length, or half the first block's item
    // pitch when that is smaller.
    int64_t limit = load.Lv;
    if (const CLayer* first = load.GetLayer(1); first && !first->blocks.empty()) {
        const CItemBlock& b = *first->blocks.front();
        // The extent divided by the count is the pitch of one item; the max with 1 avoids dividing
        // by a zero count.
        limit = std::min({limit, (int64_t(b.xMax) - b.xMin) / std::max(1, b.countX),
                          (int64_t(b.yMax) - b.yMin) / std::max(1, b.countY)});
    }
    const double half = double(limit) / 2;
    // The checks use whole millimetres: 2 inches are 50.8 mm and count as 50. The values stored
    // further down are not truncated.
    const double lengthMm = std::trunc(load.englishFlag ? length / kInchesPerMm : length);
    const double widthMm = std::trunc(load.englishFlag ? width / kInchesPerMm : width);
    const double lengthInternal = lengthMm * load.lengthScale, widthInternal = widthMm * load.lengthScale;
    if (lengthInternal > half || widthInternal > half)
        return refuse(kOverhangTooLargePhrase);

    int64_t longest = 0, widest = 0;
    for (std::size_t i = 1; i < load.layers.size(); ++i) {
        BlocksExtent e;
        if (!GetBlocksExtent(load.layers[i]->blocks, e))
            continue;
        longest = std::max(longest, int64_t(e.xMax) - e.xMin);
        widest = std::max(widest, int64_t(e.yMax) - e.yMin);
    }
    // An inset takes its amount off both ends, hence the factor 2. With Lv 6000 and -100 there
    // remain 5800, so a layer 5900 long is refused and one of 5800 passes.
    if ((lengthInternal < 0 && double(load.Lv) + 2 * lengthInternal < double(longest)) ||
        (widthInternal < 0 && double(load.Wv) + 2 * widthInternal < double(widest)))
        return refuse(kInsetTooLargePhrase);

    ResetLayerOrigins(load);
    auto& v = load.vehicle;
    if (load.englishFlag) {
        v.setSingle(kInchOverhang, float(length)), v.setSingle(kInchOverhang + 4, float(width));
        v.setSingle(kMetricOverhang, float(length / kInchesPerMm));
        v.setSingle(kMetricOverhang + 4, float(width / kInchesPerMm));
    } else {
        v.setSingle(kMetricOverhang, float(length)), v.setSingle(kMetricOverhang + 4, float(width));
        v.setSingle(kInchOverhang, float(length * kInchesPerMm));
        v.setSingle(kInchOverhang + 4, float(width * kInchesPerMm));
    }
    ConvertVehicleValues(load);
    SetSpaceBox(load);
    SetProjection(load);
    // Lv and Wv must be taken over before the loop below, which centres the layers by them.
    load.Lv = load.space.length;
    load.Wv = load.space.width;

    for (const auto& layer : load.layers) {
        BlocksExtent e;
        if (!GetBlocksExtent(layer->blocks, e))
            continue;
        // A layer 5000 long in a space of 6000 starts at 500. One of 6200 starts at -100 and so
        // reaches out equally at both ends.
        MoveInPlan(layer->blocks, (load.Lv - (e.xMax - e.xMin)) / 2 - e.xMin,
                   (load.Wv - (e.yMax - e.yMin)) / 2 - e.yMin);
    }
    return 1;
}

} // namespace loadedit
