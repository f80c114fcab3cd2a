#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace VLoader {

class WhatTypeA;

// The what types stacked under a floor cell, lowest first. Stacks only ever grow by one
// type on top, so they form a tree: every distinct stack is stored once and a cell holds
// only its id. Two cells have equal stacks exactly when their ids are equal, and copying
// a cell on a cut copies one integer.
//
// The pool lives as long as its grid. The type lists it hands out stay valid and
// unchanged for that whole time (fakes keep references to them); the types themselves
// are not owned.
class TypeStackPool {
public:
    using StackId = std::uint32_t;
    using TypeList = std::vector<const WhatTypeA*>;

    static constexpr StackId kEmptyStack = 0;

    TypeStackPool();

    // The id of `stack` with `type` put on top.
    StackId push(StackId stack, const WhatTypeA* type);
    const TypeList& types(StackId stack) const { return m_nodes[stack].types; }
    std::size_t size() const { return m_nodes.size(); }

private:
    struct Node {
        TypeList types;
        std::vector<std::pair<const WhatTypeA*, StackId>> children;
    };
    std::deque<Node> m_nodes;
};

} // namespace VLoader
