#pragma once
// The 3-D picture of an outer of the import slot's load, as the import's windows
// show it: isometric (projection 1, view 0), the outer as focus and coordinate
// outer, 3 pixels of margin on a white ground.

#include <scenecore/gk.h>

#include <QPixmap>
#include <QSize>

namespace palletimport {

QPixmap DrawSlotOuter(GkHandle outer, QSize size);

} // namespace palletimport
