#pragma once
// Stands above every module of the library: it knows each module's global
// records, so that no module needs to know the others' for tests' sake.

namespace common {

// Puts every global record of the library back to its start state (tests only).
void resetGlobalsForTests();

} // namespace common
