#pragma once
// What the main window's vehicle tab does with the records and the kernel, apart
// from its widgets: the eight field values of the vehicle record, the row of the
// vehicle list to select, the tab caption, the batch file's limits, and the
// vehicle outer "nqSpace" rebuilt from the fields (the vehicle form's preview
// rebuilds it the same way at its own level).
//
// Field order: 0 inside length, 1 inside width, 2 inside height, 3 empty weight,
// 4 maximum load weight, 5 maximum load height, 6 maximum load length, 7 maximum
// load width; all in the user's units (the path table's).

#include <array>
#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace calc {

using TruckFields = std::array<double, 8>;

// The vehicle file name that stands for a vehicle without a file.
inline constexpr const char* kNoFileVehicle = "123";
inline constexpr int16_t kTabSpaceLevel = 500;
inline constexpr int16_t kFormSpaceLevel = 50;

// The units the tab's fields and the two vehicle outers stand in: 0 millimetres
// and kilograms, 1 inches and pounds.
int16_t& TruckTabUnits();

// Record values 0, 1, 2 (16 after a choice in the chooser), 3, 10, 9, 14 and 15
// of the user's unit set.
TruckFields TruckTabValues(bool afterChoice);
// The list row of name, trimmed and without case; -1 when it is not listed.
int FindTruckRow(const std::string& name);
// The row that showing the vehicle record selects: that of the current vehicle
// file name, or 0 for a blank name, one beginning "123" or one not listed.
int TruckRowForCurrent();
// The file name without ".LSC" in lower case, or phrase 1589 for a blank or "123".
std::string TruckTabCaption(const std::string& fileName);

// Record values 9 and 16 := the height in the user's units, with the other set.
void SetLoadHeightValues(double height);

// Deletes "nqSpace" and makes it again as a truck outer at level; its face
// colours follow the old outer's (kept with its image wrap when name is the old
// outer's name), yellow for a first outer. Name (property 0) := name.
GkHandle RemakeSpaceOuter(const std::string& name, int16_t level);
// Faces A-C by the face style and the name; D-F always shown.
void ShowSpaceFaces(GkHandle space, const std::string& name);
// The tab's sizes of "nqSpace" by the vehicle file name of the chosen row.
void SizeTabSpaceOuter(GkHandle space, const std::string& name, const TruckFields& fields);

// The fields 0-5 as "nqSpace" 1004, 1005, 1006, 5224 and "nqTruckRestrictions"
// 5127 and 8017 hold them, and back (the restrictions outer made when missing).
std::array<double, 6> ReadTruckOuters();
void WriteTruckOuters(const std::array<double, 6>& values);
// The two outers converted to the other units; loadLength and loadWidth (fields
// 6 and 7) with them. TruckTabUnits() follows.
void ConvertTruckUnits(int16_t newUnits, double& loadLength, double& loadWidth);

// The fields into the vehicle record, both unit sets: 0-3, 10 and 13, 9 and 16,
// 14 and 15, and the allowances 4 and 5. chosenRow is the chooser's row, clamped
// to the list; with an empty list the record names no file.
void TruckFieldsToRecord(const TruckFields& fields, int chosenRow);

} // namespace calc
