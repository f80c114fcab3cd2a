#pragma once
// Opening a sister-program load file in the import slot and checking it: viewer
// data, the solution unit load, the secondary pack's shape, order fulfilment.
// Every operation opens the import source afresh; each refusal is an information
// box and a false answer, and the slot keeps the file either way. The outers
// handed back stay valid while the slot holds the file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace palletimport {

bool OpenPalletLoadFile();
bool OpenSecondaryPackFile();
// Quiet: true when the file is of load type 12 and its first order line has 9061 > 0.
bool IsOrderFulfilmentFile();
// The solution unit load, or the load the user chose instead; false after a
// refusal and, quietly, when the user cancelled the choice.
bool SelectPalletLoadToImport(GkHandle& unitLoad);
bool SelectSecondaryPackToImport(GkHandle& unitLoad);
// Quiet: the unit load of order line n ("nqUnitLoadMP" + n) of a type-12 file.
bool OpenOrderFulfilmentLoad(GkHandle& unitLoad, int orderLine);
// The weights of a load chosen by its second key: items x content and case weight.
void SetMdaLoadWeights(GkHandle unitLoad);

// The load choice of the select operations: given whether a second and a third
// load exist, the load to use (1 to 3), or 0 when the user cancelled. By default
// the "Pallet Load to Import" dialog, shown through common::runModal; returns the
// chooser it replaces (null: the dialog).
using LoadChooser = std::function<int(bool second, bool third)>;
LoadChooser setLoadChooser(LoadChooser chooser);

// Every text a refusal of these operations can show (the fuzz target's check).
std::vector<std::string> RefusalTexts();

} // namespace palletimport
