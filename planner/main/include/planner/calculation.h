#pragma once
// What the main window needs of the calculation and the loading wizards: the
// program's mode flags, the vehicle of the analysis, the arrangements and the
// hand-over to the calculation.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

#include "calc/arrangement.h"
#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"
#include "calc/wizardoptions.h"

namespace planner {

// The mode flags are the calculation's own record.
using calc::ProgramModeFlags;
using calc::programModeFlags;

// The vehicle of the analysis: the file names, the vehicle list and the vehicle
// outers "nqSpace" and "nqTruckRestrictions" are the calculation's own.
using calc::CurrentFileNames;
using calc::currentFileNames;
using calc::ReadRestrictionsOuter;
using calc::ReadVehicleOuter;
using calc::vehicleList;
using calc::WriteRestrictionsOuter;
using calc::WriteVehicleOuter;

using calc::ClearProductArrangement;
using calc::DeleteProductArrangement;
using calc::nqArrangeWizZQ;

using calc::SetDefaultWizardOptions;

// Hands the analysis to the calculation; true once a calculation has run.
bool RunCalculation();

} // namespace planner
