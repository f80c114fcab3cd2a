#pragma once
// The Database menu's "Import Pallet Load to Database" once a pallet-program load
// file was chosen into the import source: which view of the load-file viewer it
// opens in. The window that shows the viewer asks this, so the choice is made and
// tested without it.

namespace palletimport {

// By the chosen name's last three characters without case: an NL2 or M00-M99 file
// is converted and shown as a pallet load (1); an NLF file is opened and shown as
// a pallet load, or, when it is an order fulfilment and the user says Yes to
// importing it as one, as an order fulfilment (3). 0 when nothing is to be shown:
// a failed conversion or opening (each has told why), No, or any other name.
int ViewerModeForChosenPalletLoad();

} // namespace palletimport
