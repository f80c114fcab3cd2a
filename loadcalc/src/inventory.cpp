/*
 * Hands new requests to the request manager under the problem's root, and gives inventories a
 * placeholder dump.
 */
#include "inventory.h"

#include <ostream>

namespace VLoader {

Problem::Problem(RequestManagerA& manager, std::string name) : Object(std::move(name)), m_manager(manager) {}

// Ownership of the request moves to the manager.
WhatRequestA* Problem::addRequest(std::unique_ptr<WhatRequestA> request)
{
    return m_manager.addRequest(m_root, std::move(request));
}

} // namespace VLoader

namespace CustomCode {

std::ostream& Inventory::dump(std::ostream& out) const
{
    return out << name() << ": dump to be implemented yet";
}

} // namespace CustomCode
