/*
 * Creates blocks from placed items, changes how many items a block holds, and answers small
 * questions about its centre, control face and round axis. A block's edges and counts describe the
 * same items, so SetBlockCounts changes them together.
 */
#include "loadedit/itemblock.h"

#include "loadedit/innertype.h"

namespace loadedit {
namespace {

// Adding in 64 bits keeps two large coordinates from overflowing.
int32_t half(int32_t low, int32_t high)
{
    return int32_t((int64_t(low) + int64_t(high)) / 2);
}

} // namespace

// The item supplies identity, orientation and position; edges, counts and innerType are not taken
// from it here.
CItemBlock::CItemBlock(const loadrecords::PlacedItem& item)
    : group(item.integer(loadrecords::PlacedItem::kGroup)),
      itemNumber(item.integer(loadrecords::PlacedItem::kNumber)),
      orientation(item.integer(loadrecords::PlacedItem::kOrientation)), x(item.longAt(loadrecords::PlacedItem::kX)),
      y(item.longAt(loadrecords::PlacedItem::kY)), z(item.longAt(loadrecords::PlacedItem::kZ)),
      productNumber(item.integer(loadrecords::PlacedItem::kProduct))
{
}

void CItemBlock::SetBlockCounts(int32_t countAlongX, int32_t countAlongY, int keepLowX, int keepLowY)
{
    if (countAlongX < 1 || countAlongY < 1)
        return; // counts are at least 1: a caller's mistake changes nothing
    // Item sizes come from the old counts, so they are worked out before those change. Edges 0 to
    // 600 with 2 items give 300; for 3 items the block ends at 900 if the low edge is kept, or
    // starts at -300 if the high edge is.
    const int64_t sizeX = (int64_t(xMax) - xMin) / (countX > 0 ? countX : 1);
    const int64_t sizeY = (int64_t(yMax) - yMin) / (countY > 0 ? countY : 1);
    if (keepLowX != 0) {
        xMax = int32_t(xMin + sizeX * countAlongX);
    } else {
        xMin = int32_t(xMax - sizeX * countAlongX);
        x = xMin;
    }
    if (keepLowY != 0) {
        yMax = int32_t(yMin + sizeY * countAlongY);
    } else {
        yMin = int32_t(yMax - sizeY * countAlongY);
        y = yMin;
    }
    countX = countAlongX;
    countY = countAlongY;
}

int32_t GetItemControlFace(const CItemBlock& block)
{
    return block.innerType ? block.innerType->controlFace : 1;
}

BlockPoint BlockCentre(const CItemBlock& b)
{
    return {half(b.xMin, b.xMax), half(b.yMin, b.yMax), half(b.zMin, b.zMax)};
}

// Groups the orientations of style 200 into three kinds. 0 covers a null block, a missing type,
// another style or an unlisted orientation, and ExplodeRoundBlock refuses on it.
int RoundAxisKind(const CItemBlock* block)
{
    if (!block || !block->innerType || block->innerType->style != 200)
        return 0;
    switch (block->orientation) {
    case 1: case 2: case 3: case 4: return 1;
    case 5: case 7: case 10: case 12: return 2;
    case 6: case 8: case 9: case 11: return 3;
    default: return 0;
    }
}

} // namespace loadedit
