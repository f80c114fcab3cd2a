#pragma once
// Columns: stacks of boxes of one type in one upright axis, placed as single
// items and expanded back into their boxes once placed. The column builder
// decides how high the columns of a request may be and how many to offer.

#include "columnfoot.h"
#include "orientation.h"
#include "whattype.h"

#include <memory>
#include <optional>
#include <vector>

namespace VLoader {

class InputCollectorA;
class OutputCollectorA;
class RequestCluster;
class Surface;
class WhatRequestA;
class WhereA;

class ColumnType : public WhatTypeA {
public:
    ColumnType(WhatTypeA& boxType, WhatRequestA& request, int32_t count, int32_t uprightAxis, TurnSet turns,
               double spareLoadOnTop);

    const WhatTypeA* elementType() const override { return &m_boxType; }
    bool mayStackOn(const WhatTypeA& other) const override;
    OrientationSet allowedOrientations() const override;
    double maxLoadOnTop(BoxOrientation) const override { return m_spareLoadOnTop; }
    bool longSideRule() const override { return m_boxType.longSideRule(); }
    // A column cannot switch the rule off for its boxes.
    bool setLongSideRule(bool value, bool) override { return value; }
    bool restoreLongSideRule() override { return m_boxType.restoreLongSideRule(); }

    int32_t length() const override;
    int32_t width() const override;
    int32_t height() const override;
    int32_t weight() const override;

    WhatTypeA& boxType() const { return m_boxType; }
    WhatRequestA& request() const { return m_request; }
    int32_t count() const { return m_count; }
    int32_t uprightAxis() const { return m_uprightAxis; }
    bool isEmpty() const { return m_count < 1; }

private:
    WhatTypeA& m_boxType;
    WhatRequestA& m_request;
    int32_t m_count;
    int32_t m_uprightAxis;
    TurnSet m_turns;
    double m_spareLoadOnTop;
};

// What a selector needs of a surface's free area before it offers anything: any area
// will do (or it cannot tell), an area of at least `area`, or no area is enough.
struct OfferNeed {
    enum Kind { AnyArea, FromArea, NoArea } kind = AnyArea;
    double area = 0.0;
    bool excludes(double freeArea) const { return kind == NoArea || (kind == FromArea && !(area <= freeArea)); }
};

class WhatSelectorA : public Object {
public:
    using Object::Object;
    // Offers columns of the request for the surface; 0 nothing offered, 1 part
    // of the remaining quantity (or all the weight allows), 2 all of it.
    virtual int32_t selectWhats(RequestCluster* group, WhatRequestA& request, Surface& surface,
                                InputCollectorA& collector, double areaFactor, int32_t uprightAxis, TurnSet turns) = 0;
    // Hands the boxes of a placed column to the collector, lowest first.
    virtual void expandWhat(WhatTypeA* type, WhatRequestA* request, const Position& position,
                            BoxOrientation orientation, OutputCollectorA& collector) = 0;
    // For which free areas (divided by the area factor) selectWhats offers nothing on the
    // surface, as shaped, whatever stands on it otherwise; by default it cannot tell.
    virtual OfferNeed offerNeed(WhatRequestA& /*request*/, const Surface& /*surface*/, int32_t /*uprightAxis*/,
                                TurnSet /*turns*/) const
    {
        return {};
    }
    // True only when selectWhats would offer nothing on the surface with that free area.
    bool cannotOffer(WhatRequestA& request, const Surface& surface, double freeArea, int32_t uprightAxis,
                     TurnSet turns) const
    {
        return offerNeed(request, surface, uprightAxis, turns).excludes(freeArea);
    }
    // The foot of every column selectWhats may offer of the request in that upright;
    // false when it cannot tell.
    virtual bool columnFoot(const WhatRequestA& /*request*/, int32_t /*uprightAxis*/, ColumnFoot& /*foot*/) const
    {
        return false;
    }
    // Appends what selectWhats reads besides the surface, the request's type and
    // quantity and the selector's own fixed settings, as numbers that are equal when
    // those inputs are; false when it cannot tell.
    virtual bool describeInputs(const WhatRequestA& /*request*/, const WhereA& /*owner*/,
                                std::vector<std::int64_t>& /*inputs*/) const
    {
        return false;
    }
};

class ColumnBuilder : public WhatSelectorA {
public:
    // maxBoxesPerColumn 0: no limit.
    explicit ColumnBuilder(int32_t maxBoxesPerColumn, std::string name = "ColumnBuilder");
    ~ColumnBuilder() override;

    int32_t selectWhats(RequestCluster* group, WhatRequestA& request, Surface& surface, InputCollectorA& collector,
                        double areaFactor, int32_t uprightAxis, TurnSet turns) override;
    void expandWhat(WhatTypeA* type, WhatRequestA* request, const Position& position, BoxOrientation orientation,
                    OutputCollectorA& collector) override;
    bool describeInputs(const WhatRequestA& request, const WhereA& owner,
                        std::vector<std::int64_t>& inputs) const override;
    OfferNeed offerNeed(WhatRequestA& request, const Surface& surface, int32_t uprightAxis,
                        TurnSet turns) const override;
    bool columnFoot(const WhatRequestA& request, int32_t uprightAxis, ColumnFoot& foot) const override;
    // How many boxes a column of the type holds under the limits, and what its top bears.
    struct ColumnSize {
        int32_t count;
        double spareLoadOnTop;
    };
    static ColumnSize columnSize(const WhatTypeA& boxType, int32_t heightLimit, double maxPressure, int32_t maxCount,
                                 int32_t uprightAxis);
    std::unique_ptr<ColumnType> newColumnType(WhatTypeA& boxType, WhatRequestA& request, int32_t heightLimit,
                                              double maxPressure, int32_t maxCount, int32_t uprightAxis,
                                              TurnSet turns) const;
    int32_t maxBoxesPerColumn() const { return m_maxBoxesPerColumn; }

private:
    // The height a column of boxes of the given height may reach under the
    // free height: at most the builder's number of boxes, and a single box
    // when the type may not stand on itself.
    int32_t columnHeightLimit(const WhatTypeA& type, int32_t freeHeight, int32_t boxHeight) const;

    struct Start {
        int64_t quantity = 0;
        int32_t allOffered = 2; // what selectWhats returns when all of the quantity is offered
        std::optional<ColumnType> probe; // one box in the upright, when asked for
        double footArea = 0.0;
        int32_t shortFoot = 0;
        int32_t longFoot = 0;
        int32_t heightLimit = 0;
    };
    // withProbe: start gets the probe column too.
    bool startOffer(WhatRequestA& request, const Surface& surface, double freeArea, int32_t uprightAxis, TurnSet turns,
                    Start& start, bool withProbe) const;

    // What is still to be offered on one surface, and the limits of its columns.
    struct Offer {
        int64_t quantity;
        int64_t columns; // how many more column feet the free area takes
        int32_t heightLimit;
        double maxPressure;
        int32_t shortFoot;
        int32_t longFoot;
        double footArea;
    };
    // Offers batch after batch while the columns leave no room above them and
    // the area takes them all; true when anything was offered.
    bool offerBatches(WhatTypeA& type, WhatRequestA& request, Surface& surface, InputCollectorA& collector,
                      Offer& offer, int32_t uprightAxis, TurnSet turns);

    // The columns offered live as long as the builder, which outlives every
    // candidate made from them.
    ColumnType& keep(std::unique_ptr<ColumnType> column);

    int32_t m_maxBoxesPerColumn;
    std::vector<std::unique_ptr<ColumnType>> m_columnTypes;
};

} // namespace VLoader
