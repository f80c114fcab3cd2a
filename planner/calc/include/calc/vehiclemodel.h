#pragma once
// The vehicle of the analysis in the input load: "nqSpace", a truck outer with the
// vehicle file name (property 0), the inside sizes and the empty and maximum load
// weights, and "nqTruckRestrictions", a box outer never drawn, with the loading
// limits and the two axles. Values stand in the analysis' units (the path table's).
// All four work on the input load of InputFileHandles; kernel statuses are left in
// LastKernelStatus and not tested.

#include <string>

namespace calc {

// The names the analysis works with; the vehicle file name is the one nqSpace names.
struct CurrentFileNames {
    std::string VehicleFile;
    std::string ProductDatabaseFolder;
    std::string KpfPath;
    std::string KpfName;
};
CurrentFileNames& currentFileNames();

inline constexpr const char* kSpaceKey = "nqSpace";
inline constexpr const char* kRestrictionsKey = "nqTruckRestrictions";

// Vehicle record to nqSpace, which is made (yellow, level 500) when missing.
void WriteVehicleOuter();
// nqSpace to the vehicle file name and the vehicle record: the inside sizes and
// empty weight of the current units, and the outer's length and width as the
// maximum load length and width of the other units (its height as their inside
// height). Nothing else changes; the vehicle file is read again afterwards.
void ReadVehicleOuter();
// Vehicle and axle records to nqTruckRestrictions, made when missing.
void WriteRestrictionsOuter();
// nqTruckRestrictions to the vehicle record's maximum load height and weight;
// a missing outer is made empty, so both read as 0.
void ReadRestrictionsOuter();

} // namespace calc
