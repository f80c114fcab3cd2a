#pragma once
// Input files of the load-record family that came before the kernel input file
// (any extension but NLF, and the files the line-coded text import writes): read
// into the calculation records, an older layout converted, then the program's
// state and every product's kernel model derived from them.

#include <string>

namespace planner {

// The vehicle file name an older input file's vehicle record names: "" when its
// 12 characters start with NUL, the text before a later NUL and ".LSC", else the
// 12 characters.
std::string OldInputVehicleName(const std::string& twelve);

// Reads path; false, with the reason shown, when it was not read (a version
// outside 2-4 changes nothing). A vehicle name that is not one plain name of the
// vehicle folder is replaced by a free name there, and the planner is told.
bool ReadLoadFile2(const std::string& path);

// From the records as they stand: at most 200 products, the problem texts, the
// units, each product's shape type and tray wall, and its kernel model.
void ConvertContainers();

// The shape type of a product from the first three characters of its type codes.
int16_t ShapeTypeFromCodes(const std::string& codes);

} // namespace planner
