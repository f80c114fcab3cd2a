#pragma once
// Request managers put each new request at its place in the request tree:
// the group layer picks (or opens) the cluster, the leaf layer the position.

#include <memory>
#include <unordered_map>
#include <vector>

namespace VLoader {

class WhatRequestA;
class RequestCluster;

class RequestManagerA {
public:
    // Strict "a goes before b"; both orders read the options of the current
    // core each time they are asked.
    class LessThanRequestFunc {
    public:
        virtual ~LessThanRequestFunc() = default;
        virtual bool operator()(WhatRequestA& a, WhatRequestA& b) const = 0;
        // A number for the request such that, for two requests that both have one,
        // a goes before b exactly when a's number is the larger; false when the
        // request has none (then only operator() tells).
        virtual bool key(WhatRequestA& /*request*/, double& /*number*/) const { return false; }
    };

    // The manager does not own its order.
    explicit RequestManagerA(const LessThanRequestFunc& order) : m_order(order) {}
    virtual ~RequestManagerA() = default;
    // The cluster takes ownership of the request; returns it.
    virtual WhatRequestA* addRequest(RequestCluster& cluster, std::unique_ptr<WhatRequestA> request) = 0;
    virtual std::unique_ptr<RequestCluster> newCluster() const;

protected:
    const LessThanRequestFunc& m_order;
};

class GroupLayerRequestManager : public RequestManagerA {
public:
    // Neither the order nor the next layer is owned.
    GroupLayerRequestManager(const LessThanRequestFunc& order, RequestManagerA& nextLayer)
        : RequestManagerA(order), m_nextLayer(nextLayer)
    {
    }
    WhatRequestA* addRequest(RequestCluster& cluster, std::unique_ptr<WhatRequestA> request) override;
    std::unique_ptr<RequestCluster> newCluster() const override;

private:
    RequestManagerA& m_nextLayer;
};

class LeafLayerRequestManager : public RequestManagerA {
public:
    using RequestManagerA::RequestManagerA;
    // A new request goes after every member it does not go before, so equal
    // keys keep the order in which they were added.
    WhatRequestA* addRequest(RequestCluster& cluster, std::unique_ptr<WhatRequestA> request) override;

private:
    // The members' keys of a cluster, in its order. While every member has one and they
    // never rise, the place of a request with a key is found by halving: a scan would
    // make filling a cluster cost the square of its size.
    struct ClusterKeys {
        std::vector<double> keys;
        bool usable = true;
    };
    ClusterKeys& keysOf(RequestCluster& cluster);
    std::unordered_map<const RequestCluster*, ClusterKeys> m_keys;
};

} // namespace VLoader
