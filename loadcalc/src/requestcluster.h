#pragma once
// An ordered group of request nodes (leaf requests or further clusters). The
// cluster owns its members.

#include "whatrequest.h"

#include <memory>
#include <vector>

namespace VLoader {

class RequestCluster : public WhatRequestA, public Object {
public:
    using Members = std::vector<std::unique_ptr<WhatRequestA>>;

    explicit RequestCluster(std::string name = "RequestCluster") : Object(std::move(name)) {}

    int64_t requestedQty() const override;
    // The members' sum, kept as they count down where every member is a request or a
    // cluster, which tell their holder of each decrease; added up afresh otherwise.
    int64_t remainingQty() const final;
    // Throws "RequestCluster::decreaseRemainingQty called": only leaves count down.
    int32_t decreaseRemainingQty(int32_t n) override;
    int64_t requestedWeight() const override;
    int64_t remainingWeight() const override;
    double requestedVolume() const override;
    double remainingVolume() const override;
    RequestCluster* asCluster() override { return this; }
    // Throws "allowedOrientations for Cluster was called".
    OrientationSet allowedOrientations() const override;
    WhatRequestA* firstRequest() override;
    std::ostream& dump(std::ostream& out) const override;

    const Members& members() const { return m_members; }
    bool empty() const { return m_members.empty(); }
    size_t size() const { return m_members.size(); }
    WhatRequestA& member(size_t index) const { return *m_members[index]; }
    // The first member after the index with something left to load; none without one.
    WhatRequestA* nextWithBoxesLeft(size_t index) const;
    // Inserts before the member at index (at the end when index == size()); a node that
    // another cluster holds already is not told to this one.
    WhatRequestA& insert(size_t index, std::unique_ptr<WhatRequestA> node);

private:
    // On this cluster and every cluster that holds it.
    void memberDecreased(int64_t n) override;
    void stopKeepingRemaining();

    Members m_members;
    // Quantities only ever go down, so a member used up stays used up: for each member,
    // an index past it up to which every member is used up, where one is known (0).
    mutable std::vector<size_t> m_usedUpTo;
    int64_t m_remaining = 0;
    bool m_remainingKept = true;
};

} // namespace VLoader
