#pragma once
// Far-to-near order of axis-aligned boxes for painting.
//
// Only boxes whose pictures really overlap need an order: candidates come from
// a grid over the picture, each candidate is settled exactly along the line of
// sight (the boxes' difference meets the line through the origin), and the
// resulting "behind" graph is sorted topologically, farthest centre first
// among the free boxes. Where the graph has a cycle the farthest centre left
// goes next. The cost is n log n plus the overlapping pairs.

#include "draw/camera.h"

#include <cstdint>
#include <vector>

namespace gk::draw {

struct DepthOrder {
    std::vector<uint32_t> order; // indexes of the boxes, the farthest first
    std::size_t overlaps = 0; // pairs whose pictures overlap
};

// +1 when a lies in front of b along the line of sight, -1 behind, 0 when
// their pictures do not overlap (touching is no overlap).
int sightOrder(const Box3& a, const Box3& b, const Vec3& toViewer);

DepthOrder farToNear(const std::vector<Box3>& boxes, const Camera& camera);

// farToNear, kept for the last few lists of many boxes this thread ordered: a picture
// drawn again from the same boxes seen from the same side (a repaint, a window that
// grows, another picture of the same load) takes the order it had. The answer holds
// until the next call on the thread.
const DepthOrder& keptFarToNear(const std::vector<Box3>& boxes, const Camera& camera);

} // namespace gk::draw
