#include "calc/calcglobals.h"

#include "calc/resultfiles.h"
#include "calc/shapescripts.h"
#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"

namespace calc {

void resetCalcGlobals()
{
    currentFileNames() = CurrentFileNames{};
    ResultsShown() = false;
    vehicleList() = VehicleList{};
    resetShapeScripts();
}

} // namespace calc
