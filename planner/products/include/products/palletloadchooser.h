#pragma once
// The object chooser of the import of pallet-program files, as the product dialog
// opens it. The import installs its chooser here; until it does, the dialog finds
// no chooser and the product stays as it was, as after a cancelled choice.

#include <cstdint>
#include <functional>

class QWidget;

namespace products {

// Shows the chooser modally in mode iMode (1 from the product dialog). On OK it
// has deleted the current product's model with its arrangement, added the chosen
// object file of the pallet-load folder as the current product
// (planner::AddObjectFileProduct, keys numbered as the product) and answers
// true; on Cancel it changed nothing and answers false.
using PalletLoadChooser = std::function<bool(QWidget* parent, int16_t iMode)>;
void setPalletLoadChooser(PalletLoadChooser chooser);

// The installed chooser's answer; false without one.
bool ShowPalletLoadChooser(QWidget* parent, int16_t iMode);

} // namespace products
