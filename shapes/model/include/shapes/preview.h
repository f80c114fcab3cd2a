#pragma once
// The kernel objects of the shape's preview: one main outer for the whole shape
// and, for the sectioned kinds, one section outer per section, stacked inside the
// main outer by inners. Lengths in millimetres; colours 32-bit with red low.

#include <cstdint>

#include "scenecore/gk.h"

namespace shapes {

// Replace MainOuter by a new outer of the kind's class in load (OuterLoad becomes
// load). The section outers of the last build go with it: nothing refers to them
// any more, and the load would otherwise grow with every accepted edit.
void NewBagMainOuter(GkHandle load);      // bag and gable end
void NewBottleMainOuter(GkHandle load);   // cylinder bottle
void NewOffTrapMainOuter(GkHandle load);  // rectangular bottle; its own faces not drawn
void NewOffEllipticMainOuter(GkHandle load); // oval bottle; its own faces not drawn
// The face colours become white; the tray's face A is left open.
void NewVTrayMainOuter(GkHandle load);
void NewCutAwayMainOuter(GkHandle load);

// The sections of the model into MainOuter, which must exist: section i is
// floor(Height of row i) - floor(Height of row i - 1) high and stands on the
// sum of the sections below it. The bottles' neck is first held inside the
// shoulder's top (NeckX and NeckY corrected in the model), then placed at
// floor(NeckX), floor(NeckY).
void BuildBagSections();
void BuildGableSections();
void BuildBottleSections();
void BuildRectBottleSections();
void BuildOvalBottleSections();

// The twelve face colours of outer from c: c itself, its three-quarter and half
// shades (each part rounded halves to even).
void SetShadedColors(GkHandle outer, uint32_t colour);
// The main outer's twelve fixed face colours.
void SetMainFaceColors(GkHandle outer);

// CurrentFace's values, the box and the six face colours to the tray outer.
void ApplyTrayFace();
// The same for the case outer; the face values only when withFaceValues is set.
void ApplyCaseFace(bool withFaceValues);

// The offset boxes of the profile editor show the four offsets after a bottle's
// build; the editor installs what shows them (none: nothing is shown).
void setOffsetsShownHook(void (*hook)());

} // namespace shapes
