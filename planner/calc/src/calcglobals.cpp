/*
 * Puts the calculation's shared state back to its starting values and removes the two installed
 * callbacks, so that nothing from an earlier session reaches the next one.
 */
#include "calc/calcglobals.h"

#include "calc/calculationdriver.h"
#include "calc/calipers.h"
#include "calc/loadedvehicle.h"
#include "calc/resultfiles.h"
#include "calc/shapescripts.h"
#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"
#include "calc/wizardoptions.h"

namespace calc {

void resetCalcGlobals()
{
    currentFileNames() = CurrentFileNames{};
    Calipers() = CaliperTables{};
    ResultsShown() = false;
    vehicleList() = VehicleList{};
    resetShapeScripts();
    programModeFlags() = ProgramModeFlags{};
    setArrangementRefresh(nullptr);
    setResultsWindowOpener(nullptr);
}

} // namespace calc
