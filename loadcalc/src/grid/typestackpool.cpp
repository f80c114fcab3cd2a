/*
 * Finds or creates the child stack for a type, so equal stacks share one id.
 */
#include "typestackpool.h"

namespace VLoader {

TypeStackPool::TypeStackPool()
{
    m_nodes.emplace_back();
}

TypeStackPool::StackId TypeStackPool::push(StackId stack, const WhatTypeA* type)
{
    for (const auto& [childType, child] : m_nodes[stack].children) {
        if (childType == type)
            return child;
    }
    // The new node's index is its id, so it must be read before the append.
    const auto id = static_cast<StackId>(m_nodes.size());
    Node node;
    node.types = m_nodes[stack].types;
    node.types.push_back(type);
    m_nodes.push_back(std::move(node));
    m_nodes[stack].children.emplace_back(type, id);
    return id;
}

} // namespace VLoader
