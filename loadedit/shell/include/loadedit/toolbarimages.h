#pragma once
// The toolbar's pictures: one strip of 24 images of 16 x 15 pixels in 16
// colours, in this order: a printer; a tick; a grid; the texts 0, 90, 180 and
// 270; the digits 1 to 4; a hand over coloured boxes; a green container with an
// arrow; a yellow box with an arrow; arrows inwards from left and right, from
// above and below, from all sides; a brush over colour bands; a box with a
// curved arrow; a hatched box; two boxes; a question mark; an arrow with a
// question mark; an empty image.

#include <QIcon>
#include <QImage>

namespace loadedit {

constexpr int kToolbarImageWidth = 16, kToolbarImageHeight = 15, kToolbarImages = 24;

// The whole strip, 384 x 15.
const QImage& ToolbarStrip();
// Image index of the strip (0 to 23) as an icon; an index outside it gives the empty image.
QIcon ToolbarImage(int index);

} // namespace loadedit
