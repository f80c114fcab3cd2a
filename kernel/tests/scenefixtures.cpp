/*
 * Builds ready-made loads through the flat kernel API: a container packed with seeded random
 * boxes, a pallet unit load with its extras, and a context to draw either. The caller owns the
 * load and passes its handle in; the outers and contexts are made inside it. Call a load builder
 * first, then hand its outer to contextFor.
 */
#include "scenefixtures.h"

#include <algorithm>
#include <array>
#include <random>

namespace gk::test {

PackedContainer packContainer(GkHandle load, int boxes, int types, unsigned seed, double scale)
{
    constexpr int L = 12032, W = 2352, H = 2393;
    PackedContainer c;
    c.container = GkLoadNewTruckOuter(load);
    GkSetDouble(c.container, 1001, L);
    GkSetDouble(c.container, 1002, W);
    GkSetDouble(c.container, 1003, H);
    for (uint16_t face : {1063, 1064, 1065})
        GkSetShort(c.container, face, 0);
    GkSetDWord(c.container, 2400, 0x80d8e8);

    std::mt19937 random(seed);
    // Both bounds are cut to whole numbers after scaling, so a scale of 0.5 draws sides from 75 to
    // 190.
    std::uniform_int_distribution<int> side(int(150 * scale), int(380 * scale)), colour(60, 240);
    std::vector<std::array<int, 3>> sizes;
    for (int t = 0; t < types; ++t) {
        GkHandle box = GkLoadNewBoxOuter(load);
        std::array<int, 3> s{side(random), side(random), side(random)};
        GkSetDouble(box, 1001, s[0]);
        GkSetDouble(box, 1002, s[1]);
        GkSetDouble(box, 1003, s[2]);
        GkSetDWord(box, 2400,
                   uint32_t(colour(random)) | uint32_t(colour(random)) << 8 | uint32_t(colour(random)) << 16);
        c.types.push_back(box);
        sizes.push_back(s);
    }
    // Rows across the width, rows along the length, then layers: nothing overlaps.
    int x = 0, y = 0, z = 0, rowLength = 0, layerHeight = 0;
    for (int k = 0; k < boxes && types > 0; ++k) {
        // Splits the boxes into consecutive runs of one type: 10 boxes of 3 types give 4, 3 and 3.
        // As k stays below boxes, the index stays below types.
        int t = k * types / std::max(boxes, 1);
        auto [l, w, h] = sizes[std::size_t(t)];
        if (y + w > W) {
            y = 0;
            x += rowLength;
            rowLength = 0;
        }
        // Tested after the row wrap, because the new row's x may itself pass the end and call for
        // a new layer.
        if (x + l > L) {
            x = 0;
            y = 0;
            z += layerHeight;
            layerHeight = 0;
        }
        // The first box too high for the space left ends the filling, even if a later type is
        // lower, so placed can be less than boxes.
        if (z + h > H)
            break;
        GkOuterNewInner(c.container, x, y, z, 0, c.types[std::size_t(t)]);
        ++c.placed;
        y += w;
        rowLength = std::max(rowLength, l);
        layerHeight = std::max(layerHeight, h);
    }
    return c;
}

GkHandle contextFor(GkHandle load, GkHandle outer, int projection, int view, int width, int height)
{
    GkHandle context = GkLoadNewContext(load);
    GkSetShort(context, 200, int16_t(projection));
    GkSetShort(context, 201, int16_t(view));
    GkSetShort(context, 210, 0);
    GkSetShort(context, 211, 0);
    // The size is narrowed to 16 bits, so width and height must not exceed 32767.
    GkSetShort(context, 212, int16_t(width));
    GkSetShort(context, 213, int16_t(height));
    GkContextSetFocusOuter(context, outer);
    GkContextSetCoordOuter(context, outer);
    return context;
}

GkHandle unitLoad(GkHandle load)
{
    const auto boxOf = [load](double l, double w, double h, int16_t level, uint32_t colour) {
        GkHandle o = GkLoadNewBoxOuter(load);
        GkSetDouble(o, 1001, l);
        GkSetDouble(o, 1002, w);
        GkSetDouble(o, 1003, h);
        GkSetShort(o, 450, level);
        GkSetDWord(o, 2400, colour);
        return o;
    };
    GkHandle unit = boxOf(1200, 1000, 1200, 0, 0xe0e0e0);
    for (uint16_t face : {1063, 1064, 1065}) // open towards the viewer
        GkSetShort(unit, face, 0);
    GkOuterNewInner(unit, 0, 0, 0, 0, boxOf(1200, 1000, 150, 50, 0x3070a0));
    const uint32_t colours[] = {0x4080ff, 0x40c040, 0xc04040};
    for (int k = 0; k < 3; ++k) {
        GkHandle layer = boxOf(1000, 800, 300, 375, colours[k]);
        // A lid on the first and the last layer, a tray under the middle one.
        GkSetShort(layer, k == 1 ? 3051 : 3001, 1);
        // The tests show the effect of 3 and 20: a 1000 x 800 layer gets a cap of 1006 x 806 x 23.
        GkSetDouble(layer, k == 1 ? 3054 : 3004, 3);
        GkSetDouble(layer, k == 1 ? 3055 : 3005, 20);
        GkOuterNewInner(unit, 100, 100, 0, 0, layer);
    }
    GkSetLong(unit, 3101, 1); // corner posts
    GkSetDouble(unit, 3104, 50);
    GkSetDouble(unit, 3105, 5);
    GkSetShort(unit, 3267, 1); // a top board
    GkSetDouble(unit, 3269, 10);
    GkSetDouble(unit, 3271, 25);
    // Layers go in at height 0; stacking lifts them to 150, 450 and 750. It must precede the setup
    // calls, which place their parts around the stacked layers.
    GkOuterUpdatePatterns(unit);
    GkOuterStack(unit);
    GkLoadSetupCaps(load, unit);
    GkLoadSetupTopBoard(load, unit);
    GkLoadSetupCornerPosts(load, unit);
    return unit;
}

} // namespace gk::test
