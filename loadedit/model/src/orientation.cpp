/*
 * Turns an orientation code into the order in which a product's three sizes lie along x, y and z,
 * and from that works out the sizes and extents of blocks. A code passes through rowOf to a row,
 * which two matching switches read in opposite directions. Blocks must be bound to their types
 * first, because normalizing compares the bound pointers and the extents need the bound sizes.
 * Copying types in turn reads finished extents, so it has to come after UpdateBlockExtents.
 */
#include "loadedit/orientation.h"

#include "loadedit/saturate.h"

#include <algorithm>
#include <array>

namespace loadedit {
namespace {

// Which of length, width and height lies along x, y and z, by row.
enum class Axes { LWH, WLH, LHW, HLW, HWL, WHL, None };

// Rows repeat after code 12: code 20 gives index 19 mod 12 = 7, so HLW, the same as code 8. A code
// outside 1 to 24 gives None, which must be caught before the row is used as an index.
Axes rowOf(int32_t code)
{
    if (code < 1 || code > 24)
        return Axes::None;
    static constexpr std::array<Axes, 12> kRows = {Axes::LWH, Axes::WLH, Axes::LWH, Axes::WLH,
                                                   Axes::LHW, Axes::HLW, Axes::LHW, Axes::HLW,
                                                   Axes::HWL, Axes::WHL, Axes::HWL, Axes::WHL};
    return kRows[std::size_t((code - 1) % 12)];
}

std::array<int32_t, 3> sizesAlongAxes(const CInnerType& t, Axes row)
{
    switch (row) {
    case Axes::LWH: return {t.length, t.width, t.height};
    case Axes::WLH: return {t.width, t.length, t.height};
    case Axes::LHW: return {t.length, t.height, t.width};
    case Axes::HLW: return {t.height, t.length, t.width};
    case Axes::HWL: return {t.height, t.width, t.length};
    case Axes::WHL: return {t.width, t.height, t.length};
    case Axes::None: break;
    }
    return {0, 0, 0};
}

// The inverse: the sizes along x, y and z become length, width and height.
void setSizesFromAxes(CInnerType& t, Axes row, int32_t dx, int32_t dy, int32_t dz)
{
    switch (row) {
    case Axes::LWH: t.length = dx, t.width = dy, t.height = dz; break;
    case Axes::WLH: t.width = dx, t.length = dy, t.height = dz; break;
    case Axes::LHW: t.length = dx, t.height = dy, t.width = dz; break;
    case Axes::HLW: t.height = dx, t.length = dy, t.width = dz; break;
    case Axes::HWL: t.height = dx, t.width = dy, t.length = dz; break;
    case Axes::WHL: t.width = dx, t.height = dy, t.length = dz; break;
    case Axes::None: break;
    }
}

int32_t mul(int32_t a, int32_t b)
{
    // One factor is widened first, so the product is formed in 64 bits and cannot overflow before
    // Saturate sees it.
    return Saturate(int64_t(a) * b);
}

} // namespace

int32_t BaseOrientation(int32_t code)
{
    // Indexed by the value of Axes, so the order must follow the enum. Each entry is the lowest
    // code with that row: code 15 has row LWH and becomes 1.
    static constexpr std::array<int32_t, 6> kBase = {1, 2, 5, 6, 9, 10};
    const Axes row = rowOf(code);
    return row == Axes::None ? 0 : kBase[std::size_t(row)];
}

// The first type with the block's product number wins if the number occurs twice. The stored
// pointer does not own the type, so the type list must outlive its use by the blocks.
BindResult BindInnerTypes(const CLoadModel::TypeList& types, CLayer::BlockList& blocks)
{
    BindResult result;
    for (std::unique_ptr<CItemBlock>& block : blocks) {
        block->innerType = nullptr;
        auto it = std::find_if(types.begin(), types.end(), [&block](const std::unique_ptr<CInnerType>& t) {
            return t->productNumber == block->productNumber;
        });
        if (it != types.end()) {
            block->innerType = it->get();
            continue;
        }
        if (result.dropped++ == 0)
            result.firstMissing = block->productNumber;
    }
    // Erased after the loop, since removing blocks inside it would invalidate its iterators.
    std::erase_if(blocks, [](const std::unique_ptr<CItemBlock>& b) { return b->innerType == nullptr; });
    return result;
}

// Types with a control face keep their blocks' full codes, because the base code loses which face
// points where: 1 and 3 have the same sizes along the axes but opposite ends. Codes out of range
// have base 0 and stay unchanged.
void NormalizeOrientations(const CLoadModel::TypeList& types, CLayer::BlockList& blocks)
{
    for (const std::unique_ptr<CInnerType>& type : types) {
        if (type->controlFace != 0)
            continue;
        for (std::unique_ptr<CItemBlock>& block : blocks) {
            const int32_t base = BaseOrientation(block->orientation);
            if (block->innerType == type.get() && base != 0)
                block->orientation = base;
        }
    }
}

OrientedSize GetOrientedSize(const CItemBlock& block, int32_t orientation, int32_t viewSide)
{
    std::array<int32_t, 3> s{0, 0, 0};
    if (block.innerType)
        s = sizesAlongAxes(*block.innerType, rowOf(orientation));
    // From sides 2 and 4 the plan is seen a quarter turn round, so u takes the block's y count and
    // size and v the x ones.
    if (viewSide == 2 || viewSide == 4)
        return {block.countY, block.countX, block.countZ, s[1], s[0], s[2]};
    return {block.countX, block.countY, block.countZ, s[0], s[1], s[2]};
}

// An axis that runs against the view is mirrored by subtracting both position and size from the
// space. With side 2, Lv 1000, y 100 and du 300, xMin is 600 and xMax 900.
void UpdateBlockExtents(const CLoadModel& load, CLayer::BlockList& blocks)
{
    for (std::unique_ptr<CItemBlock>& b : blocks) {
        const OrientedSize o = GetOrientedSize(*b, b->orientation, load.viewSide);
        const int32_t du = mul(o.countU, o.sizeU), dv = mul(o.countV, o.sizeV), dz = mul(o.countZ, o.sizeZ);
        const int64_t lv = load.Lv, wv = load.Wv;
        b->zMin = b->z;
        b->zMax = Saturate(int64_t(b->z) + dz);
        switch (load.viewSide) {
        case 1: b->xMin = b->x, b->yMin = b->y; break;
        case 2: b->xMin = Saturate(lv - b->y - du), b->yMin = b->x; break;
        case 3: b->xMin = Saturate(lv - b->x - du), b->yMin = Saturate(wv - b->y - dv); break;
        case 4: b->xMin = b->y, b->yMin = Saturate(wv - b->x - dv); break;
        // An unknown side leaves the plan extents as they were; the z extents are already renewed
        // by then.
        default: continue;
        }
        b->xMax = Saturate(int64_t(b->xMin) + du);
        b->yMax = Saturate(int64_t(b->yMin) + dv);
    }
}

void CopyInnerTypesFromBlocks(CLoadModel::TypeList& copies, CLayer::BlockList& blocks)
{
    int32_t number = int32_t(copies.size());
    for (std::unique_ptr<CItemBlock>& b : blocks) {
        if (!b->innerType)
            continue;
        auto copy = std::make_unique<CInnerType>(*b->innerType);
        copy->productNumber = number++;
        // The whole extent of the block becomes the size of one item, which is why the counts drop
        // to 1 below and the old ones are kept in copiedCounts. An orientation without a row
        // leaves the copied sizes unchanged.
        setSizesFromAxes(*copy, rowOf(b->orientation), Saturate(int64_t(b->xMax) - b->xMin),
                         Saturate(int64_t(b->yMax) - b->yMin), Saturate(int64_t(b->zMax) - b->zMin));
        copy->copiedCounts = {b->countX, b->countY, b->countZ};
        // The pointer stays valid after the push, since moving a unique_ptr does not move the
        // object it owns.
        b->innerType = copy.get();
        b->countX = b->countY = b->countZ = 1;
        copies.push_back(std::move(copy));
    }
}

} // namespace loadedit
