#pragma once
// The user's board calipers (divider boards of the arrangement wizard) and
// product names (offered by the product dialog and the wizard), kept in the
// per-user settings file:
//   [Calipers-English] or [Calipers-Metric], by the units of the path table:
//     Quantity=n, then "1Pack" .. "nPack" = a 41-character fixed-column text:
//     name (1-20), thickness (21-30) and material weight (31-40) as "00000.0000"
//     with a ".", the include digit (41);
//   [PackInfo]: Quantity=n, then "1Name" .. "nName" = name (1-15) and the
//     include digit (16).
// Keys above the Quantity are left in the file and never read.

#include <cstdint>
#include <string>
#include <vector>

namespace calc {

inline constexpr std::size_t kMaxListEntries = 200;

struct CaliperEntry {
    std::string name; // at most 20 characters, trailing blanks dropped
    float thickness = 0;
    float weight = 0;
    int16_t include = 0; // 1 offered, 0 not
};

struct PackNameEntry {
    std::string name; // at most 15 characters, trailing blanks dropped
    int16_t include = 0;
};

struct CaliperTables {
    std::vector<CaliperEntry> calipers;
    std::vector<PackNameEntry> packNames;
};
CaliperTables& Calipers();

// "Calipers-English" for English units (1), else "Calipers-Metric".
std::string CaliperSection(int16_t units);

// Fills Calipers() from the settings file; a missing key reads as a blank entry
// with zero values, and at most 200 entries of each list are taken.
void ReadCalipersAndPackNames();

// The stored texts of entry number (1-based); a name blank after trimming is
// written "#" and the number, a number wider than its 10 columns keeps its first 10.
std::string CaliperLine(const CaliperEntry& entry, int number);
std::string PackNameLine(const PackNameEntry& entry, int number);

// Write Quantity and every entry in the given order, and make the list the
// table's; false when the settings file cannot be written.
bool WriteCalipers(const std::vector<CaliperEntry>& entries);
bool WritePackNames(const std::vector<PackNameEntry>& entries);

} // namespace calc
