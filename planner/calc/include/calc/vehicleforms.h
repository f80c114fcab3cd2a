#pragma once
// Opening the vehicle form and the axle and section form as the vehicle tab and
// the results window do: modal, with the result as the form's UseModelData.

#include <string>

class QWidget;

namespace calc {

// The vehicle form in mode 1 (a new vehicle from the unit template) or 2 (the
// current vehicle file); true when it wrote a vehicle file, whose name then
// stands in the current vehicle file name.
bool ShowVehicleForm(QWidget* owner, int mode);

// The axle and section form in mode 1 (vehicle tab), 2 (vehicle form) or 3 (the
// current loaded vehicle, read only) over AxleDialogRecords. In modes 1 and 2 OK
// writes the vehicle file truckName, unless the vehicle has none (a blank name
// or "123"); true when OK was pressed.
bool ShowAxleForm(QWidget* owner, int mode, const std::string& vehicleFileTitle, const std::string& truckName);

} // namespace calc
