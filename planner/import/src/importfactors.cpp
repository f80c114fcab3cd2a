/*
 * Works out how lengths, positions and weights of an imported load are scaled, and applies the
 * scaling to kernel objects. ComputeImportFactors stores three factors in planner::ImportSource
 * and the rescale functions read them from there, so it has to run first. LengthFactor and
 * WeightFactor depend on the two unit settings alone, while MillimetreFactor comes from a
 * secondary pack found in the load. Apart from CopyRescale, the rescale functions multiply in
 * place, so a second call on the same object scales it twice.
 */
#include "palletimport/importfactors.h"

#include "palletimport/unitloadqueries.h"

#include "planner/inputdatafile.h"
#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include <cmath>

namespace palletimport {
namespace {

using common::GetDoubleProp;

constexpr double kMillimetresPerInch = 25.4;
// A rounded number of its own, not the exact inverse: 25.4 * 0.0393701 is 1.00000054, so lengths
// converted there and back drift slightly.
constexpr double kInchesPerMillimetre = 0.0393701;
constexpr double kKilogramsPerPound = 0.453597;
constexpr double kPoundsPerKilogram = 2.2046;
constexpr int16_t kOrderFulfilment = 12;
constexpr int16_t kSecondaryPackLevel = 300;
constexpr int16_t kPalletBaseLevel = 50;

const planner::ImportSourceRecord& source()
{
    return planner::ImportSource();
}

// Program metric, source English: the one case of the larger factor.
bool metricFromEnglish()
{
    return common::pathTable().Units == 0 && source().Units == 1;
}

bool hasSecondaryPack(int16_t type)
{
    return type == 1 || type == 2 || type == 3 || (type >= 13 && type <= 18) || type == 21 || type == 22 ||
           (type >= 27 && type <= 32);
}

GkHandle itemOf(GkHandle inner)
{
    return inner > 0 ? GkInnerGetOuter(inner) : 0;
}

void scale(GkHandle outer, uint16_t first, uint16_t count, double factor)
{
    for (uint16_t id = first; id < first + count; ++id)
        common::SetDoubleProp(outer, id, GetDoubleProp(outer, id) * factor);
}

} // namespace

double ImportLengthFactor()
{
    if (common::pathTable().Units == source().Units)
        return 1;
    return metricFromEnglish() ? kMillimetresPerInch : kInchesPerMillimetre;
}

double ImportWeightFactor()
{
    if (common::pathTable().Units == source().Units)
        return 1;
    return metricFromEnglish() ? kKilogramsPerPound : kPoundsPerKilogram;
}

// Gives the factor that brings model lengths to millimetres, taken from a pack that holds both a
// nominal and a modelled length. A nominal length of 10 inches modelled as 127 gives 10 / 127 *
// 25.4 = 2, so the modelled 127 becomes 254. Order fulfilment loads keep 1.
double ImportPackScale(GkHandle unitLoad)
{
    if (source().LoadType == kOrderFulfilment)
        return 1;
    const GkHandle load = planner::importFileHandles().CurrentLoad;
    GkHandle pack = GkLoadFindOuterByStringLevel(load, "nqSecondaryPack", kSecondaryPackLevel, common::PropKey);
    if (pack <= 0)
        pack = FindImportSecondaryPack(unitLoad, 0);
    const double modelled = GetDoubleProp(pack, common::PropLength);
    // A pack that cannot say its scale leaves the lengths as they are.
    if (pack <= 0 || !(modelled > 0))
        return 1;
    const double packScale = GetDoubleProp(pack, common::PropNominalLength) / modelled;
    // Written as !(x > 0) so that a NaN is caught along with zero and negatives; isfinite then
    // stops an infinite ratio.
    if (!(packScale > 0) || !std::isfinite(packScale))
        return 1;
    return source().Units == 1 ? packScale * kMillimetresPerInch : packScale;
}

void ComputeImportFactors(GkHandle unitLoad)
{
    auto& s = planner::ImportSource();
    s.LengthFactor = ImportLengthFactor();
    s.MillimetreFactor = ImportPackScale(unitLoad);
    s.WeightFactor = ImportWeightFactor();
}

GkHandle FindImportSecondaryPack(GkHandle unitLoad, int orderLine)
{
    const int16_t type = source().LoadType;
    if (type == kOrderFulfilment) {
        const std::string key = "nqSecondaryPackMP" + std::to_string(orderLine);
        const GkHandle pack =
            GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(), common::PropKey);
        return pack > 0 ? pack : 0;
    }
    if (!hasSecondaryPack(type))
        return 0;
    GkHandle inner = 0;
    // With a base first, sequence 0 is passed over and sequence 1 is used; otherwise the search
    // goes through the pattern content.
    if (HasPalletBaseFirst(unitLoad))
        inner = GkOuterGetInnerBySequence(unitLoad, 1);
    else
        inner = GkOuterGetInnerBySequence(planner::GetPatternContentOuter(unitLoad), 0);
    const GkHandle item = itemOf(inner);
    // The object found is either the pack itself, told by its key, or one whose first inner leads
    // to the pack.
    if (common::GetStringProp(item, common::PropKey) == "nqSecondaryPackSP1")
        return item;
    return itemOf(GkOuterGetInnerBySequence(item, 0));
}

int32_t RoundHalfEven(double value)
{
    // Ties go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

void ModelRescale(GkHandle outer)
{
    scale(outer, common::PropLength, 3, source().MillimetreFactor);
}

void FullRescale(GkHandle outer)
{
    ModelRescale(outer);
    scale(outer, common::PropNominalLength, 3, source().LengthFactor);
}

void CopyRescale(GkHandle target, GkHandle from)
{
    for (uint16_t k = 0; k < 3; ++k) {
        common::SetDoubleProp(target, common::PropLength + k,
                              GetDoubleProp(from, common::PropLength + k) * source().MillimetreFactor);
        common::SetDoubleProp(target, common::PropNominalLength + k,
                              GetDoubleProp(from, common::PropNominalLength + k) * source().LengthFactor);
    }
}

void PositionRescale(GkHandle outer)
{
    const double factor = source().MillimetreFactor;
    // There is no count to go by: the first handle that is not positive ends the walk.
    for (int32_t k = 0;; ++k) {
        const GkHandle inner = GkOuterGetInner(outer, k);
        if (inner <= 0)
            return;
        int32_t x = 0, y = 0, z = 0;
        GkInnerGetPos(inner, &x, &y, &z);
        GkInnerSetPos(inner, RoundHalfEven(x * factor), RoundHalfEven(y * factor), RoundHalfEven(z * factor));
    }
}

void RescaleIfSet(GkHandle outer, uint16_t id)
{
    const double value = GetDoubleProp(outer, id);
    // Zero and negative values stay as they are.
    if (value > 0)
        common::SetDoubleProp(outer, id, value * source().MillimetreFactor);
}

} // namespace palletimport
