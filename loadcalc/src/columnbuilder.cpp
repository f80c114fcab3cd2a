#include "columnbuilder.h"

#include "collectors.h"
#include "surface.h"
#include "units.h"
#include "whatrequest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VLoader {
namespace {

int32_t clampToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// How many column feet the free area takes, worked out in double: an area
// factor of 0 makes the free area infinite (or NaN when nothing is free), and
// neither may reach the integer conversion.
int64_t columnsInArea(double freeArea, double footArea)
{
    const double feet = std::trunc(freeArea / footArea);
    if (!(feet >= 1.0))
        return 0;
    return static_cast<int64_t>(std::min(feet, 2147483647.0));
}

// Whether a column stands on the surface at all: one box within the height
// limit, its foot within the surface's sides and within the free area.
bool footFits(const ColumnFoot& foot, int32_t heightLimit, int32_t shortSide, int32_t longSide, double freeArea)
{
    return foot.height <= heightLimit && foot.shortSide <= shortSide && foot.longSide <= longSide &&
        foot.area() <= freeArea;
}

bool hasNoExtent(const WhatTypeA& type)
{
    return type.length() <= 0 || type.width() <= 0 || type.height() <= 0;
}

// How much a column of count boxes leaves above it, in box heights that boxes
// laid on a side could still fill.
double roomAbove(int32_t gap, int32_t s1, int32_t s2, double area, double volume)
{
    const double r1 = (gap / s1) * (area / (volume / s1));
    const double r2 = (gap / s2) * (area / (volume / s2));
    return r1 > r2 ? r1 : r2;
}

// A column that leaves room above it makes the surface uneven and is offered
// in fewer numbers, so that the room can still be used.
int32_t thinnedForRoom(int32_t k, double room, int32_t count)
{
    const double f = room / count;
    const int32_t k0 = k;
    if (f > 0 && f < 1)
        k = k - static_cast<int32_t>(std::floor(k * f));
    if (k > 20)
        k = std::min(k0, k + 2);
    if (k <= 0)
        k = 1;
    return k;
}

} // namespace

ColumnType::ColumnType(WhatTypeA& boxType, WhatRequestA& request, int32_t count, int32_t uprightAxis, TurnSet turns,
                       double spareLoadOnTop)
    : WhatTypeA("ColumnType"), m_boxType(boxType), m_request(request), m_count(count), m_uprightAxis(uprightAxis),
      m_turns(turns), m_spareLoadOnTop(spareLoadOnTop)
{
}

bool ColumnType::mayStackOn(const WhatTypeA& other) const
{
    return m_boxType.mayStackOn(*other.elementType());
}

OrientationSet ColumnType::allowedOrientations() const
{
    OrientationSet set;
    set[0] = m_turns[0];
    set[1] = m_turns[1];
    return set;
}

int32_t ColumnType::length() const
{
    return m_boxType.extentX(orientationOf(m_uprightAxis, 0));
}

int32_t ColumnType::width() const
{
    return m_boxType.extentY(orientationOf(m_uprightAxis, 0));
}

int32_t ColumnType::height() const
{
    return clampToInt32(static_cast<int64_t>(m_boxType.extentZ(orientationOf(m_uprightAxis, 0))) * m_count);
}

int32_t ColumnType::weight() const
{
    return clampToInt32(static_cast<int64_t>(m_boxType.weight()) * m_count);
}

ColumnBuilder::ColumnBuilder(int32_t maxBoxesPerColumn, std::string name)
    : WhatSelectorA(std::move(name)), m_maxBoxesPerColumn(maxBoxesPerColumn)
{
}

ColumnBuilder::~ColumnBuilder() = default;

std::unique_ptr<ColumnType> ColumnBuilder::newColumnType(WhatTypeA& boxType, WhatRequestA& request, int32_t heightLimit,
                                                         double maxPressure, int32_t maxCount, int32_t uprightAxis,
                                                         TurnSet turns) const
{
    const ColumnSize size = columnSize(boxType, heightLimit, maxPressure, maxCount, uprightAxis);
    return std::make_unique<ColumnType>(boxType, request, size.count, uprightAxis, turns, size.spareLoadOnTop);
}

ColumnBuilder::ColumnSize ColumnBuilder::columnSize(const WhatTypeA& boxType, int32_t heightLimit, double maxPressure,
                                                    int32_t maxCount, int32_t uprightAxis)
{
    const BoxOrientation o = orientationOf(uprightAxis, 0);
    const int32_t ez = boxType.extentZ(o);
    int64_t count = ez > 0 ? std::min<int64_t>(heightLimit / ez, maxCount) : 0;
    const double p = boxType.weight() / (static_cast<double>(boxType.extentX(o)) * boxType.extentY(o));
    if (p > maxPressure)
        return {0, 0.0};
    const double c = boxType.maxLoadOnTop(0);
    if (c < (count - 1) * p) {
        const int64_t n = CustomCode::truncated(std::floor(c / p - 0.5) + 1.0);
        count = std::min(count, n + 1);
    }
    if (count * p > maxPressure)
        count = std::min<int64_t>(count, CustomCode::truncated(std::floor(maxPressure / p)));
    return {clampToInt32(count), c - (count - 1) * p};
}

ColumnType& ColumnBuilder::keep(std::unique_ptr<ColumnType> column)
{
    m_columnTypes.push_back(std::move(column));
    return *m_columnTypes.back();
}

int32_t ColumnBuilder::columnHeightLimit(const WhatTypeA& type, int32_t freeHeight, int32_t boxHeight) const
{
    int32_t limit = freeHeight;
    if (m_maxBoxesPerColumn > 0)
        limit = clampToInt32(std::min<int64_t>(limit, static_cast<int64_t>(m_maxBoxesPerColumn) * boxHeight));
    if (!type.mayStackOn(type))
        limit = boxHeight;
    return limit;
}

// What selectWhats works out before it offers anything: false when no column of the
// request can stand on the surface at all, by its size, free height and free area, the
// box's extents, the turns and the spare weight.
bool ColumnBuilder::startOffer(WhatRequestA& request, const Surface& surface, double freeArea, int32_t uprightAxis,
                               TurnSet turns, Start& start, bool withProbe) const
{
    if (turns.none())
        return false;
    const WhereA& owner = surface.owner();
    const int32_t shortSide = std::min(surface.length(), surface.width());
    const int32_t longSide = std::max(surface.length(), surface.width());
    // The vehicle's boxes and what stands on the surface keep their weight (its fakes
    // weigh nothing), so neither sum need be walked at every offer.
    const int64_t spareWeight =
        static_cast<int64_t>(owner.weight()) - owner.contentWeight() - surface.contentWeight();
    WhatTypeA* type = request.whatType();
    if (!type)
        throw "0 request type in column builder";
    // A box without an extent could never be stacked or stepped past.
    if (hasNoExtent(*type))
        return false;
    start.quantity = request.remainingQty();
    if (type->weight() != 0 && start.quantity > spareWeight / type->weight()) {
        start.quantity = spareWeight / type->weight();
        start.allOffered = 1;
    }
    // The probe's extents, as the column type of one box in the upright gives them.
    const ColumnSize one = columnSize(*type, surface.height(), kNoLoadLimit, 1, uprightAxis);
    if (one.count < 1)
        return false;
    const BoxOrientation upright = orientationOf(uprightAxis, 0);
    const int32_t bx = type->extentX(upright);
    const int32_t by = type->extentY(upright);
    const int32_t probeHeight = clampToInt32(static_cast<int64_t>(type->extentZ(upright)) * one.count);
    if (withProbe)
        start.probe.emplace(*type, request, one.count, uprightAxis, turns, one.spareLoadOnTop);
    start.footArea = static_cast<double>(bx) * by;
    start.shortFoot = std::min(bx, by);
    start.longFoot = std::max(bx, by);
    start.heightLimit = columnHeightLimit(*type, surface.height(), probeHeight);
    return footFits({start.shortFoot, start.longFoot, probeHeight}, start.heightLimit, shortSide, longSide, freeArea) &&
        start.quantity > 0;
}

// With an unbounded free area only the other checks can fail; then the foot's area is
// all the free area must hold.
OfferNeed ColumnBuilder::offerNeed(WhatRequestA& request, const Surface& surface, int32_t uprightAxis,
                                   TurnSet turns) const
{
    Start start;
    if (!startOffer(request, surface, std::numeric_limits<double>::infinity(), uprightAxis, turns, start, false))
        return {OfferNeed::NoArea, 0.0};
    return {OfferNeed::FromArea, start.footArea};
}

// A column's foot is its box's in the upright, however many boxes it holds, and it holds
// at least one.
bool ColumnBuilder::columnFoot(const WhatRequestA& request, int32_t uprightAxis, ColumnFoot& foot) const
{
    const WhatTypeA* type = request.whatType();
    if (!type)
        return false;
    const BoxOrientation upright = orientationOf(uprightAxis, 0);
    const int32_t x = type->extentX(upright);
    const int32_t y = type->extentY(upright);
    foot = {std::min(x, y), std::max(x, y), type->extentZ(upright)};
    return true;
}

int32_t ColumnBuilder::selectWhats(RequestCluster*, WhatRequestA& request, Surface& surface, InputCollectorA& collector,
                                   double areaFactor, int32_t uprightAxis, TurnSet turns)
{
    const double freeArea = surface.freeArea() / areaFactor;
    Start start;
    if (!startOffer(request, surface, freeArea, uprightAxis, turns, start, true))
        return 0;
    double maxPressure = 2147483647.0;
    double unused = 2147483647.0;
    surface.bearableLoad(maxPressure, unused, *start.probe);
    Offer offer{start.quantity,    columnsInArea(freeArea, start.footArea),
                start.heightLimit, maxPressure,
                start.shortFoot,   start.longFoot,
                start.footArea};
    const bool placed = offerBatches(*request.whatType(), request, surface, collector, offer, uprightAxis, turns);
    if (offer.quantity == 0)
        return start.allOffered;
    return placed ? 1 : 0;
}

bool ColumnBuilder::offerBatches(WhatTypeA& type, WhatRequestA& request, Surface& surface, InputCollectorA& collector,
                                 Offer& offer, int32_t uprightAxis, TurnSet turns)
{
    bool placed = false;
    while (offer.quantity > 0 && offer.columns > 0) {
        ColumnType& column = keep(newColumnType(type, request, offer.heightLimit, offer.maxPressure,
                                                clampToInt32(offer.quantity), uprightAxis, turns));
        if (column.isEmpty())
            break;
        int64_t k = offer.quantity / column.count();
        const bool allFit = k <= offer.columns;
        k = std::min(k, offer.columns);
        const double room = roomAbove(offer.heightLimit - column.height(), offer.shortFoot, offer.longFoot,
                                      offer.footArea, type.volume());
        if (room > 0.1) {
            surface.markUneven();
            k = thinnedForRoom(clampToInt32(k), room, column.count());
        }
        request.setCounter(clampToInt32(request.counter() + k));
        collector.add(&column, &request, clampToInt32(k));
        placed = true;
        offer.quantity -= static_cast<int64_t>(column.count()) * k;
        offer.columns -= k;
        if (room > 0.1 || !allFit)
            break;
    }
    return placed;
}

// The vehicle's spare weight counts only where it may cut the quantity: not while it
// holds four times the request's boxes, as what one surface takes (at most the
// quantity for each of the three upright axes) still leaves room for all of them.
bool ColumnBuilder::describeInputs(const WhatRequestA& request, const WhereA& owner,
                                   std::vector<std::int64_t>& inputs) const
{
    const WhatTypeA* type = request.whatType();
    if (!type)
        return false;
    const std::int64_t spare = static_cast<std::int64_t>(owner.weight()) - owner.contentWeight();
    const std::int64_t weight = type->weight();
    const bool unlimited = weight == 0 || (weight > 0 && spare / 4 / weight >= request.remainingQty());
    inputs.push_back(unlimited ? -1 : spare);
    return true;
}

void ColumnBuilder::expandWhat(WhatTypeA* type, WhatRequestA*, const Position& position, BoxOrientation orientation,
                               OutputCollectorA& collector)
{
    auto* column = dynamic_cast<ColumnType*>(type);
    if (!column)
        throw "wrong column type";
    const BoxOrientation boxOrientation = orientation + 2 * column->uprightAxis();
    const int32_t step = column->height() / column->count();
    Position at = position;
    for (int32_t i = 0; i < column->count(); ++i) {
        collector.add(&column->boxType(), &column->request(), at, boxOrientation);
        at.z += step;
    }
}

} // namespace VLoader
