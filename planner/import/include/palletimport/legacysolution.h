#pragma once
// The solution unit load of older sister-program files, whose viewer data describes
// the picture as levels (a key code, an instance number and a row of 50 cells
// each) instead of naming the unit load.

#include <array>
#include <string>

#include <scenecore/gk.h>

namespace palletimport {

// The unit load ("nqUnitLoadSP" + an instance number) of the import load that the
// viewer data's levels name, or 0. Gives un-numbered open-flap outers the number of
// their level on the way.
GkHandle FindLegacySolutionUnitLoad(GkHandle viewerData);
// The outer of the import load keyed by the key code's stem and, for some codes,
// the instance number that index (1 to 6) points to; 0 when none.
GkHandle FindLevelOuter(int code, int instanceIndex);

// The value of the fixed-width field at 0-based offset: blanks are skipped, and an
// empty, cut or non-numeric field reads as 0.
int FieldValue(const std::string& text, std::size_t offset, std::size_t width);

// The instance numbers the last search left (each search rewrites them).
std::array<int, 6>& LegacyInstanceNumbers();
void resetLegacyState();

} // namespace palletimport
