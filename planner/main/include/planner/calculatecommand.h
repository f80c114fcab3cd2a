#pragma once
// The four calculation items of the File menu: the vehicle and product checks,
// the list's quantities and sequences and the vehicle fields into the records,
// the tab captions into the kernel, then the save and the hand-over to the
// calculation, or the batch file.

#include <string>

class QWidget;

namespace planner {

class MainForm;

// Items 4 Save and Calculate, 5 Save As and Calculate, 6 Calculate Only, 7 Save As NIF.
void CalculateCommand(MainForm& window, int index);
bool SaveCheck(MainForm& window);
// True when a check failed (after its message).
bool CheckVehicleFields(MainForm& window);
void VehicleFieldsToRecord(MainForm& window);
bool CheckProductRows(MainForm& window);
void Product_Values(MainForm& window);
void SaveTabCaptions(MainForm& window);
void SaveInputAndCalculate(bool copy);
bool ChooseNifFile(QWidget* window);
// The path as an input-data file: a three-letter extension becomes ".NLF"; a name
// without one gets ".NLF" appended.
std::string InputDataFileName(const std::string& path);

} // namespace planner
