#include "requestmanager.h"

#include "requestcluster.h"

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

WhatRequestA* LeafLayerRequestManager::addRequest(RequestCluster& cluster, std::unique_ptr<WhatRequestA> request)
{
    size_t stop = 0;
    for (; stop < cluster.size(); ++stop) {
        WhatRequestA* m = cluster.member(stop).asRequest();
        if (m && m_order(*request, *m))
            break;
    }
    return &cluster.insert(stop, std::move(request));
}

} // namespace VLoader
