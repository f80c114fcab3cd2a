#pragma once
// Face colours and face styles of the product outers of the current load, as the
// results window's colour commands and its indicator views set them. Colours are
// red + 256 x green + 65536 x blue; a style word (2000-2011, faces A-F outside,
// then inside) overrides the outer's default style 2382 for its face.

#include <cstdint>

#include <common/propertyids.h>
#include <scenecore/gk.h>

namespace results {

// The ids live in common/propertyids.h; the results code names them unqualified.
using common::PropColorMode;
using common::PropColorShifted;
using common::PropFaceStyleA;
using common::PropShowControlFace;
using common::PropShowLabels;

inline constexpr int32_t kStylePlain = 1;
inline constexpr int32_t kStyleControlFace = 769;
inline constexpr int32_t kStyleLabel = 65536;
inline constexpr int32_t kStyleHighlight = 262144;

// Removes the twelve style words, so every face falls back to the default style.
void RemoveFaceStyles(GkHandle outer);

// The outer painted in one colour: default style 0 and all twelve face colours.
void PaintPackage(GkHandle outer, uint32_t colour);
// The outer back to its product colour (9062) without style words; false, and
// nothing changed, when that colour is 0 or less.
bool RestoreProductColour(GkHandle outer);

// The colour mode (9067), control-face (9069) and label (9068) options of
// container 1's outer applied to every product outer: the style words are
// removed first, so applying twice gives the same words. Pallet loads only pass
// the colour mode to their cases (level 300). False when container 1's outer is
// missing; nothing is changed then.
bool ApplyColourOptionStyles();

// Indicators of the box-type products on or off: the highlight bit of faces A
// and F (2000, 2005) set or cleared, and 9021 of the current container's outer
// 1 or 0. A face already in the asked state is left as it is, so every redraw of
// an indicator view may call it.
void SetIndicators(int16_t on);

} // namespace results
