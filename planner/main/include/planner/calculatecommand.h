#pragma once
// The four calculation items of the File menu: the vehicle and product checks,
// the list's quantities and sequences and the vehicle fields into the records,
// the tab captions into the kernel, then the save and the hand-over to the
// calculation, or the batch file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace planner {

class MainForm;

// Items 4 Save and Calculate, 5 Save As and Calculate, 6 Calculate Only, 7 Save As NIF.
void CalculateCommand(MainForm& window, int index);
bool SaveCheck(MainForm& window);

// A check of Calculate that failed: the phrase shown (and its title and tail), and
// where the window puts the focus.
struct CalculateCheckFailure {
    int phrase = 0;
    int title = 5014;
    std::string suffix;
    int field = -1;  // the vehicle field; -1 the vehicle chooser
    int row = -1;    // the product cell selected; -1 none
    int column = -1;
    bool reopenWizardOptions = false;  // the loading options open for another choice
};

// The vehicle tab's eight fields: length, width, height, empty weight, maximum
// weight, load height, loadable length, loadable width (blank fields read as 0).
using VehicleValues = std::array<double, 8>;
std::optional<CalculateCheckFailure> CheckVehicleValues(const VehicleValues& values);

// One row of the product list as Calculate checks it.
struct ProductRowValues {
    std::array<double, 4> measures{};  // columns 4-7: length, width, height, weight
    double quantity = 0;                // column 9
    double sequence = 0;                // column 10
};
std::optional<CalculateCheckFailure> CheckProductValues(const std::vector<ProductRowValues>& rows,
                                                        int16_t wizardType);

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
