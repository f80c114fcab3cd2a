#pragma once
// Loads for the whole pictures: blocks of several units placed in layers, the
// views a print or a view would set up, and child loads inside carrier products.

#include "drawingfixture.h"

#include <loadedit/blocklists.h>
#include <loadedit/layer.h>

namespace loadedit::testing {

struct Pictures : Drawing {
    explicit Pictures(int projection = 1, int side = 1) : Drawing(projection, side) {}
    // A block of nx x ny x nz units of type at (x, y, z) in layer (made when missing).
    CItemBlock& put(CInnerType* type, int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz,
                    std::size_t layer = 1, int orientation = 1)
    {
        while (load.layers.size() <= layer)
            load.layers.push_back(std::make_unique<CLayer>());
        auto b = std::make_unique<CItemBlock>();
        b->innerType = type;
        b->productNumber = type->productNumber;
        b->orientation = orientation;
        b->x = x, b->y = y, b->z = z;
        b->countX = nx, b->countY = ny, b->countZ = nz;
        load.layers[layer]->blocks.push_back(std::move(b));
        return *load.layers[layer]->blocks.back();
    }
    // Recalculated in the view, everything shown, as the print routine asks.
    void ready(int projection, int side = 1)
    {
        view(projection, side);
        load.shownItemCount = int32_t(CountAllItems(load));
        load.itemRequest = 0;
    }
};

} // namespace loadedit::testing
