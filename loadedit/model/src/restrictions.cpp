#include "loadedit/restrictions.h"

#include "loadedit/collision.h"
#include "loadedit/gravity.h"
#include "loadedit/layerops.h"
#include "loadedit/loadfile.h"
#include "loadedit/loadmodel.h"
#include "loadedit/loadtotals.h"

#include <platform/dict.h>

#include <algorithm>
#include <cstdint>

namespace loadedit {
namespace {

constexpr std::size_t kVehicleMaxHeight = 159;
constexpr int kSupportPercent = 66;

void addLine(std::vector<std::string>* lines, char kind, int phrase)
{
    if (lines)
        lines->push_back(std::string(1, kind) + platform::dict::phraseText(phrase));
}

struct Rect {
    int64_t xMin, xMax, yMin, yMax;
};

// The floor positions of a block, one rectangle each.
std::vector<Rect> cellsOf(const CItemBlock& b)
{
    std::vector<Rect> cells;
    // A count below one would divide by zero or give no cells; such a block has nothing to test
    // and passes the support checks.
    if (b.countX < 1 || b.countY < 1)
        return cells;
    // Integer division leaves a remainder outside the cells: an extent of 1000 with three units
    // gives cells of 333 that cover 999.
    const int64_t ux = (int64_t(b.xMax) - b.xMin) / b.countX, uy = (int64_t(b.yMax) - b.yMin) / b.countY;
    for (int32_t i = 0; i < b.countX; ++i)
        for (int32_t j = 0; j < b.countY; ++j)
            cells.push_back({b.xMin + i * ux, b.xMin + (i + 1) * ux, b.yMin + j * uy, b.yMin + (j + 1) * uy});
    return cells;
}

// The support measure of a cell on its supporters, in whole millimetres; a cell
// without area carries nothing and counts as supported.
template <typename IsSupporter>
bool cellSupported(const CLoadModel& load, const Rect& c, const CLayer::BlockList& supporters, IsSupporter is)
{
    // Sizes are divided by the length scale before multiplying, and the floor of 1 prevents
    // division by zero.
    const int64_t g = std::max<int64_t>(1, load.lengthScaleInt);
    int64_t area = 0;
    for (const std::unique_ptr<CItemBlock>& b : supporters) {
        if (!is(*b) || b->xMax < c.xMin || b->xMin > c.xMax || b->yMax < c.yMin || b->yMin > c.yMax)
            continue;
        const int64_t dx = std::min(b->xMax - c.xMin, c.xMax - b->xMin);
        const int64_t dy = std::min(b->yMax - c.yMin, c.yMax - b->yMin);
        area += (dy / g) * (dx / g);
    }
    const int64_t cellArea = ((c.yMax - c.yMin) / g) * ((c.xMax - c.xMin) / g);
    // Whole percents are compared: a measure of 660 against a cell area of 1000 passes, while 659
    // truncates to 65 and fails.
    return cellArea <= 0 || area * 100 / cellArea >= kSupportPercent;
}

bool anyLayerBelowTopUneven(const CLoadModel& load)
{
    // Leaves out layer 0 and the top layer, so fewer than three layers give false. Writing i + 1
    // avoids unsigned wraparound when there are no layers.
    for (std::size_t i = 1; i + 1 < load.layers.size(); ++i)
        if (LayerIsUneven(load.layers[i]->blocks))
            return true;
    return false;
}

int overloadedAxles(const CLoadModel& load, std::vector<std::string>* lines)
{
    const int count = load.axles.integer(loadrecords::AxleRecord::kCount);
    int warnings = 0;
    for (int k = 1; k <= 4 && k <= count; ++k) {
        // Axle 2, for example, compares value 6 with value 10; equality is still within the limit.
        if (load.axles.value(4 + k) <= load.axles.value(8 + k))
            continue;
        if (lines)
            lines->push_back("W " + platform::dict::phraseText(2255) + " " + std::to_string(k));
        ++warnings;
    }
    return warnings;
}

} // namespace

void AddInfoLine(std::vector<std::string>* lines, int phrase)
{
    addLine(lines, 'I', phrase);
}

// Tests support inside one layer. Blocks at zMin 0 stand on the layer's own bottom and are left to
// CheckLayerOnLayer.
bool CheckLayerSupport(const CLoadModel& load, const CLayer::BlockList& blocks)
{
    for (const std::unique_ptr<CItemBlock>& cell : blocks) {
        if (cell->zMin == 0)
            continue;
        const int64_t bottom = cell->zMin;
        for (const Rect& c : cellsOf(*cell)) {
            // Allows a gap of up to 3 units: a cell bottom at 1200 accepts tops from 1197 to 1200.
            auto justBelow = [bottom](const CItemBlock& b) { return bottom - 3 <= b.zMax && b.zMax <= bottom; };
            if (!cellSupported(load, c, blocks, justBelow))
                return false;
        }
    }
    return true;
}

bool CheckLayerOnLayer(const CLoadModel& load, const CLayer::BlockList& blocks, const CLayer::BlockList& lower)
{
    for (const std::unique_ptr<CItemBlock>& cell : blocks) {
        if (cell->zMin != 0)
            continue;
        // Any block of the lower layer may carry the cell here, whatever height its top reaches.
        for (const Rect& c : cellsOf(*cell))
            if (!cellSupported(load, c, lower, [](const CItemBlock&) { return true; }))
                return false;
    }
    return true;
}

bool CheckAllSupport(const CLoadModel& load)
{
    if (load.layers.size() < 2)
        return true;
    for (std::size_t i = 1; i < load.layers.size(); ++i) {
        if (!CheckLayerSupport(load, load.layers[i]->blocks))
            return false;
        // Layer 1 is checked within itself but not against layer 0; comparing neighbours starts at
        // layer 2.
        if (i >= 2 && !CheckLayerOnLayer(load, load.layers[i]->blocks, load.layers[i - 1]->blocks))
            return false;
    }
    return true;
}

// Returns true when the load is too high, the opposite sense of the support checks, where true
// means passed. With no layer or no positive scale it reports no excess.
bool CheckLoadHeight(const CLoadModel& load)
{
    const CLayer* top = load.GetLastLayer();
    if (!top || load.lengthScale <= 0)
        return false;
    double height = (double(top->LayerBaseHeight) + top->LayerHeight) / load.lengthScale;
    // The pad is added after the division by the scale, so its thickness must already be in the
    // vehicle record's unit.
    if (load.topCapShown != 0)
        height += load.padThickness;
    // Half a unit of tolerance: with a limit of 2700, a height of 2700.5 passes and 2700.6 does
    // not.
    return double(load.vehicle.single(kVehicleMaxHeight)) + 0.5 < height;
}

bool CheckMixedStacks(const CLoadModel& load, const CLayer::BlockList& blocks)
{
    if (load.loadKind != 1)
        return true;
    for (const std::unique_ptr<CItemBlock>& a : blocks) {
        if (a->zMin != 0)
            continue;
        // Compares each block on the layer's bottom with blocks at any height; a different inner
        // type over the same footprint is a mixed stack.
        for (const std::unique_ptr<CItemBlock>& b : blocks)
            if (b->innerType != a->innerType && FootprintsOverlap(*a, *b))
                return false;
    }
    return true;
}

void CheckRestrictions(CLoadModel& load, std::vector<std::string>* lines)
{
    int warnings = 0, violations = 0;
    if (GetLoadWeight(load) > GetPayloadLimit(load)) {
        addLine(lines, 'W', 2029);
        warnings = 1;
    }
    if (CheckQuantities(load, lines))
        ++warnings;
    if (!CheckAllSupport(load)) {
        addLine(lines, 'W', 2030);
        ++warnings;
    }
    if (CheckLoadHeight(load)) {
        addLine(lines, 'V', 2031);
        violations = 1;
    }
    if (!IsGravityInLimit(load)) {
        addLine(lines, 'W', 2032);
        ++warnings;
    }
    const CLayer* first = load.GetLayer(1);
    // The load kinds exclude one another, so at most one of these branches reports.
    if (load.loadKind == 1 && first && !CheckMixedStacks(load, first->blocks)) {
        addLine(lines, 'V', 2033);
        ++violations;
    } else if (load.loadKind == 2 && anyLayerBelowTopUneven(load)) {
        addLine(lines, 'V', 2034);
        ++violations;
    } else if (load.loadKind == 4) {
        warnings += overloadedAxles(load, lines);
    }
    if (violations == 0 && warnings == 0)
        AddInfoLine(lines, 2035);
    load.restrictionViolated = violations > 0 ? 1 : 0;
}

} // namespace loadedit
