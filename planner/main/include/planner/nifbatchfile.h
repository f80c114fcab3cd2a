#pragma once
// The batch file (NIF): a whole analysis as INI text ([General], [Truck
// Restrictions], [Product#n]), read into the records and the product models at
// start and written by "Save As NIF...". Numbers are written with "." whatever the
// regional sign, and read with "." or a lone ",". File names from the file are
// plain names inside their folders; anything else is refused.

#include <cstdint>
#include <string>

namespace planner {

class MainForm;

// Reads the file at NifPath when NifMode is set; a file whose [General] field 1
// is not 21 is ignored. window gets ActionTimer 3 when the vehicle file is missing.
void ReadNifGeneral(MainForm* window);
void NIF_Products();
void ReadNifTruckRestrictions(MainForm* window);
// [Truck Restrictions] fields 2 and 17 into the vehicle record's maximum load
// (both copies) and, when field 17 reads 0 or more, its maximum load height, in
// the input's unit set; run again after the vehicle file has been read.
void ReadTruckRestrictions();
bool ErrorInNIF(int n);
double GetProductValueNIF(int n, int field);
void SetProductString();
void ReadBuildDimensions(int i);

// Writes the analysis to NifPath, the file made anew.
void Export_Nif();
void ExNifTruck();
void ExNifProduct();
void PutNifString(const std::string& section, int field, const std::string& value);

// The numeric value of a field: its leading number, "." or a lone "," as the sign.
double NifNumber(const std::string& text);
// The shortest text that reads back as the same single, with ".".
std::string NifNumberText(double value);

} // namespace planner
