/*
 * Reports one loaded vehicle into the record. The contents are put in order, each item becomes a
 * PlacedBox and feeds the counts per type and the totals, and then one entry is appended to each
 * result list. The same ordered items go on to the axle weights and the centre of gravity. Lengths
 * are tenths of a mm and weights hundredths of a kg until they are divided for the record.
 */
#include "writeback.h"

#include "axleweights.h"
#include "loadcalc/loaderrecord.h"
#include "what.h"
#include "whatrequesttype.h"
#include "where.h"

#include <algorithm>
#include <typeinfo>

namespace CustomCode {
namespace {

using VLoader::What;

struct VehicleTotals {
    double reachX = 0.0, reachY = 0.0, reachZ = 0.0;
    double volumeSum = 0.0; // mm^3
    int64_t weightSum = 0; // hundredths of a kg
};

void addToTotals(VehicleTotals& totals, const What& item)
{
    totals.reachX = std::max(totals.reachX, static_cast<double>(item.x()) + item.length());
    totals.reachY = std::max(totals.reachY, static_cast<double>(item.y()) + item.width());
    totals.reachZ = std::max(totals.reachZ, static_cast<double>(item.z()) + item.height());
    // 64 bits: a pallet-sized box passes 2^31 before the last division.
    const int64_t term = ((int64_t{item.length()} / 10) * item.width()) / 10 * item.height() / 10;
    // Each division by 10 drops its remainder, so the order of the steps affects the result: 1205
    // x 800 x 1000 gives 120 * 800 / 10 * 1000 / 10 = 960000 mm^3, not 964000.
    totals.volumeSum += static_cast<double>(term);
    totals.weightSum += item.weight();
}

loadcalc::PlacedBox placedBoxOf(const What& item, int32_t length, int32_t width)
{
    // A null type also fails this cast, so an item without a type throws as well.
    const auto* type = dynamic_cast<const WhatRequestType*>(item.whatType());
    if (!type)
        throw std::bad_cast();
    loadcalc::PlacedBox box;
    // X and Y are measured from the opposite sides: in a length of 136000, a box 12000 long at x =
    // 0 gets X = 124000, while TrueX stays 0.
    box.X = static_cast<double>(length) - item.length() - item.x();
    box.Y = static_cast<double>(width) - item.width() - item.y();
    box.Z = item.z();
    box.TrueX = item.x();
    box.TrueY = item.y();
    box.Type = type->typeNumber();
    box.Orientation = outputOrientationCode(item.orientation(), *type);
    box.Stop = item.orderValue(2);
    box.Seq = item.orderValue(1);
    return box;
}

} // namespace

void writeBack(loadcalc::LoaderRecord& record, const VLoader::WhereA& where)
{
    const std::vector<What*> order = orderContents(where);
    std::vector<loadcalc::PlacedBox> boxes;
    boxes.reserve(order.size());
    std::vector<int32_t> counts(record.BoxTypes.size(), 0);
    VehicleTotals totals;
    for (const What* item : order) {
        boxes.push_back(placedBoxOf(*item, where.length(), where.width()));
        // Type numbers start at 1. A type number of 0 wraps to a huge index and fails the bound,
        // so that box is reported but not counted.
        const auto index = static_cast<size_t>(boxes.back().Type - 1);
        if (index < counts.size())
            ++counts[index];
        addToTotals(totals, *item);
    }
    // The record is first changed here, after every box has been converted, so a throw in the loop
    // leaves it as it was.
    record.Loads.push_back(std::move(boxes));
    record.LoadEfficiency.push_back(totals.volumeSum / record.TrailerLength / record.TrailerWidth /
                                    record.TrailerHeight * 100.0);
    record.ProductLength.push_back(totals.reachX / 10);
    record.ProductWidth.push_back(totals.reachY / 10);
    record.ProductHeight.push_back(totals.reachZ / 10);
    record.LoadWeight.push_back(static_cast<double>(totals.weightSum) / 100);
    record.Ldc.push_back(std::move(counts));
    const std::vector<const VLoader::WhatA*> items(order.begin(), order.end());
    appendAxleWeights(record, items);
    appendCentreOfGravity(record, items);
}

} // namespace CustomCode
