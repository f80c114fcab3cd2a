#pragma once
// The types a run works with (vehicle types and box types) and the problem:
// the tree of requests for the box types.

#include "containertype.h"
#include "requestcluster.h"
#include "requestmanager.h"
#include "whatrequesttype.h"

#include <memory>
#include <vector>

namespace VLoader {

class Inventory : public Object {
public:
    using Object::Object;
};

class Problem : public Object {
public:
    // The manager is not owned and must outlive the problem.
    Problem(RequestManagerA& manager, std::string name);
    RequestCluster& requests() { return m_root; }
    // The request tree takes ownership of the request.
    WhatRequestA* addRequest(std::unique_ptr<WhatRequestA> request);

private:
    RequestCluster m_root;
    RequestManagerA& m_manager;
};

} // namespace VLoader

namespace CustomCode {

// Owns its types; box types keep the input order whatever the request order.
class Inventory : public VLoader::Inventory {
public:
    using WhereTypes = std::vector<std::unique_ptr<VLoader::WhereTypeA>>;
    using WhatTypes = std::vector<std::unique_ptr<WhatRequestType>>;

    using VLoader::Inventory::Inventory;
    WhereTypes& whereTypes() { return m_whereTypes; }
    WhatTypes& whatTypes() { return m_whatTypes; }
    std::ostream& dump(std::ostream& out) const override;

private:
    WhereTypes m_whereTypes;
    WhatTypes m_whatTypes;
};

class Problem : public VLoader::Problem {
public:
    using VLoader::Problem::Problem;
};

} // namespace CustomCode
