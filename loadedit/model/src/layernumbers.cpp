/*
 * Appends the layer numbers as text, highest first, stopping at 1 and skipping entry 0.
 */
#include "loadedit/layernumbers.h"

#include "loadedit/loadmodel.h"

namespace loadedit {

void FillLayerNumbers(const CLoadModel& load, std::vector<std::string>& list)
{
    for (std::size_t n = load.layers.size(); n-- > 1;)
        list.push_back(std::to_string(n));
}

} // namespace loadedit
