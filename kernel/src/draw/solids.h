#pragma once
// The polygons an outer of any class is drawn with, in its own frame.

#include "core/shapes.h"
#include "draw/geometry.h"

#include <vector>

namespace gk::draw {

struct Facet {
    std::vector<Vec3> points;
    Vec3 normal; // outward
    int face = 0; // 0-5: the face A-F whose colour and style it takes
    bool curved = false; // a strip of a round side: shaded, no edge lines of its own
    bool whole = false; // the whole face, so a face image fits it
};

// Where a face image's top-left, top-right and bottom-left corners go on a
// block of the size, as the face is seen from outside (walls upright, the
// top with its upper edge at the back, the bottom with it at the front).
std::array<Vec3, 3> imageCorners(int face, const std::array<double, 3>& size);

struct Solid {
    std::vector<Facet> facets;
    // Something is left open (a face switched off, a window, a tray wall or
    // an open bin), so the inside shows and the inner faces are drawn too.
    bool open = false;
    // The strips of a round side, in order round it: where the side turns
    // away from the viewer between two of them, its outline is drawn.
    std::size_t ringFirst = 0, ringCount = 0;
};

// Round sections get this many strips; the draft manner uses fewer.
constexpr int kRoundSegments = 32;
constexpr int kDraftSegments = 16;

Solid solidOf(const COuter& outer, const ShapeGeometry& shape, int segments);

// All six faces of a plain block of the size, whatever the switches say.
Solid blockSolid(const std::array<double, 3>& size);

// The face switch 1063-1068 (default on).
bool faceShown(const COuter& outer, int face);

} // namespace gk::draw
