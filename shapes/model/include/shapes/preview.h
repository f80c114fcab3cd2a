#pragma once
// The kernel objects of the shape's preview: one main outer for the whole shape.

#include <cstdint>

#include "scenecore/gk.h"

namespace shapes {

// Replace MainOuter by a new outer of the tray or case class in load (OuterLoad
// becomes load); the face colours become white, the tray's face A is left open.
void NewVTrayMainOuter(GkHandle load);
void NewCutAwayMainOuter(GkHandle load);

// CurrentFace's values, the box and the six face colours to the tray outer.
void ApplyTrayFace();
// The same for the case outer; the face values only when withFaceValues is set.
void ApplyCaseFace(bool withFaceValues);

} // namespace shapes
