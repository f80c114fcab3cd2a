/*
 * Finds the unit load that a legacy solution viewer shows, by cutting the fixed-width texts of the
 * viewer data into level codes and instance numbers. Each level code becomes a key that is looked
 * up in the current load, and cell 8 of the level then tells whether it leads to the unit load.
 * FindLevelOuter depends on the shared instance numbers, so FindLegacySolutionUnitLoad fills them
 * before it walks the levels. A handle of 0 means not found.
 */
#include "palletimport/legacysolution.h"

#include "planner/inputdatafile.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include <vector>

namespace palletimport {
namespace {

using common::GetStringProp;

constexpr int kLevelCodeWidth = 2;
constexpr int kCellWidth = 5;
constexpr int kUnitLoadCode = 2;
constexpr int kPalletLayerCode = 3;
constexpr int kSecondaryPackCode = 8;
constexpr int kStowLineCode = 1;
constexpr int kOpenFlapsCode = 11;

// The key stem of each level key code, 1 to 22.
const char* const kLevelKeyTable[22] = {
    "nqStowLine",     "nqUnitLoadSP",   "nqPalletLayer",  "nqCasefill",     "nqBundle",       "nqCustomArrange",
    "nqPrimaryPack",  "nqSecondaryPack", "nqPallet+Layer", "nqUnitLoadSPMD", "nqOpenFlaps1",   "nqPallet+Layer",
    "nqPallet+Layer", "nqPallet+Layer", "nqPallet+Layer", "nqPallet+Layer", "nqCasefillMD",   "nqProduct",
    "nqOpenFlaps2",   "nqOpenFlaps3",   "nqOpenFlaps4",   "nqSlaveLoad",
};

// Levels shown by each viewer kind 1 to 8.
constexpr int kLevelCounts[8] = {5, 1, 2, 2, 3, 4, 1, 1};

// The cell rows of levels 1 to 4; a fifth level has none.
constexpr uint16_t kCellRows[4] = {common::PropViewerCells1, common::PropViewerCells2, common::PropViewerCells3,
                                   common::PropViewerCells4};

const char* const kFlapKeys[5] = {"nqFlapX", "nqFlapY", "nqOpenFlaps", "nqFlapBox", "nqFlapArrange"};

enum class Group { None, Pallet, Arrangement };

Group groupOf(int16_t loadType)
{
    switch (loadType) {
    case 1: case 13: case 14: case 15:
        return Group::Pallet;
    case 2: case 3: case 21: case 22: case 31: case 32:
        return Group::Arrangement;
    default:
        return Group::None;
    }
}

// Negative results are turned into 0 as well, so callers need to test for 0 only.
GkHandle findKey(const std::string& key)
{
    const GkHandle outer =
        GkLoadFindOuterByString(planner::importFileHandles().CurrentLoad, key.c_str(), common::PropKey);
    return outer > 0 ? outer : 0;
}

// Un-numbered open flaps take the number of the level that shows them.
void numberOpenFlaps(int level)
{
    // This renames keys in the load itself: for level 2, nqFlapX becomes nqFlapX2. Keys that are
    // not found are passed over.
    for (const char* key : kFlapKeys) {
        const GkHandle flap = findKey(key);
        if (flap != 0)
            common::SetStringProp(flap, common::PropKey, key + std::to_string(level));
    }
}

// Gives the code whose key stem has the level's number: level 1 gives 11 for nqOpenFlaps1, level 2
// gives 19 for nqOpenFlaps2. Levels count from 1.
int openFlapsCell(int level)
{
    static constexpr int codes[3] = {11, 19, 20};
    return level <= 3 ? codes[level - 1] : 21;
}

// What the search keeps of each level. A fifth level has no cell row, so its cell8 stays 0 unless
// one of the fallbacks sets it.
struct Level {
    int instanceIndex = 0;
    int cell8 = 0;
};

} // namespace

// Kept between calls. For a pallet load only the first number is set, and the others keep what an
// earlier call left, which does no harm there because each level then uses index 1.
std::array<int, 6>& LegacyInstanceNumbers()
{
    static std::array<int, 6> numbers{};
    return numbers;
}

void resetLegacyState()
{
    LegacyInstanceNumbers() = {};
}

// Reads one fixed-width field: blanks are skipped, and another character ends the number, so "12a"
// gives 12 and "a12" gives 0. A field beyond the end of the text gives 0.
int FieldValue(const std::string& text, std::size_t offset, std::size_t width)
{
    int value = 0;
    bool digits = false;
    for (std::size_t i = offset; i < offset + width && i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return digits ? value : 0;
        value = value * 10 + (c - '0');
        digits = true;
    }
    return value;
}

GkHandle FindLevelOuter(int code, int instanceIndex)
{
    if (code < 1 || code > 22)
        return findKey("");
    const std::string stem = kLevelKeyTable[code - 1];
    // These keys end in an instance number, reached through the index: with index 2 and a second
    // instance number of 7, code 2 looks for nqUnitLoadSP7. An index outside 1 to 6 uses the
    // number 0.
    if (code == 1 || code == 2 || code == 3 || code == 22) {
        const int number = instanceIndex >= 1 && instanceIndex <= 6 ? LegacyInstanceNumbers()[instanceIndex - 1] : 0;
        return findKey(stem + std::to_string(number));
    }
    if (code == 9)
        return findKey(stem + "1");
    if (code == 5)
        return findKey("");
    return findKey(stem);
}

GkHandle FindLegacySolutionUnitLoad(GkHandle viewerData)
{
    const std::string codes = GetStringProp(viewerData, common::PropViewerLevelCodes);
    if (codes.empty())
        return 0;
    const Group group = groupOf(common::GetWordProp(planner::importFileHandles().CurrentLoad, common::PropLoadType));
    if (group == Group::None)
        return 0;
    auto& instances = LegacyInstanceNumbers();
    const std::string indexes = GetStringProp(viewerData, common::PropViewerInstanceIndexes);
    // An arrangement load names its instances in the viewer data, two characters each: 010203
    // gives 1, 2 and 3, and the remaining entries become 0.
    if (group == Group::Arrangement) {
        const std::string numbers = GetStringProp(viewerData, common::PropViewerInstances);
        for (std::size_t k = 0; k < instances.size(); ++k)
            instances[k] = FieldValue(numbers, k * kLevelCodeWidth, kLevelCodeWidth);
    } else {
        instances[0] = 1;
    }
    const int16_t viewerKind = common::GetWordProp(viewerData, common::PropViewerKind);
    // The kind selects the number of levels from an eight-entry table, so it has to be checked
    // before that access.
    if (viewerKind < 1 || viewerKind > 8)
        return 0;

    std::vector<Level> levels(kLevelCounts[viewerKind - 1]);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        Level& level = levels[i];
        if (group == Group::Pallet)
            level.instanceIndex = 1;
        else if (!indexes.empty() && i < 4)
            level.instanceIndex = FieldValue(indexes, i * kLevelCodeWidth, kLevelCodeWidth);
        const int code = FieldValue(codes, i * kLevelCodeWidth, kLevelCodeWidth);
        const GkHandle outer = FindLevelOuter(code, level.instanceIndex);
        // The numbered flap key was not found but an un-numbered one exists: the flaps get this
        // level's number, and the cell follows from the level instead of the viewer data.
        if (outer == 0 && code == kOpenFlapsCode && findKey("nqOpenFlaps") != 0) {
            numberOpenFlaps(number);
            level.cell8 = openFlapsCell(number);
        } else if (outer == 0 && code == kStowLineCode) {
            // An absent stow line does not end the search. Its cell gets 8, which the final search
            // does not look for.
            level.cell8 = kSecondaryPackCode;
        } else if (outer == 0) {
            return 0;
        } else if (i < 4) {
            // Cell 8 of the row: one blank, then 50 fields of five characters.
            level.cell8 = FieldValue(GetStringProp(viewerData, kCellRows[i]), 1 + 7 * kCellWidth, kCellWidth);
        }
    }
    // The whole list is searched for cell 2 before cell 3 is tried, so a unit load on a later
    // level wins over a pallet layer on an earlier one. In both cases the unit load key is looked
    // up with that level's index.
    for (int wanted : {kUnitLoadCode, kPalletLayerCode})
        for (const Level& level : levels)
            if (level.cell8 == wanted)
                return FindLevelOuter(kUnitLoadCode, level.instanceIndex);
    return 0;
}

} // namespace palletimport
