#pragma once
// The public container-loading instances (one CSV file per class, one row per
// box type) and how one instance becomes the inputs of a loader.

#include "loadcalc/loaderrecord.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

namespace loadbench {

struct BenchBoxType {
    int type = 0;
    std::array<int, 3> dims{}; // x, y, z in cm
    std::array<bool, 3> mayStandUp{}; // x, y, z may be vertical
    int copies = 0;
};

struct BenchInstance {
    std::string className;
    int number = 0;
    std::array<int, 3> container{}; // length, width, height in cm
    std::vector<BenchBoxType> boxTypes;
};

// All instances of one file in file order. Throws std::runtime_error naming
// the file and line for a row that is not 16 whole numbers after the class,
// or whose rotation flags allow no placement at all.
// Lines may end in LF or CR LF.
std::vector<BenchInstance> readBenchFile(const std::string& path);
// The same for rows from a stream; path only names them in messages.
std::vector<BenchInstance> readBenchRows(std::istream& in, const std::string& path);

// One container, no weight limit, orientation rules from the rotation flags,
// all in one load; walls on or off.
loadcalc::LoaderRecord makeInputs(const BenchInstance& instance, bool walls);

} // namespace loadbench
