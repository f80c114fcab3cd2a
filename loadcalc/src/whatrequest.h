#pragma once
// Requests: how many things of one type are still to be placed. Leaves are
// WhatRequest; RequestCluster groups them (requestcluster.h).

#include "object.h"
#include "orientation.h"

#include <iosfwd>

namespace VLoader {

class WhatTypeA;
class WhatRequest;
class RequestCluster;

// Every node of the request tree answers this.
class WhatRequestA {
public:
    virtual ~WhatRequestA() = default;

    virtual WhatTypeA* whatType() const { return nullptr; }
    // 64 bits: a cluster adds the 32-bit quantities of its members, and a
    // few huge orders pass 2^31 together.
    virtual int64_t requestedQty() const = 0;
    virtual int64_t remainingQty() const { return 0; }
    // Nothing stops the remaining quantity from going below 0.
    virtual int32_t decreaseRemainingQty(int32_t n) = 0;
    virtual int32_t setCounter(int32_t n) { return n; }
    virtual int32_t counter() const { return 0; }
    // Weight times quantity; 64 bits because pallet weights times large
    // quantities pass 2^31.
    virtual int64_t requestedWeight() const { return 0; }
    virtual int64_t remainingWeight() const { return 0; }
    virtual double requestedVolume() const { return 0.0; }
    virtual double remainingVolume() const { return 0.0; }
    virtual WhatRequest* asRequest() { return nullptr; }
    virtual RequestCluster* asCluster() { return nullptr; }
    virtual OrientationSet allowedOrientations() const = 0;
    // The first leaf at or below this node; null for an empty cluster.
    virtual WhatRequestA* firstRequest() = 0;
    virtual std::ostream& dump(std::ostream& out) const = 0;

private:
    // Told of every decrease by n of a member's own quantity; only clusters keep a sum.
    virtual void memberDecreased(int64_t /*n*/) {}

    // The cluster that holds the node, told of every decrease when the node keeps its
    // own quantity (see RequestCluster::insert); none while the node stands alone.
    WhatRequestA* m_holder = nullptr;
    friend class WhatRequest;
    friend class RequestCluster;
};

template <class Quantity>
class Request {
public:
    explicit Request(Quantity quantity) : m_requested(quantity), m_remaining(quantity) {}
    virtual ~Request() = default;
    Quantity requestedQty() const { return m_requested; }
    Quantity remainingQty() const { return m_remaining; }
    Quantity decreaseRemainingQty(Quantity n)
    {
        m_remaining -= n;
        return n;
    }

private:
    Quantity m_requested;
    Quantity m_remaining;
};

class WhatRequest : public WhatRequestA, public Object, private Request<int32_t> {
public:
    WhatRequest(WhatTypeA* type, int32_t quantity, std::string name = "Object");

    WhatTypeA* whatType() const override { return m_type; }
    int64_t requestedQty() const override { return Request::requestedQty(); }
    // Final: the holding cluster's sum relies on every decrease passing through here.
    int64_t remainingQty() const final { return Request::remainingQty(); }
    int32_t decreaseRemainingQty(int32_t n) final;
    int32_t setCounter(int32_t n) override { return m_counter = n; }
    int32_t counter() const override { return m_counter; }
    int64_t requestedWeight() const override;
    int64_t remainingWeight() const override;
    double requestedVolume() const override;
    double remainingVolume() const override;
    WhatRequest* asRequest() override { return this; }
    OrientationSet allowedOrientations() const override { return m_orientations; }
    WhatRequestA* firstRequest() override { return this; }
    std::ostream& dump(std::ostream& out) const override;

private:
    WhatTypeA* m_type;
    OrientationSet m_orientations;
    int32_t m_counter = 0;
};

} // namespace VLoader
