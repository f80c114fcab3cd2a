#pragma once
// Vehicle files (".LSC" record files of kind "LSC" in the vehicle folder) and the
// vehicle list the user chooses from: every ".LSC" file of the folder, or the
// vehicles of [TrucksUsed] in the user's settings when [UseList] UseTruckList = 1.
//
// A vehicle file name taken from a description, an input file or the settings is
// used only when it is one plain name of at most 12 characters (no folder
// separator, "..", drive letter or control character), so no name reaches outside
// the vehicle folder. Files are opened by their exact name first, then by a name
// that matches without case; a name the program writes keeps the case given.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <loadrecords/recordfile.h>

namespace calc {

struct VehicleListRow {
    std::string FileName;
    std::string Description; // the record's 25 characters
};
struct VehicleList {
    std::vector<VehicleListRow> Rows;
    int LastIndex() const { return static_cast<int>(Rows.size()) - 1; }
};
VehicleList& vehicleList();

inline constexpr std::size_t kMaxVehicleName = 12;
bool IsPlainVehicleName(const std::string& name);
// The vehicle folder's file of that name; none for a name that is not plain.
std::optional<std::string> FindVehicleFile(const std::string& name);

// A vehicle file's vehicle, state, axle and section records into the current
// ones (the input data is read and dropped); 32000 vehicles available. With
// keepHeight the current maximum load height (values 9 and 29) stays.
loadrecords::ReadOutcome ReadTruckRecord(const std::string& path, bool keepHeight);
// A whole vehicle file into the vehicle-file work records.
loadrecords::ReadOutcome ReadVehicleFileFull(const std::string& path);

// Settles a usable file name for the current vehicle (name in and out) and, when
// the vehicle folder has no such file, makes it from the unit template, lists it
// and reads it back. False (with the reason in the kernel log) when the new file
// could not be made.
bool EnsureVehicleFile(std::string& name);
// The stem of name (without its last four characters), "_" and the first n from 1
// whose ".LSC" file is not in the vehicle folder.
std::string FindFreeVehicleName(const std::string& name);
// The work vehicle record of a new file, from the current vehicle.
void FillNewVehicleRecord(const std::string& name);
// Two axles at 0.15 and 0.85 of the inside length, each with half the empty weight
// as pre-weight and half the maximum gross weight as its maximum.
void SetNewFileAxles();
// Three sections: boundaries L \ 3 + 1 and (2L) \ 3, the first lowered by 1 when
// their sum exceeds L.
void SetNewFileSections();
// The same on any record set, from vehicle value lengthValue (0 the inside
// length, 14 the maximum load length) of each unit set; weights from values 3
// and 10. Everything else of the records stays.
void SetDefaultAxles(loadrecords::LoadRecords& records, int lengthValue);
void SetDefaultSections(loadrecords::LoadRecords& records, int lengthValue);
// The writing dates stamped and the header made a vehicle file's ("LSC", "LB")
// named after the first 8 characters of headerName, trimmed.
void StampVehicleFile(loadrecords::LoadRecords& records, const std::string& headerName);
// Stamps and writes the work records as the vehicle folder's file name (replaced
// atomically), and lists it in [TrucksUsed] when that list is in use.
bool WriteVehicleFile(const std::string& name, std::string* error = nullptr);

// Rebuilds the vehicle list. Descriptions are read into scratch records, so the
// current vehicle stays as it was.
void RefreshTruckList();
bool UseTruckListActive();
bool IsTruckListed(const std::string& name);
// The list row's file name that DefaultTruck names (any row), or empty.
std::string GetDefaultTruckName();

// Refills the main window's vehicle chooser; set by the main window.
std::function<void()>& FillTruckComboHook();

// The unit template of the current units in the system folder.
std::string VehicleTemplatePath();

} // namespace calc
