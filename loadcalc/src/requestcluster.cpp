/*
 * Answers for a whole group of requests by asking its members. Totals are summed afresh at each
 * call, except the remaining quantity: insert raises a running count and memberDecreased lowers
 * it, and both pass the change on to the holding cluster. Once a node is inserted that cannot
 * report to this cluster, the count is given up here and in the holders above, and the sum is
 * taken instead.
 */
#include "requestcluster.h"

#include <ostream>

namespace VLoader {
namespace {

template <class T>
T sumOver(const RequestCluster::Members& members, T start, T (WhatRequestA::*value)() const)
{
    for (const auto& m : members)
        start += (m.get()->*value)();
    return start;
}

} // namespace

// Asked for member after member of a long cluster whose first members are mostly used
// up: the runs of used-up members found are passed over in one step the next time.
WhatRequestA* RequestCluster::nextWithBoxesLeft(size_t index) const
{
    const size_t count = m_members.size();
    // insert empties this table because positions shift; zeros mean that nothing is known yet.
    if (m_usedUpTo.size() != count)
        m_usedUpTo.assign(count, 0);
    size_t next = index + 1;
    while (next < count) {
        if (m_usedUpTo[next] > next)
            next = m_usedUpTo[next];
        else if (m_members[next]->remainingQty() > 0)
            break;
        else
            m_usedUpTo[next] = next + 1;
    }
    // Every member passed over is used up up to there.
    for (size_t i = index + 1; i < next;) {
        // The old jump is read before it is overwritten, since the loop follows it. With members 1
        // to 3 used up, a call for index 0 sets their entries to 4, and the next call gets there
        // in one step.
        const size_t after = m_usedUpTo[i];
        m_usedUpTo[i] = next;
        i = after;
    }
    return next < count ? m_members[next].get() : nullptr;
}

int64_t RequestCluster::requestedQty() const
{
    return sumOver(m_members, int64_t(0), &WhatRequestA::requestedQty);
}

int64_t RequestCluster::remainingQty() const
{
    return m_remainingKept ? m_remaining : sumOver(m_members, int64_t(0), &WhatRequestA::remainingQty);
}

void RequestCluster::memberDecreased(int64_t n)
{
    m_remaining -= n;
    if (m_holder)
        m_holder->memberDecreased(n);
}

// A holder's count includes this cluster's, so it cannot be kept once this one is not.
void RequestCluster::stopKeepingRemaining()
{
    // Only clusters hold nodes.
    for (RequestCluster* c = this; c; c = static_cast<RequestCluster*>(c->m_holder))
        c->m_remainingKept = false;
}

int32_t RequestCluster::decreaseRemainingQty(int32_t)
{
    throw "RequestCluster::decreaseRemainingQty called";
}

int64_t RequestCluster::requestedWeight() const
{
    return sumOver(m_members, int64_t(0), &WhatRequestA::requestedWeight);
}

int64_t RequestCluster::remainingWeight() const
{
    return sumOver(m_members, int64_t(0), &WhatRequestA::remainingWeight);
}

double RequestCluster::requestedVolume() const
{
    return sumOver(m_members, double(0), &WhatRequestA::requestedVolume);
}

double RequestCluster::remainingVolume() const
{
    return sumOver(m_members, double(0), &WhatRequestA::remainingVolume);
}

OrientationSet RequestCluster::allowedOrientations() const
{
    throw "allowedOrientations for Cluster was called";
}

WhatRequestA* RequestCluster::firstRequest()
{
    return m_members.empty() ? nullptr : m_members.front()->firstRequest();
}

std::ostream& RequestCluster::dump(std::ostream& out) const
{
    out << name() << '\n' << "{" << '\n';
    for (size_t i = 0; i < m_members.size(); ++i) {
        out << i << ": ";
        m_members[i]->dump(out);
        out << '\n';
    }
    return out << "}" << '\n';
}

WhatRequestA& RequestCluster::insert(size_t index, std::unique_ptr<WhatRequestA> node)
{
    // The node is questioned before std::move hands it to the member list and leaves the pointer
    // null.
    RequestCluster* group = node->asCluster();
    WhatRequestA* tells = node->asRequest();
    if (group)
        tells = group->m_remainingKept ? group : nullptr;
    if (tells && !tells->m_holder) {
        tells->m_holder = this;
        // A negative decrease adds: a node with 5 left raises the count by 5 here and in every
        // holder.
        memberDecreased(-tells->remainingQty());
    } else {
        stopKeepingRemaining();
    }
    auto it = m_members.insert(m_members.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
    m_usedUpTo.clear();
    return **it;
}

} // namespace VLoader
