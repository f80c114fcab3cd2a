#pragma once
// Stands above the modules of the calculation library: it knows each one's
// global records, so that none needs the others' for tests' sake.

namespace calc {

// Puts the result-file flag, the file names, the vehicle list, the shape lists,
// the mode flags and the arrangement hook back to their start state (tests).
void resetCalcGlobals();

} // namespace calc
