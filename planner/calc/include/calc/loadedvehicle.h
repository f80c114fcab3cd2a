#pragma once
// Loaded vehicles in the kernel: after one result file has been read back into
// the calculation records, BuildLoadedVehicle makes the vehicle outer
// "nqCargoVane" & v (a clone of "nqSpace") with one inner per placed item, each
// placing the product outer "nqProduct" & n (a clone of "nqInputBox" & n, made
// once per solution). Positions come in tenths of a millimetre and become whole
// millimetres, the remainder dropped.
//
// An item whose product number is 0, above the product count or without an input
// outer is skipped and counted; the caller reports the count once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace loadrecords {
struct LoadRecords;
}

namespace calc {

inline constexpr int kMaxResultVehicles = 300;

struct VehicleBuild {
    GkHandle vehicle = 0; // 0 when v is outside 1..300 (nothing built)
    int skippedItems = 0;
};

// The arrangement model's refresh: the arrangement outer of product n, or 0 for
// none. Until the arrangement model is installed (and after a null one) it answers 0.
using ArrangementRefresh = std::function<GkHandle(int product)>;
void setArrangementRefresh(ArrangementRefresh refresh);

VehicleBuild BuildLoadedVehicle(int16_t v);
// A product that takes nothing on top goes to the wizards as tall as the load may
// be; this gives such products of the records their own heights back (the heights
// their shape records saved).
void RestoreNonStackableHeights(loadrecords::LoadRecords& records);
// Deletes the outers of a solution: "nqCargoVane" 1-300, "nqProduct" 1-200 and
// "nqViewerZQ".
void ClearResultOuters();

// The 75-character object record with the code in field 8: products 1-100 get
// 101-200 and 101-200 get 205-304; vehicles 1-100 keep their number, 101-300 get
// 305-504. Empty for numbers without a picture.
std::string ProductObjectRecord(int n);
std::string VehicleObjectRecord(int v);

void ConvertImportedLoadClone(GkHandle input, GkHandle clone);
void SetVehicleAxleProps(GkHandle vehicle);
void SetVehicleFloorProps(GkHandle vehicle);
double PlacedItemWeight(GkHandle product);
void RoundModelledSize(GkHandle outer);

} // namespace calc
