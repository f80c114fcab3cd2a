#pragma once
// Small builders of the records and blocks the model tests start from.

#include <loadedit/innertype.h>
#include <loadedit/itemblock.h>
#include <loadedit/loadmodel.h>
#include <loadedit/orientation.h>
#include <loadedit/recalculate.h>

#include <loadrecords/records.h>

#include <string_view>

namespace loadedit::testing {

inline loadrecords::EditorProductRecord productRecord(std::string_view style = "000", float length = 100,
                                                      float width = 100, float height = 100)
{
    loadrecords::EditorProductRecord r;
    r.fill(0, r.kSize, ' ');
    r.setText(EditorProductFields::kStyleCode, 20, style);
    r.setSingle(EditorProductFields::kLength, length);
    r.setSingle(EditorProductFields::kWidth, width);
    r.setSingle(EditorProductFields::kHeight, height);
    r.setInteger(EditorProductFields::kControlFace, 0);
    r.setLong(EditorProductFields::kColour, 1);
    return r;
}

// A block with its extent given directly, as the load works it out.
inline CItemBlock block(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t z1, int32_t z2,
                        CInnerType* type = nullptr, int32_t orientation = 1)
{
    CItemBlock b;
    b.x = x1;
    b.y = y1;
    b.z = z1;
    b.xMin = x1;
    b.xMax = x2;
    b.yMin = y1;
    b.yMax = y2;
    b.zMin = z1;
    b.zMax = z2;
    b.orientation = orientation;
    b.innerType = type;
    return b;
}

// A block's corner and counts, to compare whole.
struct Shape {
    int32_t xMin, yMin, zMin, nx, ny, nz;
    bool operator==(const Shape&) const = default;
};

inline Shape shapeOf(const CItemBlock& b)
{
    return {b.xMin, b.yMin, b.zMin, b.countX, b.countY, b.countZ};
}

// A 1000 x 500 space, 800 high, filling a 1000 x 500 editing view at one pixel a
// unit: the plan point (x, y) is the screen point (x, 500 - y). Its products are
// 100-unit boxes of the styles given.
inline void makeEditingView(CLoadModel& load, std::initializer_list<const char*> styles = {"000"})
{
    load.space.length = load.space.areaEndX = 1000;
    load.space.width = load.space.areaEndY = 500;
    load.space.height = load.space.maxLoadHeight = 800;
    load.rectMode1 = {0, 0, 1000, 500};
    Recalculate(load, 1, 1);
    for (const char* style : styles)
        load.products.push_back(std::make_unique<CInnerType>(productRecord(style), load.innerTypeSettings(),
                                                             int32_t(load.products.size() + 1)));
}

// The editing view above, 600 high for the load, with a box and a cylinder
// product, and blocks of their 100-unit items placed in layer 1.
struct Editing {
    Editing()
    {
        makeEditingView(load, {"000", "200"});
        load.space.maxLoadHeight = 600;
        box = load.products[0].get();
        round = load.products[1].get();
    }
    // A block of 100-unit items from (x, y, z).
    CItemBlock* add(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz, CInnerType* type = nullptr)
    {
        CItemBlock b = block(x, x + 100 * nx, y, y + 100 * ny, z, z + 100 * nz, type ? type : box);
        b.countX = nx, b.countY = ny, b.countZ = nz;
        b.productNumber = b.innerType->productNumber;
        blocks().push_back(std::make_unique<CItemBlock>(b));
        return blocks().back().get();
    }
    CLayer& layer() { return *load.layers[1]; }
    CLayer::BlockList& blocks() { return load.layers[1]->blocks; }
    CLoadModel load;
    CInnerType* box = nullptr;
    CInnerType* round = nullptr;
};

// A load of 1000 x 500 (view length and width, the editing view's floor) with
// products of its own; blocks are placed with their extents worked out.
struct SmallLoad {
    SmallLoad()
    {
        load.lengthScale = 10;
        load.lengthScaleInt = 10;
        load.space.length = 1000;
        load.space.width = 500;
        load.space.height = 800;
        load.space.maxLoadHeight = 600;
        Recalculate(load, 0, 1);
    }
    CInnerType* add(const char* style, float l, float w, float h, int16_t face)
    {
        loadrecords::EditorProductRecord r = productRecord(style, l, w, h);
        r.setInteger(EditorProductFields::kControlFace, face);
        load.products.push_back(
            std::make_unique<CInnerType>(r, load.innerTypeSettings(), int32_t(load.products.size() + 1)));
        return load.products.back().get();
    }
    CItemBlock& place(CInnerType* type, int32_t x, int32_t y, int32_t z, int32_t orientation = 1,
                      std::size_t layer = 1)
    {
        auto b = std::make_unique<CItemBlock>();
        b->innerType = type;
        b->productNumber = type->productNumber;
        b->orientation = orientation;
        b->x = x, b->y = y, b->z = z;
        load.layers[layer]->blocks.push_back(std::move(b));
        UpdateBlockExtents(load, load.layers[layer]->blocks);
        return *load.layers[layer]->blocks.back();
    }
    CLayer::BlockList& blocks(std::size_t layer = 1) { return load.layers[layer]->blocks; }
    CLoadModel load;
};

} // namespace loadedit::testing
