#pragma once
// The 40-foot container (inside 12032 x 2352 x 2393 mm, ten units a millimetre)
// holding 2,000 boxes of 388 x 294 x 265 mm of 20 products, 100 each, stacked
// nine high from the front, merged into blocks as the editor reads a load; its
// scene and editing views 800 x 600.

#include "modelfixtures.h"

#include "loadedit/blocklists.h"
#include "loadedit/innertype.h"
#include "loadedit/itemblock.h"
#include "loadedit/loadmodel.h"
#include "loadedit/orientation.h"
#include "loadedit/recalculate.h"

#include <loadrecords/records.h>

#include <memory>

namespace loadedit::testing {

struct ContainerLoad {
    static constexpr int kBoxes = 2000, kProducts = 20, kAcross = 8, kHigh = 9;
    static constexpr int32_t kLength = 3880, kWidth = 2940, kHeight = 2650; // internal units

    ContainerLoad()
    {
        load.lengthScale = 10;
        load.lengthScaleInt = 10;
        load.loadKind = 4;
        load.vehicleType = 3;
        SpaceValues& s = load.space;
        s.length = s.areaEndX = 120320;
        s.width = s.areaEndY = 23520;
        s.height = 23930;
        s.maxLoadHeight = 23930;
        load.chosenProjection = 1;
        load.currentLayer = 1;
        for (int p = 0; p < kProducts; ++p) {
            loadrecords::EditorProductRecord r = productRecord("000", 388, 294, 265);
            r.setSingle(EditorProductFields::kWeight, 12);
            r.setLong(EditorProductFields::kColour, p + 1);
            load.products.push_back(std::make_unique<CInnerType>(r, load.innerTypeSettings(), p + 1));
        }
        CLayer::BlockList& blocks = load.layers[1]->blocks;
        for (int i = 0; i < kBoxes; ++i) {
            auto b = std::make_unique<CItemBlock>();
            b->innerType = load.products[std::size_t(i / (kBoxes / kProducts))].get();
            b->productNumber = b->innerType->productNumber;
            b->orientation = 1;
            b->x = i / (kAcross * kHigh) * kLength;
            b->y = i / kHigh % kAcross * kWidth;
            b->z = i % kHigh * kHeight;
            blocks.push_back(std::move(b));
        }
        Recalculate(load, 0, 1);
        MergeBlocks(blocks);
        Recalculate(load, 0, 1);
    }
    CLoadModel load;
};

} // namespace loadedit::testing
