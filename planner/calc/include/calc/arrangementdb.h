#pragma once
// An arrangement stored in the product database (table Arrangements) rebuilt as
// the arrangement outer of the current product. The row is found by its
// Identifier, bound as a parameter. Lengths of a row in the other unit system
// are converted into the analysis' units: the nominal size (1004-1006) and the
// caliper (8022); the modelled size (1001-1003) is millimetres in every row and
// is copied as it stands.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

struct sqlite3;

namespace calc {

struct ArrangementLoad {
    GkHandle arrangement = 0; // 0 when the row could not be read
    std::string error; // the database's message, or that no row has the identifier
};

// For product n; rowUnits: the Unitofmeasure of the product's row (1 inches,
// else millimetres). Nothing is made when the row cannot be read.
ArrangementLoad LoadArrangementFromDatabase(sqlite3* database, int16_t rowUnits, int32_t identifier, int n);

} // namespace calc
