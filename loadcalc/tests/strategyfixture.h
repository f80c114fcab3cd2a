#pragma once
// A surface strategy on one empty surface, with the pieces its tests share:
// requests in one layer cluster, the placements read back, and a selector
// that offers one-box columns whatever the surface.

#include "columnbuilder.h"
#include "requestcluster.h"
#include "stowlinestrategy.h"
#include "surfacefixture.h"

#include <memory>
#include <vector>

namespace VLoader::strategytest {

const TypeStack noStack;
const OrientationSet uprightOnly("000011");

// One layer cluster holding one request per box type, in the given order.
struct Requests {
    void add(CustomCode::WhatRequestType& type, int32_t qty)
    {
        cluster.insert(cluster.size(), std::make_unique<CustomCode::WhatRequest>(&type, qty));
    }
    RequestCluster cluster;
};

struct Placement {
    int32_t x, y, length, width;
    bool operator==(const Placement&) const = default;
};

inline std::vector<Placement> placedOn(const Surface& s)
{
    std::vector<Placement> out;
    for (size_t i = 0; i < s.itemCount(); ++i) {
        const SurfaceWhatA& item = s.item(i);
        if (!item.isFake() && !static_cast<const WhatToLoad&>(item).isWithdrawn())
            out.push_back({item.x(), item.y(), item.length(), item.width()});
    }
    return out;
}

// Dimensions in mm, 1 kg; the long-side rule on or off.
inline CustomCode::WhatRequestType boxTypeWithRule(double l, double w, double h, bool longSideRule)
{
    loadcalc::BoxTypeInput in = boxTypeInput(l, w, h, 1);
    in.Larule = longSideRule ? 1 : 0;
    return CustomCode::WhatRequestType(in, 1, "Box", false, 0);
}

struct StrategyFixture {
    StrategyFixture(int32_t length, int32_t width, int32_t height, int32_t maxBoxes = 1)
        : builder(maxBoxes), strategy("StowLineStrategy", builder),
          surface(strategy.newSurface(*f.where, length, width, height, 0))
    {
        strategy.setSurface(surface.get());
        strategy.setOrientationMask(uprightOnly);
    }
    bool load(size_t member = 0) { return strategy.loadSurface(requests.cluster, member); }

    SurfaceFixture f;
    ColumnBuilder builder;
    CustomCode::StowLineStrategy strategy;
    std::unique_ptr<Surface> surface;
    Requests requests;
};

// A surface strategy over a selector of the test's own, on an empty surface.
struct SelectorFixture {
    SelectorFixture(WhatSelectorA& selector, int32_t length, int32_t width, int32_t height, const OrientationSet& mask)
        : strategy("StowLineStrategy", selector), surface(strategy.newSurface(*f.where, length, width, height, 0))
    {
        strategy.setSurface(surface.get());
        strategy.setOrientationMask(mask);
    }
    // One request of qty boxes of l x w x h mm.
    bool load(double l, double w, double h, int32_t qty)
    {
        type = SurfaceFixture::boxType(l, w, h, 1);
        requests.add(*type, qty);
        return strategy.loadSurface(requests.cluster, 0);
    }

    SurfaceFixture f;
    LoadSurfaceStrategy strategy;
    std::unique_ptr<Surface> surface;
    std::unique_ptr<CustomCode::WhatRequestType> type;
    Requests requests;
};

// Offers one-box columns of the request whatever the surface, turned only as
// turnsOffered allows.
class OfferingSelector : public WhatSelectorA {
public:
    int32_t selectWhats(RequestCluster*, WhatRequestA& request, Surface&, InputCollectorA& collector, double, int32_t,
                        TurnSet turns) override
    {
        auto& type = *request.whatType();
        columns.push_back(builder.newColumnType(type, request, 10000, kNoLoadLimit, 1, 0, turns & turnsOffered));
        collector.add(columns.back().get(), &request, count);
        return 2;
    }
    void expandWhat(WhatTypeA*, WhatRequestA*, const Position&, BoxOrientation, OutputCollectorA&) override {}
    int32_t count = 3;
    TurnSet turnsOffered{"11"};
    ColumnBuilder builder{1};
    std::vector<std::unique_ptr<ColumnType>> columns;
};

} // namespace VLoader::strategytest
