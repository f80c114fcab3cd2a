#pragma once
// A block of like items of one inner type in one orientation: so many along x, y
// and z from the position of its first item. Lengths are internal units; the
// extent is in view coordinates, worked out by the load for its view side.

#include <loadrecords/records.h>

#include <cstdint>

namespace loadedit {

class CInnerType;

struct BlockPoint {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const BlockPoint&) const = default;
};

class CItemBlock {
public:
    // Every field 0, counts 1, no inner type.
    CItemBlock() = default;
    // One item: the file's Int16 values widened with their sign, counts 1, no extent.
    explicit CItemBlock(const loadrecords::PlacedItem& item);
    CItemBlock(const CItemBlock&) = default; // the copy shares the inner type
    CItemBlock& operator=(const CItemBlock&) = default;

    // New counts along x and y, keeping the size of one item: the low edge stays
    // where keepLow is not 0, else the high edge (and the position follows the low).
    void SetBlockCounts(int32_t countAlongX, int32_t countAlongY, int keepLowX, int keepLowY);

    int32_t group = 0; // the file's kept value (offset 4): the merge key
    int32_t itemNumber = 0;
    int32_t orientation = 0; // 1 to 24
    int32_t x = 0, y = 0, z = 0;
    int32_t xMin = 0, yMin = 0, xMax = 0, yMax = 0; // plan rectangle
    int32_t zMin = 0, zMax = 0; // above the layer's floor
    int32_t countX = 1, countY = 1, countZ = 1;
    int32_t productNumber = 0; // 1-based
    CInnerType* innerType = nullptr; // not owned; null until bound
};

// The inner type's control face, or 1 without an inner type.
int32_t GetItemControlFace(const CItemBlock& block);
// The centre of the extent, each half truncated toward zero.
BlockPoint BlockCentre(const CItemBlock& block);
// 0 for a block that is not a cylinder (style 200) or not in orientation 1 to 12;
// 1 standing (round in plan), 2 lying round in x-z, 3 lying round in y-z.
int RoundAxisKind(const CItemBlock* block);

} // namespace loadedit
