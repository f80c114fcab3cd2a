#include "requestmanager.h"

#include "requestcluster.h"

#include <algorithm>

namespace VLoader {

std::unique_ptr<RequestCluster> RequestManagerA::newCluster() const
{
    return nullptr;
}

WhatRequestA* GroupLayerRequestManager::addRequest(RequestCluster& cluster, std::unique_ptr<WhatRequestA> request)
{
    WhatRequestA& r = *request->firstRequest();
    size_t stop = 0;
    for (; stop < cluster.size(); ++stop) {
        WhatRequestA& member = cluster.member(stop);
        WhatRequestA* m = member.firstRequest();
        if (m && m_order(*m, r))
            continue;
        if (!m || m_order(r, *m))
            break;
        if (RequestCluster* group = member.asCluster())
            return m_nextLayer.addRequest(*group, std::move(request));
        break;
    }
    std::unique_ptr<RequestCluster> fresh = newCluster();
    auto& group = static_cast<RequestCluster&>(cluster.insert(stop, std::move(fresh)));
    return m_nextLayer.addRequest(group, std::move(request));
}

std::unique_ptr<RequestCluster> GroupLayerRequestManager::newCluster() const
{
    return std::make_unique<RequestCluster>();
}

// Members are only ever inserted, so keys of as many members as the cluster holds were
// all kept here, and a cluster made again at the same address starts with fewer.
LeafLayerRequestManager::ClusterKeys& LeafLayerRequestManager::keysOf(RequestCluster& cluster)
{
    ClusterKeys& known = m_keys[&cluster];
    if (known.keys.size() == cluster.size())
        return known;
    known.keys.clear();
    known.usable = true;
    for (size_t i = 0; i < cluster.size() && known.usable; ++i) {
        double key = 0.0;
        WhatRequestA* m = cluster.member(i).asRequest();
        known.usable = m && m_order.key(*m, key) && (known.keys.empty() || !(key > known.keys.back()));
        known.keys.push_back(key);
    }
    if (!known.usable)
        known.keys.clear();
    return known;
}

WhatRequestA* LeafLayerRequestManager::addRequest(RequestCluster& cluster, std::unique_ptr<WhatRequestA> request)
{
    double key = 0.0;
    if (m_order.key(*request, key)) {
        ClusterKeys& known = keysOf(cluster);
        if (known.usable) {
            // The first member the request goes before: keys that never rise put all
            // of those after all the others.
            const auto at =
                std::partition_point(known.keys.begin(), known.keys.end(), [key](double k) { return !(key > k); });
            const auto stop = static_cast<size_t>(at - known.keys.begin());
            known.keys.insert(at, key);
            return &cluster.insert(stop, std::move(request));
        }
    }
    m_keys.erase(&cluster);
    size_t stop = 0;
    for (; stop < cluster.size(); ++stop) {
        WhatRequestA* m = cluster.member(stop).asRequest();
        if (m && m_order(*request, *m))
            break;
    }
    return &cluster.insert(stop, std::move(request));
}

} // namespace VLoader
