#include "engine.h"

#include "loadcore.h"

namespace CustomCode {

bool Engine::solve()
{
    LoadCore* core = currentCustomCore();
    VLoader::RequestCluster* root = core ? core->requests() : nullptr;
    if (!root)
        return false;
    // Placing boxes joins with the vehicle loop; until then only an empty
    // request counts as solved.
    return root->remainingQty() == 0;
}

} // namespace CustomCode
