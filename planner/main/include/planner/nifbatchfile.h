#pragma once
// The batch file (NIF): a whole analysis as INI text ([General], [Truck
// Restrictions], [Product#n]), read into the records and the product models at
// start and written by "Save As NIF...". Numbers are written with "." whatever the
// regional sign, and read with "." or a lone ",". File names from the file are
// plain names inside their folders; anything else is refused.

#include "planner/nifnumbers.h"

#include "platform/ini.h"

#include <cstdint>
#include <optional>
#include <string>

namespace planner {

class MainForm;

// Reads the file at NifPath when NifMode is set; a file whose [General] field 1
// is not 21 is ignored. window gets ActionTimer 3 when the vehicle file is
// missing or the file is refused (a message names why; nothing is read).
void ReadNifGeneral(MainForm* window);
// The same for the file's text read already; fileName names it in messages.
void ReadNifGeneral(MainForm* window, const platform::ini::Profile& file, const std::string& fileName);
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

// The keys of a batch file being written, in the order they are put; the file
// is written once, whole, through the atomic save.
class NifSections {
public:
    // "Field #<field>" = value, in section (a new one unless it is the last put).
    void put(const std::string& section, int field, const std::string& value);
    // False (with the file named in error) when a value cannot stand on one line
    // or the file cannot be written; the file is then as it was.
    bool save(const std::string& file, std::string* error) const;
    // The file's text; nullopt (why in error) when a value cannot stand on one line.
    std::optional<std::string> text(std::string* error) const;

private:
    platform::ini::Sections m_sections;
};

// Writes the analysis to NifPath, the file made anew; false with the reason in
// error when it was not saved (the old file is then whole).
bool Export_Nif(std::string* error = nullptr);
// The text Export_Nif writes; nullopt (why in error) when a value cannot stand on one line.
std::optional<std::string> NifFileText(std::string* error = nullptr);
void ExNifTruck(NifSections& out);
void ExNifProduct(NifSections& out);

} // namespace planner
