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

struct OrderPair {
    What* item;
    const What* base;
};

bool rangesOverlap(int32_t a, int32_t aLength, int32_t b, int32_t bLength)
{
    return (a <= b && a + aLength > b) || (b <= a && b + bLength > a);
}

bool footprintsOverlap(const What& a, const What& b)
{
    return rangesOverlap(a.x(), a.length(), b.x(), b.length()) && rangesOverlap(a.y(), a.width(), b.y(), b.width());
}

// The floor box under the item that lies farthest along x, then y; the first
// in the list among equals. The item itself when none stands under it.
const What* baseOf(const What& item, const std::vector<What*>& items)
{
    const What* base = nullptr;
    for (const What* floor : items) {
        if (floor->z() != 0 || !footprintsOverlap(*floor, item))
            continue;
        if (!base || floor->x() > base->x() || (floor->x() == base->x() && floor->y() > base->y()))
            base = floor;
    }
    return base ? base : &item;
}

// Not a strict weak ordering (footprint overlap mixes with position), so it is
// used only by the insertion passes below, which take any answer.
bool loadsBefore(const OrderPair& p, const OrderPair& q)
{
    if (footprintsOverlap(*p.item, *q.item))
        return p.item->z() < q.item->z();
    if (p.base->x() != q.base->x())
        return p.base->x() < q.base->x();
    if (p.base->y() != q.base->y())
        return p.base->y() < q.base->y();
    if (p.item->x() != q.item->x())
        return p.item->x() < q.item->x();
    return p.item->y() < q.item->y();
}

// Insertion sort: each pair moves left past the pairs it loads before.
void insertionSort(std::vector<OrderPair>& pairs)
{
    for (size_t i = 1; i < pairs.size(); ++i) {
        const OrderPair moving = pairs[i];
        size_t j = i;
        for (; j > 0 && loadsBefore(moving, pairs[j - 1]); --j)
            pairs[j] = pairs[j - 1];
        pairs[j] = moving;
    }
}

// Each pair goes in front of the first pair placed so far that it loads before.
std::vector<OrderPair> insertionPass(const std::vector<OrderPair>& sorted)
{
    std::vector<OrderPair> final;
    final.reserve(sorted.size());
    for (const OrderPair& pair : sorted) {
        auto at = std::find_if(final.begin(), final.end(),
                               [&](const OrderPair& placed) { return loadsBefore(pair, placed); });
        final.insert(at, pair);
    }
    return final;
}

void numberItems(const std::vector<What*>& order)
{
    int32_t stack = 0;
    for (size_t n = 0; n < order.size(); ++n) {
        What& item = *order[n];
        item.setOrderValue(0, static_cast<int32_t>(n + 1));
        item.setOrderValue(2, 0);
        if (item.z() == 0) {
            ++stack;
            if (n > 0)
                order[n - 1]->setOrderValue(2, 1);
        }
        item.setOrderValue(1, stack);
    }
    if (!order.empty())
        order.back()->setOrderValue(2, 1);
}

struct VehicleTotals {
    double reachX = 0.0, reachY = 0.0, reachZ = 0.0;
    double volumeSum = 0.0;   // mm^3
    int64_t weightSum = 0;    // hundredths of a kg
};

void addToTotals(VehicleTotals& totals, const What& item)
{
    totals.reachX = std::max(totals.reachX, static_cast<double>(item.x()) + item.length());
    totals.reachY = std::max(totals.reachY, static_cast<double>(item.y()) + item.width());
    totals.reachZ = std::max(totals.reachZ, static_cast<double>(item.z()) + item.height());
    // 64 bits: a pallet-sized box passes 2^31 before the last division.
    const int64_t term = ((int64_t{item.length()} / 10) * item.width()) / 10 * item.height() / 10;
    totals.volumeSum += static_cast<double>(term);
    totals.weightSum += item.weight();
}

loadcalc::PlacedBox placedBoxOf(const What& item, int32_t length, int32_t width)
{
    const auto* type = dynamic_cast<const WhatRequestType*>(item.whatType());
    if (!type)
        throw std::bad_cast();
    loadcalc::PlacedBox box;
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

std::vector<What*> orderContents(const VLoader::WhereA& where)
{
    std::vector<What*> items;
    items.reserve(where.contents().size());
    for (const auto& what : where.contents()) {
        auto* item = dynamic_cast<What*>(what.get());
        if (!item)
            throw std::bad_cast();
        items.push_back(item);
    }
    std::vector<OrderPair> pairs;
    pairs.reserve(items.size());
    for (What* item : items)
        pairs.push_back({item, baseOf(*item, items)});
    insertionSort(pairs);
    std::vector<What*> order;
    order.reserve(pairs.size());
    for (const OrderPair& pair : insertionPass(pairs))
        order.push_back(pair.item);
    numberItems(order);
    return order;
}

void writeBack(loadcalc::LoaderRecord& record, const VLoader::WhereA& where)
{
    const std::vector<What*> order = orderContents(where);
    std::vector<loadcalc::PlacedBox> boxes;
    boxes.reserve(order.size());
    std::vector<int32_t> counts(record.BoxTypes.size(), 0);
    VehicleTotals totals;
    for (const What* item : order) {
        boxes.push_back(placedBoxOf(*item, where.length(), where.width()));
        const auto index = static_cast<size_t>(boxes.back().Type - 1);
        if (index < counts.size())
            ++counts[index];
        addToTotals(totals, *item);
    }
    record.Loads.push_back(std::move(boxes));
    record.LoadEfficiency.push_back(totals.volumeSum / record.TrailerLength / record.TrailerWidth
                                    / record.TrailerHeight * 100.0);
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
