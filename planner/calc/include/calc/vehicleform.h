#pragma once
// The vehicle form's work on one vehicle file's records, apart from its widgets:
// the boxes' values from the current vehicle or zeros, the twelve checks, the
// taking of the values into both unit sets with default axles and sections
// after a change of size or weight, the name a new vehicle is saved under and
// the writing of the file. Values stand in the current units (the path table's).

#include <array>
#include <optional>
#include <string>

#include <loadrecords/records.h>

namespace calc {

// The form's boxes: description, inside length/width/height, maximum load
// length/width/height, the three wall thicknesses, empty and gross weight, and
// the centre-of-gravity cylinder's width and height.
enum class VehicleBox {
    Description,
    InsideLength, InsideWidth, InsideHeight,
    MaxLength, MaxWidth, MaxHeight,
    Thickness1, Thickness2, Thickness3,
    EmptyWeight, GrossWeight,
    CylinderWidth, CylinderHeight,
};
inline constexpr int kVehicleBoxCount = 14;

// The record holds 25 characters of description.
inline constexpr int kVehicleDescriptionLength = 25;

struct VehicleFormValues {
    std::string description;
    std::array<double, kVehicleBoxCount> number{}; // by VehicleBox; Description unused
    double& operator[](VehicleBox b) { return number[static_cast<std::size_t>(b)]; }
    double operator[](VehicleBox b) const { return number[static_cast<std::size_t>(b)]; }
};

struct VehicleCheckFailure {
    int phrase; // kOverflowFailure: the run-time overflow error, not a phrase
    VehicleBox focus;
};
// A box whose value does not fit the record's 32-bit number.
inline constexpr int kOverflowFailure = 0;

class VehicleFormModel {
public:
    explicit VehicleFormModel(int mode) : m_mode(mode) {}

    int mode() const { return m_mode; }
    loadrecords::LoadRecords& records() { return m_records; }
    // True while the axle and section records hold data to keep.
    bool bAxelInfo = true;

    // Mode 2: the current vehicle file read and the boxes from the current
    // vehicle record; mode 1: the unit template read and zeros. A file that is
    // not read leaves the work records as they were.
    VehicleFormValues Form_Fields();
    // The first failing check in the form's order.
    static std::optional<VehicleCheckFailure> CheckVehicleFields(const VehicleFormValues& values);
    // Brings the maximum load and the cylinder within the vehicle (the values
    // changed in place, for the boxes), then takes them into the work vehicle
    // record, with default axles and sections unless bAxelInfo.
    void Form_Values(VehicleFormValues& values);
    // Stamps the dates and writes the work records as path (version 4, the header
    // named after the trimmed title), replaced atomically.
    bool WriteVehicleFormFile(const std::string& path, const std::string& title, std::string* error = nullptr);

private:
    int m_mode;
    loadrecords::LoadRecords m_records;
};

// Why a vehicle record read from a file cannot be calculated: a size or weight
// that is not a finite number, a size that is not above 0 or is beyond the
// loading component's kilometre, a weight below 0 or above 1000 t, or a
// maximum load space larger than the vehicle (the form's own rules), said with
// the value in the current units; nullopt for a sound vehicle.
std::optional<std::string> CheckVehicleRecord(const loadrecords::VehicleRecord& vehicle);

// The name a new vehicle's chosen file title is saved under: itself below 13
// characters, else its first 8 characters and ".LSC" (shortened set).
struct NewVehicleName {
    std::string name;
    bool shortened = false;
};
NewVehicleName NewVehicleFileName(const std::string& title);
// [TrucksUsed] gets the name as one more entry when the list is in use, even
// when it is listed already.
void AppendToTruckList(const std::string& name);

} // namespace calc
