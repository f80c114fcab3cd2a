#pragma once
// The kernel's pallet outer: a box outer holding the boards of a pallet style
// file, one part outer per board type used and one inner per board.

#include <string>

namespace platform::pallet {
struct PalletPattern;
}

namespace gk {

class CLoad;
class COuter;

// Sizes and positions are the file's millimetres times the multiplier (0 counts
// as 1). A board lies in orientation 0, 1 when turned, or 12 when its layer
// holds parts on their side. The pallet's 1001/1002 are the boards' footprint,
// its 1003 the top of the last layer, and 1069 = 0 (its boards draw it); deck
// boards take the deck colour, the others the board colour. Null, with the
// reason in error and the load as it was, for a negative or non-finite
// multiplier or a size or position beyond a 32-bit millimetre.
COuter* newPalletOuter(CLoad& load, const platform::pallet::PalletPattern& pattern, double multiplier,
                       std::string& error);

// Reads the file first; null with the reason for a file the reader refuses.
COuter* newPalletOuter(CLoad& load, const std::string& path, double multiplier, std::string& error);

} // namespace gk
