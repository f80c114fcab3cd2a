#pragma once
// What the main window needs of the calculation and the loading wizards: the
// program's mode flags, the vehicle outers, the arrangements and the shape
// scripts. The calculation's own issue fills these in; until then they keep the
// records as they are, so an analysis without vehicle or arrangement stays whole.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

#include "calc/wizardoptions.h"

namespace planner {

// The mode flags are the calculation's own record.
using calc::ProgramModeFlags;
using calc::programModeFlags;

// The file names the calculation keeps beside the records.
struct CurrentFileNames {
    std::string VehicleFile; // a plain name in the vehicle folder
    std::string ProductDatabaseFolder;
    std::string KpfPath;
    std::string KpfName;
};
CurrentFileNames& currentFileNames();

// The vehicle's load limits as the batch file and the vehicle tab give them, two
// copies each, in both unit sets (mm and kg; inches and pounds).
struct VehicleLimits {
    std::array<double, 2> MaxLoadMetric{}, MaxLoadEnglish{};
    std::array<double, 2> MaxHeightMetric{}, MaxHeightEnglish{};
};
VehicleLimits& vehicleLimits();

// The vehicle as the vehicle tab gives it, in both unit sets: length, width,
// height, empty weight, loadable length and width, and their half-differences.
struct VehicleSizes {
    std::array<double, 8> Metric{}, English{}; // the order of the fields above
    std::string FileName, Description, Date;
};
VehicleSizes& vehicleSizes();

struct VehicleListEntry {
    std::string FileName;
    std::string Description; // 25 characters
};
std::vector<VehicleListEntry>& vehicleList();

// The outers "nqSpace" and "nqTruckRestrictions" of the current load and the
// vehicle record.
void ReadVehicleOuter();
void ReadRestrictionsOuter();
void WriteVehicleOuter();
void WriteRestrictionsOuter();

// Deletes product n's arrangement outers when "nqAZQ<n>" exists.
void ClearProductArrangement(int n);
// Renames and rebuilds the arrangement of a product.
class nqArrangeWizZQ {
public:
    void moveArrangement(uint8_t oldNumber, uint8_t newNumber);
    void refreshArrangement(uint8_t number);
};

// Shape scripts applied to a V-tray and a cut-away outer (sizes in millimetres).
void BuildTrayFromScript(GkHandle outer, int16_t scriptEntry, double length, double width, double height,
                         std::array<double, 6>& thickness);
void BuildCutAwayFromScript(GkHandle outer, int16_t scriptEntry, double length, double width, double height,
                            std::array<double, 6>& thickness);

using calc::SetDefaultWizardOptions;

// Hands the analysis to the calculation; true once a calculation has run.
bool RunCalculation();

} // namespace planner
