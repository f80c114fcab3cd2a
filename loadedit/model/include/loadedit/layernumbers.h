#pragma once
// The numbers of a load's item layers as the layer chooser lists them.

#include <string>
#include <vector>

namespace loadedit {

class CLoadModel;

// "n" for every layer from the highest down to 1 (the base, layer 0, is not
// listed), appended to list.
void FillLayerNumbers(const CLoadModel& load, std::vector<std::string>& list);

} // namespace loadedit
