#pragma once
// Loads to draw in tests, screenshots and the benchmark.

#include "scenecore/gk.h"

#include <vector>

namespace gk::test {

struct PackedContainer {
    GkHandle container = 0; // a truck outer, faces A, B and C open
    std::vector<GkHandle> types; // the box outers it places
    int placed = 0;
};

// A 40-foot container (12032 x 2352 x 2393 mm) filled row by row and layer by
// layer with up to `boxes` boxes of `types` sizes and colours; the same seed
// gives the same load. The sides are drawn from 150 to 380 mm times `scale`.
PackedContainer packContainer(GkHandle load, int boxes, int types, unsigned seed, double scale = 1.0);

// A unit load: a pallet carrying three coloured layers, the first and the last
// with a lid, the middle one with a tray, corner posts and a top board, its
// parts made as the kernel makes them.
GkHandle unitLoad(GkHandle load);

// A context of the load showing the outer, drawing into w x h pixels.
GkHandle contextFor(GkHandle load, GkHandle outer, int projection, int view, int width, int height);

} // namespace gk::test
