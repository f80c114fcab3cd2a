#pragma once
// The texts round a drawing: the dimension labels along the focus's edges,
// the caption and the picture number in the top corners.
//
// Labels 1, 2 and 3 (placements 1101-1103, texts 1104-1106) run along the
// view frame's x, y and z edges of the focus, label 5 (1133, 1135) along the
// other upright edge; a placement of 0 hides a label. 1107 is their size.
// The caption (1136, shown when 1137 is not 0) goes top right, the picture
// number (3225) top left.

#include "draw/camera.h"

#include "core/model.h"

#include "scenecore/painter.h"

namespace gk::draw {

struct Annotations {
    struct Label {
        std::string text;
        Vec3 from, to; // the edge in the view frame
    };
    std::vector<Label> labels;
    std::string caption, pictureNumber;
    Font font;

    // Room to keep free round the picture so the labels fit, and at the top
    // for the caption and the number.
    double margin(Painter& painter) const;
    double topMargin() const;
};

Annotations annotationsOf(const CContext& context, const Box3& focusBox);

void paintAnnotations(Painter& painter, const Annotations& notes, const Projector& projector, const Box3& focusBox,
                      const RectF& area, bool tags);

} // namespace gk::draw
