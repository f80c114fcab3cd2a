#pragma once
// The axle and section form's records and rules, without its widgets: the working
// copy AxleDialogRecords, the fields of modes 1 and 2 in the entry units, the
// eight checks in their order, the drawing properties on the vehicle outer and
// the vehicle file that OK writes.
//
// Axle record singles (AxleRecord::value): 1, 2 the front and rear axle position
// (mm), 5, 6 the axle weights the load view computed, 9, 10 the maximum axle
// weights, 13, 14 the pre-weights (kg); the same 17 further on in inches and
// pounds. Section record singles: 1, 2 the boundaries (mm), 6, 7 in inches.

#include <optional>
#include <string>

#include <loadrecords/records.h>

#include <scenecore/gk.h>

namespace calc {

loadrecords::LoadRecords& axleDialogRecords();
// Header, summary, input, vehicle, state, axle, section and spare records of
// from into the working copy.
void SetAxleInfo(const loadrecords::LoadRecords& from);
// The working copy's axle and section records into to.
void GetAxleInfo(loadrecords::LoadRecords& to);

// "E" in the current analysis's units letter: entry in inches and pounds.
bool AxleEntryEnglish();

enum class AxleField { DistFront, DistRear, WeightFront, WeightRear, MaxFront, MaxRear, Bound12, Bound23 };
inline constexpr int kAxleFieldCount = 8;

struct AxleFields {
    double value[kAxleFieldCount] = {};
    double& operator[](AxleField f) { return value[static_cast<int>(f)]; }
    double operator[](AxleField f) const { return value[static_cast<int>(f)]; }
    double length = 0; // the inside length shown
    double totalFront = 0, totalRear = 0; // the actual total weights shown
};

// The working copy in the entry units (a total of 0 shows that axle's pre-weight).
AxleFields AxleFieldsFromRecords();
// The fields of any records in the given set of units.
AxleFields AxleFieldsOf(const loadrecords::LoadRecords& records, bool english);
// The fields into the working copy: the entry units as given, the others derived.
void AxleValuesToRecords(const AxleFields& fields);

struct AxleCheckFailure {
    AxleField focus;
    std::string message;
};
// The first check that fails, in the form's order; equal values pass.
std::optional<AxleCheckFailure> CheckAxleFields(const AxleFields& fields);

// Why a vehicle file's axles and sections cannot be weighed: a value that is not
// a finite number, or the first of the form's checks that fails, said in one line;
// nullopt when they are sound.
std::optional<std::string> CheckStoredAxles(const loadrecords::LoadRecords& records, bool english);

// Properties 3260-3266 on the vehicle outer: in modes 1 and 2 the axles and
// sections of the working copy, drawn where the result files' frame has them (the
// front at the maximum load length); a loaded vehicle (mode 3) keeps the marks its
// builder set; both get the grid and the axles shown.
void SetAxleDrawingProps(GkHandle outer, int mode);
// The outer the form draws: "nqCargoVane" and the current container in mode 3,
// else "nqSpace"; 0 when the load has none.
GkHandle AxleFormOuter(int mode);
// Mode 3's figures of the loaded vehicle: 1004, 9085, 9072-9084, in the load's units.
struct StoredAxleInfo {
    double length = 0, centreOfGravity = 0;
    double distance[2] = {}, preWeight[2] = {}, resulting[2] = {}, supports[2] = {}, bounds[2] = {};
    double sectionWeights[3] = {};
};
std::optional<StoredAxleInfo> ReadStoredAxleInfo();

// True when name names no vehicle file of its own (blank or "123").
bool VehicleHasNoFile(const std::string& name);
// The working copy as the vehicle file name of the vehicle folder (version 4, the
// title trimmed to 8 characters as the header's name), replaced atomically.
bool WriteAxleVehicleFile(const std::string& title, const std::string& name, std::string* error = nullptr);

} // namespace calc
