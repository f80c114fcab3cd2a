#pragma once
// How an outer's faces look: colours, style marks and image wraps.
//
// A face's outside colour is 2100 + face, else 2400, else white; its inside
// colour (seen through an opening) 2106 + face, else the outside colour. Its
// style word is 2000 + face, else 2382: 769 hatches the face, 4 shows the
// image wrap; + 65536 writes the face letter, + 262144 brightens A and F.

#include "scenecore/painter.h"

#include "core/model.h"

#include <array>
#include <string>

namespace gk::draw {

struct FaceLook {
    Rgb outside = rgb(255, 255, 255);
    Rgb inside = rgb(255, 255, 255);
    bool hatched = false;
    bool letter = false;
    bool brightened = false;
    bool imageWrap = false;
};

struct OuterLook {
    std::array<FaceLook, 6> faces;
};

OuterLook lookOf(const COuter& outer);

// Halfway to white.
Rgb brighter(Rgb c);
// Each channel times the factor (0-1).
Rgb shaded(Rgb c, double factor);

} // namespace gk::draw
