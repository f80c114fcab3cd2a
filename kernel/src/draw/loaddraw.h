#pragma once
// Drawing a load as a view context sees it.
//
// The context's focus outer is turned by the view orientation (201), seen
// through the projection (200) and fitted, aspect kept, into the drawing area
// (210-213, by default the whole device); the coordinate outer's block takes
// part in the fit. The context's 3242 of 2 or more draws in draft manner and
// its 3230 of 0 leaves wrap films out. The drawn count is kept on the focus
// even when the area is empty and nothing is painted.

#include "scenecore/painter.h"

#include "core/model.h"

#include <optional>

namespace gk::draw {

struct DrawRequest {
    std::optional<RectF> area; // in place of the context's drawing area
    bool draft = false; // draft manner whatever the context says
};

// The number of the focus's inners drawn (kernel parts left out); 0 when the
// context has no focus.
int drawContext(CContext& context, Painter& painter, const DrawRequest& request = {});

} // namespace gk::draw
